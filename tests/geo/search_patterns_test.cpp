/*
 * Lays search patterns and turns their points into legs of length and course, which are compared
 * with the expected sequence. Working back from the points checks the positions themselves, within
 * a small tolerance.
 */
#include "geo/search_patterns.h"

#include <gmock/gmock.h>

#include "geo/geodesy.h"

namespace kestrova {
namespace {

struct Leg {
    double miles;
    double course;
};

std::vector<Leg> Legs(const std::vector<GeoPoint>& points) {
    std::vector<Leg> legs;
    for (std::size_t index = 1; index < points.size(); ++index) {
        const RangeBearing way = InvPosComputation(points[index - 1], points[index]);
        legs.push_back({way.distance, way.bearing});
    }
    return legs;
}

MATCHER_P2(LegOf, miles, course, "") {
    // The remainder brings the difference into -180 to 180, so a course of 359.95 matches an
    // expected 0.
    const double turn = std::remainder(arg.course - course, 360.0);
    return std::abs(arg.miles - miles) < 0.001 && std::abs(turn) < 0.1;
}

const GeoPoint kStart = ToGeoPoint(LatLon{10, 20});

TEST(SearchPatterns, LayEachPatternAsItsLegsGo) {
    using testing::ElementsAre;
    const double d = 1.0;
    EXPECT_THAT(Legs(LaySarPattern({SarType::kSector, kStart, 0, d, 0, 1})),
                ElementsAre(LegOf(d, 0), LegOf(d, 120), LegOf(2 * d, 240), LegOf(d, 0), LegOf(2 * d, 120),
                            LegOf(d, 240), LegOf(d, 0)));
    // One sector pattern is 7 legs and closes on its start; three would be 21, but the limit
    // leaves two, which makes 15 points.
    const auto sector = LaySarPattern({SarType::kSector, kStart, 0, d, 0, 3});
    ASSERT_EQ(sector.size(), 15u) << "at most 14 legs";
    EXPECT_LT(InvPosComputation(sector[7], kStart).distance, 0.01) << "back at the start";
    EXPECT_THAT(Legs(sector)[7], LegOf(d, 30)) << "the second pattern turned 30 degrees";
    EXPECT_THAT(Legs(sector)[13], LegOf(d, 30));

    EXPECT_THAT(Legs(LaySarPattern({SarType::kExtendedSquare, kStart, 90, d, 0, 1})),
                ElementsAre(LegOf(d, 90), LegOf(d, 180), LegOf(2 * d, 270), LegOf(2 * d, 0)));
    // Each length serves two legs before it grows by d, so the second round runs outside the
    // first.
    EXPECT_THAT(Legs(LaySarPattern({SarType::kExtendedSquare, kStart, 0, d, 0, 2})),
                ElementsAre(LegOf(d, 0), LegOf(d, 90), LegOf(2 * d, 180), LegOf(2 * d, 270), LegOf(3 * d, 0),
                            LegOf(3 * d, 90), LegOf(4 * d, 180), LegOf(4 * d, 270)));

    // The first leg goes half of 2.0 to the left, so the leg across ends as far right of the start
    // as it began left.
    EXPECT_THAT(Legs(LaySarPattern({SarType::kParallel, kStart, 0, d, 2.0, 1})),
                ElementsAre(LegOf(1.0, 270), LegOf(d, 0), LegOf(2.0, 90)));
    EXPECT_EQ(LaySarPattern({SarType::kParallel, kStart, 0, d, 2.0, 2}).size(), 6u);
    EXPECT_TRUE(LaySarPattern({SarType::kQrs, kStart, 180, d, 11, 16}).empty());
}

}  // namespace
}  // namespace kestrova
