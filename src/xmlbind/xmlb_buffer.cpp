/*
 * Prints doubles so that they read back unchanged, and grows one block of memory for the printed
 * text. Both append methods go through Reserve before they write; when it fails, the append is
 * dropped whole and overflowed_ stays set until Clear.
 */
#include "xmlbind/xmlb_buffer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kestrova {
namespace {

constexpr int kFirstGrowth = 2048;
constexpr int kFixedDecimals = 20;
/// Fixed notation of a double needs at most 309 digits before the point and 1074 after it.
constexpr std::size_t kLongestFixed = 1500;

/// Trailing zeros go, but one digit stays after the point.
std::string_view TrimZeros(std::string_view text) {
    while (text.size() >= 3 && text.back() == '0' && text[text.size() - 2] != '.') text.remove_suffix(1);
    return text;
}

// Equality is exact, so one lost bit counts as a difference.
bool ReadsBackAs(std::string_view text, double value) {
    double back = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    return error == std::errc() && back == value;
}

}  // namespace

void xmlBBuffer::PutDouble(double value) {
    std::array<char, kLongestFixed> text{};
    auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, kFixedDecimals);
    std::string_view printed = TrimZeros({text.data(), static_cast<std::size_t>(end - text.data())});
    // 1e-30 prints as "0.0" with twenty decimals and reads back as 0, so it is printed again.
    // Infinities and NaN are left out, as a NaN never equals itself.
    if (std::isfinite(value) && !ReadsBackAs(printed, value)) {
        // Without a precision, to_chars writes the fewest digits that read back as the same value.
        end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr;
        printed = {text.data(), static_cast<std::size_t>(end - text.data())};
        if (printed.find('.') == std::string_view::npos) {
            PutString(printed);
            PutString(".0");
            return;
        }
    }
    PutString(printed);
}

// The block comes from realloc, so it must go back through free, not delete[].
void xmlBStringBuffer::Free::operator()(char* text) const {
    std::free(text);
}

bool xmlBStringBuffer::Reserve(int n) {
    if (n < capacity_) return true;
    // Wider than int, so that doubling cannot overflow before the limit is tested.
    std::int64_t capacity = capacity_;
    while (capacity < n) capacity = capacity < kFirstGrowth ? capacity + kFirstGrowth : capacity * 2;
    if (capacity >= std::numeric_limits<int>::max()) return false;
    char* grown = static_cast<char*>(std::realloc(text_.get(), static_cast<std::size_t>(capacity) + 1));
    if (!grown) return false;
    // realloc has already taken over the old block; resetting without this release would free it
    // twice.
    static_cast<void>(text_.release());
    text_.reset(grown);
    // A first block must read as an empty text even when nothing is appended.
    if (capacity_ == 0) grown[0] = '\0';
    capacity_ = static_cast<int>(capacity);
    return true;
}

void xmlBStringBuffer::PutChar(char c) {
    if (c == '\0') return;
    if (!Reserve(length_ + 1)) {
        overflowed_ = true;
        return;
    }
    text_[length_++] = c;
    text_[length_] = '\0';
}

void xmlBStringBuffer::PutString(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // The size is tested before the cast and the sum, which could overflow an int.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - length_) ||
        !Reserve(length_ + static_cast<int>(text.size()))) {
        overflowed_ = true;
        return;
    }
    if (text.empty()) return;
    std::memcpy(text_.get() + length_, text.data(), text.size());
    length_ += static_cast<int>(text.size());
    text_[length_] = '\0';
}

void xmlBStringBuffer::Clear() {
    text_.reset();
    capacity_ = 0;
    length_ = 0;
    overflowed_ = false;
}

}  // namespace kestrova
