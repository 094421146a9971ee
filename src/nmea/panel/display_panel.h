/// The serial link to the bridge display: its commands, its buzzer, and a second console that shares it.
#pragma once

#include <optional>

#include "alerts/sound/alert_announcer.h"
#include "nmea/output/output_thread.h"
#include "nmea/panel/display_commands.h"

namespace kestrova {

class SensorPorts;
class SerialPort;
struct DeviceState;

/// Main thread only, and no call waits: two threads pace the frames. Without a display port nothing is sent.
class DisplayPanel {
public:
    DisplayPanel(const Settings& settings, const DeviceState& devices, SensorPorts& ports)
        : settings_(settings), devices_(devices), ports_(ports) {}

    /// `other_source` is the video input of the commands that choose another one than ours.
    void SendDisplayCommand(DisplayCommand command, int other_source = -1);
    /// Sends all the adjustments of the calibration file.
    void SendAdjustments();
    /// Three beeps for an alarm and two for a warning, if `alarm_sound_monitor` is on.
    void Sound(AlertSound sound);
    /// Takes what the display, or the other console, has sent.
    void ProcessPanelInput(const QByteArray& bytes, bool from_forward_port);
    /// At switch-off: writes what still waits.
    void Stop();
    /// Before the ports open: no frame is half received on either port, no command of the other console waits for
    /// its answer, and the display's model is learnt afresh from its next answer.
    void ClearMonitorData();

    /// The display shows other video source `index` (0 to 3), where the console has one and is on the other console's
    /// network. The index is remembered whatever comes of it.
    void ShowOtherVideoSource(int index);
    /// The display shows the chart system again.
    void ShowEcdisVideoSource();
    /// The other video source chosen last.
    int VideoSourceIndex() const { return video_source_index_; }
    /// The display has somewhere to switch to from the chart system.
    bool HasOtherVideoSource() const;
    /// The display shows another video source: the next key only brings the chart back.
    bool DisplayVideoShown() const { return video_shown_; }

    /// Empty until the display has answered kModelQuery.
    const QByteArray& Model() const { return model_; }

private:
    void QueueFrame(const PanelFrame& frame, bool forwarded);
    void HandleReply(const PanelFrame& reply);
    std::optional<PanelFrame> TakeLastCommand();
    SerialPort& DisplayPort() const;

    const Settings& settings_;
    const DeviceState& devices_;
    SensorPorts& ports_;
    bool video_shown_ = false;
    int video_source_index_ = 0;
    PanelFrameReader commands_{PanelFrameReader::Expecting::kCommands};
    PanelFrameReader replies_{PanelFrameReader::Expecting::kReplies};
    std::optional<PanelFrame> forwarded_command_;  ///< The last one queued, when it is the other console's.
    QByteArray model_;
    OutputThread MonitorComOutThread_;
    OutputThread MonFwdComOutThread_;
};

}  // namespace kestrova
