/// Makes the announcements heard on the computer's loudspeaker, when `alarm_sound_pc` asks for it.
#pragma once

#include <QObject>

#include "alerts/sound/loudspeaker.h"
#include "alerts/sound/volume_manager.h"

namespace kestrova {

class AlertAnnouncer;
struct Settings;

class AlertSounder : public QObject {
    Q_OBJECT

public:
    AlertSounder(const AlertAnnouncer& announcer, const Settings& settings, HostControl& host);

    /// The operator has changed `alarm_volume`: takes it on, and plays a sample.
    void ApplyAlarmVolume();
    void Play(Tone tone);

    /// Why the alert sounds cannot be heard on this computer, while they are to be played on it; else empty.
    QString SoundFault() const;
    /// Often: `alarm_sound_pc` may change, as when the settings are read again.
    void CheckSoundFault();

Q_SIGNALS:
    void SoundFaultChanged(const QString& fault);

private:
    const Settings& settings_;
    VolumeManager volume_;
    Loudspeaker loudspeaker_;
    QString shown_fault_;
};

}  // namespace kestrova
