/// The alerts of a monitored route: off track, off course, the calls to change course and the approach to the end.
#pragma once

#include <QString>
#include <vector>

#include "alerts/alert_codes.h"
#include "core/state/route_buffers.h"

namespace kestrova {

class AlarmManager;
struct DeviceState;
struct OwnShipState;
struct Settings;

/// Seconds before the wheel-over line.
struct WarningTimes {
    int FirstWarningTime = 0;
    int SecondWarningTime = 0;
};
WarningTimes CourseChangeWarningTimes(const Settings& settings);

class RouteAlerts {
public:
    RouteAlerts(const OwnShipState& ship, const DeviceState& devices, const Settings& settings,
                const RouteBuffers& routes, AlarmManager& alerts);

    /// Monitoring starts, or starts anew on a route that has replaced the last one, or a closed route starts over:
    /// what was raised about the route before has lost its cause. The ship is given a few steps before her track is
    /// judged.
    void Begin();
    /// Monitoring stops: every alert of the route ends, but the news of the arrival.
    void End();
    /// After each monitoring step's figures.
    void Watch();
    /// ActiveWaypoint has just been advanced: the turn at the waypoint before it begins.
    void WaypointSwitched();
    /// The turn at the waypoint before ActiveWaypoint is sailed: its calls to change course end.
    void TurnCompleted();
    void FinalWaypointPassed();
    /// An approach warning of a waypoint (its slot) or a critical point (500 + its number).
    void GiveApproachWarning(int slot, const QString& text);

private:
    /// An alert that the route raised, and the waypoint whose approach or turn it is about.
    struct RaisedAlert {
        int id = 0;
        AlertCode code{};
        int waypoint = 0;
    };

    void Raise(int id, AlertCode code, int waypoint, const QString& text = {});
    void Escalate(int id, AlertCode code, AlertCode new_code, int new_id, int waypoint, const QString& text = {});
    /// Clears the alerts raised about the waypoints up to `last`, and keeps the rest in mind.
    void EndAlertsUpTo(int last, bool keep_arrival = false);
    bool SteersTrack() const;
    bool AnnouncesWaypoints() const;
    void WarnOfCourseChange();
    void WatchLane();
    void WatchCourse();

    const OwnShipState& ship_;
    const DeviceState& devices_;
    const Settings& settings_;
    const R_typ& route_;
    const RouteMonitoring& monitoring_;
    AlarmManager& alerts_;

    std::vector<RaisedAlert> raised_;
    int OffTrackHoldTicks = 0;
    bool OffTrackAlerted = false;
    bool off_course_alerted_ = false;
    bool FirstWarningGiven = false;
    bool SecondWarningGiven = false;
    bool FinalWarningGiven = false;
};

}  // namespace kestrova
