#include "nmea/input/steering_sentences.h"

#include "core/state/device_state.h"
#include "core/state/operator_choices.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "nmea/input/instrument_sentences.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence.h"
#include "nmea/input/sentence_fields.h"

namespace kestrova {
namespace {

constexpr int kRouteSettleSeconds = 5;  // For the waypoints that are sent after the RTE.
constexpr int kRedrawDelaySeconds = 2;  // For the rest of a batch of lines.
constexpr int kWaypointIdentifier = 5;  // Of a WPL.

}  // namespace

/// A route that is in use is never replaced from outside.
bool SteeringSentences::TakesRouteFrom(const Sentence& sentence) const {
    if (!context_.IsPortOf(SensorSlot::kRoute, sentence.Input())) return false;
    context_.SensorDataReceived(SensorInput::kRoute);
    return context_.routes.PrimaryRoute.EditMode == RouteMode::kNone;
}

void SteeringSentences::HandleWpl(const Sentence& sentence) {
    if (!TakesRouteFrom(sentence)) return;
    const int number = sentence.Integer(kWaypointIdentifier).value_or(0);
    if (number >= 1 && number < kMaxWaypoints) StoreReceivedWaypoint(number, sentence);
}

/// Held apart from route 1 until the route is put together, so that a route loaded there is not overwritten point by
/// point by a device whose RTE may never come.
void SteeringSentences::StoreReceivedWaypoint(int number, const Sentence& sentence) {
    constexpr int kPosition = 1;
    const std::optional<PositionFields> fields = ReadPositionFields(sentence, kPosition);
    const std::optional<LatLon> position = fields ? ConvertPositionFields(*fields) : std::nullopt;
    if (!position || position->lat == 0) return;
    context_.devices.received_waypoints[number] = {ToGeoPoint(*position), sentence.Text(kWaypointIdentifier).trimmed()};
}

void SteeringSentences::HandleRte(const Sentence& sentence) {
    constexpr int kFirstWaypointField = 5;
    if (!TakesRouteFrom(sentence)) return;
    int field = kFirstWaypointField;
    // 0 is no waypoint.
    for (int& number : context_.devices.RouteWaypointIds) number = sentence.Integer(field++).value_or(0);
    context_.devices.RouteReceiveCountdown = kRouteSettleSeconds;
}

void SteeringSentences::HandleRoutePoints(const Sentence& sentence) {
    Q_EMIT context_.news.RoutePointsReceived(sentence.SentenceText());
    context_.requests.RedrawDelaySeconds.Arm(kRedrawDelaySeconds);
}

void SteeringSentences::HandleAutopilotRudder(const Sentence& sentence) {
    if (sentence.Field(0) != "$PANZRSA") return;
    ApplyRudderAngles(sentence, context_.ship);
    const std::optional<double> first = sentence.RealOrZero(5);
    const std::optional<double> second = sentence.RealOrZero(6);
    if (first && second)
        context_.devices.autopilot.rudder_extras = {static_cast<float>(*first), static_cast<float>(*second)};
}

void SteeringSentences::HandleAutopilotCourse(const Sentence& sentence) {
    AutopilotFeedback& autopilot = context_.devices.autopilot;
    ApplyFeedback(sentence, autopilot.AutopilotCourseToSteer, autopilot.AutopilotSetCourse);
}

void SteeringSentences::HandleAutopilotTurn(const Sentence& sentence) {
    AutopilotFeedback& autopilot = context_.devices.autopilot;
    ApplyFeedback(sentence, autopilot.AutopilotTurnValue, autopilot.AutopilotTurnValueStored);
}

/// While nobody steers from here the order follows the autopilot, so that opening the panel changes nothing.
void SteeringSentences::ApplyFeedback(const Sentence& sentence, float& reported, float& ordered) {
    const std::optional<double> value = sentence.Real(1);
    if (!value) return;
    reported = static_cast<float>(*value);
    if (!context_.choices.autopilot_panel_shown) ordered = reported;
    Q_EMIT context_.news.AutopilotFeedbackReceived();
}

}  // namespace kestrova
