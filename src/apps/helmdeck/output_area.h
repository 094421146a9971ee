/// What the console says to other equipment: sentences, alerts, the watch alarm, the display and the keyboard.
#pragma once

#include "apps/helmdeck/console.h"
#include "core/hardware/camera_control.h"
#include "nmea/output/alert_ports.h"
#include "nmea/output/com_out_thread.h"
#include "nmea/output/watch_alarm_output.h"
#include "nmea/panel/display_panel.h"
#include "nmea/panel/function_keyboard.h"

namespace kestrova {

class AlertsArea;
class SensorsArea;

class OutputArea : public QObject {
public:
    OutputArea(Console& console, AlertsArea& alerts, SensorsArea& sensors);

    ComOutThread sentences;
    WatchAlarmOutput watch_alarm;
    DisplayPanel display;
    FunctionKeyboard keyboard;
    CameraControl camera;

    /// For a camera that has to choose where to look.
    CameraChartFacts CameraFacts() const;

    /// While the bridge display shows another video source, brings the chart system's back; true when it did, and
    /// the key or press that asked is then used up.
    std::function<bool()> VideoReturn() {
        return [this] {
            if (!display.DisplayVideoShown()) return false;
            display.ShowEcdisVideoSource();
            return true;
        };
    }

private:
    void AddSentences(SensorsArea& sensors);
    void AddAlertPorts(AlertsArea& alerts, SensorsArea& sensors);
    void AddPanels(AlertsArea& alerts, SensorsArea& sensors);

    Console& console_;
    std::optional<AlertPorts> alert_ports_;  ///< Once the ports are open: until then the sentences wait.
};

}  // namespace kestrova
