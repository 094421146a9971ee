/// A sound ready for the loudspeaker: the synthesised alert tones, or a WAVE file that the console has been given.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

#include "alerts/sound/alert_tones.h"

namespace kestrova {

enum class SampleKind { kUnsigned8, kSigned16, kSigned32, kFloat32 };

struct SoundClip {
    int sample_rate = kToneSampleRate;
    int channels = 1;
    SampleKind kind = SampleKind::kSigned16;
    QByteArray samples;  ///< Interleaved, in this computer's byte order (a file's little-endian one, on PCs).

    bool operator==(const SoundClip&) const = default;
};

SoundClip ClipOfTone(Tone tone);

/// The samples of an uncompressed WAVE file (integer PCM of 8, 16 or 32 bits, or 32-bit float); none for anything
/// else, or for a file that is cut short before its first sample.
std::optional<SoundClip> ReadWaveClip(QByteArrayView file);

}  // namespace kestrova
