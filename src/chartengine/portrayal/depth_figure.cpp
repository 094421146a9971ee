/*
 * Turns a depth in metres into a whole number and a small subscript in the mariner's unit, and
 * builds the running text from that same figure. Rounding is done on a signed count of decimetres
 * or feet; the sign is split off only afterwards.
 */
#include "chartengine/portrayal/depth_figure.h"

#include <algorithm>
#include <cmath>

#include "geo/units.h"

namespace kestrova {
namespace {

constexpr int kFeetPerFathom = 6;
constexpr int kFirstWholeMetre = 31;
constexpr int kFirstWholeFathom = 11;
constexpr double kDeepestMetres = 99999;

}  // namespace

DepthFigure FigureOfDepth(double metres, DepthUnit unit) {
    // NaN counts as 0, and the clamp keeps the casts to int in range, for infinities too.
    metres = std::isnan(metres) ? 0 : std::clamp(metres, -kDeepestMetres, kDeepestMetres);
    if (unit == DepthUnit::kMetres) {
        // 9.1 is stored as a hair less, which must not become 9.0.
        const int decimetres = static_cast<int>(std::floor(metres * 10 + 0.01));
        // The floor came before abs, so a drying height of -1.25 m becomes -13 decimetres and is
        // given as 1 with subscript 3, drying.
        const int whole = std::abs(decimetres) / 10;
        return {whole, whole < kFirstWholeMetre ? std::abs(decimetres) % 10 : 0, decimetres < 0};
    }
    // Surveys in feet were cut down to decimetres for the cell; the allowance gives their figures back.
    const int feet = static_cast<int>(std::floor(metres / kMetresPerFoot + 0.25));
    if (unit == DepthUnit::kFeet) return {std::abs(feet), 0, feet < 0};
    // 10 m is 32.8 feet, which the allowance lifts to 33: 5 fathoms and 3 feet.
    const int fathoms = std::abs(feet) / kFeetPerFathom;
    return {fathoms, fathoms < kFirstWholeFathom ? std::abs(feet) % kFeetPerFathom : 0, feet < 0};
}

QString DepthText(double metres, DepthUnit unit) {
    const DepthFigure figure = FigureOfDepth(metres, unit);
    // Feet become tenths of a fathom, cut off: 3 feet give 5, and 5 feet give 50 / 6 = 8.
    const int tenths = unit == DepthUnit::kFathoms ? figure.subscript * 10 / kFeetPerFathom : figure.subscript;
    QString text = (figure.drying ? "-" : "") + QString::number(figure.whole);
    if (tenths != 0) text += u'.' + QString::number(tenths);
    return text;
}

QString DepthUnitSign(DepthUnit unit) {
    if (unit == DepthUnit::kMetres) return "m";
    return unit == DepthUnit::kFeet ? "ft" : "fm";
}

}  // namespace kestrova
