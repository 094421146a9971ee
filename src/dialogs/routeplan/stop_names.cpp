/*
 * Turns positions into short stop names, joins two of these into a route's default name, and reads
 * typed coordinates back into signed degrees.
 */
#include "dialogs/routeplan/stop_names.h"

#include <QRegularExpression>
#include <cstdlib>

namespace kestrova {
namespace {

// Zero counts as positive, so the equator is N and the Greenwich meridian E.
QString Hemisphere(double value, char positive, char negative) {
    return QString(value < 0 ? negative : positive);
}

}  // namespace

QString StopShortName(GeoPoint position) {
    // From 1/10000 minute, which a chart position stands for exactly.
    const MinutePoint at = ToMinutePoint(position);
    const auto whole = [](std::int32_t units) { return std::abs(units) / kMinuteUnitsPerDegree; };
    // Cut off, not rounded: 59°30.5' is 35705000 units, divided by 10000 gives 3570 whole minutes,
    // and 3570 % 60 leaves 30.
    const auto minutes = [](std::int32_t units) { return std::abs(units) / (kMinuteUnitsPerDegree / 60) % 60; };
    return QString::asprintf("%2d %2d%s %3d %2d%s", whole(at.lat), minutes(at.lat),
                             qPrintable(Hemisphere(at.lat, 'N', 'S')), whole(at.lon), minutes(at.lon),
                             qPrintable(Hemisphere(at.lon, 'E', 'W')));
}

QString DefaultRouteName(const std::vector<TCRoutesStop>& stops, GeoPoint own_ship) {
    if (stops.empty()) return {};
    // With a single stop the route begins at own ship, so her position gives the first name.
    const QString start = stops.size() == 1 ? StopShortName(own_ship) : stops.front().short_name;
    const QString end = stops.back().short_name;
    return start.isEmpty() || end.isEmpty() ? QString() : start + "-" + end;
}

std::optional<double> ParseStopCoordinate(const QString& text, const QString& positive, const QString& negative) {
    static const QRegularExpression pattern(R"(^\s*(\d{1,3})\s*°?\s*(\d{1,2}(?:\.\d*)?)\s*'?\s*([A-Za-z])\s*$)");
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    // "59 30.5 N" gives 59 + 30.5 / 60, about 59.5083. The letter is compared in upper case, so
    // `positive` and `negative` must be capitals.
    const double value = match.captured(1).toDouble() + match.captured(2).toDouble() / 60;
    const QString hemisphere = match.captured(3).toUpper();
    if (hemisphere == positive) return value;
    if (hemisphere == negative) return -value;
    return std::nullopt;
}

}  // namespace kestrova
