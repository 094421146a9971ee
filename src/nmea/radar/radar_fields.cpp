/*
 * Splits a radar sentence at its commas and checks the fields as they are read. The constructor
 * tests length and characters and cuts the fields; the reading methods then take them strictly in
 * order through Text(), which moves `next_` on by one. A failure clears `good_` through Require()
 * but does not stop the reading, so a caller can read a whole sentence and ask IsGood() once,
 * before it uses the values.
 */
#include "nmea/radar/radar_fields.h"

#include <algorithm>
#include <charconv>

#include "core/text/str_tok.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr std::size_t kLongestSentence = 77;
constexpr float kNmPerKilometre = 0.53995680809021F;
constexpr float kNmPerStatuteMile = 0.8689762353897095F;
constexpr std::string_view kDigits = "0123456789";

bool ConsistsOf(std::string_view text, std::string_view characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

// Takes off one minus at most, so "--5" still fails in the callers, and so does a lone "-", of
// which nothing is left.
std::string_view WithoutSign(std::string_view text, bool minus_allowed) {
    return minus_allowed && text.starts_with('-') ? text.substr(1) : text;
}

}  // namespace

bool IsDigitField(std::string_view text, bool minus_allowed) {
    return !ConsistsOf(WithoutSign(text, minus_allowed), kDigits);
}

bool IsRealField(std::string_view text, bool minus_allowed) {
    text = WithoutSign(text, minus_allowed);
    return !ConsistsOf(text, "0123456789.") || std::ranges::count(text, '.') > 1 || text == ".";
}

bool IsHexField(std::string_view text) {
    return !ConsistsOf(text, "0123456789ABCDEF");
}

bool CheckIntRange(std::string_view text, int lo, int hi) {
    if (IsDigitField(text, true)) return true;
    const std::int32_t value = LeadingInt(text);
    return value < lo || value > hi;
}

bool CheckRealRange(std::string_view text, double lo, double hi) {
    if (IsRealField(text, true)) return true;
    const double value = LeadingReal(text);
    // `hi` itself is out, unlike in CheckIntRange(): as an angle 359.9 passes and 360 does not.
    return value < lo || value >= hi;
}

bool IsBadSentenceText(std::string_view text) {
    constexpr std::string_view kReserved = "!$*\\";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Bytes above 0x7F fail whether char is signed or not: they lie either below the space or
        // above the tilde.
        if (c < ' ' || c >= '~' || kReserved.find(c) != std::string_view::npos) return true;
        // Two characters must follow: in "A^2" the index 1 + 2 reaches the size 3, so the escape
        // is broken.
        if (c == '^' && (i + 2 >= text.size() || IsHexField(text.substr(i + 1, 2)))) return true;
    }
    return false;
}

bool IsBadSixBitText(std::string_view text) {
    return text.empty() ||
           !std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= 'W') || (c >= '`' && c <= 'w'); });
}

// The start character is left out of the text check because "$" and "!" are reserved there.
// `shortest` must be at least 1, or substr(1) throws on an empty sentence. The fields are views,
// so the sentence's text must outlive this object.
RadarFields::RadarFields(std::string_view sentence, std::size_t shortest)
    : good_(sentence.size() >= shortest && sentence.size() <= kLongestSentence &&
            !IsBadSentenceText(sentence.substr(1))) {
    CStrTok tokens;
    // Without empty tokens ",," would vanish and the later fields would move up by one.
    tokens.EmptyTokens = true;
    for (auto field = tokens.Start(sentence, ","); field; field = tokens.Next(",")) fields_.push_back(*field);
}

std::string_view RadarFields::Text() {
    Require(!AtEnd());
    return AtEnd() ? std::string_view() : fields_[next_++];
}

int RadarFields::Number(std::size_t most_digits, int highest) {
    const std::string_view text = Text();
    // With 3 digits and a highest of 99, "007" gives 7, while "100" and "0007" fail.
    Require(!IsDigitField(text, false) && text.size() <= most_digits && !CheckIntRange(text, 0, highest));
    return good_ ? LeadingInt(text) : 0;
}

int RadarFields::HexByte() {
    const std::string_view text = Text();
    Require(text.size() == 2 && !IsHexField(text));
    int value = 0;
    if (good_) std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

std::optional<float> RadarFields::Real(float lowest, float limit) {
    const std::string_view text = Text();
    // An empty field is no fault; a missing one is, and Text() has already recorded it. A bad
    // field gives 0, not nullopt.
    if (text.empty()) return std::nullopt;
    Require(!CheckRealRange(text, lowest, limit));
    return good_ ? static_cast<float>(LeadingReal(text)) : 0;
}

char RadarFields::Letter(std::string_view letters, bool required) {
    const std::string_view text = Text();
    Require(text.empty() ? !required : text.size() == 1 && ConsistsOf(text, letters));
    // A rejected letter is still returned, so the result counts only while IsGood() holds.
    return text.empty() ? '\0' : text.front();
}

float RadarFields::UnitFactor(bool required) {
    const char unit = Letter("KNS", required);
    return unit == 'K' ? kNmPerKilometre : unit == 'S' ? kNmPerStatuteMile : 1;
}

void RadarFields::SkipTime() {
    const std::string_view text = Text();
    if (text.empty()) return;
    // Six digits must be there before hours and minutes are cut out. The seconds are read with
    // their decimals, so "235959.9" passes and "240000" does not.
    Require(text.size() >= 6 && !IsDigitField(text.substr(0, 6), false) && !IsRealField(text, false) &&
            LeadingInt(text.substr(0, 2)) < 24 && LeadingInt(text.substr(2, 2)) < 60 &&
            LeadingReal(text.substr(4)) < 60);
}

}  // namespace kestrova
