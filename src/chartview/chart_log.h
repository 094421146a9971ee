/// The diagnostic output of the chart manager and its views.
#pragma once

#include <QLoggingCategory>

#include "geo/position.h"

namespace kestrova {

/// "kestrova.chart". Only failures show, unless QT_LOGGING_RULES asks for more.
Q_DECLARE_LOGGING_CATEGORY(ChartLog)

/// "59°30.000'N 010°15.000'E"; empty for what is no position.
QString FormatPositionText(LatLon position);

}  // namespace kestrova
