/// Where the panels and windows that float over the chart belong: sizes in, rectangles out.
#pragma once

#include <QRect>
#include <QString>
#include <map>

namespace kestrova {

/// The panels that are showing, by objectName.
using PanelPlaces = std::map<QString, QRect>;

/// Puts every panel that has a fixed place there, and keeps all of them inside the chart area. What a rule does not
/// say about a panel stays as it is, so arranging twice is as arranging once.
PanelPlaces ArrangePanels(PanelPlaces panels, const QRect& chart_area);

}  // namespace kestrova
