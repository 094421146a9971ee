/// What the special devices on the sensor ports have reported, and what waits for an answer from the output side.
#pragma once

#include <QString>
#include <array>
#include <map>
#include <optional>

#include "geo/position.h"

namespace kestrova {

/// The towed gear of a seismic ship.
struct StreamerGeometry {
    static constexpr int kEntries = 124;
    static constexpr int kFirstReferencePoint = 120;

    /// From $DNCN: longitude (A) and latitude (B) in degrees, five points a streamer, then four reference points.
    /// From $PRTNS: NM (A) and bearing (B) from StreamerReference, nine points a streamer.
    std::array<double, kEntries> StreamerA{};
    std::array<double, kEntries> StreamerB{};
    GeoPoint StreamerReference;
    double reference_heading = 0;
};

struct AutopilotFeedback {
    float AutopilotCourseToSteer = 0;  ///< As the autopilot reports it.
    /// As ordered here; follows the report while the autopilot panel is hidden. Below 0 until either has happened.
    float AutopilotSetCourse = -1;
    char AutopilotMode = 0;  ///< The steering mode letter last reported; 'T' is track steering.
    int low_speed_hold = 0;  ///< Seconds for which the low-speed alert is held back.
    float AutopilotTurnValue = 0;
    float AutopilotTurnValueStored = 0;    ///< Likewise.
    std::array<float, 2> rudder_extras{};  ///< The last two numbers of $PANZRSA.
};

/// An optical bearing device asks which AIS target lies on a bearing.
struct BearingRequest {
    int number = 0;
    float bearing = 0;
    int input = 0;  ///< Where the answer goes.
};

/// One waypoint of a route source, under the identifier that its WPL gave it.
struct ReceivedWaypoint {
    GeoPoint position;
    QString name;  ///< As sent, leading zeros and all.

    bool operator==(const ReceivedWaypoint&) const = default;
};

/// Inputs are indexes: 0 to 11 the serial ports, 12 to 17 the network inputs.
struct DeviceState {
    StreamerGeometry streamers;
    AutopilotFeedback autopilot;
    std::optional<BearingRequest> bearing_request;
    std::optional<GeoPoint> camera_target;  ///< Set while the camera is to follow a position.

    std::map<int, ReceivedWaypoint> received_waypoints;  ///< From WPL, by their numbers 1 to 499.
    std::array<int, 10> RouteWaypointIds{};              ///< Of the last RTE; 0 ends the list.
    int RouteReceiveCountdown = 0;                       ///< Seconds until the received route is put together.

    std::optional<int> AisOwnDataPort;  ///< The input on which the transponder was first heard: messages go there.
    bool AisOwnDataSeen = false;
    std::optional<int> NavtexPort;  ///< The input of the NAVTEX receiver, which is fed the time.
    /// This console has an address on the other console's network; until that is known, it is taken to have one.
    bool PartnerNetworkPresent = true;

    int RemoteEventCountdown = 0;  ///< 5 asks for an event mark; until it has run out the contact is ignored.

    int OperatorActivityCounter = -1;    ///< Seconds since the operator last did something; -1 after half a minute.
    bool OperatorActivityEvent = false;  ///< The bridge watch alarm output has something to send.

    /// Resets the bridge watch alarm, but only after a pause: continuous work would flood its port.
    void SignalOperatorActivity() {
        constexpr int kPauseSeconds = 10;
        if (OperatorActivityCounter < 0 || OperatorActivityCounter >= kPauseSeconds) {
            OperatorActivityEvent = true;
        }
        OperatorActivityCounter = 0;
    }
};

}  // namespace kestrova
