/*
 * Turns the viewport's scale and the operator's label scale into the sizes, fonts and points that
 * overlays draw with.
 */
#include "overlays/paint_context.h"

#include "core/settings/settings.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr int kLabelPixels = 15;
constexpr int kSmallPrintPixels = 12;

QFont ScaledFont(const QString& family, int pixels, double scale) {
    QFont font(family);
    // Qt takes no pixel size below 1, which a small label scale could otherwise give.
    font.setPixelSize(std::max(1, Truncate(pixels * scale)));
    return font;
}

}  // namespace

bool PaintContext::IsNearWindow(QPointF pixel, double margin) const {
    return Window().adjusted(-margin, -margin, margin, margin).contains(pixel);
}

double PaintContext::PixelsPerNm() const {
    return kMetresPerNm / viewport.MetresPerPixel();
}

QFont PaintContext::LabelFont() const {
    QFont font = ScaledFont(QStringLiteral("Liberation Sans Narrow"), kLabelPixels, settings.LabelScale);
    font.setBold(true);
    return font;
}

QFont PaintContext::SmallFont() const {
    return ScaledFont(QStringLiteral("Liberation Sans"), kSmallPrintPixels, settings.LabelScale);
}

// Window y grows downward, hence the minus: direction 0 goes up, and 90 moves `length` pixels to
// the right.
QPointF PointToward(QPointF from, double direction, double length) {
    return from + length * QPointF(std::sin(deg2rad(direction)), -std::cos(deg2rad(direction)));
}

}  // namespace kestrova
