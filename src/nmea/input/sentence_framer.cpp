/*
 * Runs a small state machine over the bytes: look for a start character, collect text, then
 * collect up to two checksum digits. Text and state live in the framer, so a sentence may continue
 * in a later read. Call BeginRead once for each read and then Next with the same view until it
 * returns none. WholeSentences drives a framer of its own over a single datagram and writes the
 * good sentences out again.
 */
#include "nmea/input/sentence_framer.h"

#include <algorithm>
#include <charconv>

#include "core/text/sentence.h"

namespace kestrova {
namespace {

constexpr std::size_t kShortestAddress = 4;  // "$DNCN"
constexpr std::size_t kLongestAddress = 10;

/// "$" or "!", then letters and digits up to the first comma.
bool HasAddress(std::string_view text) {
    // Without a comma, find returns npos and the address is simply the rest of the text.
    const std::string_view address = text.substr(1, text.find(',') - 1);
    const auto is_letter_or_digit = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    return address.size() >= kShortestAddress && address.size() <= kLongestAddress &&
           std::all_of(address.begin(), address.end(), is_letter_or_digit);
}

}  // namespace

QByteArray WholeSentences(std::string_view bytes) {
    constexpr std::size_t kShortestSentence = 9;  // With its line end.
    QByteArray sentences;
    SentenceFramer framer;
    // The datagram ends its last sentence.
    const std::string_view ends[] = {bytes, "\r\n"};
    // The same framer runs over both pieces, so a last sentence that came without a line end is
    // still open and is closed by the extra CR. If none is open, the extra bytes are skipped.
    for (std::string_view rest : ends) {
        while (const std::optional<FramedSentence> framed = framer.Next(rest)) {
            if (!HasAddress(framed->text)) continue;
            QByteArray sentence(framed->text.data(), static_cast<qsizetype>(framed->text.size()));
            sentence = framed->has_checksum ? AppendNmeaChecksum(sentence) : sentence + "\r\n";
            // "$DNCN" alone has a good address, but with CR LF it is only 7 bytes and is dropped.
            if (sentence.size() >= static_cast<qsizetype>(kShortestSentence)) sentences += sentence;
        }
    }
    return sentences;
}

void SentenceFramer::BeginRead(std::string_view bytes) {
    // A read that opens in any other way is taken as the continuation of the sentence in progress.
    if (bytes.starts_with('$') || bytes.starts_with("!A") || bytes.starts_with("!B")) {
        state_ = State::kBetweenSentences;
    }
}

std::optional<FramedSentence> SentenceFramer::Next(std::string_view& bytes) {
    // Each step consumes bytes or moves to a state that will, so the loop ends. The state then
    // waits for the next read.
    while (!bytes.empty()) {
        switch (state_) {
            case State::kBetweenSentences: SkipToStart(bytes); break;
            case State::kInText:
                if (TakeText(bytes)) {
                    return FramedSentence{{text_.data(), length_}, false};
                }
                break;
            case State::kInChecksum:
                if (TakeChecksum(bytes)) {
                    return FramedSentence{{text_.data(), length_}, true};
                }
                break;
        }
    }
    return std::nullopt;
}

void SentenceFramer::SkipToStart(std::string_view& bytes) {
    const auto start = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c == '$' || c == '!'; });
    // The start character stays in `bytes`, and TakeText copies it as the first character of the
    // text. So the text is never empty.
    bytes.remove_prefix(static_cast<std::size_t>(start - bytes.begin()));
    if (!bytes.empty()) {
        state_ = State::kInText;
        length_ = 0;
    }
}

/// True when a sentence without a checksum has ended.
bool SentenceFramer::TakeText(std::string_view& bytes) {
    // The window is the room left in the buffer, so the copy cannot overrun it. When the buffer is
    // full the window is empty, and the next byte decides: anything but "*" or CR drops the
    // sentence.
    const std::string_view window = bytes.substr(0, kMaxSentenceLength - length_);
    const auto end =
        std::find_if(window.begin(), window.end(), [](char c) { return c == '*' || c == '\r' || c == '\n'; });
    const auto count = static_cast<std::size_t>(end - window.begin());
    std::copy_n(window.data(), count, text_.data() + length_);
    length_ += count;
    bytes.remove_prefix(count);
    if (bytes.empty()) {
        return false;
    }
    // Anything but these two is a line that broke off, or one that is too long.
    const char last = bytes.front();
    bytes.remove_prefix(1);
    state_ = last == '*' ? State::kInChecksum : State::kBetweenSentences;
    checksum_length_ = 0;
    return last == '\r' && FitsWith(0);
}

/// True when the checksum is complete and right. The sentence ends there, whatever follows on its line.
bool SentenceFramer::TakeChecksum(std::string_view& bytes) {
    const char digit = bytes.front();
    bytes.remove_prefix(1);
    // A CR ends the checksum early, so a single digit such as "*5" is read as 5. With no digit at
    // all, from_chars reports an error and the sentence is dropped.
    if (digit != '\r') {
        checksum_[checksum_length_++] = digit;
        if (checksum_length_ < checksum_.size()) {
            return false;
        }
    }
    state_ = State::kBetweenSentences;
    std::uint8_t sent = 0;
    const char* const end = checksum_.data() + checksum_length_;
    const auto result = std::from_chars(checksum_.data(), end, sent, 16);
    // The checksum does not cover the start character.
    const QByteArrayView body(text_.data() + 1, static_cast<qsizetype>(length_) - 1);
    return result.ec == std::errc() && result.ptr == end && sent == SentenceChecksum(body) &&
           FitsWith(1 + checksum_length_);
}

/// An empty field counts as one character towards the length limit.
bool SentenceFramer::FitsWith(std::size_t trailer_length) const {
    std::size_t length = length_ + trailer_length;
    // There can be no more empty fields than characters, so this sum is an upper bound that spares
    // short sentences the count. 70 characters and a trailer of 3 give at most 143.
    if (length + length_ <= kMaxSentenceLength) {
        return true;
    }
    for (std::size_t i = 1; i < length_; ++i) {
        // 155 characters with a trailer of 3 make 158, and two empty fields bring that to 160,
        // which is too long.
        length += text_[i] == ',' && text_[i - 1] == ',';
    }
    return length <= kMaxSentenceLength;
}

}  // namespace kestrova
