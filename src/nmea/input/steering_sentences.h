/// The sentences about where to steer: routes from other equipment, and the autopilot's feedback.
#pragma once

#include "nmea/input/sensor_context.h"

namespace kestrova {

class Sentence;

class SteeringSentences {
public:
    explicit SteeringSentences(const SensorContext& context) : context_(context) {}

    void HandleWpl(const Sentence& sentence);
    void HandleRte(const Sentence& sentence);
    /// $PZWQP and $PZWQS.
    void HandleRoutePoints(const Sentence& sentence);
    /// $PANZRSA.
    void HandleAutopilotRudder(const Sentence& sentence);
    /// $IICTS.
    void HandleAutopilotCourse(const Sentence& sentence);
    /// $PADRT.
    void HandleAutopilotTurn(const Sentence& sentence);

private:
    bool TakesRouteFrom(const Sentence& sentence) const;
    /// The position of the WPL, as waypoint `number` of the route being received.
    void StoreReceivedWaypoint(int number, const Sentence& sentence);
    void ApplyFeedback(const Sentence& sentence, float& reported, float& ordered);

    const SensorContext& context_;
};

}  // namespace kestrova
