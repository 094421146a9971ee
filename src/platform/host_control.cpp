#include "platform/host_control.h"

#include <QProcess>
#include <QTimeZone>
#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kMinutesPerHour = 60;

/// The name of a zone that keeps this offset all year round.
std::optional<QString> FixedZoneName(int minutes_east) {
    // The "Etc" zones count westward.
    if (minutes_east % kMinutesPerHour == 0) return Format("Etc/GMT%+d", -minutes_east / kMinutesPerHour);
    constexpr std::pair<int, const char*> kBrokenHours[] = {{-570, "Pacific/Marquesas"}, {210, "Asia/Tehran"},
                                                            {270, "Asia/Kabul"},         {330, "Asia/Kolkata"},
                                                            {390, "Asia/Yangon"},        {570, "Australia/Darwin"}};
    for (const auto& [offset, name] : kBrokenHours) {
        if (offset == minutes_east) return name;
    }
    return std::nullopt;
}

}  // namespace

HostControl::HostControl(HostPermissions allowed, Launcher launcher)
    : allowed_(allowed), launcher_(std::move(launcher)) {}

bool HostControl::StartDetached(const QStringList& command) {
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    process.setStandardOutputFile(QProcess::nullDevice());
    return process.startDetached();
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

bool HostControl::SetMasterVolume(int percent) {
    return Launch(allowed_.system_mixer, {"amixer", "sset", "Master", Format("%d%%", std::clamp(percent, 0, 100))});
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
