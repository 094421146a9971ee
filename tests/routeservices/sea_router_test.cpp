/*
 * Plans ways across small made-up charts and holds the results against limits worked out from the
 * same coordinates. Many tests go through Plan, which builds a new router for each call and notes
 * how far south and north the way reaches. Those with charts of their own compile cells from
 * feature drafts and call the router directly. Finished legs are measured two ways: by PassesNear
 * against boxes typed into the test, and by SearchDangers on the same chart database, so an error
 * in the router's own geometry does not vouch for itself.
 */
#include "routeservices/router/sea_router.h"

#include <algorithm>

#include "chartengine/query/danger_search.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "sound_fixture.h"

namespace kestrova {
namespace {

// Least room beside a leg and least lane that the tests accept. Two tests ask for less: 81 m after
// a join is straightened, and 20 m from a buoy.
constexpr double kClearance = 90;  // metres

// Turns a stored latitude into the scale that SoundAt takes, so limits can be compared directly:
// 50.1 degrees north gives 6, and south of 50 is negative.
double Minutes(std::int32_t latitude) {
    return (nrm2deg(latitude) - 50) * 60;
}

// Both extremes start at 0, so south is at most 0 and north at least 0 whatever the points are,
// and a leg without points leaves both at 0. A limit of 0 in a test therefore asks nothing of that
// side.
struct Way {
    PlannedLeg leg;
    double south = 0;  ///< Minutes north of 50 N.
    double north = 0;
};

Way Plan(const RouteOptions& options, GeoPoint from = kWest, GeoPoint to = kEast, RouteBarriers barriers = {}) {
    Way way{SeaRouter({SoundDatabase()}, options, std::move(barriers)).Plan(from, to)};
    for (const PlannedPoint& point : way.leg.points) {
        way.south = std::min(way.south, Minutes(point.position.Fi));
        way.north = std::max(way.north, Minutes(point.position.Fi));
    }
    return way;
}

// The first corner is repeated at the end to close the ring, which runs south-west, north-west,
// north-east, south-east. Each pair puts La before Fi, the reverse of SoundAt's latitude first.
GeoRing Ring(GeoPoint south_west, GeoPoint north_east) {
    return {south_west, {south_west.La, north_east.Fi}, north_east, {north_east.La, south_west.Fi}, south_west};
}

TEST(SeaRouter, GoesRoundWhatIsTooShallowForTheDraughtAndThroughWhatIsNot) {
    struct Case {
        double draught;
        double south_at_most;  // minutes
        double north_at_least;
    };
    // At 5 m the way must dip to 4' south, below the island's southern shore. At 1 m the shoal,
    // from 1' to 6' north, is deep enough, so the way crosses it just above the island instead.
    for (const Case& test : {Case{5, -4, 0}, Case{1, 0, 1}}) {
        SCOPED_TRACE(test.draught);
        const Way way = Plan({.draught = test.draught});
        ASSERT_EQ(way.leg.failure, PlanFailure::kNone);
        ASSERT_GE(way.leg.points.size(), 3u);
        EXPECT_EQ(way.leg.points.front().position, kWest);
        EXPECT_EQ(way.leg.points.back().position, kEast);
        EXPECT_LE(way.south, test.south_at_most);
        EXPECT_GE(way.north, test.north_at_least);
        EXPECT_LT(way.north, 6) << "not round the far side of the shoal";

        // The chart is asked again through the danger search, with the draught as safety contour,
        // so the legs are judged by different code from that which planned them.
        const auto database = SoundDatabase();
        for (std::size_t i = 0; i + 1 < way.leg.points.size(); ++i) {
            const GeoPoint a = way.leg.points[i].position;
            const GeoPoint b = way.leg.points[i + 1].position;
            EXPECT_FALSE(PassesNear(a, b, SoundAt(-4, -1), SoundAt(1, 1), kClearance)) << "the island, leg " << i;
            // The wreck is a single point, given as a box whose two corners coincide.
            EXPECT_FALSE(PassesNear(a, b, SoundAt(-6, 0), SoundAt(-6, 0), kClearance)) << "the wreck, leg " << i;
            // With a draught of 1 the way is meant to cross the shoal, so keeping clear of it is
            // asked of the deeper draught alone.
            if (test.draught > 2) {
                EXPECT_FALSE(PassesNear(a, b, SoundAt(1, -1), SoundAt(6, 1), kClearance)) << "the shoal, leg " << i;
            }
            const GeoPoint side[] = {a, b};
            const auto dangers = SearchDangers({&database, 1}, side, {.safety_contour = test.draught});
            EXPECT_TRUE(dangers.complete);
            EXPECT_TRUE(std::ranges::none_of(dangers.found, &ChartDanger::is_danger)) << "leg " << i;
            // A lane belongs to the leg that its point begins, so the last point's lane is left
            // unchecked.
            EXPECT_GE(way.leg.points[i].lane, kClearance);
            EXPECT_LE(way.leg.points[i].lane, 1852);
        }
    }
}

TEST(SeaRouter, IsNoLongerThanNeeded) {
    // Round the south-west and south-east corners of the island, kept clear by the clearance.
    const Way way = Plan({.draught = 5});
    double length = 0;
    for (std::size_t i = 0; i + 1 < way.leg.points.size(); ++i)
        length += RL_InvPosComputation(way.leg.points[i].position, way.leg.points[i + 1].position).distance;
    // The ideal way touches both southern corners with no clearance. Doubling the western part
    // relies on the two ends lying evenly either side of the island.
    const double shortest = 2 * RL_InvPosComputation(kWest, SoundAt(-4, -1)).distance +
                            RL_InvPosComputation(SoundAt(-4, -1), SoundAt(-4, 1)).distance;
    // Much under the ideal would mean a way cut across the island. The 3% above it leaves room for
    // the clearance and for small bends.
    EXPECT_GT(length, shortest * 0.99);
    EXPECT_LT(length, shortest * 1.03);
}

TEST(SeaRouter, MovesAnEndOffLandOnlyWithinAFewMiles) {
    // The end asked for is inside the island, 0.5' south of its northern shore at 1', so water is
    // about half a mile off.
    const Way snapped = Plan({.draught = 1}, kWest, SoundAt(0.5, 0));
    ASSERT_EQ(snapped.leg.failure, PlanFailure::kNone);
    const PlannedPoint& end = snapped.leg.points.back();
    EXPECT_TRUE(end.flags & PlannedPoint::kMoved);
    EXPECT_FALSE(snapped.leg.points.front().flags & PlannedPoint::kMoved);
    EXPECT_LT(RL_InvPosComputation(end.position, SoundAt(0.5, 0)).distance, kSnapLimitNm);
    EXPECT_GT(Minutes(end.position.Fi), 1) << "off the island, to the north";

    // Land again, but too far from water to move the end. Swapping the ends shows that the failure
    // names the end that is aground.
    EXPECT_EQ(Plan({.draught = 1}, kWest, SoundAt(13, 0)).leg.failure, PlanFailure::kEndAground);
    EXPECT_EQ(Plan({.draught = 1}, SoundAt(13, 0), kWest).leg.failure, PlanFailure::kStartAground);
}

TEST(SeaRouter, BarriersCloseTheWaterTheyCover) {
    // The ring covers the water from the island's southern shore at 4' south down to 10' south, so
    // a draught of 5 is left with the way north of the shoal, beyond 6'.
    RouteBarriers south{{Ring(SoundAt(-10, -0.5), SoundAt(-4, 0.5))}};
    const Way round_north = Plan({.draught = 5}, kWest, kEast, south);
    ASSERT_EQ(round_north.leg.failure, PlanFailure::kNone);
    EXPECT_GT(round_north.north, 6);

    // This closes the northern way too, from the shoal's edge at 6' to 8', and planning must then
    // fail rather than cross a barrier.
    south.areas.push_back(Ring(SoundAt(6, -0.5), SoundAt(8, 0.5)));
    EXPECT_EQ(Plan({.draught = 5}, kWest, kEast, south).leg.failure, PlanFailure::kNoPassage);
}

/// A coarse cell of 1:1 000 000 and a fine one of 1:22 000 over part of it.
ChartDatabasePtr CoarseAndFine(std::vector<FeatureDraft> coarse_features, std::vector<FeatureDraft> fine_features) {
    CellDraft coarse;
    coarse.info.name = "XX2WIDE";
    coarse.info.scale = 1'000'000;
    coarse.features = std::move(coarse_features);
    CellDraft fine;
    fine.info.name = "XX5FINE";
    fine.info.scale = 22'000;
    fine.features = std::move(fine_features);
    // Drafts are compiled to bytes and read back, so the router works on cells in their compiled
    // form. The drafts are moved from here and must not be used afterwards.
    return ChartDatabase::FromCells(
        "Wide", {Cell::FromBytes(CompileCell(std::move(coarse))), Cell::FromBytes(CompileCell(std::move(fine)))});
}

/// A wide sea of 4 degrees by 2, on a coarse cell, split by a wall of land from north to south with a strait in the
/// middle and a gap 47' north of it. A fine cell over the strait shows it open, or closed.
ChartDatabasePtr WalledSea(bool strait_open) {
    using enum ObjectClass;
    using enum Attribute;
    std::vector<FeatureDraft> fine = {SoundArea(M_COVR, -10, -10, 10, 10, {{CATCOV, "1"}}),
                                      SoundArea(DEPARE, -10, -10, 10, 10, {{DRVAL1, "30"}, {DRVAL2, "50"}})};
    if (strait_open) {
        fine.push_back(SoundArea(LNDARE, -10, -2, -2, 2));
        fine.push_back(SoundArea(LNDARE, 2, -2, 10, 2));
    } else {
        // The coarse cell still shows the strait open from 2' south to 2' north, so the two cells
        // disagree, and a way that trusted the coarse one alone would cross this land.
        fine.push_back(SoundArea(LNDARE, -10, -2, 10, 2));
    }
    return CoarseAndFine(
        {SoundArea(M_COVR, -60, -120, 60, 120, {{CATCOV, "1"}}),
         SoundArea(DEPARE, -60, -120, 60, 120, {{DRVAL1, "30"}, {DRVAL2, "50"}}), SoundArea(LNDARE, -60, -2, -2, 2),
         SoundArea(LNDARE, 2, -2, 45, 2), SoundArea(LNDARE, 50, -2, 60, 2)},
        std::move(fine));
}

TEST(SeaRouter, PlansALongPassageOnCoarseCellsAndTheFineOnesInACorridor) {
    const GeoPoint west = SoundAt(0, -80);
    const GeoPoint east = SoundAt(0, 80);
    struct Case {
        bool strait_open;
        LegSearch search;
        double north_at_least;  // minutes: 0 through the strait, beyond 45 through the gap
    };
    // The open strait must be found in the first corridor. When the fine cell closes it, the way
    // has to reach the gap between 45' and 50' north, which takes the wider corridor.
    for (const Case& test : {Case{true, LegSearch::kCorridor, -1}, Case{false, LegSearch::kWideCorridor, 45}}) {
        SCOPED_TRACE(test.strait_open);
        const ChartDatabasePtr sea = WalledSea(test.strait_open);
        const PlannedLeg leg = SeaRouter({sea}, {.draught = 5}, {}).Plan(west, east);
        ASSERT_EQ(leg.failure, PlanFailure::kNone);
        EXPECT_EQ(leg.search, test.search);
        // Starts at the southern edge of the sea, so that any point of the way raises it.
        double north = -60;
        for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
            const GeoPoint a = leg.points[i].position;
            const GeoPoint b = leg.points[i + 1].position;
            north = std::max(north, Minutes(b.Fi));
            // The box spans the whole wall in the fine cell, strait included, so it can be
            // forbidden only when the strait is closed.
            if (!test.strait_open) {
                EXPECT_FALSE(PassesNear(a, b, SoundAt(-10, -2), SoundAt(10, 2), kClearance)) << "leg " << i;
            }
            const GeoPoint side[] = {a, b};
            EXPECT_TRUE(std::ranges::none_of(SearchDangers({&sea, 1}, side, {.safety_contour = 5}).found,
                                             &ChartDanger::is_danger))
                << "leg " << i;
        }
        EXPECT_GE(north, test.north_at_least);
        EXPECT_LT(north, test.strait_open ? 2 : 50);
    }
}

TEST(SeaRouter, ALongPassageThatTheFineCellsCloseEverywhereFails) {
    // With the gap in the north closed by a barrier, the strait that the fine cell closes is the only way.
    RouteBarriers gap;
    // Reaches 1' past the gap on every side, over the land to north and south and beyond the wall
    // to east and west, so no sliver of water is left beside it.
    gap.areas.push_back(Ring(SoundAt(44, -3), SoundAt(51, 3)));
    const ChartDatabasePtr sea = WalledSea(false);
    const PlannedLeg leg = SeaRouter({sea}, {.draught = 5}, std::move(gap)).Plan(SoundAt(0, -80), SoundAt(0, 80));
    EXPECT_EQ(leg.failure, PlanFailure::kNoPassage);
}

TEST(SeaRouter, WithoutInshoreACorridorKeepsOffTheLandBesideIt) {
    // A coast 21' north of the coarse way, just outside its corridor; a fine cell leaves the corridor open only
    // along its northern edge, in the coastal band.
    using enum ObjectClass;
    using enum Attribute;
    // The fine land stops at 17.5' north and the coast begins at 21', which leaves 3.5' of water
    // to pass through.
    const ChartDatabasePtr sea = CoarseAndFine(
        {SoundArea(M_COVR, -60, -120, 60, 120, {{CATCOV, "1"}}),
         SoundArea(DEPARE, -60, -120, 21, 120, {{DRVAL1, "30"}, {DRVAL2, "50"}}), SoundArea(LNDARE, 21, -120, 60, 120)},
        {SoundArea(M_COVR, -20, -10, 20, 10, {{CATCOV, "1"}}),
         SoundArea(DEPARE, -20, -10, 20, 10, {{DRVAL1, "30"}, {DRVAL2, "50"}}), SoundArea(LNDARE, -20, -1, 17.5, 1)});

    const PlannedLeg leg = SeaRouter({sea}, {.draught = 5, .inshore = false}, {}).Plan(SoundAt(0, -80), SoundAt(0, 80));
    ASSERT_EQ(leg.failure, PlanFailure::kNone);
    // The way must come from a corridor search, not from the fallback over the whole box.
    EXPECT_NE(leg.search, LegSearch::kWholeBox);
    for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
        // Staying 1.9 miles off a coast at 21' keeps the way south of about 19.1', so it has to
        // pass the wall between 17.5' and there.
        EXPECT_FALSE(PassesNear(leg.points[i].position, leg.points[i + 1].position, SoundAt(21, -120), SoundAt(60, 120),
                                1.9 * 1852))
            << "leg " << i;
    }
}

TEST(SeaRouter, TakesABuoyedChannelButRunsOverNoBuoy) {
    // A wall of land from south to north with a channel of 400 m, buoyed 80 m either side of its middle: the
    // clearance round the buoys would close it.
    using enum ObjectClass;
    using enum Attribute;
    // A minute of latitude is a nautical mile, 1852 m, so 200 m is about 0.108' and 80 m about
    // 0.043'.
    const double half_gap = 200 / 1852.0;  // minutes
    const double buoy = 80 / 1852.0;
    CellDraft draft;
    draft.info.name = "XX5CHANL";
    draft.info.scale = 22'000;
    draft.features = {SoundArea(M_COVR, -10, -10, 10, 10, {{CATCOV, "1"}}),
                      SoundArea(DEPARE, -10, -10, 10, 10, {{DRVAL1, "30"}, {DRVAL2, "50"}}),
                      SoundArea(LNDARE, -10, -0.5, -half_gap, 0.5), SoundArea(LNDARE, half_gap, -0.5, 10, 0.5)};
    for (const double north : {-buoy, buoy})
        draft.features.push_back(
            {BOYLAT, Primitive::kPoint, {{CATLAM, north > 0 ? "1" : "2"}}, {PathDraft{{SoundAt(north, 0)}}}});
    const ChartDatabasePtr channel =
        ChartDatabase::FromCells("Channel", {Cell::FromBytes(CompileCell(std::move(draft)))});

    const PlannedLeg leg = SeaRouter({channel}, {.draught = 5}, {}).Plan(kWest, kEast);
    ASSERT_EQ(leg.failure, PlanFailure::kNone);
    for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
        const GeoPoint side[] = {leg.points[i].position, leg.points[i + 1].position};
        EXPECT_TRUE(std::ranges::none_of(SearchDangers({&channel, 1}, side, {.safety_contour = 5}).found,
                                         &ChartDanger::is_danger))
            << "leg " << i;
        // The full 90 m cannot be asked here: the buoys lie 80 m from the middle, so circles of
        // that size would overlap across it. 20 m still proves that no leg runs over one.
        for (const double north : {-buoy, buoy})
            EXPECT_FALSE(PassesNear(side[0], side[1], SoundAt(north, 0), SoundAt(north, 0), 20)) << "leg " << i;
    }
}

/// Degrees by which the way turns at each inner corner.
std::vector<double> Turns(const std::vector<PlannedPoint>& points) {
    // A way of n points gives n - 2 turns, and two points give none. Going straight on counts as 0
    // and doubling back as 180, to either side alike.
    std::vector<double> turns;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const double in = RL_InvPosComputation(points[i - 1].position, points[i].position).bearing;
        const double out = RL_InvPosComputation(points[i].position, points[i + 1].position).bearing;
        turns.push_back(std::abs(CourseDifference(in, out)));
    }
    return turns;
}

TEST(SeaRouter, WhereTwoPlansMeetNoSpurIsLeftAndNoCutCrossesWhatTheWayWentRound) {
    struct Case {
        const char* name;
        std::vector<GeoPoint> lead;  ///< The first plan, to the join.
        std::vector<GeoPoint> rest;  ///< The second, from it.
        std::size_t points;          ///< Left, ends included.
    };
    // Joined, the cases hold 4, 5, 4 and 3 points. The first two must lose their spur and come
    // down to 3. The hook keeps all 4, since a cut from its start to its end would cross the
    // island.
    const Case cases[] = {
        {"a way in that sets out back along the way that led past the stop",
         {SoundAt(-8, -8), SoundAt(-8, -2)},
         {SoundAt(-8, -2), SoundAt(-8, -4), SoundAt(-9.5, -4)},
         3},
        {"its tip a step from the corner before it",
         {SoundAt(-8, -8), SoundAt(-8, -2), SoundAt(-8.005, -2.01)},
         {SoundAt(-8.005, -2.01), SoundAt(-8, -4), SoundAt(-9.5, -4)},
         3},
        {"a hook back round the island's end",
         {SoundAt(2, -1.3), SoundAt(-4.3, -1.5)},
         {SoundAt(-4.3, -1.5), SoundAt(-4.3, 1.5), SoundAt(-1, 1.5)},
         4},
        {"a way in that goes on", {SoundAt(-8, -8), SoundAt(-8, -2)}, {SoundAt(-8, -2), SoundAt(-9.5, 4)}, 3},
    };
    const auto database = SoundDatabase();
    const SeaRouter router({database}, {.draught = 5}, {});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<PlannedPoint> points;
        for (const GeoPoint point : test.lead) points.push_back({.position = point, .lane = 1852});
        // The second plan starts at the join, which the first has already added, so its first
        // point is skipped to avoid a leg of no length.
        for (std::size_t i = 1; i < test.rest.size(); ++i) points.push_back({.position = test.rest[i], .lane = 1852});
        // The index is that of the join, the last point of the first plan. Points are changed in
        // place.
        router.Straighten(points, test.lead.size() - 1);
        EXPECT_EQ(points.size(), test.points);
        EXPECT_EQ(points.front().position, test.lead.front());
        EXPECT_EQ(points.back().position, test.rest.back());
        // A spur left in would turn by about 180 degrees, while the corners that should remain
        // turn by roughly 90 or less.
        for (const double turn : Turns(points)) EXPECT_LT(turn, 135);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const GeoPoint a = points[i].position;
            const GeoPoint b = points[i + 1].position;
            // One box holds the island and the shoal together, from 4' south to 6' north, as a
            // draught of 5 can cross neither.
            EXPECT_FALSE(PassesNear(a, b, SoundAt(-4, -1), SoundAt(6, 1), kClearance * 0.9)) << "leg " << i;
            const GeoPoint side[] = {a, b};
            EXPECT_TRUE(std::ranges::none_of(SearchDangers({&database, 1}, side, {.safety_contour = 5}).found,
                                             &ChartDanger::is_danger))
                << "leg " << i;
            // Every lane went in at 1852, so straightening may narrow a lane to fit a new leg but
            // not widen it.
            EXPECT_LE(points[i].lane, 1852);
            EXPECT_GE(points[i].lane, kClearance);
        }
    }
}

TEST(SeaRouter, StopsWhenAsked) {
    std::stop_source stop;
    // Asked before planning begins, so the outcome does not hang on timing between threads.
    stop.request_stop();
    const SeaRouter router({SoundDatabase()}, {.draught = 5}, {});
    EXPECT_EQ(router.Plan(kWest, kEast, stop.get_token()).failure, PlanFailure::kStopped);
}

}  // namespace
}  // namespace kestrova
