/*
 * Runs route checks on a worker, one at a time, and writes the findings back to the route's
 * waypoints. ServeRoutes picks a route that is waiting, StartRouteCheck posts the search with
 * copies of what it needs, and Finish takes the findings and serves the routes again. `running_`
 * holds the slot in work, and a route's `check_pending` is its place in the queue.
 */
#include "navigation/dangers/route_check.h"

#include "core/settings/settings.h"
#include "navigation/dangers/ahead_check.h"
#include "navigation/dangers/route_corridor.h"
#include "userdata/routes/route_editor.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

/// What is not in force yet may be by the time that the route is sailed.
constexpr int kYearsAhead = 100;

// Old flags are cleared first, and the new ones are combined, so a leg can carry danger and
// caution together. LegIndex is used unchecked: the findings must come from a corridor of this
// same route.
void MarkWaypoints(R_typ& route, const DangerLists& findings) {
    for (WP_typ& waypoint : route.waypoints) waypoint.CheckFlags = 0;
    const auto mark = [&](const TDangerObject& finding, CheckFinding on_leg, CheckFinding in_turn) {
        route.waypoints[finding.LegIndex].CheckFlags |= finding.LegFlag ? in_turn : on_leg;
    };
    for (const TDangerObject& danger : findings.dangers) mark(danger, kLegDanger, kTurnDanger);
    for (const TDangerObject& area : findings.areas) {
        area.IsFailure() ? mark(area, kLegUnchecked, kTurnUnchecked) : mark(area, kLegCaution, kTurnCaution);
    }
}

}  // namespace

RouteCheck::RouteCheck(const MapView& view, const Settings& settings, const Clock& clock, RouteBuffers& routes,
                       RouteEditor& editor)
    : view_(view), settings_(settings), clock_(clock), routes_(routes), editor_(editor) {
    worker_.Start("route check");
}

void RouteCheck::ServeRoutes() {
    for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
        R_typ& route = routes_.Route(slot);
        Result& result = results_[IndexOf(slot)];
        // An emptied result has route id 0, which the test for stored marks below relies on.
        if (result.route_id != route.id || result.forward != route.RouteDirectionForward) result = {};
        // Stored marks come without their list, and those of the turns hold only for the direction that was checked.
        const bool marked = std::ranges::any_of(route.waypoints, [](const WP_typ& at) { return at.CheckFlags != 0; });
        if (marked && result.route_id == 0 && running_ != slot) route.check_pending = true;
        // A route still being drawn keeps its request for a later call.
        if (route.check_pending && route.EditMode != RouteMode::kDrawing) StartRouteCheck(slot);
    }
}

bool RouteCheck::IsChecked(RouteSlot slot) const {
    const R_typ& route = routes_.Route(slot);
    const Result& result = results_[IndexOf(slot)];
    return route.id != 0 && result.route_id == route.id && result.forward == route.RouteDirectionForward &&
           !route.check_pending && running_ != slot;
}

void RouteCheck::StartRouteCheck(RouteSlot slot) {
    R_typ& route = routes_.Route(slot);
    if (route.id == 0 || route.Count() == 0) return;
    // While a check runs, this only records the request; Finish comes back to it through
    // ServeRoutes.
    route.check_pending = running_.has_value();
    if (running_) return;

    running_ = slot;
    // The route is laid before its corridor is taken below, so the worker searches the route as
    // laid.
    LayRoute(route, settings_);
    DangerSearch search = DangerSearchOf(view_, settings_, clock_);
    search.last_day = search.first_day.addYears(kYearsAhead);
    const auto repeated =
        settings_.route_check_remove_duplicates ? RepeatedAreas::kOncePerRoute : RepeatedAreas::kOncePerLeg;
    // The corridor is captured by value, so the route may be edited during the search.
    worker_.Post([this, slot, search, repeated, corridor = RouteCorridor(route)](std::stop_token stop) {
        DangerLists found = CheckRoute(search, corridor, repeated, stop);
        hand_off_.Post([this, slot, corridor, found = std::move(found)] { Finish(slot, corridor, found); });
    });
    Q_EMIT Started(slot);
}

void RouteCheck::Finish(RouteSlot slot, const std::vector<TRouteCheckLeg>& corridor, DangerLists findings) {
    // Must come before ServeRoutes below, which could otherwise start nothing.
    running_.reset();
    R_typ& route = routes_.Route(slot);
    // The corridor is built anew and compared with the one searched. After an edit that alters it,
    // the findings are dropped and the route is queued again.
    if (RouteCorridor(route) == corridor) {
        MarkWaypoints(route, findings);
        // A failure to store is reported by the database; the findings hold all the same.
        editor_.StoreCheckFindings(route);
        results_[IndexOf(slot)] = {route.id, route.RouteDirectionForward, std::move(findings)};
    } else {
        route.check_pending = true;  // it was changed meanwhile
    }
    Q_EMIT Finished(slot);
    ServeRoutes();
}

}  // namespace kestrova
