#include "nmea/ais/ais_payload.h"

#include <algorithm>
#include <array>

namespace kestrova {
namespace {

constexpr std::array<std::uint8_t, 256> kSixBitValues = [] {
    std::array<std::uint8_t, 256> values{};
    std::uint8_t next = 0;
    for (std::size_t c = '0'; c <= 'w'; ++c) {
        if (c <= 'W' || c >= '`') {
            values[c] = next++;
        }
    }
    return values;
}();

constexpr int kFirstUnshiftedCharacter = ' ';

}  // namespace

std::int32_t AisPayload::AisPayloadBits(int start, int width) const {
    const int last_bit = start + width - 1;
    const auto last = static_cast<std::size_t>(last_bit / kBitsPerCharacter);
    std::uint64_t bits = 0;
    for (auto i = static_cast<std::size_t>(start / kBitsPerCharacter); i <= last; ++i) {
        bits = bits << kBitsPerCharacter | (i < text_.size() ? kSixBitValues[static_cast<std::uint8_t>(text_[i])] : 0U);
    }
    bits >>= kBitsPerCharacter - 1 - last_bit % kBitsPerCharacter;
    return static_cast<std::int32_t>(bits & ((1U << width) - 1));
}

std::int32_t AisPayload::SignedBits(int start, int width) const {
    const std::int32_t sign = 1 << (width - 1);
    return (AisPayloadBits(start, width) ^ sign) - sign;
}

QString AisPayload::AisPayloadText(int start, int characters) const {
    QString text(std::max(characters, 0), Qt::Uninitialized);
    QChar* const out = text.data();
    int length = 0;
    for (int i = 0; i < characters; ++i) {
        const int value = AisPayloadBits(start + i * kBitsPerCharacter, kBitsPerCharacter);
        if (value == 0) {
            break;
        }
        out[i] = QChar(value < kFirstUnshiftedCharacter ? value + '@' : value);
        if (value != ' ') {
            length = i + 1;
        }
    }
    text.truncate(length);
    return text;
}

}  // namespace kestrova
