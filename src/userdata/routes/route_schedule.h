/// Where own ship will be, and when, if it keeps to the plan of the primary or the secondary route.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/state/route_buffers.h"

namespace kestrova {

class Clock;

/// Times here are UTC, in seconds since 1970.
struct TWRoutePoint {
    std::int64_t time = 0;
    GeoPoint position;
    double speed = 0;   ///< kn; 0 while waiting at a waypoint.
    double course = 0;  ///< Degrees.
};

struct TimeSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;

    bool operator==(const TimeSpan&) const = default;
};

/// The values are those that the weather overlay is answered with.
enum class SchedulePhase { kNoSchedule = 0, kBeforeStart = 1, kUnderWay = 2, kAfterEnd = 3 };

/// Which of the two routes a planned position is asked for.
namespace schedule_route {
inline constexpr int kPrimary = 1;
inline constexpr int kSecondary = 2;
inline constexpr int kBoth = kPrimary | kSecondary;
}  // namespace schedule_route

/// Each question calculates the route anew.
class RouteSchedule {
public:
    RouteSchedule(RouteBuffers& routes, const Clock& clock) : routes_(routes), clock_(clock) {}

    /// Counts the route's schedule from this time in place of now, and in place of any ETA anchor.
    void SetPlannedDeparture(RouteSlot slot, std::optional<std::int64_t> departure);

    /// Sets or clears the PlannedOwnPosition of each route that `selector` names (`schedule_route`); 0 clears both.
    /// Nothing for a selector out of 1 to 3; else the phase of the last route asked for that has waypoints, and
    /// `kUnderWay` when neither has.
    std::optional<SchedulePhase> PlannedPositionAt(int selector, std::int64_t time);
    /// From the earlier start to the later end of the two routes.
    std::optional<TimeSpan> GetScheduleSpan();
    /// A point every quarter of an hour of the span that falls within the voyage. Nothing when there is no route.
    std::optional<std::vector<TWRoutePoint>> BuildSchedule(RouteSlot slot, TimeSpan span);

private:
    /// Calculates the route, and gives the time that its planned times count from.
    std::optional<std::int64_t> Plan(RouteSlot slot);
    SchedulePhase PlannedPositionOf(RouteSlot slot, std::int64_t time);

    RouteBuffers& routes_;
    const Clock& clock_;
    std::array<std::optional<std::int64_t>, 2> departures_;
};

}  // namespace kestrova
