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
    /// The mixer's answer, when it is not a success: the exit status of its command, -1 where it ended otherwise.
    using MixerFailure = std::function<void(int result)>;
    /// `failed` hears later, on this thread, of a mixer that refused the volume.
    bool SetMasterVolume(int percent, MixerFailure failed = {});
    /// Of the wave output (PCM), the mixer's line under which programs play their sounds.
    bool SetWaveVolume(int percent, MixerFailure failed = {});
    /// Asks the mixer whether it has a volume control of that name ("Master", "PCM"); `answer` comes later, on this
    /// thread. False, and no answer, when the mixer may not be used or cannot be asked. A test's launcher answers
    /// for the mixer.
    bool FindMixerControl(const QString& control, std::function<void(bool found)> answer);
    /// Takes from the keyboard, or gives back, the keys that leave our windows: the logo keys and console switching.
    bool LockDesktop(bool locked);

private:
    struct Command {
        std::unique_ptr<ChildProcess> child;
        std::shared_ptr<bool> answer_due;  ///< Its end is still to be told.
    };

    /// Not waited for; those still running when this goes run on. `ended` hears of the end, on this thread.
    bool StartCommand(const QStringList& command, ChildProcess::Ended ended = {});
    bool Launch(bool allowed, const QStringList& command);
    bool SetMixerVolume(const QString& control, int percent, MixerFailure failed);

    HostPermissions allowed_;
    Launcher launcher_;
    std::vector<Command> commands_;
};

}  // namespace kestrova
