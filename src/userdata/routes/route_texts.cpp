/*
 * Formats a calculated route for display, cell by cell and as captions, without changing the route
 * or its calculation. RouteCellText first settles which waypoint and row a cell belongs to,
 * answers the columns that hold for any point, and leaves the others to LegText if a leg starts
 * there. A value that does not exist is shown as kNoValue, whereas a row without a point stays
 * empty apart from its number.
 */
#include "userdata/routes/route_texts.h"

#include <QDateTime>

#include "core/text/formatting.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr const char* kNoValue = "---";
constexpr int kHighestShownRate = 9999;

QString NoteText(const WP_typ& waypoint) {
    const QString marks =
        QString(waypoint.has_index_line ? "IX " : "") + (waypoint.CriticalMode != WarningMode::kNone ? "CP " : "");
    // The pairs are replaced first; the other order would turn "\r\n" into two line breaks. It
    // works on a copy because replace() changes the string in place.
    return marks + QString(waypoint.Info).replace("\r\n", "\n").replace('\r', '\n');
}

/// The cells that say something of the leg or the turn, which the end of the route has not.
QString LegText(const WP_typ& waypoint, const RouteRow& row, bool has_turn, RouteColumn column) {
    switch (column) {
        case RouteColumn::kDistance: return Format("%.1f NM", row.distance);
        // Pads to three digits before the point: 7.5 becomes "007.5°".
        case RouteColumn::kCourse: return Format("%05.1f°", ShownCourse(waypoint.Course));
        case RouteColumn::kSpeed: return Format("%.1f kn", row.speed);
        case RouteColumn::kLane: return Format("%.2f NM", row.lane);
        case RouteColumn::kTurnRadius: return has_turn ? Format("%.2f NM", row.turn_radius) : kNoValue;
        case RouteColumn::kRateOfTurn:
            if (!has_turn || waypoint.TurnRate > kHighestShownRate) return kNoValue;
            return Format("%d°/min", Round(row.rate_of_turn));
        default: return {};
    }
}

}  // namespace

QString RouteCellText(const R_typ& route, const RouteCalculation& calculation, int index, RouteColumn column,
                      int eta_zone) {
    // Answered before the checks below, so that a row beyond the last point has its number too.
    if (column == RouteColumn::kNumber) return QString::number(index + 1);
    // Asks for a calculated row as well as a waypoint, so that a calculation shorter than the
    // route is not read past its end.
    const bool placed = route.Has(index) && index < std::ssize(calculation.rows);
    if (column == RouteColumn::kLegType || (!placed && !route.provisional)) return {};

    const WP_typ& waypoint = placed ? route.waypoints[index] : *route.provisional;
    // The provisional point has no calculated row; the empty one gives it no ETA.
    const RouteRow row = placed ? calculation.rows[index] : RouteRow{};
    switch (column) {
        case RouteColumn::kLatitude: return FormatLatitude(waypoint.Pos);
        case RouteColumn::kLongitude: return FormatLongitude(waypoint.Pos);
        case RouteColumn::kEta: return row.eta ? FormatEta(*row.eta, eta_zone) : kNoValue;
        case RouteColumn::kDelay: return waypoint.Delay != 0 ? Format("%d min", waypoint.Delay) : kNoValue;
        case RouteColumn::kNote: return NoteText(waypoint);
        default: break;
    }
    // While a route is being drawn, its last waypoint has a leg as well, towards the point still
    // to be placed. The first waypoint has a leg but no turn, hence the index > 0 below.
    const bool has_leg = placed && (route.Has(index + 1) || route.EditMode == RouteMode::kDrawing);
    return has_leg ? LegText(waypoint, row, index > 0, column) : kNoValue;
}

int LegIconCode(const R_typ& route, const WP_typ& waypoint) {
    // The order sets the priority, as the first finding that is present decides. A piece of a
    // great circle with both a danger and a caution gives 3 + 32 = 35.
    constexpr std::array<std::pair<CheckFinding, int>, 3> kFindingOffsets{
        {{kLegUnchecked, 48}, {kLegDanger, 32}, {kLegCaution, 16}}};
    int code = 0;
    if (waypoint.leg_type == LegType::kGreatCircle) code = route.EditMode == RouteMode::kDefined ? 2 : 1;
    if (waypoint.leg_type == LegType::kGreatCirclePiece) code = 3;
    for (const auto& [finding, offset] : kFindingOffsets) {
        if (waypoint.CheckFlags & finding) return code + offset;
    }
    return code;
}

double ShownCourse(double degrees) {
    // Rounding has to come first, since it is what can bring a course up to 360.0.
    return NormaliseCourse(std::round(degrees * 10.0) / 10);
}

QString FormatEta(std::int64_t utc_seconds, int eta_zone) {
    // The zone is subtracted, so it is the hours to add to zone time to get UTC: with eta_zone -2,
    // 14:05 UTC is shown as 16:05. Qt::UTC keeps the computer's own time zone out of the result.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(utc_seconds - std::int64_t{eta_zone} * 3600, Qt::UTC);
    if (!time.isValid()) return kNoValue;
    return Format("%02d.  %02d:%02d", time.date().day(), time.time().hour(), time.time().minute());
}

QString RouteTitle(const R_typ& route) {
    return route.name_suffix.isEmpty() ? route.name : Format("%s /--/ %s", route.name, route.name_suffix);
}

QString RouteCaption(const R_typ& route, const RouteCalculation& calculation) {
    // Distance and time both come from the calculation, not from the length kept in the route.
    return Format("%s    %d wp     %.1f NM     %s", RouteTitle(route), route.Count(), calculation.total_distance,
                  FormatTimeToGo(calculation.total_hours, 1));
}

}  // namespace kestrova
