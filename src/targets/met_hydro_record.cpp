#include "targets/met_hydro_record.h"

#include <QtEndian>

namespace kestrova {
namespace {

struct Layout {
    int bits;
    int offset;  ///< In the stored record, where a reading of more than 8 bits takes two bytes.

    bool IsWide() const { return bits > 8; }
};

// clang-format off
constexpr std::array<Layout, kMetReadingCount> kLayout = {{
    {5, 0}, {5, 1}, {6, 2},                               // day, hour, minute
    {7, 30}, {7, 31}, {9, 4}, {9, 6},                     // wind
    {11, 8}, {7, 32}, {10, 10}, {9, 12}, {2, 33}, {8, 34},  // air
    {9, 14}, {2, 35},                                     // water level
    {8, 36}, {9, 18},                                     // surface current
    {8, 37}, {9, 16}, {5, 38},                            // current 2
    {8, 39}, {9, 20}, {5, 40},                            // current 3
    {8, 41}, {6, 42}, {9, 22},                            // waves
    {8, 43}, {6, 44}, {9, 24},                            // swell
    {4, 45}, {10, 26}, {3, 46}, {9, 28}, {2, 47},         // sea state to ice
}};
// clang-format on
constexpr int kChannelOffset = 48;

}  // namespace

int MetReadingBits(MetReading reading) {
    return kLayout[static_cast<std::size_t>(reading)].bits;
}

QByteArray MetHydroRecord::ToBytes() const {
    QByteArray bytes(kStoredSize, '\0');
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        if (kLayout[i].IsWide()) {
            qToLittleEndian(values[i], bytes.data() + kLayout[i].offset);
        } else {
            bytes[kLayout[i].offset] = static_cast<char>(values[i]);
        }
    }
    bytes[kChannelOffset] = channel;
    return bytes;
}

MetHydroRecord MetHydroRecord::FromBytes(QByteArray bytes) {
    bytes = bytes.leftJustified(kStoredSize, '\0');
    MetHydroRecord record;
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        const char* const field = bytes.constData() + kLayout[i].offset;
        record.values[i] =
            kLayout[i].IsWide() ? qFromLittleEndian<std::uint16_t>(field) : static_cast<std::uint8_t>(*field);
    }
    record.channel = bytes.at(kChannelOffset);
    return record;
}

}  // namespace kestrova
