/*
 * Checks distances, rhumb courses, crossings, clipping, closest approach and position lines
 * against GeographicLib, against each other or against results worked by hand. The Anywhere tests
 * place their figures by offsets in nautical miles from one parameter position, so a single set of
 * expected values must hold at each place. The other tests use fixed screen, radian or chart
 * coordinates.
 */
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include "geo/cpa.h"
#include "geo/intersections.h"
#include "geo/position_lines.h"
#include "geo/units.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Every test runs in each hemisphere, and astride the equator, Greenwich and 180 degrees.
class Anywhere : public testing::TestWithParam<LatLon> {
protected:
    GeoPoint Here() const { return ToGeoPoint(GetParam()); }
    GeoPoint Away(double miles, double bearing) const { return RL_DirPosComputation(Here(), miles, bearing); }
    // Goes north first, then east along the parallel reached there. Negative miles run the
    // opposite way, so Offset(-2, 4) is 2 south and 4 east.
    GeoPoint Offset(double north, double east) const { return RL_DirPosComputation(Away(north, 0), east, 90); }
};

// The last three places lie so close to a zero or 180 degree line (0.001 degree of latitude is
// 0.06 NM) that even a figure reaching 0.1 NM to each side straddles it.
INSTANTIATE_TEST_SUITE_P(, Anywhere,
                         testing::Values(LatLon{60, 10}, LatLon{42, -71}, LatLon{-34, 151}, LatLon{-55, -68},
                                         LatLon{0.001, -0.001}, LatLon{-17, 179.9999}, LatLon{52, -179.9999}));

TEST_P(Anywhere, DistancesAndBearingsAreThoseOfTheEllipsoid) {
    const LatLon from = GetParam();
    for (const double bearing : {0.0, 45.0, 135.0, 200.0, 270.0, 359.0}) {
        LatLon circle;
        LatLon rhumb;
        GeographicLib::Geodesic::WGS84().Direct(from.lat, from.lon, bearing, 500 * kMetresPerNm, circle.lat,
                                                circle.lon);
        GeographicLib::Rhumb::WGS84().Direct(from.lat, from.lon, bearing, 500 * kMetresPerNm, rhumb.lat, rhumb.lon);
        for (const RangeBearing way :
             {InvPosComputation(Here(), ToGeoPoint(circle)), RhumbLineInverse(Here(), ToGeoPoint(rhumb))}) {
            EXPECT_NEAR(way.distance, 500, 1e-4);
            // Compared as plain numbers, so for bearing 0 a result just under 360 would fail.
            EXPECT_NEAR(way.bearing, bearing, 1e-5);
        }
        EXPECT_LT(InvPosComputation(DirPosComputation(Here(), 500, bearing), ToGeoPoint(circle)).distance, 1e-4);
        EXPECT_LT(InvPosComputation(Away(500, bearing), ToGeoPoint(rhumb)).distance, 1e-4);
    }
    // This course would reach the pole long before 20000 NM; the latitude has to stop at exactly
    // 90.
    EXPECT_EQ(ToLatLon(Away(20000, 10)).lat, 90);
}

TEST_P(Anywhere, ARhumbCourseEndsWhereADirectComputationEnds) {
    for (const GeoPoint from :
         {Here(), ToGeoPoint(LatLon{89.9999, GetParam().lon}), ToGeoPoint(LatLon{-89.99, GetParam().lon})}) {
        for (const double bearing : {0.0, 0.4, 89.999, 90.0, 181.5, 270.0, 333.3}) {
            const RhumbCourse course(from, bearing);
            // Equality is exact, so both ways of computing must end on the same point, also for no
            // distance, for a negative one and for one that runs past a pole.
            for (const double miles : {0.0, 1e-6, 0.0833, 0.17, -0.05, 12.0, 700.0, 20000.0})
                EXPECT_EQ(course.At(miles), RL_DirPosComputation(from, miles, bearing))
                    << ToLatLon(from).lat << " " << ToLatLon(from).lon << " " << bearing << " " << miles;
        }
    }
}

TEST_P(Anywhere, ThePieceOfALegFollowsTheShipBothWays) {
    const GeoSegment leg = {Here(), Away(65, 80)};
    // One cache serves all the queries, so their order matters: 59 gives the piece from 40, yet
    // 55, asked after 90, still gives the piece from 60.
    LegPieceCache cache;
    // Within 20 NM of the end the last piece, once found, is kept: it lies on the same line.
    const std::pair<double, double> run_and_piece_start[] = {{-5, 0},  {19, 0},  {21, 20}, {59, 40}, {61, 60},
                                                             {90, 60}, {55, 60}, {39, 20}, {10, 0}};
    for (const auto& [run, piece_start] : run_and_piece_start) {
        const GeoSegment piece = ProjectOntoLeg(leg, RL_DirPosComputation(Away(run, 80), 0.5, 170), &cache);
        // Runs of -5 and 90 lie off the ends of the leg and give its first and last piece; the
        // last is only 5 NM long, from 60 to 65.
        EXPECT_NEAR(RhumbLineInverse(leg.start, piece.start).distance, piece_start, 1e-3) << run;
        EXPECT_NEAR(RhumbLineInverse(leg.start, piece.end).distance, std::min(piece_start + 20, 65.0), 1e-3) << run;
    }
    const GeoSegment short_leg = {Here(), Away(19.9, 270)};
    EXPECT_EQ(ProjectOntoLeg(short_leg, Away(50, 90), &cache), short_leg);
}

TEST_P(Anywhere, SegmentsMeetSegmentsBoxesAndCircles) {
    const GeoSegment eastward = {Offset(0, -3), Offset(0, 3)};
    const auto [code, point] = IntersectGeoSegments(eastward, {Offset(-1, 0), Offset(1, 0)});
    EXPECT_EQ(code, Crossing::kWithinBoth);
    EXPECT_EQ(point, Here());
    EXPECT_EQ(IntersectGeoSegments(eastward, {Offset(1, 0), Offset(2, 0)}).code, Crossing::kBeforeSecond);

    EXPECT_TRUE(SegmentCrossesBox(eastward, Offset(1, -1), Offset(-1, 1)));
    // This box reaches 4 NM east and west and holds the whole segment, whose ends are 3 NM out:
    // lying inside is not crossing.
    EXPECT_FALSE(SegmentCrossesBox(eastward, Offset(1, -4), Offset(-1, 4)));

    const GeoSegment grazing = {Offset(-2, -3.35), Offset(3.35, 2)};  // passes 0.95 NM off
    // The third argument is a point on the circle, which sets its radius. At 1 the line passes
    // inside, at 0.9 outside; at 9 the whole segment is inside and does not meet the circle.
    EXPECT_TRUE(LineIntersectsCircle(grazing, Here(), Away(1, 0)));
    EXPECT_FALSE(LineIntersectsCircle(grazing, Here(), Away(0.9, 0)));
    EXPECT_FALSE(LineIntersectsCircle(grazing, Here(), Away(9, 0)));
}

TEST_P(Anywhere, ALineIsClippedToAHarbourSizedView) {
    const std::array quad = {Offset(0.1, -0.1), Offset(0.1, 0.1), Offset(-0.1, 0.1), Offset(-0.1, -0.1)};
    const GeoSegment line = {Here(), Away(0.01, 90)};
    const std::vector<GeoPoint> open = ClipSegmentToQuad(line, quad, ClipEnd::kOpen);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_LT(InvPosComputation(open[0], Away(0.1, 90)).distance, 1e-3);
    EXPECT_LT(InvPosComputation(open[1], Away(0.1, 270)).distance, 1e-3);
    // The piece kept runs from the eastern edge back to the line's end at 0.01 NM; the side
    // towards the start is dropped.
    EXPECT_THAT(ClipSegmentToQuad(line, quad, ClipEnd::kStopAtEnd), ElementsAre(open[0], line.end));
    EXPECT_THAT(ClipSegmentToQuad({Here(), Here()}, quad, ClipEnd::kOpen), IsEmpty());
}

TEST_P(Anywhere, ClosestApproachOfTwoShips) {
    const MovingShip own = {Here(), 90, 10};
    // Speeds are in knots, tcpa in minutes. Head-on from 10 NM the ships close at 20 knots: 30
    // minutes. With equal course and speed the range stays 2 and the time is 0. The fixed target
    // was passed 2 NM ago, hence -12. In the last case the other ship, after 0.3 hours, is 1 north
    // and 1 east of own ship, at a range of sqrt(2).
    const struct {
        MovingShip other;
        ClosestApproach expected;
    } cases[] = {{{Away(10, 90), 270, 10}, {0, 30}},
                 {{Away(2, 0), 90, 10}, {2, 0}},
                 {{Offset(1, -2), 0, 0}, {1, -12}},
                 {{Offset(-2, 4), 0, 10}, {std::sqrt(2), 18}}};
    for (const auto& [other, expected] : cases) {
        EXPECT_NEAR(ComputeCpaTcpa(own, other).cpa, expected.cpa, 0.03);
        EXPECT_NEAR(ComputeCpaTcpa(own, other).tcpa, expected.tcpa, 0.05);
    }
}

TEST(ScreenSegments, TellWhereTheyMeet) {
    const QLine diagonal(0, 0, 10, 10);
    // The point is where the extended lines meet, so it is given even outside both segments: the
    // one from y = 9 to 5 has to go on to y = -5.
    const std::tuple<QLine, Crossing, std::optional<QPoint>> cases[] = {
        {{0, 10, 10, 0}, Crossing::kWithinBoth, QPoint(5, 5)},
        {{20, 0, 20, 30}, Crossing::kBeyondFirst, QPoint(20, 20)},
        {{-5, 9, -5, 5}, Crossing::kBeforeFirstBeyondSecond, QPoint(-5, -5)},
        {{0, 5, 10, 15}, Crossing::kParallel, std::nullopt},
        {{20, 20, 30, 30}, Crossing::kCollinear, std::nullopt}};
    for (const auto& [other, code, point] : cases) {
        EXPECT_EQ(IntersectScreenSegments(diagonal, other).code, code);
        EXPECT_EQ(IntersectScreenSegments(diagonal, other).point, point);
    }
}

TEST(ScreenSegments, CrossOnlyWhereEachStraddlesTheOther) {
    const QPoint a(0, 0), b(10, 10);
    EXPECT_EQ(PointOrientation(a, b, {0, 10}), 1);
    EXPECT_EQ(PointOrientation(a, b, {10, 0}), -1);
    EXPECT_EQ(PointOrientation(a, b, {20, 20}), 0);
    // Far apart on a large picture, where the products overflow 32 bits.
    EXPECT_EQ(PointOrientation({-2000000000, 0}, {2000000000, 1}, {0, 2000000000}), 1);
    const std::tuple<QPoint, QPoint, bool> cases[] = {
        {{0, 10}, {10, 0}, true},    // through the middle
        {{20, 0}, {20, 30}, false},  // beyond the end of the first
        {{0, 5}, {10, 15}, false},   // parallel
        {{5, 5}, {10, 0}, true},     // one end on the first: its orientation differs from the other end's
        {{2, 2}, {8, 8}, false},     // collinear: every orientation is 0
    };
    for (const auto& [c, d, crosses] : cases) {
        EXPECT_EQ(ScreenSegmentsCross(a, b, c, d), crosses) << c.x() << "," << c.y() << " " << d.x() << "," << d.y();
        EXPECT_EQ(ScreenSegmentsCross(c, d, a, b), crosses);
    }
}

TEST(RadianSegments, TurnAndCrossOnThePlane) {
    EXPECT_TRUE(TurnsLeft({0, 0}, {1, 0}, {1, 1}));
    EXPECT_FALSE(TurnsLeft({0, 0}, {1, 0}, {1, -1}));
    EXPECT_FALSE(TurnsLeft({0, 0}, {1, 0}, {2, 0}));
    EXPECT_TRUE(GeoSegmentsIntersect({0, 0}, {0.01, 0.01}, {0, 0.01}, {0.01, 0}));
    EXPECT_FALSE(GeoSegmentsIntersect({0, 0}, {0.01, 0.01}, {0.02, 0}, {0.02, 0.03}));     // boxes apart
    EXPECT_FALSE(GeoSegmentsIntersect({0, 0}, {0.01, 0.01}, {0.004, 0}, {0.006, 0.001}));  // both ends on one side
}

TEST(ChartSegments, CrossAstride180Degrees) {
    const GeoSegment eastward = {ToGeoPoint(LatLon{10, 179.9}), ToGeoPoint(LatLon{10, -179.9})};
    EXPECT_TRUE(NrmSegmentsCross(eastward, {ToGeoPoint(LatLon{9.9, 180}), ToGeoPoint(LatLon{10.1, 180})}));
    // The meridian of 179.8 would be crossed if the segment were taken the long way round, through
    // Greenwich.
    EXPECT_FALSE(NrmSegmentsCross(eastward, {ToGeoPoint(LatLon{9.9, 179.8}), ToGeoPoint(LatLon{10.1, 179.8})}));
    const GeoPoint corner = ToGeoPoint(LatLon{9.95, 179.95});
    const GeoPoint opposite = ToGeoPoint(LatLon{10.05, -179.95});
    EXPECT_TRUE(SegmentCrossesBox(eastward, corner, opposite));
    const GeoSegment within = {ToGeoPoint(LatLon{10, 179.98}), ToGeoPoint(LatLon{10, -179.98})};
    EXPECT_FALSE(SegmentCrossesBox(within, corner, opposite));
}

TEST(ClampValue, HasAResultForReversedBounds) {
    const std::tuple<int, int, int, int> cases[] = {
        {5, 0, 10, 5},  {-3, 0, 10, 0},  {12, 0, 10, 10},  // in order
        {12, 10, 0, 0}, {-3, 10, 0, 10}, {5, 10, 0, 0},    // reversed: above the upper bound gives it first
    };
    // The upper bound takes precedence: 12 with bounds 10 and 0 gives 0, while -3 is not above 0
    // but is below 10, and gives 10.
    for (const auto& [value, lower, upper, expected] : cases) EXPECT_EQ(ClampValue(value, lower, upper), expected);
    EXPECT_EQ(ClampValue(2.5, 0.0, 1.0), 1.0);
}

TEST(PositionLines, GiveTheCandidatesForAFix) {
    const RangeCircle circle = {{100, 100}, 10};
    const QLineF inside(95, 100, 105, 100);
    EXPECT_THAT(ComputeAutoDr({inside}, circle, 0.5), IsEmpty());
    EXPECT_THAT(ComputeAutoDr({.line = inside, .extend_after = true}, circle, 0.5), ElementsAre(QPoint(110, 100)));
    EXPECT_THAT(ComputeAutoDr({.line = inside, .extend_before = true}, circle, 0.5), ElementsAre(QPoint(90, 100)));
    // At 9.75 from the centre the line is within 0.5 of the radius and counts as touching: one
    // point instead of two, at (100, 109.75) with the fraction dropped.
    EXPECT_THAT(ComputeAutoDr({QLineF(0, 109.75, 200, 109.75)}, circle, 0.5), ElementsAre(QPoint(100, 109)));

    // The centres are 12 apart, so the crossings lie 6 along and sqrt(100 - 36) = 8 to each side.
    // At 20 apart the circles touch once; equal circles have no distinct crossing.
    EXPECT_THAT(FitDeadReckoningLine(circle, {{112, 100}, 10}, 1), ElementsAre(QPoint(106, 108), QPoint(106, 92)));
    EXPECT_THAT(FitDeadReckoningLine(circle, {{120, 100}, 10}, 1), ElementsAre(QPoint(110, 100)));
    EXPECT_THAT(FitDeadReckoningLine(circle, circle, 1), IsEmpty());
}

}  // namespace
}  // namespace kestrova
