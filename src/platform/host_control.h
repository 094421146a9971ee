/// Everything that the programs do to the computer itself.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/child_process.h"
#include "platform/platform_config.h"

namespace kestrova {

/// Each operation acts only where [Host] of Platform.ini allows it, returns whether it was set going, and never waits.
class HostControl {
public:
    /// Starts a system command, given as program and arguments.
    using Launcher = std::function<bool(const QStringList& command)>;

    /// Allows nothing.
    HostControl() = default;
    /// A test passes a launcher of its own, and sees the commands in place of their effect. Without one, the
    /// commands run for real, looked for on PATH, their output dropped.
    explicit HostControl(HostPermissions allowed, Launcher launcher = {});
    HostControl(const HostControl&) = delete;
    HostControl& operator=(const HostControl&) = delete;

    const HostPermissions& Allowed() const { return allowed_; }

    bool PowerOff();
    bool Restart();
    bool SetClock(const QDateTime& utc);
    /// A fixed offset, east positive, without summer time.
    bool SetTimeZone(int minutes_east);
    /// The computer's present offset from UTC, where we may set it.
    std::optional<int> TimeZoneMinutesEast() const;
    bool SetMasterVolume(int percent);
    /// Of the wave output (PCM), the mixer's line under which programs play their sounds.
    bool SetWaveVolume(int percent);
    /// Takes from the keyboard, or gives back, the keys that leave our windows: the logo keys and console switching.
    bool LockDesktop(bool locked);

private:
    /// Not waited for; those still running when this goes run on.
    bool StartCommand(const QStringList& command);
    bool Launch(bool allowed, const QStringList& command);

    HostPermissions allowed_;
    Launcher launcher_;
    std::vector<std::unique_ptr<ChildProcess>> commands_;
};

}  // namespace kestrova
