/*
 * Decides when the chart must move to keep own ship in view, and where its new centre goes.
 * UpdateNorthUp tests her place against an edge margin and a look-ahead line, then Recentre works
 * out the new centre and hands angle and centre to the chart. Distances are measured from the
 * middle of the part of the window that nothing covers. ViewState carries the rotation, the
 * look-ahead distance and the RecentreDone flag from one pass to the next. GetRecentrePoint
 * applies the same tests to any moving point without changing the view.
 */
#include "navigation/own_ship/chart_follower.h"

#include <algorithm>
#include <cmath>

#include "chartview/map_view.h"
#include "core/settings/settings.h"
#include "core/state/operator_choices.h"
#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr double kLookAheadKnots = 1.2;
constexpr double kCentredKnots = 0.8;
constexpr double kSnapDegrees = 10;
constexpr int kSliderPositions = 11;

// Fractions of the window.
constexpr double kEdge = 0.45;
constexpr double kAheadPerStep = 0.04;
constexpr double kLinePerStep = 0.004;
constexpr double kPlayPerStep = 0.02;

// The order of the enumeration matters, since callers compare with >= to take in all later
// entries.
ChartOrientation OrientationOf(const Settings& settings) {
    return static_cast<ChartOrientation>(settings.disp_mode);
}

}  // namespace

bool RadarOrientation(const Settings& settings) {
    return OrientationOf(settings) >= ChartOrientation::kRadar1;
}

// Course-up, head-up and a radar orientation other than N or C all end at drawing_heading.
double WantedRotation(const Settings& settings, const OwnShipState& ship) {
    if (OrientationOf(settings) == ChartOrientation::kNorthUp) return 0;
    if (RadarOrientation(settings) && ship.RadarOrientation == 'N') return 0;
    if (RadarOrientation(settings) && ship.RadarOrientation == 'C') return ship.course_up_reference;
    return ship.drawing_heading;
}

bool IsPointPastLookAheadLine(QPoint from_centre, double screen_course, int distance) {
    // Courses less than 10 degrees from a screen axis are treated as lying on it: 84 becomes 90,
    // while 75 stays. Small swings of the course then do not tilt the line.
    const double axis = 90 * std::round(screen_course / 90);
    const double course = deg2rad(std::abs(screen_course - axis) < kSnapDegrees ? axis : screen_course);
    // Screen y grows downwards, so on a course straight up this is simply y, and on a course to
    // the right it is -x. With a distance of 50, a point 49 pixels behind the centre has crossed
    // and one at 50 has not.
    const double behind = from_centre.y() * std::cos(course) - from_centre.x() * std::sin(course);
    constexpr double kRoundingError = 1e-6;
    return behind < distance - kRoundingError;
}

bool ChartFollower::IsHeadUp() const {
    return RadarOrientation(settings_) ? ship_.RadarOrientation == 'H'
                                       : OrientationOf(settings_) == ChartOrientation::kHeadUp;
}

ChartFollower::FreePart ChartFollower::Free() const {
    const QSize size = chart_.ShownViewport().size;
    const QRect free = chart_.FreeArea();
    // With no free part to speak of, the whole window is used, unshifted.
    if (free.isEmpty()) return {size, {}};
    const int left = free.left();
    const int top = free.top();
    // QRect's right and bottom are inclusive, hence the - 1. If the lowest 200 pixels are covered,
    // the shift is (0, -100): the free middle lies 100 pixels higher.
    const int right = size.width() - 1 - free.right();
    const int bottom = size.height() - 1 - free.bottom();
    return {free.size(), QPoint((left - right) / 2, (top - bottom) / 2)};
}

// A window over the chart (the weather window at its foot, say) takes its part away: own ship is kept in the rest.
QPoint ChartFollower::FromFreeCentre(QPoint point) const {
    return point - chart_.ShownViewport().CentrePixel() - Free().shift;
}

bool ChartFollower::IsNearEdge(QPoint from_centre, bool look_ahead) const {
    const FreePart free = Free();
    // Without look-ahead a higher boat_sens allows less play: 1 gives 0.2 of the free size to
    // either side of the middle, 10 gives 0.02.
    const double play = look_ahead ? kEdge : kPlayPerStep * (kSliderPositions - settings_.boat_sens);
    return std::abs(from_centre.x()) > Truncate(play * free.size.width()) ||
           std::abs(from_centre.y()) > Truncate(play * free.size.height());
}

int ChartFollower::LookAheadDistance() const {
    // With boat_sens 5, boat_off 5 and a free height of 800 this is about 80 pixels. A setting of
    // 0 would put the line on the centre, so 1 is the least.
    return std::max(Truncate(settings_.boat_sens * Free().size.height() * settings_.boat_off * kLinePerStep), 1);
}

bool ChartFollower::IsOwnShipPastLookAheadLine(double rotation) const {
    return IsPointPastLookAheadLine(FromFreeCentre(chart_.GeoToPoint(ship_.OwnShipGeo)), ship_.Cog - rotation,
                                    view_.LookAheadPixels);
}

QPoint ChartFollower::AheadOffset(double screen_course) const {
    const QSize size = Free().size;
    // A chart that turns with the ship has no use for the window's greater width.
    const int across = OrientationOf(settings_) == ChartOrientation::kNorthUp ? size.width() : size.height();
    // With boat_off 5 and 800 pixels the reach is 6 * 800 * 0.04 = 192. She is thus set 192 pixels
    // behind the middle and, with the line at 80, has about 112 to run before the next move.
    const auto reach = [this](int extent) { return Truncate((settings_.boat_off + 1) * extent * kAheadPerStep); };
    const double angle = deg2rad(screen_course);
    return {Truncate(std::sin(angle) * reach(across)), -Truncate(std::cos(angle) * reach(size.height()))};
}

std::optional<QPoint> ChartFollower::GetRecentrePoint(QPoint point, double course) const {
    const bool look_ahead = view_.ZoomLevel < kFirstOverviewZoomLevel;
    const double rotation = chart_.ShownViewport().rotation;
    const QPoint from_centre = FromFreeCentre(point);
    const bool must_move =
        IsNearEdge(from_centre, look_ahead) ||
        (look_ahead && IsPointPastLookAheadLine(from_centre, course - rotation, LookAheadDistance()));
    if (!must_move) return std::nullopt;
    const QPoint ahead = look_ahead ? AheadOffset(course - rotation) : QPoint();
    // Taking off the free part's shift makes the point land relative to the free middle, not the
    // window's.
    return point + ahead - Free().shift;
}

bool ChartFollower::UpdateNorthUp() {
    // RecentreDone is set by Recentre; while it stands, no further move is asked for.
    if (view_.ZoomLevel == kLastZoomLevel || view_.RecentreDone || !choices_.follow_own_ship) return false;
    if (!ship_.OwnShipGeo.IsSet()) return false;

    const bool head_up = IsHeadUp();
    // Head-up looks ahead from just above 0.8 kn, the other orientations only from 1.2 kn.
    const bool under_way = ship_.Sog >= kLookAheadKnots || (head_up && ship_.Sog > kCentredKnots);
    const bool look_ahead = under_way && view_.ZoomLevel < kFirstOverviewZoomLevel;
    // Must be stored before the test below, because IsOwnShipPastLookAheadLine reads it from the
    // view.
    if (look_ahead) view_.LookAheadPixels = LookAheadDistance();
    // Head-up skips the position tests and goes to Recentre on each pass; the comparison there
    // stops a move that would change nothing.
    if (!head_up) {
        const bool must_move = IsNearEdge(FromFreeCentre(chart_.GeoToPoint(ship_.OwnShipGeo)), look_ahead) ||
                               (look_ahead && IsOwnShipPastLookAheadLine(chart_.ShownViewport().rotation));
        if (!must_move) return false;
    }

    // The chart is laid out as it will stand, so the water ahead is reckoned in the rotation that it will take.
    const bool moved = Recentre(look_ahead ? AheadOffset(head_up ? 0 : ship_.Cog - view_.OrientationAngle) : QPoint());
    // Set after Recentre, so that the offset and the picture just asked for share one angle; the
    // new angle serves the next pass. North-up and course-up leave it alone here.
    if (OrientationOf(settings_) >= ChartOrientation::kHeadUp)
        view_.OrientationAngle = WantedRotation(settings_, ship_);
    return moved;
}

// Measured in the picture to come: own ship may be far outside the one shown, or a zoom may be under way.
bool ChartFollower::Recentre(QPoint ahead) {
    const ViewPosition before = chart_.GetViewState();
    Viewport around_ship = chart_.ShownViewport();
    around_ship.centre = ship_.OwnShipGeo;
    around_ship.scale = before.scale;
    around_ship.rotation = view_.OrientationAngle;
    // Own ship comes to lie behind the middle of the part that no window covers.
    const QPoint shift = ahead - Free().shift;
    // Without a shift her position is used as it is, sparing a detour through whole pixels.
    const GeoPoint centre = shift.isNull() ? ship_.OwnShipGeo : around_ship.ToGeo(around_ship.CentrePixel() + shift);
    if (centre == before.centre && view_.OrientationAngle == before.rotation) return false;

    const MapView::Batch batch(chart_);
    chart_.SetAngle(view_.OrientationAngle);
    chart_.SetCentre(centre);
    // A view that has not changed would never report so, and following would end.
    if (chart_.GetViewState() == before) return false;
    // Set only once the view has really changed, since it holds back UpdateNorthUp.
    view_.RecentreDone = true;
    view_.ChartDrawSeconds = 0;
    return true;
}

}  // namespace kestrova
