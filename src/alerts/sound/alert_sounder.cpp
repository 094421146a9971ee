/*
 * Turns announcements into clips for the loudspeaker, at the stream volume that the volume manager
 * gives. The settings are held by reference and `alarm_sound_pc` is read at each use, so switching
 * it takes effect without a restart. The fault shown to the operator depends on both that setting
 * and the loudspeaker, and is signalled only when the combination changes.
 */
#include "alerts/sound/alert_sounder.h"

#include <utility>

#include "alerts/sound/alert_announcer.h"
#include "core/settings/settings.h"
#include "platform/files.h"

namespace kestrova {

AlertSounder::AlertSounder(const AlertAnnouncer& announcer, const Settings& settings, HostControl& host,
                           ProgramFolder sounds)
    : settings_(settings), sounds_(std::move(sounds)), volume_(host, settings.alarm_volume) {
    connect(&announcer, &AlertAnnouncer::Announce, this,
            [this](AlertSound sound) { Play(sound == AlertSound::kAlarm ? Tone::kAlarm : Tone::kWarning); });
    connect(&announcer, &AlertAnnouncer::Quiet, this, [this] { loudspeaker_.Stop(); });
    connect(&loudspeaker_, &Loudspeaker::FaultChanged, this, &AlertSounder::CheckSoundFault);
    // Takes the fault found during construction as already known. No signal is emitted for it, so
    // a listener has to ask `SoundFault` once for the starting state.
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
    // The volume comes first, because `Play` reads the stream volume that this call may change.
    volume_.SetMasterVolume(settings_.alarm_volume);
    Play(Tone::kVolumeSample);
}

void AlertSounder::Play(Tone tone) {
    if (settings_.alarm_sound_pc) loudspeaker_.Play(ClipFor(tone), volume_.StreamVolume());
}

// Read at each announcement, so that a file put in place or mended is heard at the next one.
SoundClip AlertSounder::ClipFor(Tone tone) const {
    const char* const file = tone == Tone::kAlarm ? "new_alarm.wav" : tone == Tone::kWarning ? "new_warning.wav" : "";
    if (*file == 0 || !sounds_.Exists(file)) return ClipOfTone(tone);
    const std::optional<QByteArray> bytes = ReadWholeFile(sounds_.Path(file));
    std::optional<SoundClip> clip = bytes ? ReadWaveClip(*bytes) : std::nullopt;
    if (!clip) {
        // The flag stays set, so a bad file is logged once per tone and not at every repeat. A
        // missing file has already returned above without a message.
        if (!std::exchange(unplayable_reported_[tone == Tone::kAlarm ? 0 : 1], true)) {
            qWarning("%s is no sound that can be played: the alert is sounded with its own tone", file);
        }
        return ClipOfTone(tone);
    }
    return *std::move(clip);
}

}  // namespace kestrova
