#include "alerts/sound/alert_sounder.h"

#include <utility>

#include "alerts/sound/alert_announcer.h"
#include "core/settings/settings.h"

namespace kestrova {

AlertSounder::AlertSounder(const AlertAnnouncer& announcer, const Settings& settings, HostControl& host)
    : settings_(settings), volume_(host, settings.alarm_volume) {
    connect(&announcer, &AlertAnnouncer::Announce, this,
            [this](AlertSound sound) { Play(sound == AlertSound::kAlarm ? Tone::kAlarm : Tone::kWarning); });
    connect(&announcer, &AlertAnnouncer::Quiet, this, [this] { loudspeaker_.Stop(); });
    connect(&loudspeaker_, &Loudspeaker::FaultChanged, this, &AlertSounder::CheckSoundFault);
    shown_fault_ = SoundFault();
}

QString AlertSounder::SoundFault() const {
    return settings_.alarm_sound_pc ? loudspeaker_.Fault() : QString();
}

void AlertSounder::CheckSoundFault() {
    const QString fault = SoundFault();
    if (std::exchange(shown_fault_, fault) != fault) Q_EMIT SoundFaultChanged(fault);
}

void AlertSounder::ApplyAlarmVolume() {
    if (!settings_.alarm_sound_pc) return;
    volume_.SetMasterVolume(settings_.alarm_volume);
    Play(Tone::kVolumeSample);
}

void AlertSounder::Play(Tone tone) {
    if (settings_.alarm_sound_pc) loudspeaker_.Play(tone, volume_.StreamVolume());
}

}  // namespace kestrova
