#include "chartview/chart_log.h"

#include <cmath>

#include "platform/text.h"

namespace kestrova {

Q_LOGGING_CATEGORY(ChartLog, "kestrova.chart", QtWarningMsg)

QString FormatPositionText(LatLon position) {
    const double latitude = std::abs(position.lat);
    const double longitude = std::abs(position.lon);
    if (!(latitude <= 90 && longitude <= 360)) return {};
    return Format("%02d°%06.3f'%c %03d°%06.3f'%c", static_cast<int>(latitude), std::fmod(latitude, 1) * 60,
                  position.lat > 0 ? 'N' : 'S', static_cast<int>(longitude), std::fmod(longitude, 1) * 60,
                  position.lon > 0 ? 'E' : 'W');
}

}  // namespace kestrova
