#include "alerts/sound/volume_manager.h"

#include <cmath>

#include "platform/host_control.h"

namespace kestrova {
namespace {

/// Under the system mixer the stream rests in the middle of its range.
constexpr double kMiddle = 0.5;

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
    stream_volume_ = mixer_set ? kMiddle : Fraction(value);
}

}  // namespace kestrova
