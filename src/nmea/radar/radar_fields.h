/// Strict reading of a radar's sentences: one bad field rejects the whole sentence.
#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrova {

// Each check answers true when the text is NOT acceptable, so that a caller rejects on true.

/// True unless the text is at least one digit and nothing else but a leading minus where that is allowed.
bool IsDigitField(std::string_view text, bool minus_allowed);
/// The same, allowing at most one point.
bool IsRealField(std::string_view text, bool minus_allowed);
/// True unless the text is at least one of "0" to "9" and "A" to "F".
bool IsHexField(std::string_view text);
/// True when the text is no whole number from `lo` to `hi`.
bool CheckIntRange(std::string_view text, int lo, int hi);
/// True when the text is no number from `lo` to below `hi`.
bool CheckRealRange(std::string_view text, double lo, double hi);
/// It holds a reserved or unprintable character, or a broken ^hh escape.
bool IsBadSentenceText(std::string_view text);
bool IsBadSixBitText(std::string_view text);

/// Walks the fields after the address. Once one has broken its rule, or is missing, IsGood() stays false.
class RadarFields {
public:
    /// The sentence runs from its start character to just before the "*".
    RadarFields(std::string_view sentence, std::size_t shortest);

    bool IsGood() const { return good_; }
    bool AtEnd() const { return next_ >= fields_.size(); }
    void Require(bool condition) { good_ = good_ && condition; }

    std::string_view Text();
    /// Digits that give 0 to `highest`; never empty.
    int Number(std::size_t most_digits, int highest);
    /// Exactly two hexadecimal digits.
    int HexByte();
    /// Empty, or from `lowest` to below `limit`.
    std::optional<float> Real(float lowest = 0, float limit = std::numeric_limits<float>::max());
    std::optional<float> Angle() { return Real(0, 360); }
    /// One of `letters`, or 0 for an empty field where it is not `required`.
    char Letter(std::string_view letters, bool required);
    /// What turns the sentence's distances and speeds into NM and knots.
    float UnitFactor(bool required);
    /// Empty, or hhmmss with any decimals.
    void SkipTime();

private:
    std::vector<std::string_view> fields_;
    std::size_t next_ = 1;
    bool good_;
};

}  // namespace kestrova
