/// The arithmetic that turns a CIE colour into the drive levels of a measured monitor.
#pragma once

#include <QRgb>
#include <array>
#include <optional>
#include <vector>

#include "presentation/colours/colour_table.h"

namespace kestrova::ColorCalibrator {

struct Chromaticity {
    double x = 0;
    double y = 0;
};

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;         ///< Row by row.
using Phosphors = std::array<Chromaticity, 3>;  ///< Red, green, blue.

/// What the monitor gives at one drive level.
struct MeasuredLevel {
    int level = 0;
    Vector3 luminance{};  ///< Red, green and blue, cd/m².
};
using LuminanceTable = std::vector<MeasuredLevel>;  ///< In ascending level, never empty.

/// CIE 1976 u'v' to CIE 1931 x, y.
Chromaticity UvToXy(Chromaticity uv);

/// The matrix that turns the three primary luminances into XYZ. Nothing when a phosphor has no y.
std::optional<Matrix3> CreateNormalMatrix(const Phosphors& phosphors);
/// Nothing when the matrix is singular.
std::optional<Matrix3> InvertMatrix(const Matrix3& matrix);

int LuminanceToLevel(double wanted, const LuminanceTable& table, int channel);
double LevelToLuminance(int level, const LuminanceTable& table, int channel);

/// The distance of two XYZ colours in the u*v* plane.
double ColorDifference(const Vector3& target, const Vector3& achieved, double reference_white);

/// Sets the entry's red, green and blue and the difference that remains. False when it has luminance but no y.
bool CalibrateEntry(const Matrix3& normal, const Matrix3& inverse, tagCOLOURTABLE& entry, const LuminanceTable& table,
                    double reference_white);

struct Hsv {
    static constexpr int kNoHue = 999;

    int hue = kNoHue;  ///< Degrees.
    int saturation = 0;
    int value = 0;
};

Hsv RgbToHsv(QRgb colour);
QRgb HsvToRgb(Hsv colour);

/// Makes up for a backlight turned down to `background_level` of 255, keeping hue and saturation.
QRgb Brightened(QRgb colour, int background_level);

}  // namespace kestrova::ColorCalibrator
