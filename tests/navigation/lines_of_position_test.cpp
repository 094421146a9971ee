/*
 * Checks the lines of position: taking an observation into a slot, carrying the lines along with
 * the ship as they age, and crossing them for a fix. Indexes 0 to 2 hold bearing lines and 3 to 5
 * ranges, in the state and in the pixel lines alike. A line keeps the points where it was taken
 * beside the transferred ones that move with the ship. ComputeLopFix works on the pixel lines, and
 * besides returning the fix it unticks ranges that it did not use.
 */
#include "navigation/tools/lines_of_position.h"

#include <gtest/gtest.h>

#include "geo/geodesy.h"
#include "navigation/bearings/bearing_list.h"

namespace kestrova {
namespace {

const GeoPoint kHome = ToGeoPoint(LatLon{60, 5});

void Take(LopState& state, int index, GeoPoint start, GeoPoint end) {
    LopLine& line = state.lines[index];
    line.TakenStart = line.TransferredStart = start;
    line.TakenEnd = line.TransferredEnd = end;
    line.shown = true;
}

TEST(LinesOfPosition, ObservationsFillTheFirstFreeBearingLineThenPushTheOldestOut) {
    LopState state;
    const auto observe = [&state](int number) {
        const int index = TakeObservationSlot(state);
        ApplyObservation(state, index, number, 45, {kHome, RL_DirPosComputation(kHome, 3, 45)});
        // The number doubles as the age, so that the checks below can tell whether the age moves
        // along with the label when the lines shift down.
        state.lines[index].Age = number;
        return index;
    };
    EXPECT_EQ(observe(1), 0);
    EXPECT_EQ(observe(2), 1);
    state.lines[1].shown = false;
    EXPECT_EQ(observe(3), 1);  // Into the unticked line, not the next.
    EXPECT_EQ(observe(4), 2);
    // All three bearing lines are in use, so 03 and 04 move down one place and 05 takes the last.
    EXPECT_EQ(observe(5), 2);
    EXPECT_EQ(state.lines[0].label, "OBD 03");
    EXPECT_EQ(state.lines[0].Age, 3);
    EXPECT_EQ(state.lines[1].label, "OBD 04");
    EXPECT_EQ(state.lines[2].label, "OBD 05");
    EXPECT_EQ(state.lines[2].value, " 045.0 °");
    EXPECT_FALSE(state.lines[2].Anchored);
}

TEST(LinesOfPosition, AnObservationTenMinutesOldAt12KnotsPassesTwoMilesAstern) {
    // Ten minutes at 12 knots on course 090 make 2 NM, so the observer stood 2 NM west of the
    // present position.
    const GeoPoint observer = ObservationOrigin(kHome, 90, 12, 10 / 60.0);
    const RangeBearing back = InvPosComputation(kHome, observer);
    EXPECT_NEAR(back.distance, 2, 1e-6);
    EXPECT_NEAR(back.bearing, 270, 0.1);
}

TEST(LinesOfPosition, LinesSailOnWithTheShipAndGoAfterADay) {
    LopState state;
    Take(state, 0, kHome, RL_DirPosComputation(kHome, 1, 0));
    Take(state, 3, kHome, RL_DirPosComputation(kHome, 1, 90));
    state.lines[3].Age = 86399;
    AgeLines(state, 0.6, 90, 12, -1);
    EXPECT_EQ(state.lines[0].Age, 0);  // Only whole seconds count, the rest is kept.
    AgeLines(state, 0.6, 90, 12, -1);
    EXPECT_EQ(state.lines[0].Age, 1);
    EXPECT_EQ(state.lines[3].Age, 86400);
    EXPECT_TRUE(state.lines[3].IsSet());
    AgeLines(state, 299, 90, 12, 3);  // Being set: left alone.
    EXPECT_EQ(state.lines[0].Age, 300);
    // 300 s at 12 knots make 1 NM. The calls so far sum to 300.2 s, and the tolerance demands that
    // the line moves by the whole seconds only.
    EXPECT_NEAR(InvPosComputation(kHome, state.lines[0].TransferredStart).distance, 1.0, 1e-6);
    EXPECT_EQ(state.lines[0].TakenStart, kHome);
    AgeLines(state, 1, 90, 12, -1);
    EXPECT_FALSE(state.lines[3].IsSet());
    EXPECT_EQ(state.lines[3].label, "Rng.1");
}

TEST(LinesOfPosition, TypedTimesGiveAgesWithinTheDay) {
    const int now = 8 * 3600 + 20 * 60 + 30;
    EXPECT_EQ(AgeFromTime(" 08:15", now), 330);
    EXPECT_EQ(AgeFromTime(" 08:21", now), 86400 - 30);  // Yesterday's.
    // An unfilled field reads as midnight, so the age is the whole time since 00:00.
    EXPECT_EQ(AgeFromTime(" __:__", now), now);
    EXPECT_EQ(LopAgeText(330), "5:30");
}

class LopFixTest : public testing::Test {
protected:
    std::optional<LopFix> Fix() { return ComputeLopFix(state, lines, own_ship); }
    void Line(int index, QLine line) {
        lines[index] = line;
        state.lines[index].shown = true;
    }

    LopState state;
    std::array<QLine, kLopCount> lines{};
    QPoint own_ship{0, 0};
};

TEST_F(LopFixTest, TwoCrossingBearingsMakeTheFixAndTheRangesAreUnticked) {
    Line(0, {0, 100, 200, 100});
    Line(1, {100, 0, 100, 200});
    Line(3, {0, 0, 50, 0});
    const auto fix = Fix();
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->pixel, QPoint(100, 100));
    EXPECT_TRUE(fix->bearings_only);
    EXPECT_FALSE(state.lines[3].shown);
}

TEST_F(LopFixTest, ParallelBearingsFallBackOnTwoRanges) {
    Line(0, {0, 100, 200, 100});
    Line(1, {0, 150, 200, 150});
    // A range is a circle round its first point through its second. Radius 100 about x = 0 and
    // about x = 160 crosses at x = 80, with y = sqrt(100² - 80²) = 60 on either side.
    Line(3, {0, 0, 100, 0});
    Line(4, {160, 0, 260, 0});
    Line(5, {500, 500, 510, 500});
    const auto fix = Fix();
    ASSERT_TRUE(fix);
    EXPECT_FALSE(state.lines[5].shown);
    EXPECT_TRUE(state.lines[3].shown && state.lines[4].shown);
    EXPECT_EQ(fix->pixel.x(), 80);
    EXPECT_EQ(fix->pixel.y(), 60);  // Of the crossings at y = +-60, the one nearer own ship at (0, 200) below.
    own_ship = {0, -200};
    state.lines[5].shown = false;
    EXPECT_EQ(Fix()->pixel.y(), -60);
}

TEST_F(LopFixTest, ThreeBearingsAverageTheCrossingsThatTheyHave) {
    Line(0, {0, 100, 200, 100});
    Line(1, {100, 0, 100, 200});
    Line(2, {150, 0, 150, 120});  // Crosses line 1 at (150, 100), never line 2.
    const auto fix = Fix();
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->pixel, QPoint(125, 100));
    state.lines[0].shown = false;
    state.lines[1].shown = state.lines[2].shown = true;
    EXPECT_FALSE(Fix());  // Two parallel bearings and no ranges.
}

TEST_F(LopFixTest, OneBearingCrossesTheFirstRangeNearestOwnShip) {
    Line(0, {-200, 0, 200, 0});
    Line(4, {0, 0, 100, 0});
    Line(5, {0, 0, 10, 0});
    // The circle cuts the bearing at x = -100 and x = 100; own ship at x = 150 picks the latter.
    own_ship = {150, 10};
    const auto fix = Fix();
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->pixel, QPoint(100, 0));
    EXPECT_FALSE(state.lines[5].shown);
    EXPECT_FALSE(fix->bearings_only);
}

TEST_F(LopFixTest, TouchingRangesGiveTheirMidpoint) {
    Line(3, {0, 0, 100, 0});
    // Radii of 100 over a distance of 199 overlap by one pixel. The exact crossings would lie
    // about 10 pixels off the axis, but so flat a cut counts as touching and gives the point
    // between.
    Line(4, {199, 0, 299, 0});
    const auto fix = Fix();
    ASSERT_TRUE(fix);
    EXPECT_NEAR(fix->pixel.x(), 100, 1);
    EXPECT_NEAR(fix->pixel.y(), 0, 1);
    state.lines[4].shown = false;
    EXPECT_FALSE(Fix());
}

TEST(LinesOfPosition, ExtendedBearingLinesRunToTheWindowsEdgesAndRangesNever) {
    const Projection projection(Viewport{.centre = kHome, .scale = 50000, .rotation = 0, .size = {800, 600}});
    const QRectF window(0, 0, 800, 600);
    LopState state;
    state.extend = true;
    Take(state, 0, kHome, RL_DirPosComputation(kHome, 0.5, 90));
    Take(state, 3, kHome, RL_DirPosComputation(kHome, 0.5, 90));
    // The last argument turns the extension off although the state asks for it, which gives the
    // line between its own points for comparison.
    const QLine own = *LopWindowLine(state, 0, false, projection, window, false);
    const QLine extended = *LopWindowLine(state, 0, false, projection, window);
    EXPECT_EQ(own.p1(), QPoint(400, 300));
    EXPECT_GT(own.p2().x(), 400);
    EXPECT_LT(own.p2().x(), 800);
    EXPECT_EQ(std::min(extended.x1(), extended.x2()), 0);  // Edge to edge, along the line.
    EXPECT_EQ(std::max(extended.x1(), extended.x2()), 800);
    EXPECT_NEAR(extended.y1(), 300, 1);
    EXPECT_EQ(*LopWindowLine(state, 3, false, projection, window), own) << "a range keeps its points";
}

TEST(LinesOfPosition, ThePointerIsNearALineWithinTenPixelsOfItsExtension) {
    // The line runs along y = 0 and the pointer lies 400 pixels past its end: 10 pixels off still
    // counts, 12 does not.
    EXPECT_TRUE(CursorNearLine({100, 0}, {0, 0}, {500, 10}));
    EXPECT_FALSE(CursorNearLine({100, 0}, {0, 0}, {500, 12}));
    EXPECT_FALSE(CursorNearLine({0, 0}, {0, 0}, {0, 1}));
    EXPECT_FALSE(CursorNearLine({100, 0}, {0, 0}, {0, 0}));
}

}  // namespace
}  // namespace kestrova
