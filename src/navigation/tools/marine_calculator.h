/// The sums of the "Maritime calculations" window: distance and bearing between two positions given in any datum, the
/// position reached on a course, and the time that a distance takes.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/text/formatting.h"
#include "geo/datums.h"
#include "geo/position.h"

namespace kestrova {

/// One nautical mile in this window's metre figures. The rest of the system uses 1852.
inline constexpr double kCalculatorMetresPerNm = 1851.8518;

/// Degrees from a latitude or longitude text: degrees, minutes with their decimals, and the hemisphere letter, in the
/// layout that FormatLatLon writes (the degree sign, blanks and the minute sign may be left out). S and W are
/// negative. A text that does not read as a position gives 0.
double ReadCoordinateText(const QString& text, Axis axis);
/// The text that the position fields show: FormatLatLon of the value in 1/10000 minute, truncated toward zero.
QString CoordinateText(double degrees, Axis axis);

enum class CalculatorMethod { kRhumbLine, kGreatCircle };

/// Distances and bearings as the fields show them.
struct DistanceFields {
    QString rhumb_distance;
    QString great_circle_distance;
    QString rhumb_bearing;
    QString great_circle_bearing;
    QString return_bearing;  ///< The rhumb line's, reversed.
};

/// In NM with fewer decimals the further it is; in metres, and from 100 km in whole kilometres followed by a point.
/// The rhumb-line distance chooses the form of both.
DistanceFields FormatDistanceFields(double rhumb_nm, double rhumb_bearing, double great_circle_nm,
                                    double great_circle_bearing, bool metres);
/// NM from a distance field: "92593" metres, "111." kilometres in metre mode. A text that is no number gives 0.
double ReadDistanceField(const QString& text, bool metres);
/// Degrees from a bearing field; 0 when it is no number.
double ReadBearingField(const QString& text);

/// When a distance run at a speed ends. None while the ship makes no way (a speed not above 0) and has a distance
/// left to run: she never arrives.
std::optional<QDateTime> ArrivalTime(const QDateTime& departure, double miles, double knots);
std::optional<QDateTime> DepartureTime(const QDateTime& arrival, double miles, double knots);

/// Both positions as typed, each in the datum of its list, and shifted to WGS 84.
struct CalculatorPositions {
    LatLon from_entered;
    LatLon to_entered;
    LatLon from_wgs84;
    LatLon to_wgs84;
};

/// The calculations themselves; the window only reads and writes fields.
class MarineCalculator {
public:
    /// `ShiftDatum`: a position of that datum to WGS 84, or from it.
    LatLon ShiftDatum(LatLon position, int datum, bool toward_wgs84);
    CalculatorPositions ReadPositions(const QString& from_lat, const QString& from_lon, int from_datum,
                                      const QString& to_lat, const QString& to_lon, int to_datum);

    struct Result {
        double rhumb_nm = 0;
        double rhumb_bearing = 0;
        double great_circle_nm = 0;
        double great_circle_bearing = 0;
    };
    /// From -> To, both in WGS 84.
    static Result DistanceAndBearing(LatLon from, LatLon to);
    /// Where `miles` on `bearing` from `from` (WGS 84) ends, in the datum of the To list.
    LatLon ToPosition(LatLon from, double miles, double bearing, CalculatorMethod method, int to_datum);

private:
    DatumShifter shifter_;
};

}  // namespace kestrova
