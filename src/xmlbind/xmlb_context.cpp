/*
 * Moves a position through a document held in memory and reads names, attribute text and numbers
 * from it. Match methods leave the position alone when they fail, so callers can try one text
 * after another. The first error is kept with an excerpt and stays until ResetState; the loops
 * test it to stop. The string context owns the document and passes its address on again after each
 * change.
 */
#include "xmlbind/xmlb_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <fmt/format.h>

namespace kestrova {
namespace {

// Characters shown on each side of the error position.
constexpr int kExcerptReach = 40;

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

/// Bytes from 128 up count as blanks too, as do the control characters.
bool IsBlank(int c) {
    return static_cast<signed char>(c) <= ' ';
}

}  // namespace

// Stops on the character without consuming it. The test against length_ ends the loop when the
// character does not occur.
void xmlBContext<std::string>::SkipTo(char c) {
    const int wanted = static_cast<unsigned char>(c);
    while (CurrentChar() != wanted && position_ <= length_) {
        Advance();
        CheckNotEnd();
    }
    CheckNotEnd();
}

// Both characters must match before the position moves.
bool xmlBContext<std::string>::Match2(char a, char b) {
    if (CurrentChar() != static_cast<unsigned char>(a) || CharAt(position_ + 1) != static_cast<unsigned char>(b)) {
        return false;
    }
    position_ += 2;
    return true;
}

bool xmlBContext<std::string>::Match3(char a, char b, char c) {
    if (CurrentChar() != static_cast<unsigned char>(a) || CharAt(position_ + 1) != static_cast<unsigned char>(b) ||
        CharAt(position_ + 2) != static_cast<unsigned char>(c)) {
        return false;
    }
    position_ += 3;
    return true;
}

// All or nothing: a mismatch in the middle returns to the start, which callers rely on to try
// another text there. An empty literal matches.
bool xmlBContext<std::string>::MatchString(std::string_view literal) {
    const int start = position_;
    for (const char c : literal) {
        if (CurrentChar() != static_cast<unsigned char>(c)) {
            position_ = start;
            return false;
        }
        Advance();
    }
    return true;
}

// Both ends are clamped to the document: with a length of 10, start 8 and n 5 give the last two
// characters.
std::string xmlBContext<std::string>::Substring(int start, int n) const {
    const int from = std::clamp(start, 0, length_);
    const int to = std::clamp(start + std::max(n, 0), from, length_);
    return {data_ + from, static_cast<std::size_t>(to - from)};
}

void xmlBContext<std::string>::Error(std::string_view message) {
    // Later errors mostly follow from the first, so its message and position are kept.
    if (error_) return;
    const std::size_t kept = std::min<std::size_t>(message.size(), kMaxErrorText);
    std::memcpy(errorText_.data(), message.data(), kept);
    errorLength_ = kept;
    errorPosition_ = position_;
    error_ = true;

    const int start = std::max(errorPosition_ - kExcerptReach, 0);
    int end = errorPosition_ + kExcerptReach;
    end = std::max(std::min(end, length_), 0);
    // Message and excerpt together are cut to kMaxErrorText. The '^' put before the failing
    // character is not counted, so errorText_ needs one place more.
    if (static_cast<int>(kept) + (end - start) > kMaxErrorText) end = start + kMaxErrorText - static_cast<int>(kept);
    for (int i = start; i < end; ++i) {
        if (i == errorPosition_) errorText_[errorLength_++] = '^';
        errorText_[errorLength_++] = data_[i];
    }
}

// The level is counted even when it is refused; an element at exactly kMaxDepth is still allowed.
bool xmlBContext<std::string>::EnterElement() {
    if (++depth_ <= kMaxDepth) return true;
    Error(fmt::format("Maximum nesting depth exceeded: {}\n", kMaxDepth));
    return false;
}

// Leaves the document itself in place, so the same text can be read again from its start.
void xmlBContext<std::string>::ResetState() {
    position_ = 0;
    depth_ = 0;
    error_ = false;
    errorPosition_ = -1;
    errorLength_ = 0;
}

void xmlBContext<std::string>::SkipMisc() {
    if (error_) return;
    // Blanks, comments and declarations may follow one another in any order, so the loop runs
    // until something else stands here, with the position still on it.
    for (;;) {
        while (IsBlank(CurrentChar())) {
            Advance();
            CheckNotEnd();
            if (error_) return;
        }
        // Must come before the test for "<!", which a comment also starts with: the bracket count
        // below would go wrong on a '>' within a comment.
        if (MatchString("<!--")) {
            ReadThrough("-->", false);
            CheckNotEnd();
            if (error_) return;
        } else if (Match2('<', '?') || Match2('<', '!')) {
            // Declarations may hold bracketed declarations of their own: count the brackets.
            int depth = 1;
            // For "<!DOCTYPE a [<!ELEMENT b ANY>]>" the depth goes from 1 to 2, back to 1 at the
            // first '>' and to 0 at the last, which is consumed too.
            do {
                if (CurrentChar() == '<') ++depth;
                if (CurrentChar() == '>') --depth;
                Advance();
                CheckNotEnd();
                if (error_) return;
            } while (depth > 0);
        } else {
            return;
        }
    }
}

std::optional<std::string> xmlBContext<std::string>::ReadThrough(std::string_view terminator, bool keep) {
    const int start = position_;
    for (;;) {
        SkipTo(terminator.front());
        // Taken before the match, which moves the position past the terminator; the text returned
        // ends here.
        const int found = position_;
        if (position_ > length_) return std::nullopt;
        if (MatchString(terminator)) {
            // An empty text also gives nothing, so an empty result alone does not mean an error.
            if (!keep || found == start) return std::nullopt;
            return Substring(start, found - start);
        }
        // Only one character is passed, since the terminator may start at the next one: in "--->"
        // the match fails at the first '-' and succeeds at the second.
        Advance();
    }
}

bool xmlBContext<std::string>::PeekTag(std::string_view tag) {
    const int start = position_;
    if (!MatchString(tag)) return false;
    // The name must end here, or "Leg" would match the start of "LegType". On success the position
    // stays behind the tag; otherwise it goes back.
    const int next = CurrentChar();
    if (IsBlank(next) || next == '/' || next == '>' || next == '<') return true;
    position_ = start;
    return false;
}

// The text is returned as written, with entities not decoded, and the closing quote is left for
// the caller. A maxLength of 0 or less sets no limit; a longer text records an error but is still
// returned whole.
std::string xmlBContext<std::string>::ReadAttributeText(int maxLength, char quote) {
    const int start = position_;
    while (CurrentChar() != static_cast<unsigned char>(quote) && position_ <= length_) {
        Advance();
        CheckNotEnd();
    }
    const int length = position_ - start;
    if (maxLength > 0 && length > maxLength) {
        Error(fmt::format("Maximum attribute length exceeded:  {} > {}\n", length, maxLength));
    }
    return Substring(start, length);
}

std::int32_t xmlBContext<std::string>::ReadInt() {
    if (error_) return 0;
    const bool negative = CurrentChar() == '-';
    if (negative || CurrentChar() == '+') {
        Advance();
        CheckNotEnd();
    }
    // Unsigned and saturating, so that no text overflows it.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
    std::uint64_t value = 0;
    while (IsDigit(CurrentChar())) {
        value = std::min(value * 10 + static_cast<std::uint64_t>(CurrentChar() - '0'), kLimit);
        Advance();
    }
    // The lowest int has no positive counterpart, so it is returned directly instead of by
    // negation. Without a sign, 3000000000 stops at 2147483647; a text without digits gives 0.
    if (negative) return value >= kLimit ? std::numeric_limits<std::int32_t>::min() : -static_cast<std::int32_t>(value);
    return static_cast<std::int32_t>(std::min(value, kLimit - 1));
}

double xmlBContext<std::string>::ReadDouble() {
    if (error_) return 0.0;
    const bool negative = CurrentChar() == '-';
    if (negative || CurrentChar() == '+') Advance();

    // The digits are gathered and converted once, correctly rounded: a printed value reads back unchanged.
    std::string number = "0";
    std::int64_t magnitude = 0;  // decimal places before the point of the first significant digit
    bool significant = false;
    while (IsDigit(CurrentChar())) {
        // Leading zeros do not count: "123.4" has magnitude 3, "0.0012" has -2.
        significant = significant || CurrentChar() != '0';
        if (significant) ++magnitude;
        number += static_cast<char>(CurrentChar());
        Advance();
    }
    if (CurrentChar() == '.') {
        Advance();
        number += '.';
        while (IsDigit(CurrentChar())) {
            significant = significant || CurrentChar() != '0';
            if (!significant) --magnitude;
            number += static_cast<char>(CurrentChar());
            Advance();
        }
    }
    std::int32_t exponent = 0;
    if (CurrentChar() == 'e' || CurrentChar() == 'E') {
        Advance();
        exponent = ReadInt();
    }
    double value = 0.0;
    // A number of zeros alone stays 0 whatever its exponent, and needs no conversion.
    if (significant) {
        number += fmt::format("e{}", exponent);
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc::result_out_of_range) {
            // The conversion reports too large and too small alike, so the magnitude decides:
            // "1e400" gives 401 and infinity, "1e-400" gives -399 and 0.
            value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        } else if (error != std::errc()) {
            value = 0.0;
        }
    }
    // The sign is applied last, so "-0" gives negative zero.
    return negative ? -value : value;
}

bool xmlBStringContext<std::string>::AppendText(std::string_view text) {
    document_.PutString(text);
    // Growing may move the text, so the context gets its address anew after each append.
    SetDocument(document_.Text(), document_.Length());
    return !document_.Overflowed();
}

// The context points into the buffer, so its pointer is cleared along with the text, before
// anything reads again.
void xmlBStringContext<std::string>::Reset() {
    document_.Clear();
    SetDocument(nullptr, 0);
    ResetState();
}

bool xmlBStringContext<std::string>::LoadFile(const std::string& path) {
    // Done before the file is opened, so a failed load leaves an empty document, not the previous
    // one.
    Reset();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string text;
    std::array<char, 4096> block{};
    while (const std::size_t read = std::fread(block.data(), 1, block.size(), file)) text.append(block.data(), read);
    std::fclose(file);
    // Read as text: a line ends in LF alone, whichever ending the file has.
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only directly before an LF: "a\r\nb" becomes "a\nb", while a lone CR stays.
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') lines += text[i];
    }
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < lines.size(); at += kChunk) AppendText(std::string_view(lines).substr(at, kChunk));
    return true;
}

}  // namespace kestrova
