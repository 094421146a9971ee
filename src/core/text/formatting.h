/// Positions, distances and durations as the operator and other equipment read them.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "geo/position.h"

namespace kestrova {

enum class Axis { kLatitude, kLongitude };

/// " 54° 00.234' N" or "010° 30.000' E", from 1/10000 minute. The last digit is dropped, not rounded.
QString FormatLatLon(std::int32_t value, Axis axis);
QString FormatLatitude(GeoPoint position);
QString FormatLongitude(GeoPoint position);

/// An angle rounded to some decimals of a minute, with the carry done: the minutes never print as 60.
struct DegreesMinutes {
    int degrees = 0;
    double minutes = 0;
};
/// The sign is dropped.
DegreesMinutes SplitDegrees(double degrees, int minute_decimals);

/// The four sentence fields "5400.234,N,01030.000,E".
QByteArray FormatNmeaPosition(GeoPoint position);

enum class DistanceUnit { kNauticalMiles, kKilometres, kMetres };

struct DistanceText {
    QString figure;
    DistanceUnit unit = DistanceUnit::kNauticalMiles;

    /// "NM", "km" or "m".
    QString UnitName() const;
    QString WithUnit() const { return figure + ' ' + UnitName(); }
};

/// With fewer decimals the further it is. Under a tenth of a mile it is in metres even when not `metric`.
DistanceText FormatDistance(double miles, bool metric);

enum class DurationForm { kFull, kShort };

/// How long the distance takes; dots when the speed is not positive. The short form leaves the minutes off days.
QString FormatTimeToGo(double miles, double knots, DurationForm form = DurationForm::kFull);

/// A chart-database list entry, "name [edition]", back to the database's name: from the third character on, a "[" and
/// the character before it end the text. Other texts are returned as they are.
QString StripBracketSuffix(const QString& text);

}  // namespace kestrova
