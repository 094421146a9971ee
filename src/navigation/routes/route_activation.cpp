/*
 * Brings a route from its buffer into service and back. Loading, receiving or rejoining leads to
 * ActivateRoute, directly or by a request that a tick serves; it lays and calculates the route,
 * writes its files and may start the monitor. Taking a route out runs the other way: ask, stop the
 * monitor, empty the buffer. A wish to start or rejoin waits as a flag in the monitoring state
 * until an activation takes it.
 */
#include "navigation/routes/route_activation.h"

#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/state/requests.h"
#include "navigation/routes/route_monitor.h"
#include "nmea/input/received_route.h"
#include "platform/prompts.h"
#include "userdata/exchange/route_writer.h"
#include "userdata/routes/route_calculation.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

/// Soon, so that a console that loses its power comes back with the route that it had.
constexpr int kSaveSeconds = 2;

}  // namespace

RouteActivation::RouteActivation(ProgramFolder folder, const Settings& settings, RouteBuffers& routes,
                                 Requests& requests, const RouteStore& store, RouteMonitor& monitor, Prompts& prompts,
                                 const MessageTexts& texts)
    : folder_(std::move(folder)),
      settings_(settings),
      routes_(routes),
      requests_(requests),
      store_(store),
      monitor_(monitor),
      prompts_(prompts),
      texts_(texts) {
    connect(&monitor_, &RouteMonitor::TooFarFromRoute, this, &RouteActivation::OfferRejoin);
}

void RouteActivation::RestoreRoutes() {
    const auto restore = [this](R_typ& route, int id, bool reversed) {
        // Set before the load can fail, so that a buffer left without a route still has its
        // defaults.
        route.defaults = StandardRouteDefaults(settings_);
        if (id <= 0 || !store_.Load(route, id, reversed ? RouteDirection::kReversed : RouteDirection::kForward))
            return false;
        route.check_pending = true;
        return true;
    };
    if (restore(routes_.PrimaryRoute, settings_.route_id, settings_.route_reversed)) requests_.RouteRecalcRequest.Set();
    restore(routes_.SecondaryRoute, settings_.second_route_id, settings_.second_route_reversed);
    Q_EMIT RouteChanged();
}

void RouteActivation::ServeRecalculation() {
    // The request is taken last: during an edit the first test returns, and the request stays for
    // a later tick.
    if (routes_.EditRoute().EditMode > RouteMode::kDefined || !requests_.RouteRecalcRequest.Take()) return;
    ActivateRoute();
}

void RouteActivation::ServeRouteFiles() {
    if (requests_.RouteFilesCountdown.Tick() && ActivateNextRoute(routes_.current)) Q_EMIT RouteFilesWritten();
}

void RouteActivation::ServeReceivedRoute(DeviceState& devices) {
    if (!TickReceivedRoute(devices, settings_, routes_.PrimaryRoute)) return;
    requests_.RouteSentenceHold.Cancel();
    ActivateRoute(RouteSlot::kPrimary);
}

void RouteActivation::ActivateRoute(RouteSlot slot) {
    R_typ& route = routes_.Route(slot);
    RouteMonitoring& monitoring = routes_.monitoring;
    // Taken before the test for an empty buffer, so that a request to start does not linger and
    // start some later route.
    const bool asked = std::exchange(monitoring.MonitoringStartRequest, false);
    if (route.id == 0) return;

    route.EditMode = RouteMode::kDefined;
    LayRoute(route, settings_);
    CalculateRoute(route, {});
    ActivateNextRoute(slot);
    requests_.RedrawPending.Set();
    requests_.SaveSettingsCountdown.Arm(kSaveSeconds);

    if (slot == RouteSlot::kPrimary) {
        // A rejoin counts as under way although monitoring has ended: it starts whatever
        // `rt_activate` says, and without the turn warning.
        const bool rejoining = std::exchange(monitoring.RejoinRoutePending, false);
        const bool under_way = monitoring.RouteMonitoringOn || rejoining;
        if (!under_way && !AllTurnsValid(route))
            prompts_.Tell(PromptIcon::Warning, "Warning !", texts_[MessageText::kTurnWarning]);
        // Start is called even when monitoring is already on, because the route has just been laid
        // anew. The warning above does not hold it back.
        if (under_way || asked || settings_.rt_activate) monitor_.Start();
    }
    Q_EMIT RouteChanged();
}

void RouteActivation::StopMonitoring(std::function<void()> then, std::function<void()> refused, const QString& title) {
    // With nothing to ask, `then` runs before this method returns. It must not be empty, whereas
    // `refused` may be.
    if (!routes_.monitoring.RouteMonitoringOn) return then();
    const Prompt question{title.isEmpty() ? routes_.PrimaryRoute.name : title,
                          texts_[MessageText::kStopMonitoringQuestion], PromptIcon::Question, PromptButtons::YesNo};
    prompts_.Show(question, [this, then = std::move(then), refused = std::move(refused)](PromptAnswer answer) {
        if (answer == PromptAnswer::Yes) {
            monitor_.Stop();
            then();
        } else if (refused) {
            refused();
        }
    });
}

void RouteActivation::DeactivateRoute(std::function<void()> then, std::function<void()> refused) {
    StopMonitoring(
        [this, then = std::move(then)] {
            // Emptied first, so that `then` may put another route into the buffer.
            ClearRoute(RouteSlot::kPrimary);
            then();
        },
        std::move(refused));
}

void RouteActivation::ClearRoute(RouteSlot slot) {
    R_typ& route = routes_.Route(slot);
    if (slot == RouteSlot::kPrimary) {
        // The monitor stops before its route is emptied, and the id is tested before the reset
        // below wipes it.
        monitor_.Stop();
        if (route.id != 0) requests_.RouteSentenceHold.Cancel();
        RouteMonitoring& monitoring = routes_.monitoring;
        monitoring.RejoinRoutePending = false;
        monitoring.ActiveWaypoint = monitoring.CriticalPointIndex = 0;
        monitoring.EtaWaypoint = routes_.EtaCheckFirst = routes_.EtaCheckLast = -1;
    }
    if (slot == routes_.current) routes_.eta_anchor.reset();
    // This wipes the defaults too, so they are set again.
    route = {};
    route.defaults = StandardRouteDefaults(settings_);
    requests_.RedrawPending.Set();
    requests_.SaveSettingsCountdown.Arm(kSaveSeconds);
    Q_EMIT RouteChanged();
}

// With `on_leg`, `waypoint` must be at least 1, because the leg is read from the waypoint before
// it. Own ship becomes waypoint 0, followed by the point on the leg, if there is one, and the
// planned waypoints from `waypoint` on.
void RouteActivation::RejoinRoute(GeoPoint ship, int waypoint, std::optional<GeoPoint> on_leg) {
    R_typ& route = routes_.PrimaryRoute;
    std::vector<WP_typ> approach{{.Pos = ship}};
    if (on_leg) {
        // The rest of the leg keeps what was planned for it.
        const WP_typ& leg = route.waypoints[waypoint - 1];
        approach.push_back({.Pos = *on_leg, .Speed = leg.Speed, .Lane = leg.Lane});
    }
    route.waypoints.erase(route.waypoints.begin(), route.waypoints.begin() + waypoint);
    route.waypoints.insert(route.waypoints.begin(), approach.begin(), approach.end());
    // A route that has grown past the limit loses its far end, not the approach.
    if (route.Count() > kMaxWaypoints) route.waypoints.resize(kMaxWaypoints);

    // Runs before the shift below, since it compares the old numbers. An outward point at the
    // joined waypoint stays only if part of the planned leg is kept.
    std::erase_if(route.critical_points, [&](const CriticalPoint& point) {
        return point.waypoint < waypoint || (point.waypoint == waypoint && point.outward && !on_leg);
    });
    // Joining at 4 by a point on the leg puts two waypoints in place of four: old 4 becomes 2, and
    // its critical points move by -2.
    for (CriticalPoint& point : route.critical_points) point.waypoint += static_cast<int>(approach.size()) - waypoint;

    route.check_pending = true;
    // ActivateRoute without a slot works on the current buffer, so the primary one must be made
    // current first.
    routes_.current = RouteSlot::kPrimary;
    routes_.eta_anchor.reset();
    routes_.EtaCheckFirst = routes_.EtaCheckLast = -1;
    routes_.monitoring.EtaWaypoint = route.Count() - 1;
    routes_.monitoring.RejoinRoutePending = true;
    ActivateRoute();
}

void RouteActivation::OfferRejoin() {
    const QString& title = texts_[MessageText::kRejoinRouteTitle];
    const QString& text = texts_[MessageText::kRejoinRouteQuestion];
    if (!settings_.select_wp_access) {
        // Monitoring has just ended: the officer must know, even where the route may not be joined by a click. The
        // text's first line tells why; the rest tells how to join the route, which only the switch allows.
        prompts_.Tell(PromptIcon::Warning, title, text.section(u'\n', 0, 0).trimmed());
        return;
    }
    Q_EMIT RejoinOffered();
    // Confirming only sets the flag; the next activation of the primary route takes it and starts
    // monitoring.
    prompts_.Confirm(
        title, text, [this] { routes_.monitoring.RejoinRoutePending = true; }, PromptButtons::OkCancel);
}

// Returns false without a message when the console does not write or the buffer is empty. A failed
// write is only logged, and ActivateRoute goes on regardless.
bool RouteActivation::ActivateNextRoute(RouteSlot slot) const {
    if (settings_.unit_3 || routes_.Route(slot).id == 0) return false;
    if (WriteActiveRouteFiles(folder_, routes_, slot, store_)) return true;
    qWarning("The route in use could not be written to Data");
    return false;
}

}  // namespace kestrova
