/*
 * Turns the stored monitoring figures into the texts of one readout, without changing the route or
 * its state. Distances, courses and cross-track error come from what RouteMonitor last published,
 * while times are worked out here from the clock and the speed passed in. A readout asked for
 * before a leg is chosen comes back with its defaults.
 */
#include "navigation/routes/route_readout.h"

#include <algorithm>

#include "core/settings/settings.h"
#include "core/text/formatting.h"
#include "core/time/ship_time.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr const char* kNoTime = ".............. ";
constexpr const char* kNoValue = "---";

QString DistanceFigure(double miles) {
    return Format(miles > 100 ? "%0.f" : miles > 10 ? "%0.1f" : "%0.2f", miles);
}

void ReadTitle(const R_typ& route, const RouteMonitoring& monitoring, RouteReadout& readout) {
    const WP_typ& to = route.waypoints[monitoring.ActiveWaypoint];
    // The note of the waypoint ahead comes first, then that of the ETA waypoint, and without
    // either the route's name.
    QString note = to.Info.isEmpty() ? route.waypoints[monitoring.EtaWaypoint].Info : to.Info;
    if (to.ChartScale != 0) note.remove(Format("Scale 1:%d", to.ChartScale));
    // Done before the test for emptiness, so that a note left with nothing but spaces does not
    // displace the route's name.
    note = note.simplified();
    readout.title_is_note = !note.isEmpty();
    readout.title = readout.title_is_note ? note : route.id == kTemporaryRouteId ? "Temporary route" : route.name;
}

void ReadCrossTrack(const TrackControlOutput& figures, RouteReadout& readout) {
    const double miles = std::abs(figures.CrossTrack);
    // Below half a mile the figure is in metres: 0.25 NM reads 463 m.
    const bool metres = miles < 0.5;
    readout.cross_track = metres ? Format("%.f", miles * kMetresPerNm)
                                 : Format(miles < 1    ? "%.3f"
                                          : miles < 10 ? "%.2f"
                                                       : "%.1f",
                                          miles);
    readout.cross_track_unit = metres ? "m" : "NM";
    // A lane of zero width gives no finite quotient and is read as 0.
    readout.lane_share = std::clamp(FiniteOrZero(figures.CrossTrack / figures.Lane), -1.0, 1.0);
    const double deviation = std::abs(figures.Deviation) < 0.05 ? 0 : figures.Deviation;  // Never "-0.0".
    readout.deviation = Format(std::abs(deviation) < 10 ? "%.1f °" : "%.f °", deviation);
    readout.deviation_degrees = figures.Deviation;
}

/// With `present_speed`, a leg that has no speed of its own is sailed at that in place of the route's default.
double HoursToEta(const R_typ& route, const RouteMonitoring& monitoring, std::optional<double> present_speed) {
    const auto speed_from = [&](const WP_typ& from) {
        return from.Speed == 0 && present_speed ? *present_speed : route.SpeedKnots(from);
    };
    double hours = 0;
    // Starts as the whole distance and loses each later leg in the loop, so that what remains is
    // the rest of the present leg.
    double first_leg = monitoring.data.DistanceToEta;
    for (int index = monitoring.ActiveWaypoint; index < monitoring.EtaWaypoint; ++index) {
        const WP_typ& waypoint = route.waypoints[index];
        const double miles = waypoint.TurnDistance + waypoint.LegRest;
        first_leg -= miles;
        // Each leg is sailed at the speed of the waypoint it leaves, and that waypoint's stop, in
        // minutes, is added. The stop at the ETA waypoint itself is left out. For example, 5.2 NM
        // with 3.2 NM behind a 30-minute stop, all at 10 knots, gives 0.32 + 0.5 + 0.2 = 1.02
        // hours.
        hours += miles / speed_from(waypoint) + std::max<int>(waypoint.Delay, 0) / 60.0;
    }
    return hours + first_leg / speed_from(route.waypoints[monitoring.ActiveWaypoint - 1]);
}

QDateTime InTimeBase(std::int64_t utc_seconds, EtaTimeBase base, const Settings& settings) {
    if (base == EtaTimeBase::kShipTime) return ToZoneTime(utc_seconds, settings.time_zone);
    // The zone counts hours behind UTC: with 3, 12:00 UTC reads 09:00. The shifted value keeps the
    // UTC label, so it serves for display and not as a point in time.
    const int hours_behind = base == EtaTimeBase::kEtaZone ? settings.wp_t_eta : 0;
    return QDateTime::fromSecsSinceEpoch(utc_seconds - std::int64_t{hours_behind} * 3600, Qt::UTC);
}

void ReadEta(const RouteBuffers& routes, double sog, const Settings& settings, const Clock& clock,
             RouteReadout& readout) {
    const RouteMonitoring& monitoring = routes.monitoring;
    // When times rest on the present speed, a ship without way has none to show.
    if (settings.wp_eta_curr && sog <= 0) {
        readout.time_to_go = readout.eta = kNoTime;
        return;
    }
    readout.time_to_go = FormatTimeToGo(monitoring.data.DistanceToWheelOver, sog);

    const std::optional<EtaAnchor>& anchor = routes.eta_anchor;
    // The fixed time belongs to one waypoint, and is passed over once another has become the ETA
    // waypoint.
    if (settings.wp_eta_curr && anchor && anchor->waypoint == monitoring.EtaWaypoint) {
        const QTime time = InTimeBase(anchor->EtaAnchorTime, routes.TimeBase, settings).time();
        const double hours_left = static_cast<double>(anchor->EtaAnchorTime - clock.UtcSeconds()) / kSecondsPerHour;
        readout.eta_is_required = true;
        // The speed needed is the distance over the hours left: 24 NM in 2 hours gives 12.0 Kt.
        // Once the fixed time has gone by there is no such speed.
        readout.eta = Format("%02d:%02d   ", time.hour(), time.minute()) +
                      (hours_left > 0 ? Format("%.1f Kt", monitoring.data.DistanceToEta / hours_left) : kNoValue);
        return;
    }
    const double hours =
        HoursToEta(routes.PrimaryRoute, monitoring, settings.wp_eta_curr ? std::optional(sog) : std::nullopt);
    const QDateTime eta = InTimeBase(clock.UtcSeconds() + Truncate(hours * kSecondsPerHour), routes.TimeBase, settings);
    readout.eta =
        hours > 0 ? Format("%02d.  %02d:%02d", eta.date().day(), eta.time().hour(), eta.time().minute()) : kNoValue;
}

}  // namespace

EtaTimeBase NextTimeBase(EtaTimeBase base) {
    if (base == EtaTimeBase::kShipTime) return EtaTimeBase::kUtc;
    return base == EtaTimeBase::kUtc ? EtaTimeBase::kEtaZone : EtaTimeBase::kShipTime;
}

RouteReadout ReadOutRoute(const RouteBuffers& routes, double sog, const Settings& settings, const Clock& clock) {
    const R_typ& route = routes.PrimaryRoute;
    const RouteMonitoring& monitoring = routes.monitoring;
    const TrackControlOutput& figures = monitoring.track_control;
    RouteReadout readout;
    // The indices can be unset or outlast a change of route, and the functions below use them
    // without a check.
    if (monitoring.ActiveWaypoint < 1 || !route.Has(monitoring.ActiveWaypoint) || !route.Has(monitoring.EtaWaypoint))
        return readout;

    ReadTitle(route, monitoring, readout);
    // Must stay the same condition as in RouteMonitor::Publish, which picks the course shown;
    // otherwise the caption would name the wrong kind of figure.
    const bool leg_course =
        settings.TrackControlEnabled() || settings.track_course_as_cts || monitoring.WaypointSwitched;
    readout.course_caption = Format(leg_course ? "To WOL %d " : "To WOP %d ", monitoring.ActiveWaypoint + 1);
    // From 359.95 on, one decimal would round to 360.0, so 0 is printed. The folded figure has
    // whole degrees and therefore turns over at 359.5.
    const auto course_text = [](double course) { return Format("%05.1f°", course < 359.95 ? course : 0); };
    readout.course = course_text(figures.ShownCourse);
    // A negative next course is the mark that Publish sets on the last leg.
    readout.next_course =
        figures.NextCourse < 0 ? kNoValue : Format(" %05.1f °", figures.NextCourse < 359.95 ? figures.NextCourse : 0);
    readout.next_course_folded =
        figures.NextCourse < 0 ? kNoValue : Format("%03.0f°", figures.NextCourse < 359.5 ? figures.NextCourse : 0);
    readout.distance_to_go = DistanceFigure(figures.DistanceToGo);
    ReadCrossTrack(figures, readout);

    if (route.Has(monitoring.EtaWaypoint + 1)) readout.eta_waypoint = Format("wp %d", monitoring.EtaWaypoint + 1);
    readout.distance_to_eta = DistanceFigure(monitoring.data.DistanceToEta);
    if (routes.TimeBase == EtaTimeBase::kUtc) readout.eta_caption = "ETA (UTC):";
    if (routes.TimeBase == EtaTimeBase::kEtaZone) readout.eta_caption = Format("ETA (%+d):", settings.wp_t_eta);
    ReadEta(routes, sog, settings, clock, readout);
    return readout;
}

}  // namespace kestrova
