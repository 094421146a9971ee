/// Builds the sentences by which the NP2025 and NP5500 autopilots are steered.
#pragma once

#include <QByteArray>

#include "core/settings/choices.h"

namespace kestrova {

struct OutputSnapshot;
struct RouteProgress;

enum class TrackControlKind {
    kHeadingToSteer = 2,  ///< The value is degrees.
    kRateOrder = 3,       ///< The value is that of the autopilot panel.
    kTurnRate = 4,        ///< The value is degrees a minute.
    kOffTrackLimit = 5,   ///< Of the leg being sailed.
    kSystemStatus = 6,
    kCrossTrack = 7,  ///< The value is NM, positive to steer to starboard; the letter is the status.
    kWaypoint = 11,   ///< The value is its index; the letter 'D' marks it as the last one sent.
};

/// Empty for the other autopilots, and for a waypoint that the route does not have.
QByteArray BuildTrackControlSentence(AutopilotType autopilot, const RouteProgress& progress, TrackControlKind kind,
                                     char letter = 0, double value = 0);
/// What the autopilot gets in every pass while a route is steered by.
QByteArray BuildTrackControlFeed(const OutputSnapshot& state);
/// GGA, VTG and ZDA for the NP5500's position input. A reckoned fix is left out, and a course whose sensor is silent.
QByteArray BuildAutopilotPositionFeed(const OutputSnapshot& state);

}  // namespace kestrova
