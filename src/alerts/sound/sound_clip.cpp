/*
 * Supplies clips from two sources: built-in tones, made once and kept, and WAVE files, walked
 * chunk by chunk. The reader takes the sample layout from the format chunk and needs it before the
 * data chunk, whose whole frames become the clip. Lengths written in the file are cut to the bytes
 * present before anything is read by them.
 */
#include "alerts/sound/sound_clip.h"

#include <QtEndian>
#include <array>

namespace kestrova {
namespace {

constexpr qsizetype kChunkHeader = 8;
constexpr qsizetype kRiffHeader = 12;
constexpr qsizetype kLeastFormat = 16;
constexpr int kMostChannels = 8;
constexpr int kLeastRate = 1000;
constexpr int kMostRate = 192000;

enum Encoding : std::uint16_t { kIntegerPcm = 1, kFloatPcm = 3, kExtensible = 0xFFFE };

// Neither this nor `Long` checks the size: the caller must know that the bytes are there.
std::uint16_t Word(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<std::uint16_t>(bytes.data() + at);
}

std::uint32_t Long(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<std::uint32_t>(bytes.data() + at);
}

// The width alone does not decide: 32 bits are integers under one encoding and floats under the
// other. Other widths, such as 24 bits, give none.
std::optional<SampleKind> KindOf(std::uint16_t encoding, std::uint16_t bits) {
    if (encoding == kFloatPcm) return bits == 32 ? std::optional(SampleKind::kFloat32) : std::nullopt;
    if (encoding != kIntegerPcm) return std::nullopt;
    switch (bits) {
        case 8: return SampleKind::kUnsigned8;
        case 16: return SampleKind::kSigned16;
        case 32: return SampleKind::kSigned32;
        default: return std::nullopt;
    }
}

}  // namespace

SoundClip ClipOfTone(Tone tone) {
    // A tone takes milliseconds to make and never changes: each is made once and shared by every announcement.
    static const std::array<QByteArray, 4> kTones = {SynthesiseTone(Tone::kAlarm), SynthesiseTone(Tone::kWarning),
                                                     SynthesiseTone(Tone::kVolumeSample), SynthesiseTone(Tone::kBeep)};
    // The tone's number is the index, so the array must keep the order of `Tone`. Rate, channels
    // and sample kind are the defaults of `SoundClip`, which match what `SynthesiseTone` makes.
    return {.samples = kTones.at(static_cast<std::size_t>(tone))};
}

std::optional<SoundClip> ReadWaveClip(QByteArrayView file) {
    if (file.size() < kRiffHeader || !file.startsWith("RIFF") || file.sliced(8, 4) != "WAVE") return std::nullopt;
    std::optional<SoundClip> clip;
    int frame_bytes = 0;
    for (qsizetype at = kRiffHeader; at + kChunkHeader <= file.size();) {
        const QByteArrayView name = file.sliced(at, 4);
        const qsizetype length = Long(file, at + 4);
        const qsizetype body = at + kChunkHeader;
        // The chunk may claim more than the file holds; only the bytes present count.
        const qsizetype held = std::min(length, file.size() - body);
        if (name == "fmt ") {
            if (held < kLeastFormat) return std::nullopt;
            std::uint16_t encoding = Word(file, body);
            const int channels = Word(file, body + 2);
            // Capped one above the highest rate, so that a huge value cannot turn negative in the
            // conversion and is still refused below: 4000000000 becomes 192001.
            const auto rate = static_cast<int>(std::min<std::uint32_t>(Long(file, body + 4), kMostRate + 1));
            const std::uint16_t bits = Word(file, body + 14);
            // The extensible layout names its encoding in the first two bytes of its sub-format.
            constexpr qsizetype kSubFormat = 24;
            if (encoding == kExtensible && held >= kSubFormat + 2) encoding = Word(file, body + kSubFormat);
            const std::optional<SampleKind> kind = KindOf(encoding, bits);
            if (!kind || channels < 1 || channels > kMostChannels || rate < kLeastRate || rate > kMostRate) {
                return std::nullopt;
            }
            clip = SoundClip{.sample_rate = rate, .channels = channels, .kind = *kind};
            // Bytes for one sample of every channel: 2 channels of 16 bits give 4. It cannot be 0
            // once `clip` is set, which the remainder below relies on.
            frame_bytes = channels * bits / 8;
        } else if (name == "data") {
            if (!clip) return std::nullopt;
            // A recorder that was stopped may leave the length unwritten or too long: what is there is played.
            const qsizetype whole = held - held % frame_bytes;
            if (whole <= 0) return std::nullopt;
            clip->samples = file.sliced(body, whole).toByteArray();
            return clip;
        }
        at = body + length + length % 2;  // Chunks are padded to an even length.
    }
    return std::nullopt;
}

}  // namespace kestrova
