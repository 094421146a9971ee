/*
 * Checks the heights that chart objects give as 3D points, through the view, the collecting
 * function and the manager's export. The constructor puts its own cell in place of the coast
 * charts and waits for the picture, because CollectDepthPoints works on the shown scene. HeightAt
 * finds a point by its exact position, so the tests ask with the coordinates that the drafts were
 * built from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "chartview/scene.h"

namespace kestrova {
namespace {

using enum Attribute;
using enum ObjectClass;

const GeoPoint kWreck = At(-0.1, -0.1);
const GeoPoint kDryingRock = At(0.1, 0.1);

/// One chart of every kind of depth, inside the port, and a main view on it.
class DepthPointsTest : public ChartViewTest {
protected:
    DepthPointsTest() {
        // An empty VALSOU and a missing one are different cases: the rock at 0.1 gives a height
        // with the first, the one at 0.25 gives none with the second.
        FeatureDraft soundings{SOUNDG, Primitive::kSoundings};
        soundings.soundings = {{At(0.05, -0.2), 7.0F}, {At(0.05, -0.25), 3.5F}};
        const FeatureDraft contour{
            DEPCNT, Primitive::kLine, {{VALDCO, "0"}}, {PathDraft{{At(0.2, -0.3), At(0.2, 0.3)}}}};
        const PathDraft square{{At(-0.3, 0.2), At(-0.2, 0.2), At(-0.2, 0.3), At(-0.3, 0.3)}};
        std::vector<FeatureDraft> features{
            {M_COVR, Primitive::kArea, {{CATCOV, "1"}}, {PathDraft{{At(-1, -1), At(1, -1), At(1, 1), At(-1, 1)}}}},
            soundings,
            contour,
            PointFeature(WRECKS, kWreck, {{VALSOU, "12.5"}}),
            PointFeature(UWTROC, kDryingRock, {{VALSOU, ""}, {WATLEV, "4"}}),
            PointFeature(UWTROC, At(0.1, 0.2), {{VALSOU, ""}, {WATLEV, "3"}}),
            PointFeature(UWTROC, At(0.1, 0.25), {{WATLEV, "4"}}),
            PointFeature(OBSTRN, At(-0.15, 0.1), {{VALSOU, ""}, {CATOBS, "6"}}),
            PointFeature(OBSTRN, At(-0.15, 0.15), {{VALSOU, ""}, {CATOBS, "1"}}),
            {OBSTRN, Primitive::kArea, {{VALSOU, "4"}}, {square}},
            PointFeature(BOYLAT, At(0, 0), {{BOYSHP, "1"}}),
        };
        manager_.RemoveBase("Coast");
        manager_.AddDatabase(ChartDatabase::FromCells("Depths", {MakeCell("NO6DEPTH", 5'000, std::move(features))}));
        view_.Invalidate();
        Picture();
    }

    std::vector<TMap3DPoint> Points(float foul_depth, float factor, bool plain = true) const {
        // The stray point shows that the call replaces what the vector held: it would make the
        // count of seven below come out as eight.
        std::vector<TMap3DPoint> points{{.x = 99}};
        EXPECT_TRUE(view_.GetDepthPoints3D(foul_depth, factor, points, plain));
        return points;
    }
    static double HeightAt(const std::vector<TMap3DPoint>& points, GeoPoint position) {
        for (const TMap3DPoint& point : points) {
            if (point.x == position.La && point.y == position.Fi) return point.z;
        }
        // No feature here gives a height of 99, so a missing point fails the comparison.
        return 99;
    }
};

TEST_F(DepthPointsTest, EachKindOfDepthGivesItsHeight) {
    const std::vector<TMap3DPoint> points = Points(2.5F, 1);
    EXPECT_DOUBLE_EQ(HeightAt(points, kWreck), -12.5);
    EXPECT_DOUBLE_EQ(HeightAt(points, At(0.05, -0.2)), -7.0);
    EXPECT_DOUBLE_EQ(HeightAt(points, At(0.05, -0.25)), -3.5);
    EXPECT_DOUBLE_EQ(HeightAt(points, At(0.2, -0.3)), -0.5) << "a contour of 0 m, at each vertex";
    EXPECT_DOUBLE_EQ(HeightAt(points, At(0.2, 0.3)), -0.5);
    EXPECT_DOUBLE_EQ(HeightAt(points, kDryingRock), -0.5) << "covers and uncovers";
    EXPECT_DOUBLE_EQ(HeightAt(points, At(-0.15, 0.1)), -2.5) << "a foul area takes the foul depth";
    // Always under water without a depth, without a depth attribute at all, and an obstruction that is an area.
    EXPECT_EQ(points.size(), 7U);
    for (const TMap3DPoint& point : points) {
        EXPECT_EQ(point.window, view_.GeoToPoint({point.x, point.y}));
    }
}

TEST_F(DepthPointsTest, TheVerticalFactorScalesEveryHeight) {
    EXPECT_DOUBLE_EQ(HeightAt(Points(0, 2), kWreck), -25);
    EXPECT_DOUBLE_EQ(HeightAt(Points(0, 2), At(0.05, -0.2)), -14);
}

TEST_F(DepthPointsTest, RelativePointsStartAtTheAreasSouthWestCorner) {
    // The wreck is the south-west corner and the drying rock the north-east one, so points on the
    // edge count as inside.
    const GeoRect area{kWreck.La, kWreck.Fi, kDryingRock.La, kDryingRock.Fi};
    const auto points = CollectDepthPoints(*view_.ShownScene(), area, {.vertical_factor = 1});
    // Eastward distances shrink with the cosine of the latitude of the south edge, about 0.643
    // here, and the product is cut to a whole number.
    const double cosine = std::cos(nrm2deg(kWreck.Fi) * std::numbers::pi / 180);
    const TMap3DPoint rock{static_cast<int>(LongitudeDifference(kWreck.La, kDryingRock.La) * cosine),
                           kDryingRock.Fi - kWreck.Fi, -0.5, view_.GeoToPoint(kDryingRock)};
    EXPECT_THAT(points, testing::UnorderedElementsAre(TMap3DPoint{0, 0, -12.5, view_.GeoToPoint(kWreck)}, rock))
        << "only what lies inside";
}

TEST_F(DepthPointsTest, TheManagerExportsRelativeToTheVisibleArea) {
    std::vector<TMap3DPoint> points;
    EXPECT_EQ(manager_.Export3DClip(view_, 0, 1, points), 1);
    const GeoRect visible = view_.GetVisibleGeoRect();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.size(), Points(0, 1).size());
    EXPECT_TRUE(std::ranges::all_of(
        points, [&](const TMap3DPoint& p) { return p.x >= 0 && p.y >= 0 && p.y <= visible.north - visible.south; }));
    MapView unready(ViewId::kSecond);
    // The vector still holds the points of the first export, so the check after this one shows
    // that a refused export empties it.
    EXPECT_EQ(manager_.Export3DClip(unready, 0, 1, points), 0);
    EXPECT_TRUE(points.empty());
}

}  // namespace
}  // namespace kestrova
