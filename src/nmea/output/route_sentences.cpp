/*
 * Decides which route sentences a pass owes, and builds them from the copied route progress.
 * TakeRouteOutputDue() runs first, on the main thread, and is the one function here that changes
 * state: it re-arms the hold that spaces the lists. The builders only read what they are given and
 * return finished sentences, so they can run later on the output thread. Waypoints are indexed
 * from 0 in the route but numbered from 1 in the sentences.
 */
#include "nmea/output/route_sentences.h"

#include "core/state/requests.h"
#include "core/text/formatting.h"
#include "nmea/output/output_fields.h"
#include "nmea/output/output_snapshot.h"

namespace kestrova {
namespace {

constexpr int kListRepeatSeconds = 60;
constexpr int kCleared = -1;
constexpr int kListedWaypoints = 10;
constexpr int kRadarWaypoints = 7;
constexpr int kLastDrawnRadarWaypoint = 6;  // The seventh only gives the turn before it.

char Flag(bool set) {
    return set ? 'A' : 'V';
}

QByteArray EmptyRadarWaypoint(int place) {
    return FormatSentence("$PAESW,,,,,,%d,,,V", place);
}

}  // namespace

// A list that goes out arms the hold for 60 seconds, which TickSecond() counts down. Clearing arms
// it to -1, and as clearing needs a hold of 0 or more, the next passes do not repeat it. The two
// exclude each other, since a route that is steered by has an id other than 0. A turn puts both
// off without touching the hold. Temporary legs leave the hold alone, and go out in every pass
// while that route is being edited.
RouteOutputDue TakeRouteOutputDue(const RouteProgress& progress, Countdown& hold) {
    const R_typ& route = progress.route;
    const bool run_out = hold.Left() == 0;
    const RouteOutputDue due{
        .list = run_out && progress.IsSteeredBy() && !progress.IsTurning(),
        .temporary_legs = route.id == kTemporaryRouteId && (run_out || route.EditMode == RouteMode::kEditing),
        .clearing = hold.Left() >= 0 && route.id == 0 && !progress.IsTurning(),
    };
    if (due.list) hold.Arm(kListRepeatSeconds);
    if (due.clearing) hold.Arm(kCleared);
    return due;
}

QByteArray BuildRmb(const OutputSnapshot& state) {
    const RouteProgress& progress = state.progress;
    const RouteMonitoring& monitoring = progress.monitoring;
    const int destination = progress.Destination();
    const float bearing =
        state.autopilot_panel_shown ? state.autopilot.AutopilotSetCourse : monitoring.data.BearingToWheelOver;
    // The leg's ends go out as numbers: with index 3 active it runs from 3 to 4. With index 0
    // active the origin is 0, which is no waypoint's number. The speed is that of the leg, which
    // is kept at the waypoint where it begins.
    return FormatSentence("$EIRMB,%c,%s,%d,%d,%s,%.2f,%.1f,%.1f,%c,A", StatusField(state.ship),
                          CrossTrackFields(progress), destination, destination + 1,
                          FormatNmeaPosition(progress.At(destination).Pos), monitoring.track_control.DistanceToGo,
                          CourseField(bearing), progress.route.SpeedKnots(progress.At(progress.Origin())),
                          Flag(monitoring.ArrivalCircleEntered || monitoring.PerpendicularPassed));
}

QByteArray BuildApb(const OutputSnapshot& state) {
    constexpr float kHighestCourse = 359.9F;
    const RouteProgress& progress = state.progress;
    const RouteMonitoring& monitoring = progress.monitoring;
    // One decimal would turn 359.96 into 360.0, so whatever lies above 359.9 goes out as 000.0.
    const float course = progress.At(progress.Origin()).Course;
    return FormatSentence("$EIAPB,%c,A,%s,N,%c,%c,%05.1f,T,%d,%05.1f,T,,", StatusField(state.ship),
                          CrossTrackFields(progress), Flag(monitoring.ArrivalCircleEntered),
                          Flag(monitoring.PerpendicularPassed), course > kHighestCourse ? 0.0F : course,
                          progress.Destination() + 1, CourseField(monitoring.data.BearingToWheelOver));
}

QByteArray BuildWaypointList(const RouteProgress& progress) {
    QByteArray waypoints;
    QByteArray numbers;
    // With the origin at index 4, a route of 12 waypoints gives the numbers 5 to 12, and one of 20
    // gives 5 to 14.
    const int end = std::min(progress.Origin() + kListedWaypoints, progress.route.Count());
    for (int index = progress.Origin(); index < end; ++index) {
        waypoints += FormatSentence("$EIWPL,%s,%d", FormatNmeaPosition(progress.At(index).Pos), index + 1);
        numbers += FormatBytes("%d,", index + 1);
    }
    return waypoints + FormatSentence("$EIRTE,1,1,w,Rt,%s", numbers);
}

QByteArray BuildEmptyWaypointList() {
    return FormatSentence("$EIRTE,1,1,w,,");
}

QByteArrayList BuildRadarWaypoints(const RouteProgress& progress) {
    const R_typ& route = progress.route;
    QByteArrayList sentences;
    for (int place = 1; place <= kRadarWaypoints; ++place) {
        const int index = progress.Origin() + place - 1;
        if (!route.Has(index)) {
            sentences << EmptyRadarWaypoint(place);
            continue;
        }
        // A route of three waypoints gives A, A, L and four empty places. With nine, the sixth
        // place has the L and the seventh an A. The lane is that of the leg leading to the
        // waypoint; before index 0 there is none, and At() then gives the route's default.
        const bool last = !route.Has(index + 1) || place == kLastDrawnRadarWaypoint;
        sentences << FormatSentence("$PAESW,%s,%d,%d,%.2f,%.2f,%c", FormatNmeaPosition(progress.At(index).Pos),
                                    index + 1, place, route.RadiusMiles(progress.At(index)),
                                    route.LaneMiles(progress.At(index - 1)), last ? 'L' : 'A');
    }
    return sentences;
}

QByteArray BuildTemporaryLegs(const OutputSnapshot& state) {
    // A route of fewer than two waypoints is no error here: At() stands in with a waypoint without
    // values.
    const WP_typ& first = state.progress.At(0);
    const WP_typ& second = state.progress.At(1);
    return FormatSentence("$PAESC,%s,%.1f,%.2f,%.2f,%.1f,L", OwnPositionFields(state.ship), CourseField(first.Course),
                          state.progress.route.RadiusMiles(second), first.LegDistance, CourseField(second.Course));
}

QByteArrayList BuildRadarClearing() {
    QByteArrayList sentences;
    for (int place = 1; place <= kRadarWaypoints; ++place) sentences << EmptyRadarWaypoint(place);
    return sentences << FormatSentence("$PAESC,,,,,,,,,N");
}

}  // namespace kestrova
