/// The outlines and names of the installed cells, on the chart.
#pragma once

namespace kestrova {

class ChartCatalogue;
struct PaintContext;

void DrawChartCatalogue(const PaintContext& context, const ChartCatalogue& catalogue);

}  // namespace kestrova
