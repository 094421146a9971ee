/*
 * Splits one sentence at its commas, once, in the constructor, so that the accessors can find a
 * field from stored offsets without scanning the text again. Numbers longer than one digit go
 * through ParseDecimal, which takes a whole field or nothing. Word and Letter share EndsBefore,
 * which tells a gap inside the sentence from an empty field at its end.
 */
#include "nmea/input/sentence.h"

#include <charconv>
#include <cmath>

#include "platform/text.h"

namespace kestrova {
namespace {

constexpr double kLargestNumber = 1e9;

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both go first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // Some devices pad their numbers with blanks.
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    const char* const end = text.data() + text.size();
    // The pointer test refuses trailing characters: in "50E5880" the fixed format stops at the E.
    // The negated comparison also refuses NaN, which from_chars can read and which fails any "<=".
    if (result.ec != std::errc() || result.ptr != end || !(std::abs(value) <= kLargestNumber)) {
        return std::nullopt;
    }
    return value;
}

Sentence::Sentence(int input, std::string_view raw_text)
    : input_(input), text_(raw_text.substr(0, kMaxSentenceLength)) {
    std::size_t count = 0;
    starts_[count++] = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == ',') {
            starts_[count++] = static_cast<std::uint8_t>(i + 1);
        }
    }
    // As if a comma followed the text, so that Field needs no special case for the last field.
    // "$A,B" gives 0, 3 and 5, and field 1 is 5 - 3 - 1 = 1 character long.
    starts_[count] = static_cast<std::uint8_t>(text_.size() + 1);
    field_count_ = static_cast<int>(count);
}

std::string_view Sentence::Field(int field) const {
    if (field >= field_count_) {
        return {};
    }
    const auto index = static_cast<std::size_t>(field);
    return text_.substr(starts_[index], starts_[index + 1] - starts_[index] - 1U);
}

bool Sentence::EndsBefore(int field) const {
    // In "$X,1,,2," field 2 is a gap, but field 4 is past the end.
    return field >= field_count_ - 1 && Field(field).empty();
}

QString Sentence::Text(int field) const {
    return FromCp1252(Field(field));
}

QString Sentence::Word(int field) const {
    if (EndsBefore(field)) {
        return {};
    }
    return Field(field).empty() ? QStringLiteral("0") : Text(field).replace(' ', '_');
}

QByteArray Sentence::SentenceText() const {
    // "$PZWQP,1,,A B" becomes "$PZWQP 1 0 A_B".
    QByteArray text = ToBytes(Field(0));
    for (int field = 1; field < field_count_; ++field) {
        text += ' ' + ToCp1252(Word(field));
    }
    return text;
}

char Sentence::Letter(int field, char absent) const {
    if (EndsBefore(field)) {
        return absent;
    }
    return Field(field).empty() ? '0' : Field(field).front();
}

std::optional<double> Sentence::Real(int field) const {
    return ParseDecimal(Field(field));
}

std::optional<int> Sentence::Integer(int field) const {
    const std::string_view text = Field(field);
    // Most integers on a busy line are the single digits that number AIS fragments.
    if (text.size() == 1 && text.front() >= '0' && text.front() <= '9') {
        return text.front() - '0';
    }
    const std::optional<double> value = ParseDecimal(text);
    // ParseDecimal's limit keeps this cast within int. It drops the fraction towards zero, so
    // "-3.7" gives -3.
    return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

}  // namespace kestrova
