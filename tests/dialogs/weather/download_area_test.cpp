/*
 * Checks how a download area is cut to a model's coverage and shrunk to the permitted number of
 * square degrees, how large the download will be, and how a subscription reads as text.
 * ModelCoverage turns a product's edges into a rectangle, CutToCoverage clips the screen to it,
 * and LimitDownloadArea scales and places what is left. Rectangles are in the chart's own units,
 * so the tests convert from degrees on the way in and back again to compare.
 */
#include "dialogs/weather/download_area.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// The edges go in the order west, south, east, north. A west greater than the east describes an
// area across 180 degrees.
GeoRect Degrees(double west, double south, double east, double north) {
    return {deg2nrm(west), deg2nrm(south), deg2nrm(east), deg2nrm(north)};
}

// The coverage spans 100 by 90 degrees, far more than the 400 square degrees that may be fetched
// at once, so the limit and the edges can be tested apart.
WeatherSub_Product Atlantic() {
    WeatherSub_Product product;
    product.West = -80;
    product.South = -20;
    product.East = 20;
    product.North = 70;
    product.CoverageArea = 400;
    product.Objects[4] = {.Name = "Wind", .Description = "10 m", .Weight = 100, .HeaderWeight = 2000, .Id = 4};
    product.Objects[2] = {.Name = "Pressure", .Description = "MSL", .Weight = 50, .HeaderWeight = 0, .Id = 2};
    product.Periods = {1, 3};
    product.TimeSteps = {6, 1};
    return product;
}

TEST(DownloadArea, ALargeAreaIsHeldToTheLimitWithItsShape) {
    const GeoRect coverage = ModelCoverage(Atlantic());
    const GeoRect screen = Degrees(-40, 10, 0, 30);  // 40 by 20 degrees
    const GeoRect limited = LimitDownloadArea(screen, coverage, 400, GeoPoint{.La = deg2nrm(-20), .Fi = deg2nrm(20)});
    // Both sides shrink by the square root of 400 / 800, which gives 28.284271 by 14.142136
    // degrees; margins of 0.0003 and 0.0001 degrees then come off, which keeps the result just
    // under the limit.
    EXPECT_NEAR(nrm2deg(limited.east) - nrm2deg(limited.west), 28.283971, 1e-5);
    EXPECT_NEAR(nrm2deg(limited.north) - nrm2deg(limited.south), 14.142036, 1e-5);
    // Centred on the chart centre, well inside the coverage.
    EXPECT_NEAR((nrm2deg(limited.east) + nrm2deg(limited.west)) / 2, -20, 1e-5);
    EXPECT_NEAR((nrm2deg(limited.north) + nrm2deg(limited.south)) / 2, 20, 1e-5);
    EXPECT_NEAR(RectAreaSquareDegrees(limited), 400, 0.01);

    // Smaller areas stay; one of exactly the limit loses the margins.
    EXPECT_EQ(LimitDownloadArea(Degrees(-30, 10, 0, 20), coverage, 400, std::nullopt), Degrees(-30, 10, 0, 20));
    EXPECT_LT(RectAreaSquareDegrees(LimitDownloadArea(Degrees(-20, 10, 0, 30), coverage, 400, std::nullopt)), 400);
}

TEST(DownloadArea, TheLimitedAreaKeepsToTheCoverageEdges) {
    const GeoRect coverage = ModelCoverage(Atlantic());
    const GeoRect screen = Degrees(-40, 40, 0, 70);
    // Less than half the new height below the north edge: the area hangs from it.
    const GeoRect near_north =
        LimitDownloadArea(screen, coverage, 400, GeoPoint{.La = deg2nrm(-20), .Fi = deg2nrm(66)});
    // The new height is about 17.32 degrees, so centred on 66 it would reach 74.66. The edge is
    // compared exactly: it has to be the coverage's own value.
    EXPECT_EQ(near_north.north, coverage.north);
    // North of the coverage altogether: the same.
    const GeoRect beyond = LimitDownloadArea(screen, coverage, 400, GeoPoint{.La = deg2nrm(-20), .Fi = deg2nrm(75)});
    EXPECT_EQ(beyond.north, coverage.north);
    // The area is moved, not clipped, and so keeps its full height: the square root of 30 * 400 /
    // 40 is 17.3205 degrees, less the margin.
    EXPECT_NEAR(nrm2deg(beyond.north) - nrm2deg(beyond.south), std::sqrt(30 * 400 / 40.0) - 0.0001, 1e-6);
    // Without a chart the area shrinks about its middle.
    const GeoRect middle = LimitDownloadArea(screen, coverage, 400, std::nullopt);
    EXPECT_NEAR((nrm2deg(middle.north) + nrm2deg(middle.south)) / 2, 55, 1e-6);
    EXPECT_NEAR((nrm2deg(middle.east) + nrm2deg(middle.west)) / 2, -20, 1e-6);
}

TEST(DownloadArea, AWorldCoverageLetsTheAreaCrossTheDateLine) {
    WeatherSub_Product world = Atlantic();
    world.West = -180;
    world.East = 180;
    world.South = -80;
    world.North = 80;
    const GeoRect coverage = ModelCoverage(world);
    // The edges at -180 and 180 must not fold onto one value, or the world would have no width.
    EXPECT_LT(coverage.west, coverage.east);
    const GeoRect screen = Degrees(160, 0, -160, 20);  // across 180
    const std::optional<GeoRect> cut = CutToCoverage(screen, coverage);
    ASSERT_TRUE(cut);
    // The 40 by 20 degrees come through whole, not cut in two at the date line.
    EXPECT_NEAR(RectAreaSquareDegrees(*cut), 800, 1e-3);
    const GeoRect limited = LimitDownloadArea(*cut, coverage, 400, GeoPoint{.La = deg2nrm(179), .Fi = deg2nrm(10)});
    // About 14.14 degrees either side of 179 runs from 164.86 east to 166.86 west.
    EXPECT_GT(limited.west, limited.east);  // numerically: it crosses 180 degrees
    EXPECT_NEAR(RectAreaSquareDegrees(limited), 400, 0.01);
}

TEST(DownloadArea, CutToCoverage) {
    const GeoRect coverage = Degrees(-80, -20, 20, 70);
    // No overlap gives no rectangle at all, rather than an empty one.
    EXPECT_EQ(CutToCoverage(Degrees(30, 0, 40, 10), coverage), std::nullopt);
    EXPECT_EQ(CutToCoverage(Degrees(0, 60, 40, 80), coverage), Degrees(0, 60, 20, 70));
    EXPECT_EQ(CutToCoverage(Degrees(-100, -30, 40, 80), coverage), coverage);
}

TEST(DownloadArea, SizeEstimate) {
    WeatherSub_Product product = Atlantic();
    // Three days in steps of 6 hours are 12 steps: 400 * 100 * 12 plus one header of 2000 makes
    // 482000 bytes, or 470.703 kilobytes.
    EXPECT_NEAR(EstimateDownloadKilobytes(product, 400, 3, 6, {4}, false), 470.703, 1e-3);
    // The last argument adds 56 kilobytes to the same download.
    EXPECT_NEAR(EstimateDownloadKilobytes(product, 400, 3, 6, {4}, true), 526.703, 1e-3);
    EXPECT_EQ(EstimateDownloadKilobytes(product, 400, 3, 6, {}, false), 0);
    EXPECT_EQ(EstimateDownloadKilobytes(product, 400, 3, 6, {99}, false), 0);  // not the product's
}

TEST(DownloadArea, SubscriptionText) {
    EXPECT_EQ(SubscriptionDetails(nullptr, 0), QStringList{"No subscription data has been loaded."});
    WeatherSub subscription;
    WeatherSub_Product product = Atlantic();
    product.Name = "GFS";
    product.Description = "Global model";
    product.Valid = 46000;
    product.Periods = {};
    product.TimeSteps = {1, 3};
    subscription.Products[1] = product;
    // This identifier alone makes the area read "Worldwide"; the edges are still those of the
    // Atlantic.
    product.CoverageGuid = "{00000000-0000-0000-0000-000000000001}";
    product.Periods = {1};
    product.TimeSteps = {};
    subscription.Products[9] = product;
    subscription.ProductOrder = {9, 1, 7};  // 7 has no product
    subscription.Loaded = true;
    const QStringList lines = SubscriptionDetails(&subscription, 46000);
    // Ten lines for each of the two products found, and none for 7. It is an assertion because the
    // lines are indexed below.
    ASSERT_EQ(lines.size(), 2 * 10);
    EXPECT_EQ(lines[0], "GFS");
    EXPECT_TRUE(lines[2].startsWith("Valid until "));  // valid until this very moment
    EXPECT_EQ(lines[3], "Subscription limited to 400 sq. degrees");
    EXPECT_EQ(lines[4], "Area: Worldwide");
    EXPECT_EQ(lines[5], "Forecast period up to 1 day with 24 hours resolution");
    EXPECT_EQ(lines[6], "Available Parameters:");
    EXPECT_EQ(lines[7], "    - Pressure  (MSL)");
    EXPECT_EQ(lines[8], "    - Wind  (10 m)");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[14], "Area: North: 70 00.00 N South: 20 00.00 S East: 20 00.00 E West: 80 00.00 W");
    EXPECT_EQ(lines[15], "Forecast period up to 0 days with 1 hour resolution");
    EXPECT_TRUE(SubscriptionDetails(&subscription, 46000.5)[2].startsWith("Expired "));

    product.North = 80;
    product.South = -80;
    product.East = 180;
    product.West = -180;
    product.CoverageGuid = "{other}";
    subscription.Products[9] = product;
    // Edges that span the world do not stand in for the identifier: the label is left with nothing
    // after it.
    EXPECT_EQ(SubscriptionDetails(&subscription, 0)[4], "Area:");
}

}  // namespace
}  // namespace kestrova
