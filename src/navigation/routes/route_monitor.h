/// Follows own ship along the primary route: switches waypoints, measures the steering figures and raises the alerts.
#pragma once

#include <QObject>

#include "navigation/routes/route_alerts.h"
#include "navigation/routes/route_progress.h"

namespace kestrova {

class Clock;
struct Requests;

/// It needs no window and no picture: it goes on while the chart is dragged or being drawn.
class RouteMonitor : public QObject {
    Q_OBJECT

public:
    RouteMonitor(const OwnShipState& ship, const DeviceState& devices, const Settings& settings, const Clock& clock,
                 RouteBuffers& routes, Requests& requests, AlarmManager& alerts);

    /// Switches monitoring on, or starts it anew for a route that has changed. The route must be laid.
    void Start();
    void Stop();
    /// Once per own-ship pass.
    void MonitorRoute();
    /// Once a second. A finished route is monitored a moment longer, so that other equipment hears of the arrival.
    void ServeStopRequest();
    /// Every ten seconds: gives the approach warnings of waypoints and critical points.
    void CheckCriticalPoints();

Q_SIGNALS:
    void MonitoringSwitched(bool on);
    /// RouteBuffers::monitoring has new figures.
    void Measured();
    /// Monitoring has started, or another waypoint is steered for.
    void LegChanged();
    void ChartScaleWanted(int scale);
    /// The route was not accepted, and monitoring is off again.
    void TooFarFromRoute();
    /// With the stored route and the number of the point in it.
    void CriticalPointReached(std::int32_t object_id, int point_number);

private:
    void ChooseLeg();
    void UpdateTurnPhase();
    bool HasReachedSwitchLine();
    /// False when that has ended the step.
    bool SwitchWaypoint();
    void AdvanceWaypoint();
    void ArriveAtEnd();
    TrackError MeasureTrackError();
    void MeasureDistances(const TrackError& error);
    double CourseToSteer() const;
    double CourseToSteerInTurn() const;
    void Publish(const TrackError& error);
    void CheckActivationDistance();
    void CheckWaypoint(int index);
    void CheckCriticalPoint(int index);
    bool IsWithinWarning(GeoPoint position, WarningMode mode, int value) const;
    void GiveApproachWarning(int slot, const QString& text, std::int32_t object_id, int point_number);

    const WP_typ& To() const { return route_.waypoints[state_.ActiveWaypoint]; }
    const WP_typ& From() const { return route_.waypoints[state_.ActiveWaypoint - 1]; }

    const OwnShipState& ship_;
    const Settings& settings_;
    const Clock& clock_;
    R_typ& route_;
    RouteMonitoring& state_;
    Requests& requests_;
    RouteAlerts route_alerts_;

    LegPieceCache piece_cache_;
    bool leg_chosen_blind_ = false;  ///< Own ship's position was not known at the start.
    bool FinalWaypointReached = false;
};

}  // namespace kestrova
