/// One received NMEA 0183 sentence, split into its fields.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova {

/// The longest sentence that is taken, from its start character to its checksum.
inline constexpr std::size_t kMaxSentenceLength = 159;

/// A view: it lives no longer than the text it was made from. Field 0 is the address; a field that the sentence
/// does not have reads like an empty one.
class Sentence {
public:
    /// `raw_text` runs from the "$" or "!" to just before the "*".
    Sentence(int input, std::string_view raw_text);

    /// 0 to 11 for the serial ports, 12 to 17 for the network inputs.
    int Input() const { return input_; }
    std::string_view RawText() const { return text_; }
    /// The form that alert lists and route lines are read from: blanks between the fields, "_" for a blank within
    /// one, and "0" for an empty one.
    QByteArray SentenceText() const;
    /// One field in that form; empty when the sentence ends before it.
    QString Word(int field) const;

    std::string_view Field(int field) const;
    QString Text(int field) const;
    /// The field's first character, "0" for an empty field, and `absent` when nothing follows from there on.
    char Letter(int field, char absent = 0) const;
    /// None for a field that is empty or that is not a number from its first character to its last: "50E5880" is
    /// no speed of 50 knots.
    std::optional<double> Real(int field) const;
    /// Likewise; a fraction is dropped.
    std::optional<int> Integer(int field) const;
    /// For fields that may rightly be empty, which read as 0. A field that holds anything but a number is still none.
    std::optional<double> RealOrZero(int field) const { return Field(field).empty() ? 0 : Real(field); }
    std::optional<int> IntegerOrZero(int field) const { return Field(field).empty() ? 0 : Integer(field); }

private:
    bool EndsBefore(int field) const;

    int input_;
    std::string_view text_;
    int field_count_ = 0;
    std::array<std::uint8_t, kMaxSentenceLength + 2> starts_;  ///< Of each field, and of one past the last.
};

/// A decimal number that fills the whole of `text`, but for a sign and blanks around it. None for anything else, and
/// beyond a thousand million, so that it always fits an int.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace kestrova
