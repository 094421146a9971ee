/// Depths as a chart writes them, in the mariner's unit.
#pragma once

#include <QString>
#include <compare>
#include <optional>

#include "chartengine/portrayal/draw_parameters.h"

namespace kestrova {

struct DepthFigure {
    int whole = 0;
    int subscript = 0;    ///< Decimetres, or the feet beyond the fathoms; 0 is not written.
    bool drying = false;  ///< A height above the datum: underlined.

    auto operator<=>(const DepthFigure&) const = default;
};

/// Rounds to the shoal side. Decimetres are given under 31 m, and feet under 11 fathoms.
DepthFigure FigureOfDepth(double metres, DepthUnit unit);
/// For running text: "9.1", "30".
QString DepthText(double metres, DepthUnit unit);
/// "m", "ft" or "fm".
QString DepthUnitSign(DepthUnit unit);

}  // namespace kestrova
