/// Makes the announcements heard on the computer's loudspeaker, when `alarm_sound_pc` asks for it.
#pragma once

#include <QObject>
#include <array>

#include "alerts/sound/loudspeaker.h"
#include "alerts/sound/volume_manager.h"
#include "platform/program_folder.h"

namespace kestrova {

class AlertAnnouncer;
struct Settings;

class AlertSounder : public QObject {
    Q_OBJECT

public:
    /// The alarm and the warning are the files "new_alarm.wav" and "new_warning.wav" of `sounds`, where it holds them.
    AlertSounder(const AlertAnnouncer& announcer, const Settings& settings, HostControl& host, ProgramFolder sounds);

    /// The operator has changed `alarm_volume`: takes it on, and plays a sample.
    void ApplyAlarmVolume();
    void Play(Tone tone);
    /// What `Play` would play: a usable sound file, else the tone as we make it.
    SoundClip ClipFor(Tone tone) const;

    /// Why the alert sounds cannot be heard on this computer, while they are to be played on it; else empty.
    QString SoundFault() const;
    /// Often: `alarm_sound_pc` may change, as when the settings are read again.
    void CheckSoundFault();

Q_SIGNALS:
    void SoundFaultChanged(const QString& fault);

private:
    const Settings& settings_;
    const ProgramFolder sounds_;
    VolumeManager volume_;
    Loudspeaker loudspeaker_;
    QString shown_fault_;
    mutable std::array<bool, 2> unplayable_reported_{};  ///< Alarm, warning: said once in the log.
};

}  // namespace kestrova
