/*
 * Works out which way the charts look ahead of own ship, keeps her low in a view that turns with
 * her, and switches danger highlighting with her speed. The two free functions read the shared
 * OwnShipState and keep nothing between calls. The highlight switch remembers its last state and
 * tells the danger check only of a change.
 */
#include "navigation/own_ship/look_ahead.h"

#include "chartview/map_view.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr int kLongestTurnSeconds = 60;
constexpr double kSharpestTurn = 45;
constexpr double kLeastKnotsForCog = 1;
constexpr int kSidewaysPlay = 12;  // Pixels.
constexpr double kTurnPlay = 10;
constexpr double kHighlightOffKnots = 0.9;
constexpr double kHighlightOnKnots = 1.1;

}  // namespace

ReferencePosition OwnShipReference(const Settings& settings, const OwnShipState& ship, bool followed) {
    ReferencePosition reference{
        .position = ship.OwnShipGeo, .direction = ship.Cog, .speed = ship.Sog, .followed = followed};
    if (settings.curved_vector) {
        // The chord of a turn lies at half its angle.
        const double minutes = std::min(settings.LookAheadSeconds(), kLongestTurnSeconds) / 60.0;
        // Half the angle turned: 20 degrees a minute over 30 s gives 20 * 0.5 / 2 = 5.
        reference.turn = std::clamp(ship.RateOfTurn * minutes / 2, -kSharpestTurn, kSharpestTurn);
        reference.direction = ship.drawing_heading;
    }
    return reference;
}

void FollowInLookAheadView(MapView& view, const OwnShipState& ship) {
    if (!ship.OwnShipPlaced || ship.position_kind == PositionKind::kNone || view.IsDrawing()) return;
    Viewport viewport = view.ShownViewport();
    const bool under_way = ship.Sog > kLeastKnotsForCog;
    const double course = under_way ? ship.Cog : ship.Heading;
    const int height = viewport.size.height();
    const int astern = height * 10 / 23;
    const QPoint own = view.GeoToPoint(ship.OwnShipGeo);
    // A height of 920 gives an astern of 400: under way she may climb to 520 before the view
    // moves, which puts her back at 460 + 400 = 860. Stopped, she may lie at any height.
    const int highest = under_way ? height - astern : 0;
    const bool in_place = own.y() >= highest && own.y() <= height &&
                          std::abs(own.x() - viewport.CentrePixel().x()) <= kSidewaysPlay &&
                          std::abs(CourseDifference(viewport.rotation, course)) <= kTurnPlay;
    if (in_place) return;

    viewport.centre = ship.OwnShipGeo;
    viewport.rotation = course;
    const MapView::Batch batch(view);
    // The viewport must already hold her position and course, so that the pixel above its centre
    // converts to a point ahead of her.
    view.SetCentre(viewport.ToGeo(viewport.CentrePixel() - QPoint(0, astern)));
    view.SetAngle(course);
}

void DangerHighlightSwitch::Update(double sog, DangerCheckControl& check) {
    // From 0.9 to 1.1 knots the last state stands.
    const bool on = DangerHighlightOn ? sog >= kHighlightOffKnots : sog > kHighlightOnKnots;
    if (std::exchange(DangerHighlightOn, on) != on) check.SetDangerHighlighting(on, true);
}

}  // namespace kestrova
