/// Cuts the byte stream of one input into sentences and checks their checksums.
#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "nmea/input/sentence.h"

namespace kestrova {

struct FramedSentence {
    std::string_view text;  ///< Without "*" and checksum. Good until the framer is next called.
    bool has_checksum = false;
};

/// A sentence may be spread over any number of reads. One that is too long or fails its checksum is dropped silently.
class SentenceFramer {
public:
    /// Call with each new read: one that opens with a sentence shows that the previous one was cut off.
    void BeginRead(std::string_view bytes);
    /// Consumes `bytes` up to the end of the next good sentence, or all of them.
    std::optional<FramedSentence> Next(std::string_view& bytes);

private:
    enum class State { kBetweenSentences, kInText, kInChecksum };

    void SkipToStart(std::string_view& bytes);
    bool TakeText(std::string_view& bytes);
    bool TakeChecksum(std::string_view& bytes);
    bool FitsWith(std::size_t trailer_length) const;

    State state_ = State::kBetweenSentences;
    std::array<char, kMaxSentenceLength> text_{};
    std::size_t length_ = 0;
    std::array<char, 2> checksum_{};
    std::size_t checksum_length_ = 0;
};

/// The whole sentences in one datagram, or one line of a connection, each ended by CR LF and, when it came with
/// one, by its checksum. The rest is dropped: whatever does not frame, fails its checksum, or has no address.
QByteArray WholeSentences(std::string_view bytes);

}  // namespace kestrova
