#include "navigation/own_ship/look_ahead.h"

#include "chartview/danger_check_control.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"

namespace kestrova {
namespace {

constexpr int kLongestTurnSeconds = 60;
constexpr double kSharpestTurn = 45;
constexpr double kHighlightOffKnots = 0.9;
constexpr double kHighlightOnKnots = 1.1;

}  // namespace

ReferencePosition OwnShipReference(const Settings& settings, const OwnShipState& ship, bool followed) {
    ReferencePosition reference{
        .position = ship.OwnShipGeo, .direction = ship.Cog, .speed = ship.Sog, .followed = followed};
    if (settings.curved_vector) {
        // The chord of a turn lies at half its angle.
        const double minutes = std::min(settings.LookAheadSeconds(), kLongestTurnSeconds) / 60.0;
        reference.turn = std::clamp(ship.RateOfTurn * minutes / 2, -kSharpestTurn, kSharpestTurn);
        reference.direction = ship.drawing_heading;
    }
    return reference;
}

void DangerHighlightSwitch::Update(double sog, DangerCheckControl& check) {
    const bool on = DangerHighlightOn ? sog >= kHighlightOffKnots : sog > kHighlightOnKnots;
    if (std::exchange(DangerHighlightOn, on) != on) check.SetDangerHighlighting(on, true);
}

}  // namespace kestrova
