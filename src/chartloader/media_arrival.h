/// Media that arrive: the chart update monitor is offered the folders last loaded from, moved to the new drive.
#pragma once

#include <QObject>

#include "chartloader/update_monitor.h"
#include "platform/mount_table.h"

namespace kestrova {

struct Settings;

class MediaArrival : public QObject {
    Q_OBJECT

public:
    enum class DriveEvent { kArrival, kRemoval };

    MediaArrival(const Settings& settings, const std::map<char, QString>& drives, UpdateMonitor& monitor,
                 QString mountinfo = QStringLiteral("/proc/self/mountinfo"));

    /// Looks at the mount table; each change goes to CheckUpdateMonitorNotice.
    void Poll();
    void CheckUpdateMonitorNotice(DriveEvent event, std::uint32_t unit_mask);

Q_SIGNALS:
    /// A drive came or went: whatever depends on marker files should look again.
    void VolumesChanged();

private:
    const Settings& settings_;
    const std::map<char, QString>& drives_;
    UpdateMonitor& monitor_;
    MountWatcher watcher_;
};

}  // namespace kestrova
