/// Tells which objects a picture shows, so that picking finds what the operator sees.
#pragma once

#include "chartengine/portrayal/draw_settings.h"

namespace kestrova {

struct PortrayalRow;

/// By category, class switches, filter, display options, dates and SCAMIN at the denominator `scale`. An object that
/// has no symbol, such as a nameless sea area, counts as shown when its category is.
bool IsObjectShown(const Feature& feature, const DrawSettings& settings, double scale);

/// The row of the portrayal table by which the object is drawn; null when it is not shown.
const PortrayalRow* RowIfShown(const Feature& feature, const DrawSettings& settings, double scale);

/// The lowest category in which objects of the class normally show. A danger may rise to the display base.
DisplayCategory CategoryOfClass(ObjectClass object_class);

}  // namespace kestrova
