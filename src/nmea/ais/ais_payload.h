/// Reads fields from the six-bit armoured payload of a VDM, VDO or TTD sentence.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace kestrova {

/// A view of the payload text. Bits count from the first character's most significant one; those beyond the end, and
/// those of a character outside the armouring set, read as 0.
class AisPayload {
public:
    static constexpr int kBitsPerCharacter = 6;

    explicit AisPayload(std::string_view text, int fill_bits = 0) : text_(text), fill_bits_(fill_bits) {}

    /// With the fill bits, which some transponders count wrongly.
    int Length() const { return static_cast<int>(text_.size()) * kBitsPerCharacter; }

    /// `width` is 1 to 30.
    std::int32_t AisPayloadBits(int start, int width) const;
    std::int32_t SignedBits(int start, int width) const;
    /// Ends at the first "@"; without trailing blanks.
    QString AisPayloadText(int start, int characters) const;
    QString TextToEnd(int start) const {
        return AisPayloadText(start, (Length() - fill_bits_ - start) / kBitsPerCharacter);
    }

private:
    std::string_view text_;
    int fill_bits_;
};

}  // namespace kestrova
