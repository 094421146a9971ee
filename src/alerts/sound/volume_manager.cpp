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

double Fraction(int value) {
    return static_cast<double>(value) / VolumeManager::kMaximum;
}

}  // namespace

VolumeManager::VolumeManager(HostControl& host, int alarm_volume) : host_(host), stream_volume_(kMiddle) {
    // A console whose volume was never set must not start mute.
    if (!host.Allowed().system_mixer && alarm_volume > 0) SetMasterVolume(alarm_volume);
}

void VolumeManager::SetMasterVolume(int value) {
    if (value < 0 || value > kMaximum) return;
    const bool mixer_set = host_.SetMasterVolume(static_cast<int>(std::lround(100 * Fraction(value))));
    if (!mixer_set && host_.Allowed().system_mixer) {
        qCWarning(SoundLog, ".MasterOutputVolume: FAILURE: Could not open Mixer.");
    }
    stream_volume_ = mixer_set ? kMiddle : Fraction(value);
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
    if (!host_.SetWaveVolume(value)) qCWarning(SoundLog, ".WaveOutputVolume: FAILURE: Could not open Mixer.");
}

void SetWaveOutputToMiddle(HostControl& host) {
    VolumeWaveManager wave(host);
    wave.SetWaveOutputVolume((wave.GetMinimum() + wave.GetMaximum()) / 2);
}

}  // namespace kestrova
