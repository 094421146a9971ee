/// The alerts of a monitored route: off track, off course, the calls to change course and the approach to the end.
#pragma once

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

    /// Monitoring starts, or starts anew. The ship is given a few steps before its track is judged.
    void Begin();
    /// Takes back what is raised about the track.
    void End();
    /// After each monitoring step's figures.
    void Watch();
    /// ActiveWaypoint has just been advanced.
    void WaypointSwitched();
    void FinalWaypointPassed();

private:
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

    int OffTrackHoldTicks = 0;
    bool OffTrackAlerted = false;
    bool off_course_alerted_ = false;
    bool FirstWarningGiven = false;
    bool SecondWarningGiven = false;
    bool FinalWarningGiven = false;
};

}  // namespace kestrova
