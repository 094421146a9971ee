// Bridges and the areas closed to routes: a route passes under a span higher than the ship, through that span and
// clear of its piers, and a refusal or a short end names what closes the way.
#include <algorithm>
#include <stop_token>

#include "chartengine/query/danger_search.h"
#include "geo/geodesy.h"
#include "routeservices/croutes_manager.h"
#include "routeservices/generated_route_check.h"
#include "routeservices/router/sea_router.h"
#include "sound_fixture.h"

namespace kestrova {
namespace {

using enum ObjectClass;
using enum Attribute;

constexpr double kPierClearance = 40;  // metres, what the router keeps from piers, as from buoys
constexpr double kDraught = 5;

/// A wall of land along 10 E, but for a strait from 0.3' S to 0.3' N (or the opening given). A bridge crosses it: a
/// southern span, a pier in the middle and a northern span, each span with the clearance given ("" for none charted).
/// An island reserve where entry is prohibited lies round 0', 6' E, in 30 m of water; a shoal of 2 m round 3' N, 6' W;
/// a wreck of unknown depth at 5' S, 5' E. West of the wall two lagoons: one that land closes, round 7' N, 7' W, and
/// one whose mouth is 2 m deep, round 7' S, 7' W.
struct Strait {
    std::string south_clearance;
    std::string north_clearance;
    double opening = 0.3;  ///< Minutes north and south of 50 N.
    /// Minutes east to which charted water reaches, past the coverage that ends at 10' E: the cell's box then holds
    /// water that it does not cover.
    double water_east = 10;
    /// A bay whose mouth lies on the coverage's eastern edge, round 7.5' N: land closes it on every other side.
    bool bay = false;
};

const GeoPoint kPierSouthWest = SoundAt(-0.02, -0.05);
const GeoPoint kPierNorthEast = SoundAt(0.02, 0.05);
const GeoPoint kReserveCentre = SoundAt(0, 6);
const GeoPoint kShoal = SoundAt(3, -6);
const GeoPoint kWreck = SoundAt(-5, 5);
const GeoPoint kClosedLagoon = SoundAt(7, -7);
const GeoPoint kShallowLagoon = SoundAt(-7, -7);
/// Off the charts, before the bay's mouth, and far off them.
const GeoPoint kOffTheBay = SoundAt(7.5, 11);
const GeoPoint kFarOff = SoundAt(0, 16);
/// South of the wall's opening and north-east of it: the nearest way runs through the northern span.
const GeoPoint kSouthWest = SoundAt(-2, -3);
const GeoPoint kNorthEast = SoundAt(4, 3);

/// 2' of water inside 1' of land, with a mouth to the east that is 2 m deep, or none.
void AddLagoon(std::vector<FeatureDraft>& features, double south, double west, bool mouth) {
    const double middle = south + 2;
    features.push_back(SoundArea(LNDARE, south, west, south + 1, west + 4));
    features.push_back(SoundArea(LNDARE, south + 3, west, south + 4, west + 4));
    features.push_back(SoundArea(LNDARE, south + 1, west, south + 3, west + 1));
    if (!mouth) return features.push_back(SoundArea(LNDARE, south + 1, west + 3, south + 3, west + 4));
    features.push_back(SoundArea(LNDARE, south + 1, west + 3, middle - 0.2, west + 4));
    features.push_back(SoundArea(LNDARE, middle + 0.2, west + 3, south + 3, west + 4));
    features.push_back(
        SoundArea(DEPARE, middle - 0.2, west + 3, middle + 0.2, west + 4, {{DRVAL1, "2"}, {DRVAL2, "5"}}));
}

FeatureDraft Span(double south, double north, const std::string& clearance) {
    std::map<Attribute, std::string> attributes{{CATBRG, "1"}, {OBJNAM, "Strait Bridge"}};
    if (!clearance.empty()) attributes[VERCLR] = clearance;
    return SoundArea(BRIDGE, south, -0.03, north, 0.03, std::move(attributes));
}

ChartDatabasePtr StraitDatabase(const Strait& strait) {
    CellDraft draft;
    draft.info.name = "XX5STRAI";
    draft.info.scale = 22'000;
    draft.features = {
        SoundArea(M_COVR, -10, -10, 10, 10, {{CATCOV, "1"}}),
        SoundArea(DEPARE, -10, -10, 10, strait.water_east, {{DRVAL1, "30"}, {DRVAL2, "50"}}),
        SoundArea(DEPARE, 2.5, -6.5, 3.5, -5.5, {{DRVAL1, "2"}, {DRVAL2, "5"}}),
        SoundArea(LNDARE, -10, -0.05, -strait.opening, 0.05),
        SoundArea(LNDARE, strait.opening, -0.05, 10, 0.05),
        SoundArea(PYLONS, -0.02, -0.05, 0.02, 0.05, {{CATPYL, "5"}}),
        Span(-strait.opening, -0.02, strait.south_clearance),
        Span(0.02, strait.opening, strait.north_clearance),
        SoundArea(RESARE, -1, 5, 1, 7, {{RESTRN, "7"}, {OBJNAM, "Gull Island Reserve"}}),
        {WRECKS, Primitive::kPoint, {{CATWRK, "2"}, {OBJNAM, "Old Hulk"}}, {PathDraft{{kWreck}}}},
    };
    AddLagoon(draft.features, 5, -9, false);
    AddLagoon(draft.features, -9, -9, true);
    if (strait.bay) {
        draft.features.push_back(SoundArea(LNDARE, 6, 4, 6.5, 10));
        draft.features.push_back(SoundArea(LNDARE, 8.5, 4, 9, 10));
        draft.features.push_back(SoundArea(LNDARE, 6.5, 4, 8.5, 4.5));
    }
    return ChartDatabase::FromCells("Strait", {Cell::FromBytes(CompileCell(std::move(draft)))});
}

/// Minutes north of 50 N at which the way crosses 10 E; none when it does not.
std::optional<double> CrossingOfTheWall(const PlannedLeg& leg) {
    for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
        const LatLon a = ToLatLon(leg.points[i].position);
        const LatLon b = ToLatLon(leg.points[i + 1].position);
        if ((a.lon - 10) * (b.lon - 10) > 0 || a.lon == b.lon) continue;
        const double share = (10 - a.lon) / (b.lon - a.lon);
        return (a.lat + share * (b.lat - a.lat) - 50) * 60;
    }
    return std::nullopt;
}

TEST(Bridges, ARoutePassesUnderTheSpanThatIsHigherThanTheShipAndClearOfThePier) {
    struct Case {
        Strait strait;
        double height;
        double south_at_least;  // minutes, where the way crosses the wall
        double north_at_most;
    };
    for (const Case& test : {
             Case{{"10", "40"}, 25, 0.02, 0.3},    // only the northern span is high enough
             Case{{"40", "10"}, 25, -0.3, -0.02},  // only the southern one
             Case{{"10", ""}, 5, -0.3, -0.02},     // the northern one has no charted clearance
             // A span of 185 m, too narrow to keep the clearance of 90 m from its pier and the lower span beside it:
             // it is passed as between buoys.
             Case{{"10", "40", 0.12}, 25, 0.02, 0.12},
         }) {
        SCOPED_TRACE(test.strait.south_clearance + " / " + test.strait.north_clearance + " in " +
                     std::to_string(test.strait.opening));
        const ChartDatabasePtr database = StraitDatabase(test.strait);
        const SeaRouter router({database}, {.draught = kDraught, .ship_height = test.height}, {});
        const GeoPoint from = kSouthWest;
        const GeoPoint to = kNorthEast;
        const PlannedLeg leg = router.Plan(from, to);
        ASSERT_EQ(leg.failure, PlanFailure::kNone);
        EXPECT_EQ(leg.points.front().position, from);
        EXPECT_EQ(leg.points.back().position, to);
        const std::optional<double> crossing = CrossingOfTheWall(leg);
        ASSERT_TRUE(crossing);
        EXPECT_GE(*crossing, test.south_at_least);
        EXPECT_LE(*crossing, test.north_at_most);
        for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
            const GeoPoint a = leg.points[i].position;
            const GeoPoint b = leg.points[i + 1].position;
            EXPECT_FALSE(PassesNear(a, b, kPierSouthWest, kPierNorthEast, kPierClearance - 1)) << "the pier, leg " << i;
            // Nothing but the span that she passes under is in the way.
            const GeoPoint side[] = {a, b};
            for (const ChartDanger& found : SearchDangers({&database, 1}, side, {.safety_contour = kDraught}).found) {
                if (!found.is_danger) continue;
                EXPECT_EQ(found.object_class, BRIDGE) << "leg " << i;
                EXPECT_TRUE(found.object && PassesUnder(found.object->GetFeature(), test.height)) << "leg " << i;
            }
        }
    }
}

/// A console folder with the strait's database attached, planning for a route check of a lane of 0.05 NM.
class StraitGenerator : public testing::Test {
protected:
    void Attach(const Strait& strait, double height) {
        manager_ = std::make_unique<CRoutesManager>(folder_.Folder());
        ASSERT_EQ(manager_->AttachDatabase(StraitDatabase(strait)), kResultOk);
        ASSERT_EQ(manager_->ApplyDraught(kDraught), kResultOk);
        manager_->SetRouteCheck(5, 5, 10, height);
    }

    /// The message of a route that could not be made, or the review notes of one that was.
    QString Generate(GeoPoint from, GeoPoint to, bool expect_route) {
        std::vector<TCRoutesWaypoint> waypoints;
        RouteCheckReport report;
        const std::int32_t result =
            manager_->GenerateRoute({{.position = from}, {.position = to}}, &waypoints, GeoPoint{}, &report);
        EXPECT_EQ(result == kResultOk, expect_route) << report.failure.toStdString();
        return result == kResultOk ? report.warnings.join("\n") : report.failure;
    }

    TempFolder folder_;
    std::unique_ptr<CRoutesManager> manager_;
};

TEST_F(StraitGenerator, ARefusalNamesWhatClosesTheWayAndOffersToIgnoreTheDraughtOnlyWhereThatOpensIt) {
    const QString draught_hint = "Try again with option 'Ignore Vessel Draught' active";
    struct Case {
        Strait strait;
        double height;
        GeoPoint from;
        GeoPoint to;
        const char* cause;
        bool by_draught;
    };
    for (const Case& test : {
             Case{{"10", "40"},
                  45,
                  kSouthWest,
                  kNorthEast,
                  "The way is closed by Strait Bridge, whose clearance of 40 m is not above the ship's height of "
                  "45 m.",
                  false},
             Case{{"", ""},
                  5,
                  kSouthWest,
                  kNorthEast,
                  "The way is closed by Strait Bridge, whose clearance is not charted, for the ship's height of "
                  "5 m.",
                  false},
             Case{{"10", "40"}, 25, kSouthWest, kClosedLagoon, "The way is closed by land.", false},
             // A stop miles beyond the chart, at either end.
             Case{{"10", "40"},
                  25,
                  SoundAt(0, 8),
                  kFarOff,
                  "The way is closed by water that no chart covers at 50° 00.000' N 010° 16.000' E.",
                  false},
             Case{{"10", "40"},
                  25,
                  kFarOff,
                  SoundAt(0, 8),
                  "The way is closed by water that no chart covers at 50° 00.000' N 010° 16.000' E.",
                  false},
             // A start just off the chart, led onto it into a bay that only the uncovered water opens.
             Case{{"10", "40", 0.3, 10, true},
                  25,
                  kOffTheBay,
                  kNorthEast,
                  "The way is closed by water that no chart covers at 50° 07.500' N 010° 11.000' E.",
                  false},
             // A stop inside the cell's box, but outside its coverage.
             Case{{"10", "40", 0.3, 14},
                  25,
                  SoundAt(0, 8),
                  SoundAt(0, 12),
                  "The way is closed by water that no chart covers at 50° 00.000' N 010° 12.000' E.",
                  false},
             Case{{"10", "40"},
                  25,
                  kSouthWest,
                  kShallowLagoon,
                  "The way is closed by water shallower than the draught of 5 m (Depth area 2 to 5).",
                  true},
         }) {
        SCOPED_TRACE(test.cause);
        Attach(test.strait, test.height);
        const QString failure = Generate(test.from, test.to, false);
        EXPECT_TRUE(failure.startsWith("C-Routes could not create leg 1 of the route, from ")) << failure.toStdString();
        EXPECT_TRUE(failure.contains(test.cause)) << failure.toStdString();
        EXPECT_EQ(failure.contains(draught_hint), test.by_draught) << failure.toStdString();
    }
}

TEST_F(StraitGenerator, AStopThatNoWayCanReachIsRefusedBeforeAnySearch) {
    Attach({"10", "40"}, 25);
    const std::shared_ptr<const RoutePlanner> planner = manager_->Planner();
    // A planner that is stopped already still tells why, where it needs no search to know.
    std::stop_source stopped;
    stopped.request_stop();
    struct Case {
        GeoPoint from;
        GeoPoint to;
        bool refused;  ///< Else searched for, and so stopped.
    };
    for (const Case& test : {
             Case{SoundAt(0, 8), kFarOff, true},
             Case{kFarOff, SoundAt(0, 8), true},
             // The ship may lie just off the chart and be led onto it.
             Case{SoundAt(0, 11), SoundAt(0, 8), false},
         }) {
        SCOPED_TRACE(testing::PrintToString(test.from) + " to " + testing::PrintToString(test.to));
        const LatLon from = ToLatLon(test.from);
        const LatLon to = ToLatLon(test.to);
        std::vector<RouteRecord> route;
        Closure why;
        const std::int32_t result =
            planner->ComputeRoute(from.lat, from.lon, to.lat, to.lon, route, stopped.get_token(), &why);
        EXPECT_EQ(result, test.refused ? kResultFail : kResultAborted);
        if (!test.refused) continue;
        EXPECT_EQ(why.kind, Closure::Kind::kNoChart);
        EXPECT_EQ(why.at, kFarOff);
    }
}

TEST_F(StraitGenerator, ARouteUnderABridgePassesTheRouteCheckAtTheShipsHeight) {
    Attach({"10", "40"}, 25);
    EXPECT_EQ(Generate(kSouthWest, kNorthEast, true), "");

    // The route check itself judges a bridge by the ship's height: a leg under the low span fails it.
    const std::vector<GeoPoint> under_the_low_span = {SoundAt(-0.16, -3), SoundAt(-0.16, 3)};
    for (const double height : {5.0, 25.0}) {
        SCOPED_TRACE(height);
        RouteCheckRule rule{.databases = {StraitDatabase({"10", "40"})},
                            .safety_contour = 10,
                            .draught = kDraught,
                            .ship_height = height,
                            .lane = 5,
                            .turn_radius = 5};
        std::vector<TCRoutesWaypoint> waypoints;
        for (const GeoPoint point : under_the_low_span) waypoints.push_back({.position = point});
        const RouteCheckReport report = CheckGeneratedRoute(rule, waypoints);
        EXPECT_EQ(report.failure.contains("The route check finds Strait Bridge, whose clearance of 10 m is not above "
                                          "the ship's height of 25 m inside the corridor of leg 1"),
                  height > 10)
            << report.failure.toStdString();
    }
}

TEST_F(StraitGenerator, ARouteThatEndsShortSaysWhatClosesTheWaterAtItsStop) {
    Attach({"10", "40"}, 25);
    struct Case {
        GeoPoint from;
        GeoPoint to;
        const char* cause;
    };
    for (const Case& test : {
             Case{SoundAt(-2, 3), kReserveCentre,
                  "the water there is closed by Restricted area Gull Island Reserve, where entry is prohibited."},
             Case{kSouthWest, kShoal, "the water there is shallower than the draught of 5 m (Depth area 2 to 5)."},
             Case{kSouthWest, SoundAt(-5, 0), "it lies on land."},
             Case{SoundAt(-2, 3), kWreck, "the water there is closed by Wreck Old Hulk."},
         }) {
        SCOPED_TRACE(test.cause);
        const QString notes = Generate(test.from, test.to, true);
        EXPECT_TRUE(notes.startsWith("The route ends 0.")) << notes.toStdString();
        EXPECT_TRUE(notes.endsWith(test.cause)) << notes.toStdString();
    }
}

}  // namespace
}  // namespace kestrova
