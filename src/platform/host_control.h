/// Everything that the programs do to the computer itself.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/platform_config.h"

namespace kestrova {

/// Each operation acts only where [Host] of Platform.ini allows it, returns whether it was set going, and never waits.
class HostControl {
public:
    /// Starts a system command, given as program and arguments.
    using Launcher = std::function<bool(const QStringList& command)>;

    /// Allows nothing.
    HostControl() = default;
    /// A test passes a launcher of its own, and sees the commands in place of their effect.
    explicit HostControl(HostPermissions allowed, Launcher launcher = StartDetached);

    const HostPermissions& Allowed() const { return allowed_; }

    bool PowerOff();
    bool Restart();
    bool SetClock(const QDateTime& utc);
    /// A fixed offset, east positive, without summer time.
    bool SetTimeZone(int minutes_east);
    /// The computer's present offset from UTC, where we may set it.
    std::optional<int> TimeZoneMinutesEast() const;
    bool SetMasterVolume(int percent);
    /// Takes from the keyboard, or gives back, the keys that leave our windows: the logo keys and console switching.
    bool LockDesktop(bool locked);

private:
    static bool StartDetached(const QStringList& command);
    bool Launch(bool allowed, const QStringList& command) const { return allowed && launcher_(command); }

    HostPermissions allowed_;
    Launcher launcher_;
};

}  // namespace kestrova
