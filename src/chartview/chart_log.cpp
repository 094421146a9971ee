/*
 * Defines the chart log category and writes a position as degrees and decimal minutes.
 */
#include "chartview/chart_log.h"

#include <cmath>

#include "core/text/formatting.h"
#include "platform/text.h"

namespace kestrova {

Q_LOGGING_CATEGORY(ChartLog, "kestrova.chart", QtWarningMsg)

QString FormatPositionText(LatLon position) {
    // Put as a negated range test so that a NaN, which fails each comparison, gives the empty text
    // too.
    if (!(std::abs(position.lat) <= 90 && std::abs(position.lon) <= 360)) return {};
    const DegreesMinutes latitude = SplitDegrees(position.lat, 3);
    const DegreesMinutes longitude = SplitDegrees(position.lon, 3);
    return Format("%02d°%06.3f'%c %03d°%06.3f'%c", latitude.degrees, latitude.minutes, position.lat > 0 ? 'N' : 'S',
                  longitude.degrees, longitude.minutes, position.lon > 0 ? 'E' : 'W');
}

}  // namespace kestrova
