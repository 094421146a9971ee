/*
 * Queues timed writes to the bridge display and lets a second console share it through a forward
 * port. Frames are built in the caller's thread, then posted to one of two output threads, which
 * write them and pause for the far end. Commands from the other console join the same queue as
 * ours, and the last one is remembered so that the display's answer can be passed back. Answers
 * also teach the panel the model, on which later frames depend.
 */
#include "nmea/panel/display_panel.h"

#include "core/state/device_state.h"
#include "nmea/ports/sensor_ports.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

constexpr qsizetype kLongestQueuedFrame = 20;
constexpr auto kCommandPause = 250ms;
constexpr auto kReplyPause = 50ms;
// Far below the thread's own limit: a flood from the other console must not keep the buzzer waiting.
constexpr std::size_t kForwardedBacklog = 12;

struct BuzzerPattern {
    int beeps;
    std::chrono::milliseconds length;
};
// Each beep is followed by the 250 ms command pause, so an alarm takes 3 x (400 + 250) = 1950 ms
// and a warning 2 x (250 + 250) = 1000 ms.
constexpr BuzzerPattern kAlarmPattern{3, 400ms};
constexpr BuzzerPattern kWarningPattern{2, 250ms};

/// Bytes for a port, and the time that the far end needs for them.
struct TMonitorComData {
    QByteArray payload;
    std::chrono::milliseconds pause;
};

OutputThread::Pass Writing(OutputThread& thread, SerialPort& port, std::vector<TMonitorComData> records) {
    // The pass owns its records but only refers to the thread and the port, so both must outlive
    // it.
    return [&thread, &port, records = std::move(records)] {
        for (const TMonitorComData& record : records) {
            port.Write(AsView(record.payload));
            thread.Pause(record.pause);
        }
    };
}

}  // namespace

void DisplayPanel::SendDisplayCommand(DisplayCommand command, int other_source) {
    for (const PanelFrame& frame : BuildDisplayFrames(command, settings_, model_, other_source)) {
        QueueFrame(frame, false);
    }
}

void DisplayPanel::SendAdjustments() {
    using enum DisplayCommand;
    // Each adjustment is a pass of its own with a 250 ms pause, so the seven hold the queue for
    // about 1.75 s.
    for (const DisplayCommand command :
         {kContrast, kColourTemperature, kResolutionFactor, kRedLevel, kGreenLevel, kBlueLevel, kEndAdjustment}) {
        SendDisplayCommand(command);
    }
}

/// The whole pattern is one pass, so the buzzer is never left on.
void DisplayPanel::Sound(AlertSound sound) {
    // The port is tested here because the beeps bypass QueueFrame, which knows only one fixed
    // pause.
    if (!settings_.alarm_sound_monitor || !DisplayPort().IsOpen()) return;
    const BuzzerPattern pattern = sound == AlertSound::kAlarm ? kAlarmPattern : kWarningPattern;
    std::vector<TMonitorComData> records;
    for (int beep = 0; beep < pattern.beeps; ++beep) {
        // Taking the front is sound because a buzzer command always gives exactly one frame.
        records.push_back({BuildDisplayFrames(DisplayCommand::kBuzzerOn, settings_).front().Bytes(), pattern.length});
        records.push_back({BuildDisplayFrames(DisplayCommand::kBuzzerOff, settings_).front().Bytes(), kCommandPause});
    }
    MonitorComOutThread_.Post(Writing(MonitorComOutThread_, DisplayPort(), std::move(records)));
}

void DisplayPanel::ProcessPanelInput(const QByteArray& bytes, bool from_forward_port) {
    // Each direction has its own reader, fed byte by byte, so traffic from one port cannot disturb
    // a frame half received from the other.
    for (const char byte : bytes) {
        if (from_forward_port) {
            if (const auto command = commands_.Take(byte)) QueueFrame(*command, true);
        } else if (const auto reply = replies_.Take(byte)) {
            HandleReply(*reply);
        }
    }
}

void DisplayPanel::ShowOtherVideoSource(int index) {
    // An index out of range is not stored, which lets HasOtherVideoSource use the stored one
    // without a test.
    if (index < 0 || index >= std::ssize(settings_.other_video_source)) return;
    video_source_index_ = index;
    const int source = settings_.other_video_source[static_cast<std::size_t>(index)];
    if (!devices_.PartnerNetworkPresent || source < 0 || settings_.ecdis_video_source < 0 || !DisplayPort().IsOpen())
        return;
    // Set only once all conditions hold; an early return leaves the former state.
    video_shown_ = true;
    SendDisplayCommand(
        settings_.video_source_alt_protocol ? DisplayCommand::kOtherVideoByName : DisplayCommand::kOtherVideo, source);
}

bool DisplayPanel::HasOtherVideoSource() const {
    return settings_.other_video_source[static_cast<std::size_t>(video_source_index_)] >= 0 &&
           settings_.ecdis_video_source >= 0;
}

void DisplayPanel::ShowEcdisVideoSource() {
    // Cleared before the tests, so the panel counts as back on the chart even when no command can
    // be sent.
    video_shown_ = false;
    if (settings_.ecdis_video_source < 0 || !DisplayPort().IsOpen()) return;
    SendDisplayCommand(settings_.video_source_alt_protocol ? DisplayCommand::kOwnVideoByName
                                                           : DisplayCommand::kOwnVideo);
}

void DisplayPanel::Stop() {
    MonitorComOutThread_.Stop();
    MonFwdComOutThread_.Stop();
}

void DisplayPanel::ClearMonitorData() {
    commands_.Clear();
    replies_.Clear();
    forwarded_command_.reset();
    model_.clear();
}

void DisplayPanel::QueueFrame(const PanelFrame& frame, bool forwarded) {
    const QByteArray bytes = frame.Bytes();
    if (bytes.size() > kLongestQueuedFrame || !DisplayPort().IsOpen()) return;
    const OutputThread::Pass pass = Writing(MonitorComOutThread_, DisplayPort(), {{bytes, kCommandPause}});
    if (!forwarded) {
        MonitorComOutThread_.Post(pass);
        // The next answer will belong to our own command, so the other console no longer waits for
        // one.
        forwarded_command_.reset();
    } else if (MonitorComOutThread_.Post(pass, kForwardedBacklog)) {
        // Remembered only if the queue took the frame, since a refused command will get no answer.
        forwarded_command_ = frame;
    }
}

/// The other console hears the answer to its own command, and of any change of brightness.
void DisplayPanel::HandleReply(const PanelFrame& reply) {
    // Comes before the test of the forward port, so the model is learnt without a second console
    // too. Once known, it stays until ClearMonitorData.
    if (model_.isEmpty() && reply.kind == FrameKind::kAcknowledge && reply.command == "TYP") model_ = reply.data;

    SerialPort& port = ports_.Numbered(settings_.monitor_forward_port);
    if (!port.IsOpen()) return;
    // One reply uses up the remembered command, whether it matches or not. With none remembered,
    // only BRT replies pass.
    const std::optional<PanelFrame> asked = TakeLastCommand();
    const bool wanted =
        asked ? reply.address == asked->address && reply.command == asked->command : reply.command == "BRT";
    const QByteArray bytes = reply.Bytes();
    if (wanted && bytes.size() <= kLongestQueuedFrame) {
        MonFwdComOutThread_.Post(Writing(MonFwdComOutThread_, port, {{bytes, kReplyPause}}));
    }
}

/// The other console's command that waits for its answer, once.
std::optional<PanelFrame> DisplayPanel::TakeLastCommand() {
    return std::exchange(forwarded_command_, std::nullopt);
}

SerialPort& DisplayPanel::DisplayPort() const {
    // Looked up at every call, so a changed port setting applies from the next frame, while passes
    // already queued keep their port.
    return ports_.Numbered(settings_.PortOf(SensorSlot::kMonitorControl));
}

}  // namespace kestrova
