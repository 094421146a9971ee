/*
 * Derives colours from one another by channel arithmetic and by perceived brightness. Scaling and
 * blending work on the 8-bit channels and truncate, while the luminance and contrast functions
 * linearise the channels first. NoBrighterThan and WithContrast build on both, trying candidates
 * until one meets the limit.
 */
#include "core/colours/colour_maths.h"

#include <algorithm>
#include <cmath>

namespace kestrova {
namespace {

int ScaleChannel(int channel, double factor) {
    // 200 * 1.15 must give 230, though the nearest double lies just below it.
    constexpr double kRoundingSlack = 1e-6;
    return static_cast<int>(std::clamp(channel * factor + kRoundingSlack, 0.0, 255.0));
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
    // Undoes the sRGB curve, because the weights below hold for linear light: a channel at 0.5
    // counts as about 0.21.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor NoBrighterThan(const QColor& colour, double luminance) {
    if (RelativeLuminance(colour) <= luminance) return colour;
    // `low` stays a factor that is dim enough and `high` one that is too bright, so `low` is the
    // one to return.
    double low = 0;
    double high = 1;
    constexpr int kSteps = 16;
    for (int step = 0; step < kSteps; ++step) {
        const double middle = (low + high) / 2;
        (RelativeLuminance(ScaleColour(colour, middle)) <= luminance ? low : high) = middle;
    }
    return ScaleColour(colour, low);
}

QColor ScaleColour(const QColor& colour, double red, double green, double blue) {
    return {ScaleChannel(colour.red(), red), ScaleChannel(colour.green(), green), ScaleChannel(colour.blue(), blue)};
}

QColor ScaleColour(const QColor& colour, double factor) {
    return ScaleColour(colour, factor, factor, factor);
}

QColor MixColours(const QColor& a, double weight, const QColor& b) {
    QColor upper = a;
    upper.setAlpha(static_cast<int>(std::clamp(weight, 0.0, 1.0) * 255));
    return BlendColours(upper, b);
}

QColor BlendColours(const QColor& a, const QColor& b) {
    const int alpha = a.alpha();
    // The weights add up to 257, so equal channels come out unchanged, and alpha 0 or 255 gives
    // exactly the lower or the upper colour.
    const auto blend = [alpha](int upper, int lower) { return (upper * (alpha + 1) + lower * (256 - alpha)) >> 8; };
    return {blend(a.red(), b.red()), blend(a.green(), b.green()), blend(a.blue(), b.blue())};
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = RelativeLuminance(a) + 0.05;
    const double second = RelativeLuminance(b) + 0.05;
    return std::max(first, second) / std::min(first, second);
}

QColor WithContrast(const QColor& text, const QColor& ground, double ratio) {
    constexpr int kStep = 3;
    const bool dark_ground = ContrastRatio(ground, Qt::white) > ContrastRatio(ground, Qt::black);
    const int step = dark_ground ? kStep : -kStep;
    QColor result = text;
    // Each try starts from the hue and saturation of `text`, so rounding does not build up. If no
    // lightness reaches the ratio, the last one tried is returned.
    for (int lightness = text.lightness() + step; lightness >= 0 && lightness <= 255; lightness += step) {
        if (ContrastRatio(result, ground) >= ratio) break;
        result = QColor::fromHsl(text.hslHue(), text.hslSaturation(), lightness).toRgb();
    }
    return result;
}

}  // namespace kestrova
