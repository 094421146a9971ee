/*
 * Works out where own ship is at a given time if it follows the primary or the secondary route.
 * Questions about positions and times go through Plan, which recalculates the route in the shared
 * buffers and returns the origin, the UTC second that the planned times count from. VoyageOf and
 * PointAt add that origin to the planned times, so they need a successful Plan of the same slot
 * first. PlannedPositionAt leaves its positions in the buffers, while GetScheduleSpan and
 * BuildSchedule hand back their results.
 */
#include "userdata/routes/route_schedule.h"

#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/clock.h"
#include "userdata/routes/route_calculation.h"

namespace kestrova {
namespace {

std::size_t IndexOf(RouteSlot slot) {
    return slot == RouteSlot::kPrimary ? 0 : 1;
}

// Reads the first and the last waypoint, so the route must not be empty.
TimeSpan VoyageOf(const R_typ& route, std::int64_t origin) {
    return {origin + route.waypoints.front().planned_time, origin + route.waypoints.back().planned_time};
}

/// For a time within the voyage.
TWRoutePoint PointAt(const R_typ& route, std::int64_t origin, std::int64_t time) {
    // Walks back from the end to the last waypoint already reached. Of two with the same planned
    // time the later one is taken.
    int index = route.Count() - 1;
    while (index > 0 && origin + route.waypoints[index].planned_time > time) --index;
    const WP_typ& from = route.waypoints[index];

    // planned_time is the arrival, and Delay, in minutes, is spent before sailing on. With an
    // arrival at 3600 s and a delay of 30, the ship has at 7200 s sailed for 7200 - 3600 - 1800 =
    // 1800 s, which at 12 kn is 6 NM along the leg.
    const std::int64_t seconds = time - origin - from.planned_time - from.Delay * std::int64_t{60};
    // During the delay, and at the last waypoint, the ship lies at the waypoint with speed 0.
    if (seconds <= 0 || !route.Has(index + 1)) return {time, from.Pos, 0, from.Course};
    const double speed = route.SpeedKnots(from);
    const double course = RL_InvPosComputation(from.Pos, route.waypoints[index + 1].Pos).bearing;
    const double miles = speed * static_cast<double>(seconds) / kSecondsPerHour;
    return {time, RL_DirPosComputation(from.Pos, miles, course), speed, from.Course};
}

}  // namespace

void RouteSchedule::SetPlannedDeparture(RouteSlot slot, std::optional<std::int64_t> departure) {
    departures_[IndexOf(slot)] = departure;
}

std::optional<std::int64_t> RouteSchedule::Plan(RouteSlot slot) {
    R_typ& route = routes_.Route(slot);
    const std::optional<std::int64_t> departure = departures_[IndexOf(slot)];
    ScheduleBasis basis = ScheduleBasisOf(routes_, slot, clock_.UtcSeconds());
    if (departure) basis.anchor.reset();
    const std::optional<RouteCalculation> calculation = CalculateRoute(route, basis);
    // Of the rows only the presence of the last ETA counts here; the callers read the planned
    // times from the route itself.
    if (!calculation || calculation->rows.empty() || !calculation->rows.back().eta) return std::nullopt;
    return departure.value_or(basis.now);
}

std::optional<SchedulePhase> RouteSchedule::PlannedPositionAt(int selector, std::int64_t time) {
    if (selector == 0) {
        for (std::optional<GeoPoint>& position : routes_.PlannedOwnPosition) position.reset();
    }
    // Selector 0 ends here too, once both positions are cleared. Other values out of range leave
    // the positions as they are.
    if (selector < schedule_route::kPrimary || selector > schedule_route::kBoth) return std::nullopt;
    SchedulePhase phase = SchedulePhase::kUnderWay;
    for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
        const int bit = slot == RouteSlot::kPrimary ? schedule_route::kPrimary : schedule_route::kSecondary;
        if ((selector & bit) == 0) continue;
        // Cleared before planning, so that a route that is empty or has no schedule does not keep
        // the position of an earlier call.
        routes_.PlannedOwnPosition[IndexOf(slot)].reset();
        if (routes_.Route(slot).Count() > 0) phase = PlannedPositionOf(slot, time);
    }
    return phase;
}

SchedulePhase RouteSchedule::PlannedPositionOf(RouteSlot slot, std::int64_t time) {
    std::optional<GeoPoint>& position = routes_.PlannedOwnPosition[IndexOf(slot)];
    const std::optional<std::int64_t> origin = Plan(slot);
    if (!origin) return SchedulePhase::kNoSchedule;

    const R_typ& route = routes_.Route(slot);
    const TimeSpan voyage = VoyageOf(route, *origin);
    // The time is held within the voyage: before the start the position is that of the first
    // waypoint, after the end that of the last. The phase below is judged by the time as it was
    // asked.
    position = PointAt(route, *origin, std::max(voyage.start, std::min(time, voyage.end))).position;
    if (time < voyage.start) return SchedulePhase::kBeforeStart;
    return time > voyage.end ? SchedulePhase::kAfterEnd : SchedulePhase::kUnderWay;
}

std::optional<TimeSpan> RouteSchedule::GetScheduleSpan() {
    std::optional<TimeSpan> span;
    for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
        const std::optional<std::int64_t> origin = Plan(slot);
        if (!origin) continue;
        const TimeSpan voyage = VoyageOf(routes_.Route(slot), *origin);
        span = span ? TimeSpan{std::min(span->start, voyage.start), std::max(span->end, voyage.end)} : voyage;
    }
    return span;
}

std::optional<std::vector<TWRoutePoint>> RouteSchedule::BuildSchedule(RouteSlot slot, TimeSpan span) {
    constexpr int kStepSeconds = 900;
    const std::optional<std::int64_t> origin = Plan(slot);
    if (!origin) return std::nullopt;

    const R_typ& route = routes_.Route(slot);
    const TimeSpan voyage = VoyageOf(route, *origin);
    std::vector<TWRoutePoint> points;
    // The steps count from span.start, not from the departure. With a span from 0 and a voyage
    // from 1000, the steps at 0 and 900 are passed over and the first point is at 1800. The
    // arrival gets a point only if a step falls on it.
    for (std::int64_t time = span.start; time <= std::min(span.end, voyage.end); time += kStepSeconds) {
        if (time >= voyage.start) points.push_back(PointAt(route, *origin, time));
    }
    return points;
}

}  // namespace kestrova
