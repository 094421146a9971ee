/// The outlines and names of the installed cells, on the chart.
#pragma once

#include "chartview/view_display.h"

namespace kestrova {

class ChartCatalogue;

/// The catalogue's outlines as the main view's painter over the chart's last layer, under the chart boundaries. It
/// draws from a copy of the catalogue, so it is made anew whenever the catalogue changes. None while the outlines are
/// not shown.
LayerPainter ChartCatalogueLayer(const ChartCatalogue& catalogue);

}  // namespace kestrova
