#include "alerts/sound/volume_manager.h"

#include <QLoggingCategory>
#include <cmath>

#include "platform/host_control.h"

namespace kestrova {
namespace {

Q_LOGGING_CATEGORY(SoundLog, "kestrova.sound")

/// Under the system mixer the stream rests in the middle of its range.
constexpr double kMiddle = 0.5;
constexpr int kWaveMaximum = 100;

/// The master output and the wave output, each named as the mixer names its control and as the log names it.
struct MixerLine {
    const char* control;
    const char* log;
};
constexpr MixerLine kMasterLine{"Master", ".MasterOutputVolume"};
constexpr MixerLine kWaveLine{"PCM", ".WaveOutputVolume"};

void LogInitializing(const MixerLine& line) {
    qCInfo(SoundLog, "%s: Initializing for Source MasterOut Line ..", line.log);
}

void LogAnswer(const MixerLine& line, bool found) {
    if (found) {
        qCInfo(SoundLog, "%s: \"%s\" Volume control for the Speakers Source Line adopted.", line.log, line.control);
    } else {
        qCWarning(SoundLog,
                  "%s: FAILURE: Could not get Speakers Destionation Line for the MasterOut Source Line while "
                  "initilaizing.",
                  line.log);
    }
}

void LogNoMixer(const MixerLine& line) {
    qCWarning(SoundLog, "%s: FAILURE: Could not open Mixer.", line.log);
}

/// `result` is the mixer command's exit status, -1 where it could not be run to its end.
void LogSetFailure(const MixerLine& line, int value, int result) {
    qCWarning(SoundLog, "%s: FAILURE: Could not set volume(%d) mmResult=%d", line.log, value, result);
}

double Fraction(int value) {
    return static_cast<double>(value) / VolumeManager::kMaximum;
}

}  // namespace

VolumeManager::VolumeManager(HostControl& host, int alarm_volume)
    : host_(host), stream_volume_(kMiddle), alarm_volume_(alarm_volume), self_(std::make_shared<VolumeManager*>(this)) {
    if (!host.Allowed().system_mixer) {
        control_available_ = false;
        UseOwnStream();
        return;
    }
    LogInitializing(kMasterLine);
    const std::weak_ptr<VolumeManager*> self = self_;
    const bool asked = host.FindMixerControl(kMasterLine.control, [self](bool found) {
        if (const auto manager = self.lock()) (*manager)->TakeAnswer(found);
    });
    if (!asked) {
        LogNoMixer(kMasterLine);
        control_available_ = false;
        UseOwnStream();
    }
}

void VolumeManager::TakeAnswer(bool found) {
    LogAnswer(kMasterLine, found);
    control_available_ = found;
    if (!found) UseOwnStream();
}

void VolumeManager::UseOwnStream() {
    // A console whose volume was never set must not start mute.
    if (alarm_volume_ > 0) stream_volume_ = Fraction(alarm_volume_);
}

void VolumeManager::SetMasterVolume(int value) {
    if (value < 0 || value > kMaximum) return;
    alarm_volume_ = value;
    // Until the mixer has answered, its master control is taken to be there.
    if (control_available_ == false) return UseOwnStream();
    const auto refused = [value](int result) { LogSetFailure(kMasterLine, value, result); };
    if (!host_.SetMasterVolume(static_cast<int>(std::lround(100 * Fraction(value))), refused)) {
        // The mixer cannot be reached at all: our own stream carries the volume from now on.
        refused(-1);
        control_available_ = false;
        return UseOwnStream();
    }
    stream_volume_ = kMiddle;
}

bool VolumeWaveManager::ControlAvailable() const {
    return host_.Allowed().system_mixer;
}

int VolumeWaveManager::GetMinimum() const {
    return ControlAvailable() ? 0 : -1;
}

int VolumeWaveManager::GetMaximum() const {
    return ControlAvailable() ? kWaveMaximum : -1;
}

void VolumeWaveManager::SetWaveOutputVolume(int value) {
    if (!ControlAvailable() || value < GetMinimum() || value > GetMaximum()) return;
    const auto refused = [value](int result) { LogSetFailure(kWaveLine, value, result); };
    if (!host_.SetWaveVolume(value, refused)) refused(-1);
}

void SetWaveOutputToMiddle(HostControl& host) {
    if (!host.Allowed().system_mixer) return;
    LogInitializing(kWaveLine);
    const bool asked = host.FindMixerControl(kWaveLine.control, [&host](bool found) {
        LogAnswer(kWaveLine, found);
        if (!found) return;
        VolumeWaveManager wave(host);
        wave.SetWaveOutputVolume((wave.GetMinimum() + wave.GetMaximum()) / 2);
    });
    if (!asked) LogNoMixer(kWaveLine);
}

}  // namespace kestrova
