/*
 * Checks conversions between degrees, minute units and chart units, the handling of input beyond
 * its range, and boxes that lie across 180 degrees.
 */
#include "geo/position.h"

#include <random>

#include "geo/units.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr std::int32_t kHalfTurn = 180 * kMinuteUnitsPerDegree;

GeoPoint At(double lat, double lon) {
    return ToGeoPoint(LatLon{lat, lon});
}

TEST(Position, MinutesSurviveARoundTripThroughChartUnits) {
    std::vector<MinutePoint> points = {{0, 0}, {-1, 1}, {kHalfTurn, kHalfTurn / 2}, {-kHalfTurn, -kHalfTurn / 2}};
    std::mt19937 random(1);
    // Halving the second value below keeps it within a quarter turn, the range of a latitude.
    std::uniform_int_distribution<std::int32_t> anywhere(-kHalfTurn, kHalfTurn);
    while (points.size() < 10000) points.push_back({anywhere(random), anywhere(random) / 2});
    for (const MinutePoint point : points) ASSERT_EQ(ToMinutePoint(ToGeoPoint(point)), point);
}

TEST(Position, OutOfRangeInputWrapsOrSaturates) {
    EXPECT_EQ(At(95, 190), At(90, -170));
    EXPECT_EQ(At(NAN, INFINITY), GeoPoint{});
    EXPECT_EQ(Truncate(1e30), INT32_MAX);
    EXPECT_EQ(Round<std::uint8_t>(-3.0), 0);
    // Adding 360 to so small a negative course would round to exactly 360, where 0 is expected.
    EXPECT_EQ(NormaliseCourse(-1e-20), 0);
    EXPECT_EQ(CourseDifference(359, 1), 2);
}

TEST(GeoRect, WorksAcross180Degrees) {
    GeoRect box = GeoRect::At(At(10, 179));
    box.Extend(At(12, -177));
    EXPECT_TRUE(box.Contains(At(11, 180)));
    EXPECT_FALSE(box.Contains(At(11, 0)));
    // Halfway from 179 to -177, which is 183 going east, lies 181, or -179.
    EXPECT_NEAR(nrm2deg(box.Centre().La), -179, 1e-6);
    EXPECT_TRUE(box.Intersects(GeoRect::At(At(11, -178))));
    EXPECT_TRUE(GeoRect::World().Intersects(box));
    EXPECT_FALSE(box.Intersects(GeoRect::At(At(11, 178))));
    EXPECT_EQ(box.Widened(INT32_MAX, INT32_MAX), GeoRect::World());
}

}  // namespace
}  // namespace kestrova
