/*
 * Converts between the text of a coordinate field and whole units of 1/10000 minute, and does
 * small sums on positions. ParseCoordinate turns typed text into a signed value, negative for
 * south and west, which WithCoordinate can put into an existing point or PartialPosition can hold
 * until both axes are there. CompactCoordinate goes the other way.
 */
#include "userdata/routes/position_text.h"

#include <QRegularExpression>
#include <numeric>

#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kUnitsPerMinute = kMinuteUnitsPerDegree / 60;

}  // namespace

std::optional<std::int32_t> ParseCoordinate(const QString& text, Axis axis) {
    static const QRegularExpression kForm(R"re(^\s*(\d{1,3})°\s*(\d{1,2})(?:(\.\d*)'|'(\d{1,2})")\s*(.?))re");
    const QRegularExpressionMatch parts = kForm.match(QString(text).replace('_', '0'));
    if (!parts.hasMatch()) return std::nullopt;

    const int minutes = parts.captured(2).toInt();
    const int seconds = parts.captured(4).toInt();
    const double fraction = LeadingReal(QString('0' + parts.captured(3))) + seconds / 60.0;
    // 54°30.500' N gives 54 * 600000 + 30.5 * 10000 = 32705000.
    const int value = parts.captured(1).toInt() * kMinuteUnitsPerDegree + Round((minutes + fraction) * kUnitsPerMinute);
    const bool latitude = axis == Axis::kLatitude;
    // 60 seconds pass, and CompactCoordinate can yield them: .999 minute is 59.94 seconds, rounded
    // to 60.
    if (minutes > 59 || seconds > 60 || value > (latitude ? 90 : 180) * kMinuteUnitsPerDegree) return std::nullopt;
    // An open place ('_', read as 0) or no letter at all is the positive hemisphere; a letter of the other axis is
    // no position.
    const QString letter = parts.captured(5).toUpper();
    const QString hemispheres = latitude ? "NS" : "EW";
    if (!letter.isEmpty() && letter != u"0" && !hemispheres.contains(letter)) return std::nullopt;
    return letter == hemispheres.back() ? -value : value;
}

QString CompactCoordinate(std::int32_t value, Axis axis, bool seconds) {
    QString text = FormatLatLon(value, axis).replace("° ", "°");
    if (!seconds) return text;
    const qsizetype point = text.indexOf('.');
    // The three decimals are thousandths of a minute, each 0.06 second: 500 becomes 30.
    return text.left(point) + Format("'%02d\" ", Round(text.mid(point + 1, 3).toInt() * 0.06)) + text.back();
}

QString WithLongitudeLimited(const QString& text) {
    const QString filled = QString(text).replace('_', '0');
    if (LeadingInt(filled) <= 180) return text;
    // 200°00.000' would come down to 179°00.000', so zero minutes become 59.999, next to the
    // limit; other minutes stay.
    return "179" + filled.mid(3).replace("00.000", "59.999");
}

GeoPoint WithCoordinate(GeoPoint position, Axis axis, std::int32_t value) {
    MinutePoint point = ToMinutePoint(position);
    (axis == Axis::kLatitude ? point.lat : point.lon) = value;
    return ToGeoPoint(point);
}

GeoPoint Halfway(GeoPoint from, GeoPoint to) {
    // Half the signed difference is added to `from`, so 179° E and 179° W meet at 180°, not at 0°.
    return {.La = AddLongitude(from.La, LongitudeDifference(from.La, to.La) / 2), .Fi = std::midpoint(from.Fi, to.Fi)};
}

std::optional<GeoPoint> PartialPosition::Set(Axis axis, std::int32_t value) {
    (axis == Axis::kLatitude ? latitude_ : longitude_) = value;
    if (!latitude_ || !longitude_) return std::nullopt;
    // Copied out before the reset below, which clears both coordinates for the next point.
    const MinutePoint point{.lon = *longitude_, .lat = *latitude_};
    *this = {};
    return ToGeoPoint(point);
}

QString PartialPosition::Text(Axis axis) const {
    const std::optional<std::int32_t>& value = axis == Axis::kLatitude ? latitude_ : longitude_;
    return value ? FormatLatLon(*value, axis) : QString();
}

}  // namespace kestrova
