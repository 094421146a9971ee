/*
 * Turns changes in the mounted volumes into signals and, for an arrival, into an offer to update
 * the charts. Poll has to be called repeatedly, as changes are only noticed there.
 */
#include "chartloader/media_arrival.h"

#include <QFileInfo>

#include "core/settings/settings.h"

namespace kestrova {

MediaArrival::MediaArrival(const Settings& settings, const std::map<char, QString>& drives, UpdateMonitor& monitor,
                           QString mountinfo)
    : settings_(settings), drives_(drives), monitor_(monitor), watcher_(std::move(mountinfo)) {}

void MediaArrival::Poll() {
    const MountWatcher::Changes changes = watcher_.Poll();
    for (const QString& point : changes.arrived)
        CheckUpdateMonitorNotice(DriveEvent::kArrival, UnitMaskOf(point, drives_));
    for (const QString& point : changes.removed)
        CheckUpdateMonitorNotice(DriveEvent::kRemoval, UnitMaskOf(point, drives_));
}

void MediaArrival::CheckUpdateMonitorNotice(DriveEvent event, std::uint32_t unit_mask) {
    // Sent for removals too, and even when the monitor is disabled.
    Q_EMIT VolumesChanged();
    if (event != DriveEvent::kArrival || settings_.disable_chart_update_monitor) return;
    // The stored folders stay: the moved ones are for this offer only.
    QString charts = settings_.latest_chart_load_path;
    QString overlays = settings_.latest_aio_load_path;
    // A mask of 0 names no drive, so the stored folders are tried as they stand.
    if (unit_mask != 0) {
        const char drive = DriveLetterOfUnitMask(unit_mask);
        charts = MoveToDrive(charts, drive, drives_);
        overlays = MoveToDrive(overlays, drive, drives_);
    }
    const auto exists = [](const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); };
    // One existing folder is enough, and both paths are passed on, even if the other is missing.
    if (exists(charts) || exists(overlays)) monitor_.StartUpdateMonitor({charts, overlays});
}

}  // namespace kestrova
