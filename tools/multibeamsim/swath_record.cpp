/*
 * Builds a swath record as a header of 256 bytes with its fields at fixed offsets, then two bytes
 * for each range, high byte first. RangeToSeabed works out those ranges beforehand from the same
 * shape, so the sound velocity and sample interval in the header must not change between the two
 * calls.
 */
#include "multibeamsim/swath_record.h"

#include <QString>
#include <cmath>
#include <numbers>

namespace kestrova {
namespace {

constexpr qsizetype kRanges = 256;
constexpr int kValid = 0x8000;

// 54.2 becomes " 54 12.0000 N" and one blank: always 14 characters, so that replace leaves the
// later offsets where they are.
QByteArray PositionText(double degrees, char positive, char negative) {
    const double size = std::abs(degrees);
    const int whole = static_cast<int>(size);
    return QString::asprintf("%3d %7.4f %c", whole, (size - whole) * 60, degrees < 0 ? negative : positive)
        .toLatin1()
        .leftJustified(14, ' ', true);
}

void Put16(QByteArray& record, qsizetype at, int value) {
    record[at] = static_cast<char>((value >> 8) & 0xFF);
    record[at + 1] = static_cast<char>(value & 0xFF);
}

// An interval of 100 at 15000 (1500 m/s) gives 0.1 m a sample.
double MetresPerSample(const SwathShape& shape) {
    const int velocity = shape.sound_velocity > 0 ? shape.sound_velocity : 15000;
    return shape.sample_interval * double(velocity) / 15000000.0;
}

}  // namespace

QByteArray SwathRecord(const SwathShape& shape, const std::vector<int>& ranges) {
    QByteArray record(kRanges + 2 * static_cast<qsizetype>(ranges.size()), '\0');
    record.replace(0, 3, "83P");
    const LatLon position = ToLatLon(shape.ship);
    record.replace(33, 14, PositionText(position.lat, 'N', 'S'));
    record.replace(47, 14, PositionText(position.lon, 'E', 'W'));
    Put16(record, 68,
          shape.heading < 0 ? 0 : kValid | static_cast<int>(std::lround(std::fmod(shape.heading, 360) * 10)));
    // A claimed count changes this field alone; the record keeps the length of its real ranges.
    Put16(record, 70, shape.claimed_beams >= 0 ? shape.claimed_beams : static_cast<int>(ranges.size()));
    // Shifted by 180 degrees to stay positive: -60 is written as 12000.
    Put16(record, 76, static_cast<int>(std::lround((shape.first_angle + 180) * 100)));
    record[78] = static_cast<char>(std::lround(std::clamp(shape.angle_step, 0.0, 2.55) * 100));
    Put16(record, 83, shape.sound_velocity > 0 ? kValid | shape.sound_velocity : 0);
    Put16(record, 85, shape.sample_interval);
    for (std::size_t i = 0; i < ranges.size(); ++i) Put16(record, kRanges + 2 * static_cast<qsizetype>(i), ranges[i]);
    return record;
}

int RangeToSeabed(const SwathShape& shape, int beam, double depth) {
    const double angle = (shape.first_angle + beam * shape.angle_step) * std::numbers::pi / 180;
    // The floor on the cosine keeps beams near the horizontal finite, at 20 times the depth.
    const double slant = depth / std::max(std::cos(angle), 0.05);
    return static_cast<int>(std::clamp(std::lround(slant / MetresPerSample(shape)), 0L, 65535L));
}

}  // namespace kestrova
