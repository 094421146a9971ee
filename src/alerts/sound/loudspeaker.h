/// Plays the alert sounds on the computer's sound output, and says so when they cannot be heard.
#pragma once

#include <QBuffer>
#include <QObject>
#include <memory>

#include "alerts/sound/sound_clip.h"

class QAudioSink;
class QMediaDevices;

namespace kestrova {

class Loudspeaker : public QObject {
    Q_OBJECT

public:
    Loudspeaker();
    ~Loudspeaker() override;

    /// Returns at once; cuts short whatever was playing. `volume` is 0 to 1.
    void Play(const SoundClip& clip, double volume);
    void Stop();

    /// Empty while nothing that the sound system reports stands in the way of a sound.
    const QString& Fault() const { return fault_; }

Q_SIGNALS:
    void FaultChanged(const QString& fault);

private:
    void CheckOutput();
    void NoteSinkState();
    void SetFault(const QString& fault);

    std::unique_ptr<QMediaDevices> devices_;
    QBuffer samples_;
    std::unique_ptr<QAudioSink> sink_;
    QString fault_;
};

}  // namespace kestrova
