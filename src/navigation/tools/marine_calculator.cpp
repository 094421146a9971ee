/*
 * Converts between the text of the calculator's fields and numbers, and works out distances,
 * bearings, positions and times from them. Typed positions pass through ReadPositions to WGS 84,
 * then DistanceAndBearing measures between them and FormatDistanceFields writes the result;
 * ToPosition goes the other way and shifts its answer back into a chosen datum. Distances are in
 * nautical miles and bearings in degrees between the steps. Text that cannot be read becomes 0, so
 * a caller cannot tell it from a typed zero.
 */
#include "navigation/tools/marine_calculator.h"

#include <QRegularExpression>
#include <cmath>

#include "core/text/formatting.h"
#include "geo/geodesy.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr double kMetresWrittenInKilometres = 100000;

double ToNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

double FoldBearing(double degrees) {
    // One subtraction is enough for a bearing below 360 with 180 added.
    return degrees >= 360 ? degrees - 360 : degrees;
}

}  // namespace

double ReadCoordinateText(const QString& text, Axis axis) {
    static const QRegularExpression layout(
        QStringLiteral(R"(^\s*(\d{1,3})\s*°?\s*(\d{1,2}(?:\.\d*)?)\s*'?\s*([NSEW])\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = layout.match(text);
    if (!match.hasMatch()) return 0;
    const QChar hemisphere = match.captured(3).at(0).toUpper();
    const bool latitude_letter = hemisphere == 'N' || hemisphere == 'S';
    // The letter must suit the axis: an E in a latitude text gives 0, not a latitude.
    if (latitude_letter != (axis == Axis::kLatitude)) return 0;
    // Minutes are sixtieths of a degree, and the sign comes last: 54°30.0'S is 54 + 0.5, returned
    // as -54.5.
    const double degrees = match.captured(1).toDouble() + match.captured(2).toDouble() / 60;
    return hemisphere == 'S' || hemisphere == 'W' ? -degrees : degrees;
}

QString CoordinateText(double degrees, Axis axis) {
    // Truncation comes before the clamp, and the clamp keeps the cast within 32 bits for any large
    // value.
    const double units = std::trunc(degrees * kMinuteUnitsPerDegree);
    return FormatLatLon(static_cast<std::int32_t>(std::clamp(units, -2.0e9, 2.0e9)), axis);
}

DistanceFields FormatDistanceFields(double rhumb_nm, double rhumb_bearing, double great_circle_nm,
                                    double great_circle_bearing, bool metres) {
    DistanceFields fields;
    if (metres) {
        const double rhumb = rhumb_nm * kCalculatorMetresPerNm;
        const double great_circle = great_circle_nm * kCalculatorMetresPerNm;
        // The closing point is the only mark of kilometres, and ReadDistanceField relies on it. 60
        // NM are 111111 metres, written "111." and read back as 59.94 NM.
        if (rhumb > kMetresWrittenInKilometres) {
            fields.rhumb_distance = Format("%.f.", rhumb * 0.001);
            fields.great_circle_distance = Format("%.f.", great_circle * 0.001);
        } else {
            fields.rhumb_distance = Format("%.f", rhumb);
            fields.great_circle_distance = Format("%.f", great_circle);
        }
    } else {
        // The limits are exclusive, so exactly 100 NM still gets three decimals while 250.5 is
        // written "250.50".
        const char* format = rhumb_nm > 10000 ? "%0.f" : rhumb_nm > 1000 ? "%.1f" : rhumb_nm > 100 ? "%.2f" : "%.3f";
        fields.rhumb_distance = Format(format, rhumb_nm);
        fields.great_circle_distance = Format(format, great_circle_nm);
    }
    // Padded to three digits before the point: 7.5 becomes "007.5".
    fields.rhumb_bearing = Format("%05.1f", rhumb_bearing);
    fields.great_circle_bearing = Format("%05.1f", great_circle_bearing);
    // 270 gives 450, folded to "090.0".
    fields.return_bearing = Format("%05.1f", FoldBearing(rhumb_bearing + 180));
    return fields;
}

double ReadDistanceField(const QString& text, bool metres) {
    const QString trimmed = text.trimmed();
    if (!metres) return ToNumber(trimmed);
    // Has to be tested before the plain case, or "111." would be taken for metres.
    if (trimmed.endsWith('.')) return ToNumber(trimmed.chopped(1)) * 1000 / kCalculatorMetresPerNm;
    return ToNumber(trimmed) / kCalculatorMetresPerNm;
}

double ReadBearingField(const QString& text) {
    return ToNumber(text);
}

namespace {

std::optional<qint64> MillisecondsUnderWay(double miles, double knots) {
    // Comes before the speed test, so that a stopped ship with no distance to run has a time of
    // zero and not none.
    if (miles == 0) return 0;
    // Written as a negation so that a NaN speed is refused too.
    if (!(knots > 0)) return std::nullopt;
    // 30 miles at 12 knots are 2.5 hours, or 9,000,000 milliseconds.
    const double milliseconds = miles / knots * 3'600'000.0;
    // A tiny speed can make the quotient too large for qint64; the clamp keeps the cast defined.
    return static_cast<qint64>(std::clamp(milliseconds, -1e15, 1e15));
}

}  // namespace

std::optional<QDateTime> ArrivalTime(const QDateTime& departure, double miles, double knots) {
    const std::optional<qint64> under_way = MillisecondsUnderWay(miles, knots);
    if (!under_way) return std::nullopt;
    return departure.addMSecs(*under_way);
}

std::optional<QDateTime> DepartureTime(const QDateTime& arrival, double miles, double knots) {
    const std::optional<qint64> under_way = MillisecondsUnderWay(miles, knots);
    if (!under_way) return std::nullopt;
    return arrival.addMSecs(-*under_way);
}

LatLon MarineCalculator::ShiftDatum(LatLon position, int datum, bool toward_wgs84) {
    return toward_wgs84 ? shifter_.ToWgs84(datum, position) : shifter_.FromWgs84(datum, position);
}

CalculatorPositions MarineCalculator::ReadPositions(const QString& from_lat, const QString& from_lon, int from_datum,
                                                    const QString& to_lat, const QString& to_lon, int to_datum) {
    CalculatorPositions positions;
    // The entered values are kept in their own datum beside the shifted ones, so neither has to be
    // derived back from the other.
    positions.from_entered = {ReadCoordinateText(from_lat, Axis::kLatitude),
                              ReadCoordinateText(from_lon, Axis::kLongitude)};
    positions.to_entered = {ReadCoordinateText(to_lat, Axis::kLatitude), ReadCoordinateText(to_lon, Axis::kLongitude)};
    positions.from_wgs84 = ShiftDatum(positions.from_entered, from_datum, true);
    positions.to_wgs84 = ShiftDatum(positions.to_entered, to_datum, true);
    return positions;
}

MarineCalculator::Result MarineCalculator::DistanceAndBearing(LatLon from, LatLon to) {
    const RangeBearing great_circle = InvPosComputation(from, to);
    const RangeBearing rhumb = RL_InvPosComputation(from, to);
    return {.rhumb_nm = rhumb.distance,
            .rhumb_bearing = rhumb.bearing,
            .great_circle_nm = great_circle.distance,
            .great_circle_bearing = great_circle.bearing};
}

LatLon MarineCalculator::ToPosition(LatLon from, double miles, double bearing, CalculatorMethod method, int to_datum) {
    const LatLon reached = method == CalculatorMethod::kRhumbLine ? RL_DirPosComputation(from, miles, bearing)
                                                                  : DirPosComputation(from, miles, bearing);
    // The course is run in WGS 84 and only the end point is shifted; shifting `from` first would
    // mix datums.
    return ShiftDatum(reached, to_datum, false);
}

}  // namespace kestrova
