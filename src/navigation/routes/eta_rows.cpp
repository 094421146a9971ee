/*
 * Builds the rows of the ETA list and runs the two-waypoint ETA tool. One walk from the active
 * waypoint to the end adds up miles and hours leg by leg, so a row's value rests on the rows
 * before it. The tool's ends live in the route buffers: picking a waypoint writes them, and the
 * rows and the leg check read them together with the tool's speed.
 */
#include "navigation/routes/eta_rows.h"

#include "core/settings/settings.h"
#include "core/text/formatting.h"
#include "core/time/ship_time.h"
#include "geo/units.h"
#include "navigation/routes/route_progress.h"
#include "platform/text.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

// In knots. It keeps the division by speed finite: a mile at rest counts as 100 hours.
constexpr double kLeastSpeed = 0.01;

// Seconds to add to UTC for the chosen clock. The zone setting counts hours as UTC minus zone
// time, so a `wp_t_eta` of -2 gives +7200.
std::int64_t ClockOffset(EtaTimeBase base, const Settings& settings) {
    if (base == EtaTimeBase::kShipTime) return -ZoneBias(settings.time_zone).count();
    return base == EtaTimeBase::kEtaZone ? -settings.wp_t_eta * 3600 : 0;
}

QString TimeToGoText(double hours) {
    // The small addend keeps a product just short of a whole minute from losing that minute. 25.5
    // hours make 1530 minutes and read "1 d 1 hr".
    const int minutes = Truncate(hours * 60 + 1e-6);
    if (hours > 24) return Format("%d d %d hr", minutes / 1440, minutes % 1440 / 60);
    if (minutes >= 60) return Format("%d hr %02d min", minutes / 60, minutes % 60);
    return minutes < 1 ? QStringLiteral("< 1 min") : Format("%d min", minutes);
}

QString FirstLine(const WP_typ& waypoint) {
    QString text = waypoint.Info;
    if (waypoint.ChartScale != 0) text.remove(Format("Scale 1:%d", waypoint.ChartScale), Qt::CaseInsensitive);
    // Trimmed after the scale note is removed, so that a blank line left at the top is not taken
    // for the first.
    return SplitLines(text.trimmed()).value(0);
}

}  // namespace

std::vector<EtaRow> EtaRows(const RouteBuffers& routes, const Settings& settings, EtaListChoice choice,
                            double own_speed, std::int64_t now) {
    const R_typ& route = routes.PrimaryRoute;
    const RouteMonitoring& monitoring = routes.monitoring;
    const int active = monitoring.ActiveWaypoint;
    if (!monitoring.RouteMonitoringOn || route.EditMode == RouteMode::kNone || route.Count() < 2 ||
        !route.Has(active)) {
        return {};
    }
    const bool tool = EtaToolIsSet(routes);
    const bool stopped = settings.wp_eta_curr && own_speed <= 0;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(now + ClockOffset(routes.TimeBase, settings), Qt::UTC);

    std::vector<EtaRow> rows;
    double miles = 0;
    double hours = 0;
    for (int index = active; index < route.Count(); ++index) {
        const WP_typ& waypoint = route.waypoints[index];
        const WP_typ& from = route.waypoints[std::max(0, index - 1)];
        double speed = from.Speed == 0 && settings.wp_eta_curr ? own_speed : route.SpeedKnots(from);
        if (tool) speed = routes.EtaCheckSpeed / 10.0;
        // The leg under way counts only as far as its wheel-over; the later ones count in full.
        const double length = index == active ? monitoring.data.DistanceToWheelOver : SailedDistance(from);
        miles += length;
        hours += length / std::max(speed, kLeastSpeed);

        QString value = Format("%0.2f NM", miles);
        if (choice.ValueKind == EtaValueKind::kTimeToGo) value = stopped ? "---" : TimeToGoText(hours);
        if (choice.ValueKind == EtaValueKind::kEta) {
            value = stopped ? "--. --:--" : start.addSecs(Round<std::int64_t>(hours * 3600)).toString(u"dd. HH:mm");
        }
        // Added after this row's value is made: the row shows the arrival, and a Delay of 90
        // minutes moves only the later rows, by 1.5 hours.
        hours += std::max<int>(waypoint.Delay, 0) / 60.0;

        const QString text = FirstLine(waypoint);
        const bool last = index == route.Count() - 1;
        const bool marked = tool && (index == routes.EtaCheckFirst || index == routes.EtaCheckLast);
        const bool filtered = (choice.RowFilter == EtaRowFilter::kTexts && text.isEmpty()) ||
                              (choice.RowFilter == EtaRowFilter::kStops && waypoint.Delay <= 0);
        if (filtered && !last && !marked && index != monitoring.EtaWaypoint) continue;
        rows.push_back({index, Format("%d%s%s%s", index + 1, text.isEmpty() ? "" : ":", text, last ? "(end)" : ""),
                        value, marked});
    }
    return rows;
}

LegCheck CheckLegs(const RouteBuffers& routes, const Settings& settings, std::int64_t now) {
    const RouteMonitoring& monitoring = routes.monitoring;
    const double speed = std::max(routes.EtaCheckSpeed, 1) / 10.0;
    // A waypoint holds the leg that leaves it: from 2 to 5 adds the legs of 2, 3 and 4.
    const auto miles = [&routes](int from, int to) {
        double sum = 0;
        for (int index = from; index < to; ++index) sum += SailedDistance(routes.PrimaryRoute.waypoints[index]);
        return sum;
    };
    const auto eta = [&](int waypoint) {
        const int active = monitoring.ActiveWaypoint;
        if (!monitoring.RouteMonitoringOn || active < 0 || waypoint < active) return QStringLiteral("---");
        const double hours = (monitoring.data.DistanceToWheelOver + miles(active, waypoint)) / speed;
        const std::int64_t arrival = now + ClockOffset(routes.TimeBase, settings) + Round<std::int64_t>(hours * 3600);
        return QDateTime::fromSecsSinceEpoch(arrival, Qt::UTC).toString(u"HH:mm");
    };
    // Half of the last digit is added, so that the distance is never understated.
    const double distance = 0.05 + miles(routes.EtaCheckFirst, routes.EtaCheckLast);
    return {Format("%.1f NM", distance), FormatTimeToGo(distance, speed, DurationForm::kShort).trimmed(),
            eta(routes.EtaCheckFirst), eta(routes.EtaCheckLast)};
}

void PickEtaToolWaypoint(RouteBuffers& routes, int waypoint) {
    int& selected = routes.monitoring.EtaWaypoint;
    int& first = routes.EtaCheckFirst;
    int& last = routes.EtaCheckLast;
    if (selected < 0) selected = NextStopWaypoint(routes.PrimaryRoute, routes.monitoring.ActiveWaypoint);

    // The selected waypoint fills in for the other end until a further pick. With 8 selected,
    // picking 3 gives 3 to 8, and picking 5 next gives 3 to 5.
    if (first < 0) {
        first = waypoint;
        last = selected;
    } else if (last < 0 || last == selected || last < waypoint) {  // NOLINT(bugprone-branch-clone): tried in order
        last = waypoint;
    } else if (waypoint == first || waypoint == last) {
        first = last;
    } else if (waypoint - first < last - waypoint || first == selected) {
        // Inside a stretch from 3 to 10, with neither end selected, picking 5 gives 5 to 10 and
        // picking 8 gives 3 to 8.
        first = waypoint;
    } else {
        last = waypoint;
    }
    // Comes after the picks, which may leave the ends equal or in reverse: with 5 selected, a
    // first pick of 9 gives 9 and 5, kept as 5 and 9.
    if (first == last) first = last = -1;
    if (first > last) std::swap(first, last);
}

}  // namespace kestrova
