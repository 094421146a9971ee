/// The console's monitors as they stand at start-up.
#pragma once

#include <QRect>

namespace kestrova {

struct ScreenLayout {
    QSize primary{1920, 1080};
    QRect desktop{0, 0, 1920, 1080};  ///< Around all monitors, from the primary one's top left corner.
    int monitor_count = 1;

    /// Needs a QGuiApplication.
    static ScreenLayout Measure();

    bool DualMonitor() const { return monitor_count == 2; }
    /// Large enough for the radar overlay and the depth views.
    bool IsFullSize() const { return primary.width() >= 1280 && primary.height() >= 1024; }
};

}  // namespace kestrova
