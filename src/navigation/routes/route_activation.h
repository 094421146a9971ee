/// Puts the routes in the buffers into service, and takes them out again.
#pragma once

#include <QObject>
#include <functional>

#include "core/state/route_buffers.h"
#include "platform/program_folder.h"

namespace kestrova {

class MessageTexts;
class Prompts;
class RouteMonitor;
class RouteStore;
struct DeviceState;
struct Requests;
struct Settings;

/// Whoever has changed the current route sets `Requests::RouteRecalcRequest`, and the next tick does the rest.
class RouteActivation : public QObject {
    Q_OBJECT

public:
    RouteActivation(ProgramFolder folder, const Settings& settings, RouteBuffers& routes, Requests& requests,
                    const RouteStore& store, RouteMonitor& monitor, Prompts& prompts, const MessageTexts& texts);

    /// At start-up: the routes that were in use at the last save.
    void RestoreRoutes();
    /// Each tick. The request waits while the route is being drawn or edited.
    void ServeRecalculation();
    /// Every ten seconds.
    void ServeRouteFiles();

    /// Once a second. A route that a route source has sent fills the primary buffer, and goes into service there
    /// whichever buffer the operator is working on.
    void ServeReceivedRoute(DeviceState& devices);

    /// Only the primary route is monitored: when `rt_activate` or MonitoringStartRequest says so.
    void ActivateRoute(RouteSlot slot);
    void ActivateRoute() { ActivateRoute(routes_.current); }
    /// Asks first if the primary route is monitored. Then its buffer is emptied and `then` runs, or else `refused`.
    void DeactivateRoute(std::function<void()> then, std::function<void()> refused = {});
    /// As DeactivateRoute, but the route stays in its buffer. The question is titled `title`, or the route's name.
    void StopMonitoring(std::function<void()> then, std::function<void()> refused = {}, const QString& title = {});
    /// Empties a buffer without asking.
    void ClearRoute(RouteSlot slot);
    /// Restarts the primary route from own ship to one of its waypoints, or to a point on the leg that arrives there.
    void RejoinRoute(GeoPoint ship, int waypoint, std::optional<GeoPoint> on_leg);

Q_SIGNALS:
    /// A buffer holds another route, or its route has been laid anew.
    void RouteChanged();
    /// The operator is about to be asked to click on the route: windows that cover it should go.
    void RejoinOffered();
    /// The route list files of the edited route have been written anew, a while after the edit.
    void RouteFilesWritten();

private:
    void OfferRejoin();
    /// Writes the route list files of the route in `slot` to Data, for the other console; not on a console that
    /// sends nothing.
    bool ActivateNextRoute(RouteSlot slot) const;

    ProgramFolder folder_;
    const Settings& settings_;
    RouteBuffers& routes_;
    Requests& requests_;
    const RouteStore& store_;
    RouteMonitor& monitor_;
    Prompts& prompts_;
    const MessageTexts& texts_;
};

}  // namespace kestrova
