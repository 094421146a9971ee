/// Builds AIS payloads field by field.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "geo/position.h"

namespace kestrova {

class AisBuilder {
public:
    // These 38 bits open each message, so the first field added after them starts at bit 38.
    AisBuilder(int type, std::int32_t mmsi) { Bits(6, type).Bits(2, 0).Bits(30, mmsi); }

    // The course is in tenths of a degree. The fields add up to 168 bits, which is 28 characters.
    static AisBuilder Position(std::int32_t mmsi, LatLon at, int status = 0, int cog10 = 1234, int heading = 120) {
        const MinutePoint point = ToMinutePoint(at);
        AisBuilder message(1, mmsi);
        message.Bits(4, status).Bits(8, 0).Bits(10, 105).Bits(1, 1).Bits(28, point.lon).Bits(27, point.lat);
        return message.Bits(12, cog10).Bits(9, heading).Bits(31, 0);
    }
    // Adds up to 424 bits, so 71 characters, the last with two bits of fill.
    static AisBuilder Voyage(std::int32_t mmsi, const QByteArray& name) {
        return AisBuilder(5, mmsi)
            .Bits(32, 9134270)
            .Text("CALL", 7)
            .Text(name, 20)
            .Bits(8, 70)
            .Bits(62, 0)
            .Text("KIEL", 20)
            .Bits(2, 0);
    }

    /// Wider than 64 bits, the value is sign-extended.
    AisBuilder& Bits(int width, std::int64_t value) {
        while (width-- > 0) bits_.push_back(width < 64 ? (value >> width & 1) != 0 : value < 0);
        return *this;
    }
    // Only the low six bits of a character are kept, so 'A' (65) becomes 1 and '@' becomes 0. With
    // no length given nothing is padded, and a text longer than its length is not cut.
    AisBuilder& Text(const QByteArray& text, qsizetype length = 0) {
        for (const char c : text.leftJustified(length, '@')) Bits(6, c);
        return *this;
    }

    QByteArray Payload() const {
        QByteArray payload;
        for (std::size_t first = 0; first < bits_.size(); first += 6) {
            int value = 0;
            for (std::size_t i = first; i < first + 6; ++i) value = value << 1 | (i < bits_.size() && bits_[i]);
            // Values from 40 on skip ahead in the alphabet: 39 gives 'W', 40 gives '`' and 63
            // gives 'w'.
            payload += static_cast<char>(value < 40 ? value + '0' : value - 40 + '`');
        }
        return payload;
    }
    // 424 bits leave 4 over, so 2 are fill; the outer remainder turns 6 into 0.
    QByteArray Fill() const { return QByteArray::number((6 - static_cast<int>(bits_.size()) % 6) % 6); }
    /// In one sentence, without its checksum.
    QByteArray Sentence(const QByteArray& address = "!AIVDM") const {
        return address + ",1,1,,A," + Payload() + ',' + Fill();
    }

private:
    std::vector<bool> bits_;
};

}  // namespace kestrova
