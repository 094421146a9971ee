/// Plays the alert sounds on the computer's sound output. Without one it stays silent.
#pragma once

#include <QBuffer>
#include <memory>

#include "alerts/sound/alert_tones.h"

class QAudioSink;

namespace kestrova {

class Loudspeaker {
public:
    Loudspeaker();
    ~Loudspeaker();

    /// Returns at once; cuts short whatever was playing. `volume` is 0 to 1.
    void Play(Tone tone, double volume);
    void Stop();

private:
    QBuffer samples_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace kestrova
