#include "platform/host_control.h"

#include <QTimeZone>
#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kMinutesPerHour = 60;

/// The name of a zone that keeps this offset all year round.
std::optional<QString> FixedZoneName(int minutes_east) {
    // The "Etc" zones count westward, and go from 12 hours west to 14 east.
    constexpr int kFarthestWest = -12 * kMinutesPerHour;
    constexpr int kFarthestEast = 14 * kMinutesPerHour;
    if (minutes_east % kMinutesPerHour == 0 && minutes_east >= kFarthestWest && minutes_east <= kFarthestEast)
        return Format("Etc/GMT%+d", -minutes_east / kMinutesPerHour);
    // Any other offset is that of some place, or of none: the system has no zone of a chosen offset.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QByteArray> names = QTimeZone::availableTimeZoneIds();
    std::ranges::sort(names);
    for (const QByteArray& name : names) {
        // Qt also offers names of its own such as "UTC+05:45", which the system does not know.
        if (!name.contains('/')) continue;
        const QTimeZone zone(name);
        if (zone.isValid() && !zone.hasDaylightTime() && zone.offsetFromUtc(now) == minutes_east * 60)
            return QString::fromLatin1(name);
    }
    return std::nullopt;
}

}  // namespace

HostControl::HostControl(HostPermissions allowed, Launcher launcher)
    : allowed_(allowed), launcher_(std::move(launcher)) {}

bool HostControl::Launch(bool allowed, const QStringList& command) {
    if (!allowed) return false;
    return launcher_ ? launcher_(command) : StartCommand(command);
}

bool HostControl::StartCommand(const QStringList& command, ChildProcess::Ended ended) {
    std::erase_if(commands_, [](const Command& done) { return !done.child->IsRunning() && !*done.answer_due; });
    Command started{std::make_unique<ChildProcess>(), std::make_shared<bool>(ended != nullptr)};
    ChildProcess::Ended tell;
    if (ended) {
        tell = [due = started.answer_due, ended = std::move(ended)](const ChildResult& result) {
            *due = false;
            ended(result);
        };
    }
    const ChildCommand child{.program = command.first(), .arguments = command.mid(1), .quiet = true};
    if (!started.child->Start(child, std::move(tell))) return false;
    commands_.push_back(std::move(started));
    return true;
}

bool HostControl::PowerOff() {
    return Launch(allowed_.power_off, {"systemctl", "poweroff"});
}

bool HostControl::Restart() {
    return Launch(allowed_.power_off, {"systemctl", "reboot"});
}

bool HostControl::SetClock(const QDateTime& utc) {
    if (!utc.isValid()) return false;
    return Launch(allowed_.set_clock, {"timedatectl", "set-time", utc.toUTC().toString("yyyy-MM-dd HH:mm:ss 'UTC'")});
}

bool HostControl::SetTimeZone(int minutes_east) {
    const auto zone = FixedZoneName(minutes_east);
    return zone && Launch(allowed_.set_time_zone, {"timedatectl", "set-timezone", *zone});
}

std::optional<int> HostControl::TimeZoneMinutesEast() const {
    if (!allowed_.set_time_zone) return std::nullopt;
    return QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()) / 60;
}

bool HostControl::SetMasterVolume(int percent, MixerFailure failed) {
    return SetMixerVolume("Master", percent, std::move(failed));
}

bool HostControl::SetWaveVolume(int percent, MixerFailure failed) {
    return SetMixerVolume("PCM", percent, std::move(failed));
}

bool HostControl::SetMixerVolume(const QString& control, int percent, MixerFailure failed) {
    const QStringList command = {"amixer", "sset", control, Format("%d%%", std::clamp(percent, 0, 100))};
    if (!allowed_.system_mixer || launcher_ || !failed) return Launch(allowed_.system_mixer, command);
    return StartCommand(command, [failed = std::move(failed)](const ChildResult& result) {
        const bool exited = result.end == ChildResult::End::kExited;
        if (!exited || result.exit_code != 0) failed(exited ? result.exit_code : -1);
    });
}

bool HostControl::FindMixerControl(const QString& control, std::function<void(bool found)> answer) {
    if (!allowed_.system_mixer) return false;
    const QStringList command = {"amixer", "sget", control};
    if (launcher_) {
        answer(launcher_(command));
        return true;
    }
    // amixer ends with an error for a control that the mixer does not have.
    return StartCommand(command, [answer = std::move(answer)](const ChildResult& result) {
        answer(result.end == ChildResult::End::kExited && result.exit_code == 0);
    });
}

bool HostControl::LockDesktop(bool locked) {
    QStringList command = {"setxkbmap", "-option", ""};
    if (locked)
        command << "-option"
                << "srvrkeys:none"
                << "-option"
                << "altwin:ctrl_win";
    return Launch(allowed_.lock_desktop, command);
}

}  // namespace kestrova
