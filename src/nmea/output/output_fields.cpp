/*
 * Turns own-ship and route values into ready-made fields that the sentence builders put into their
 * formats.
 */
#include "nmea/output/output_fields.h"

#include <cmath>

#include "nmea/output/output_snapshot.h"

namespace kestrova {

char StatusField(const OwnShipState& ship) {
    return ship.Quality > FixQuality::kNone ? 'A' : 'V';
}

QByteArray OwnPositionFields(const OwnShipState& ship) {
    return ship.OwnPositionText.isEmpty() ? ",,," : ship.OwnPositionText.toLatin1();
}

QByteArray TimeField(const OwnShipState& ship) {
    return FormatBytes("%02d%02d%02d", ship.UtcHour, ship.UtcMinute, ship.UtcSecond);
}

QByteArray CrossTrackFields(const RouteProgress& progress) {
    // While the first waypoint is steered for there is no leg to be off, so "0.000,R" goes out.
    const double miles = progress.Destination() == 0 ? 0 : progress.monitoring.data.CrossTrack;
    return FormatBytes("%5.3f,%c", std::abs(miles), miles >= 0 ? 'R' : 'L');
}

double CourseField(double degrees) {
    // 359.96 would print as 360.0 and so becomes 0; 359.94 stays.
    return std::round(degrees * 10) >= 3600 ? 0 : degrees;
}

QByteArray TextField(const QString& text) {
    return EscapeSentenceText(ToCp1252(QString(text).replace('\n', ' ')));
}

}  // namespace kestrova
