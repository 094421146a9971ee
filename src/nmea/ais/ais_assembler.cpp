/*
 * Joins AIS messages sent in several sentences into one payload and passes single-sentence ones
 * straight on. Add checks the numbering and hands a first part to Start and a later one to
 * Continue, which looks up the open message by its key. Parts must come in order, and unfinished_
 * holds the open messages, oldest first. A completed text travels from Continue to Add through
 * finished_.
 */
#include "nmea/ais/ais_assembler.h"

#include <algorithm>

#include "nmea/input/sentence.h"

namespace kestrova {
namespace {

enum Field { kCount = 1, kNumber, kSequenceId, kChannel, kPayload, kFillBits };

constexpr std::size_t kMaxUnfinished = 16;
// Ids come round again: a part that lost its partner long ago must not be joined to a later message.
constexpr std::uint64_t kPatienceSentences = 100;

}  // namespace

std::optional<AisPayload> AisAssembler::Add(const Sentence& sentence) {
    // Counted before the checks, so rejected sentences also use up the patience of open messages.
    ++sentences_seen_;
    const int count = sentence.IntegerOrZero(kCount).value_or(0);
    const int number = sentence.IntegerOrZero(kNumber).value_or(0);
    const std::optional<int> fill = sentence.IntegerOrZero(kFillBits);
    // A count or number that cannot be read is 0 and fails here.
    if (number < 1 || number > count || !fill) {
        return std::nullopt;
    }
    const int fill_bits = std::clamp(*fill, 0, AisPayload::kBitsPerCharacter - 1);
    if (count == 1) {
        return AisPayload(sentence.Field(kPayload), fill_bits);
    }

    // VDO reports own ship and VDM other stations, so parts of the two are never joined.
    const Key key{sentence.Input(), sentence.Field(0).ends_with("VDO"), sentence.Letter(kSequenceId),
                  sentence.Letter(kChannel)};
    Message part{key, count, number, sentences_seen_, std::string(sentence.Field(kPayload))};
    if (number == 1) {
        Start(std::move(part));
        return std::nullopt;
    }
    // The fill bits are those of the last part, where the padding sits.
    return Continue(part) ? std::optional(AisPayload(finished_, fill_bits)) : std::nullopt;
}

void AisAssembler::Start(Message message) {
    // A new first part replaces an open message with the same key, so each key occurs at most
    // once.
    std::erase_if(unfinished_, [&message](const Message& other) { return other.key == message.key; });
    if (unfinished_.size() == kMaxUnfinished) {
        unfinished_.erase(unfinished_.begin());
    }
    unfinished_.push_back(std::move(message));
}

/// True when the part was the last of its message.
bool AisAssembler::Continue(const Message& part) {
    const auto message = std::find_if(unfinished_.begin(), unfinished_.end(),
                                      [&part](const Message& other) { return other.key == part.key; });
    if (message == unfinished_.end()) {
        return false;
    }
    // After part 1 only part 2 fits: a part 3 finds 3 against 1 + 1, and the message is dropped.
    // The age is measured from the first part.
    const bool fits = part.count == message->count && part.received == message->received + 1 &&
                      part.started_at - message->started_at <= kPatienceSentences &&
                      message->payload.size() + part.payload.size() <= kMaxPayloadLength;
    if (fits) {
        message->payload += part.payload;
        if (++message->received < message->count) {
            return false;
        }
        finished_ = std::move(message->payload);
    }
    // Reached when the message is complete or the part did not fit. The payload was moved out
    // before, as erasing ends the iterator's use.
    unfinished_.erase(message);
    return fits;
}

}  // namespace kestrova
