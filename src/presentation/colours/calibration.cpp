/*
 * Works out which levels make a monitor show a given colour, and brightens colours by way of HSV.
 * For calibration, CreateNormalMatrix and InvertMatrix come first, once for a monitor;
 * CalibrateEntry then takes a colour through XYZ and the inverse to a luminance per channel, looks
 * up the levels, and goes the same way back to measure the error. Brightened uses none of this: it
 * raises the value between RgbToHsv and HsvToRgb. The functions keep no state; what they need
 * comes in as arguments.
 */
#include "presentation/colours/calibration.h"

#include <algorithm>
#include <cmath>

namespace kestrova::ColorCalibrator {
namespace {

constexpr int kFullLevel = 255;
// The white point that ToUvStar subtracts: a colour of just this chromaticity gets u* and v* of 0.
constexpr double kWhiteU = 0.1978;
constexpr double kWhiteV = 0.4684;

Vector3 Multiply(const Matrix3& matrix, const Vector3& vector) {
    Vector3 product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) product[row] += matrix[row][column] * vector[column];
    }
    return product;
}

Vector3 ToXyz(Chromaticity colour, double luminance) {
    // Black returns before the division, so its y may be 0. Otherwise x 0.3, y 0.6 and luminance 1
    // give X 0.5, Y 1 and Z about 0.167.
    if (luminance == 0) return {};
    return {colour.x / colour.y * luminance, luminance, (1 - colour.x - colour.y) / colour.y * luminance};
}

int RoundToLevel(double level) {
    // The cast cuts off, so the added 0.5 makes it round: 127.5 gives 128. Clamping comes before
    // the cast, which is undefined for numbers outside int; NaN would pass through the clamp and
    // is caught first.
    return std::isnan(level) ? 0 : static_cast<int>(std::clamp(level + 0.5, 0.0, double{kFullLevel}));
}

/// u* and v* of CIELUV; nothing for black, which has no chromaticity.
std::optional<Chromaticity> ToUvStar(const Vector3& xyz, double reference_white) {
    const double denominator = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
    if (denominator == 0) return std::nullopt;
    const double relative = xyz[1] / reference_white;
    // The cube root does not hold near black, where a straight line takes over. White itself, at a
    // relative luminance of 1, gets 116 - 16 = 100.
    const double lightness = relative >= 0.01 ? 116 * std::cbrt(relative) - 16 : 903.3 * relative;
    return Chromaticity{13 * lightness * (4 * xyz[0] / denominator - kWhiteU),
                        13 * lightness * (9 * xyz[1] / denominator - kWhiteV)};
}

}  // namespace

Chromaticity UvToXy(Chromaticity uv) {
    const double denominator = 6 * uv.x - 16 * uv.y + 12;
    // The result then has y = 0. Used as a phosphor, it makes ToXyz divide by zero, and
    // CreateNormalMatrix refuses it.
    if (denominator == 0) return {};
    return {9 * uv.x / denominator, 4 * uv.y / denominator};
}

// Each column is the XYZ of one phosphor at luminance 1. Multiplied by three channel luminances,
// the matrix gives the XYZ of their mixture.
std::optional<Matrix3> CreateNormalMatrix(const Phosphors& phosphors) {
    Matrix3 matrix{};
    for (int column = 0; column < 3; ++column) {
        const Vector3 xyz = ToXyz(phosphors[column], 1);
        for (int row = 0; row < 3; ++row) {
            if (!std::isfinite(xyz[row])) return std::nullopt;
            matrix[row][column] = xyz[row];
        }
    }
    return matrix;
}

std::optional<Matrix3> InvertMatrix(const Matrix3& matrix) {
    // Rows and columns wrap round modulo 3, which brings the sign with it: cofactor(0, 1) is
    // m[1][2] * m[2][0] - m[1][0] * m[2][2], and no alternating minus is needed.
    const auto cofactor = [&matrix](int row, int column) {
        const auto at = [&](int down, int right) { return matrix[(row + down) % 3][(column + right) % 3]; };
        return at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1);
    };
    double determinant = 0;
    for (int column = 0; column < 3; ++column) determinant += matrix[0][column] * cofactor(0, column);
    // Rounding keeps the determinant of two equal phosphors from being exactly zero.
    constexpr double kSingular = 1e-12;
    if (!std::isfinite(determinant) || std::abs(determinant) < kSingular) return std::nullopt;

    Matrix3 inverse{};
    for (int row = 0; row < 3; ++row) {
        // Row and column are swapped on purpose: the inverse is the transposed cofactors over the
        // determinant.
        for (int column = 0; column < 3; ++column) inverse[row][column] = cofactor(column, row) / determinant;
    }
    return inverse;
}

// The table must have at least one row, and luminances are expected to rise along it. A luminance
// beyond the brightest row gives the full level.
int LuminanceToLevel(double wanted, const LuminanceTable& table, int channel) {
    const double darkest = table.front().luminance[channel];
    // Below the first row the level shrinks in proportion: with level 10 measured at 0.2, a wanted
    // 0.1 gives 5. A negative amount, from a colour the phosphors cannot mix, ends at 0.
    if (wanted <= darkest) return darkest == 0 ? 0 : RoundToLevel(table.front().level * wanted / darkest);
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const double low = table[i].luminance[channel];
        const double high = table[i + 1].luminance[channel];
        if (wanted < low || wanted > high) continue;
        // With level 100 at 20 and level 120 at 30, a wanted 25 lies halfway and gives 110.
        return RoundToLevel(table[i].level + (wanted - low) / (high - low) * (table[i + 1].level - table[i].level));
    }
    return kFullLevel;
}

// The way back from LuminanceToLevel, whose answer can lie outside the measured rows, such as 5
// when the first row is level 10; no step then holds it.
double LevelToLuminance(int level, const LuminanceTable& table, int channel) {
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const MeasuredLevel& low = table[i];
        const MeasuredLevel& high = table[i + 1];
        if (level < low.level || level > high.level) continue;
        const double part = static_cast<double>(level - low.level) / (high.level - low.level);
        return std::lerp(low.luminance[channel], high.luminance[channel], part);
    }
    // An unmeasured level then shows in the output as a large colour difference.
    constexpr double kUnmeasured = 255;
    return kUnmeasured;
}

double ColorDifference(const Vector3& target, const Vector3& achieved, double reference_white) {
    // Covers a black target, and a reference white that ToUvStar could not divide by.
    if (target[1] == 0 || reference_white <= 0) return 0;
    const auto wanted = ToUvStar(target, reference_white);
    const auto shown = ToUvStar(achieved, reference_white);
    // The distance is taken in u* and v* alone: 3 apart in one and 4 in the other give 5. When
    // either colour is black there is no chromaticity to compare, and the result is 0.
    return wanted && shown ? std::hypot(shown->x - wanted->x, shown->y - wanted->y) : 0;
}

bool CalibrateEntry(const Matrix3& normal, const Matrix3& inverse, tagCOLOURTABLE& entry, const LuminanceTable& table,
                    double reference_white) {
    // Refused before anything in the entry is written, since ToXyz divides by y.
    if (entry.y == 0 && entry.luminance != 0) return false;
    const Vector3 target = ToXyz({entry.x, entry.y}, entry.luminance);
    const Vector3 wanted = Multiply(inverse, target);
    Vector3 achieved{};
    // The luminance is looked up from the rounded level, not from the wanted amount, so the
    // difference includes rounding and whatever the monitor cannot reach.
    for (int channel = 0; channel < 3; ++channel) {
        entry.levels[channel] = LuminanceToLevel(wanted[channel], table, channel);
        achieved[channel] = LevelToLuminance(entry.levels[channel], table, channel);
    }
    entry.difference = ColorDifference(target, Multiply(normal, achieved), reference_white);
    return true;
}

Hsv RgbToHsv(QRgb colour) {
    const int red = qRed(colour);
    const int green = qGreen(colour);
    const int blue = qBlue(colour);
    const int value = std::max({red, green, blue});
    const int spread = value - std::min({red, green, blue});
    // With value at most 255, any spread of 1 or more gives at least 1 here. Saturation 0 thus
    // means spread 0, and the division in part() is not reached with it.
    const int saturation = value == 0 ? 0 : spread * kFullLevel / value;
    if (saturation == 0) return {.value = value};

    const auto part = [spread](int difference) { return static_cast<float>(difference) / static_cast<float>(spread); };
    // The largest channel picks the third of the circle, red winning a tie. For (200, 100, 50) the
    // spread is 150, the sector 50 / 150 and the hue 20.
    const float sector = red == value     ? part(green - blue)
                         : green == value ? part(blue - red) + 2
                                          : part(red - green) + 4;
    const float hue = sector * 60;
    // When red is largest and blue exceeds green the hue is negative: (200, 50, 100) gives -20,
    // which becomes 340.
    return {static_cast<int>(hue < 0 ? hue + 360 : hue), saturation, value};
}

QRgb HsvToRgb(Hsv colour) {
    constexpr int kFullCircle = 360;
    constexpr int kSectors = 6;
    const QRgb grey = qRgb(colour.value, colour.value, colour.value);
    const int hue = colour.hue == kFullCircle ? 0 : colour.hue;
    // A hue off the circle, "no hue" among them, has no sector to take its colour from.
    if (colour.saturation == 0 || hue < 0 || hue / 60 >= kSectors) return grey;
    const float sector = static_cast<float>(hue) / 60;
    // How far the hue lies into its sector of 60 degrees: 90 is sector 1 with fraction 0.5. At
    // full saturation and value, falling is then 127 (127.5 cut off), and the colour is (127, 255,
    // 0).
    const float fraction = sector - std::trunc(sector);
    const float value = static_cast<float>(colour.value) / kFullLevel;
    const float saturation = static_cast<float>(colour.saturation) / kFullLevel;
    const auto level = [value](float factor) { return static_cast<int>(factor * value * kFullLevel); };
    const int top = level(1);
    const int bottom = level(1 - saturation);
    const int falling = level(1 - saturation * fraction);
    const int rising = level(1 - (1 - fraction) * saturation);
    // The order is that of the sectors from red round the circle, and hue / 60 is the index; the
    // test above keeps it within 0 to 5.
    const QRgb by_sector[] = {qRgb(top, rising, bottom),  qRgb(falling, top, bottom), qRgb(bottom, top, rising),
                              qRgb(bottom, falling, top), qRgb(rising, bottom, top),  qRgb(top, bottom, falling)};
    return by_sector[static_cast<int>(sector)];
}

QRgb Brightened(QRgb colour, int background_level) {
    // Also keeps 0 out of the division below; from 255 on there is nothing left to raise.
    if (background_level < 1 || background_level >= kFullLevel) return colour;
    // The factor is taken as the palette files of other consoles have it, so that a value that falls on a half
    // rounds the same way here: it is 255 / level within the last bit, on either side.
    const long double one_level = 1.0L / kFullLevel;
    const auto share = static_cast<double>(background_level * one_level);
    const double factor = 1 / share;
    Hsv hsv = RgbToHsv(colour);
    const auto raised = static_cast<double>(static_cast<long double>(hsv.value) * factor);
    // Hue and saturation stay as they are. At background level 204 the factor is about 1.25: a
    // value of 100 becomes 125, while 220 would become 275 and stops at 255.
    hsv.value = std::min(static_cast<int>(std::lrint(raised)), kFullLevel);
    return HsvToRgb(hsv);
}

}  // namespace kestrova::ColorCalibrator
