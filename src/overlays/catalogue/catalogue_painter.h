/// The outlines and names of the installed cells, on the chart.
#pragma once

#include <QRectF>
#include <optional>
#include <vector>

#include "chartview/view_display.h"

namespace kestrova {

class ChartCatalogue;

/// The catalogue's outlines as the main view's painter over the chart's last layer, under the chart boundaries. It
/// draws from a copy of the catalogue, so it is made anew whenever the catalogue changes. None while the outlines are
/// not shown.
LayerPainter ChartCatalogueLayer(const ChartCatalogue& catalogue);

/// A cell's name to place: the visible part of its outline, in pixels, and the size of the name's text.
struct CellNameSpace {
    QRectF seen;
    QSizeF text;
};

/// Where each name stands: inside the top left corner of its cell's visible part, or below the names already placed
/// there, so that no name covers another, nor the scale bar and the north arrow at the window's left. None where the
/// cell's visible part has no room left below them.
std::vector<std::optional<QRectF>> PlaceCellNames(const std::vector<CellNameSpace>& names);

}  // namespace kestrova
