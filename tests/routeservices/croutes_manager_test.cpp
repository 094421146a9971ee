/*
 * Runs CRoutesManager against the demo chart and checks its settings, port and passage tables,
 * restrictions, previews and generated routes. The fixture prepares a console folder first. A test
 * then adds its own files to that folder, calls Attach, and only after that asks for tables or
 * routes, because the manager reads the folder when a database is attached. Stops go in as chart
 * spots, and results come back as result codes, as waypoint lists, or through the manager's public
 * members such as Legs and Restrictions. The last test leaves the attaching to a CRoutesFollower,
 * which listens to a MapManager.
 */
#include "routeservices/croutes_manager.h"

#include "chartengine/data/drafts.h"
#include "chartengine/query/danger_search.h"
#include "demo_database.h"
#include "demochart/demo_coast.h"
#include "geo/geodesy.h"
#include "routeservices/croutes_follower.h"
#include "routeservices/route_messages.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// Serves twice: as the draught that Attach applies to the manager, and as the safety contour of
// the danger search that checks a finished route. The two must agree, or the check would judge the
// route by another depth than it was planned for.
constexpr double kDraught = 6;

// A spot gives east first, then north, the latter in minutes of latitude from 56° N: {-4, -0.9}
// lies at 55° 59.1' N.
TCRoutesStop At(kestrova::Spot spot, StopKind kind = StopKind::kSpecifiedPosition) {
    return {.kind = kind, .position = ToGeoPoint(spot)};
}

/// The demo chart, installed once, and a console folder with the shipped tables.
class CRoutesManagerTest : public DemoChartTest {
protected:
    // The body runs after manager_ has been built, so the manager starts on a folder without these
    // files. EXPECT is used because the ASSERT macros return from the function, which a
    // constructor does not allow.
    CRoutesManagerTest() {
        folder_.AddShippedFiles();
        EXPECT_TRUE(AddDemoPort(folder_.Path()));
    }

    // Kept out of the constructor so that a test can first write its own settings or ports. The
    // draught follows the database, in the order in which the tests need both before they plan a
    // route.
    void Attach() {
        ASSERT_EQ(manager_.AttachDatabase(demo), kResultOk);
        ASSERT_EQ(manager_.ApplyDraught(kDraught), kResultOk);
    }

    // Must stay above manager_: members are initialised in the order of declaration, and manager_
    // takes its folder from this one.
    TempFolder folder_;
    CRoutesManager manager_{folder_.Folder()};
};

// The same text is stored for both options. "-1" and "yes" are not taken as values, so each option
// keeps its default, inshore on and rivers off; "2" turns both on and "0" turns both off.
TEST_F(CRoutesManagerTest, OptionsComeFromTheSettingsFileWhenItAttaches) {
    struct Case {
        const char* stored;
        bool inshore;
        bool rivers;
    };
    for (const Case& test :
         {Case{"-1", true, false}, Case{"yes", true, false}, Case{"2", true, true}, Case{"0", false, false}}) {
        SCOPED_TRACE(test.stored);
        folder_.Write(CRoutesManager::kSettingsFile,
                      QByteArray("[Config]\r\nUseInshore=") + test.stored + "\r\nUseRivers=" + test.stored + "\r\n");
        // A new manager for each case, so that no option is carried over from the case before.
        CRoutesManager manager(folder_.Folder());
        EXPECT_TRUE(manager.UseInshore) << "untouched before it attaches";
        ASSERT_EQ(manager.AttachDatabase(demo), kResultOk);
        EXPECT_EQ(manager.UseInshore, test.inshore);
        EXPECT_EQ(manager.UseRivers, test.rivers);
    }
    // Without a database the setter reports false, yet the flag itself changes, as the next line
    // shows.
    EXPECT_FALSE(manager_.SetUseRivers(true)) << "no generator confirms it";
    EXPECT_TRUE(manager_.UseRivers);
    Attach();
    // Off and then on, so that the last call is a real change. No case above stored a 1, so the
    // UseRivers=1 found below was written by a setter.
    ASSERT_TRUE(manager_.SetUseRivers(false));
    ASSERT_TRUE(manager_.SetUseRivers(true));
    const QByteArray saved = folder_.Read(CRoutesManager::kSettingsFile);
    EXPECT_TRUE(saved.contains("UseRivers=1")) << saved.toStdString();
    EXPECT_EQ(manager_.LoadSettings(), "");
}

TEST_F(CRoutesManagerTest, WithoutADatabaseEveryTableIsBlank) {
    std::vector<QString> countries;
    std::vector<TCRoutesWaypoint> waypoints;
    EXPECT_EQ(manager_.GetCountries(&countries), kResultNotAttached);
    // Two valid, distinct points, so the refusal is due to the missing database and not to the
    // arguments.
    EXPECT_EQ(manager_.AddRestriction(GeoPoint{1, 1}, GeoPoint{2, 2}), kResultNotAttached);
    // False here, whereas an attached manager with an empty table answers true to the same call.
    EXPECT_FALSE(manager_.DeleteRestriction(0));
    EXPECT_EQ(manager_.GenerateRoute({At({0, -6}), At({0, 0})}, &waypoints, GeoPoint{}), kResultNotAttached);
    EXPECT_EQ(manager_.AttachDatabase(nullptr), kResultNoObject);

    EXPECT_EQ(GenerationErrorText(kResultNotAttached), "The C-Routes system has not been initiated properly.");
    EXPECT_EQ(GenerationErrorText(kResultInvalidArgument), "One or more of the supplied arguments were invalid.");
    // The text for a general failure carries the result code in hexadecimal; 0x80004005 is the
    // value that Windows calls E_FAIL.
    EXPECT_EQ(GenerationErrorText(kResultFail),
              "C-Routes could not create a route between the specified stops. (HR=0x80004005)")
        << "nothing says that the draught closes the way";
}

TEST_F(CRoutesManagerTest, ThePortCatalogue) {
    // The first four fields are name, country, latitude and longitude. In Oslo's row the 11 comes
    // back as max_depth, the 8 as size_class, and the 3 sets fixed_cranes but not mobile_cranes.
    // The line that starts with # yields no port.
    folder_.Write("CRoutesPorts.txt",
                  "# test\r\nOslo;Norway;59.9;10.7;11;8;3;;\r\nArendal;Norway;58.46;8.77;0;2;1;;\r\n"
                  "Aberdeen;Scotland;57.14;-2.08;9;4;1;www.example;port@example\r\n");
    Attach();
    std::vector<QString> countries;
    ASSERT_EQ(manager_.GetCountries(&countries), kResultOk);
    EXPECT_EQ(countries, (std::vector<QString>{"Demo", "Norway", "Scotland"})) << "once each, sorted";

    std::vector<TCRoutesPort> ports;
    ASSERT_EQ(manager_.GetPorts(&ports, "Norway", ""), kResultOk);
    ASSERT_EQ(ports.size(), 2u);
    // Oslo stands first in the file, but the list comes back sorted by name.
    EXPECT_EQ(ports[0].name, "Arendal");
    EXPECT_EQ(ports[1].name, "Oslo");
    EXPECT_EQ(ports[1].position, ToGeoPoint(LatLon{59.9, 10.7}));
    // An empty country places no limit, and the name filter ignores case: ARE finds Arendal.
    ASSERT_EQ(manager_.GetPorts(&ports, "", "ARE"), kResultOk);
    ASSERT_EQ(ports.size(), 1u);
    // Both filters must hold. OSL would find Oslo, but not in Scotland, and a search without a
    // match is a failure, not an empty list.
    EXPECT_EQ(manager_.GetPorts(&ports, "Scotland", "OSL"), kResultFail);

    TCRoutesPortDetails details;
    ASSERT_EQ(manager_.GetPortDetails("Oslo", &details), kResultOk);
    EXPECT_EQ(details.country, "Norway");
    EXPECT_EQ(details.max_depth, 11);
    EXPECT_EQ(details.size_class, 8);
    EXPECT_TRUE(details.fixed_cranes);
    EXPECT_FALSE(details.mobile_cranes);
    // Three refusals to keep apart: an empty name is an invalid argument, an unknown name a
    // failure, and a null result pointer a missing object.
    EXPECT_EQ(manager_.GetPortDetails("", &details), kResultInvalidArgument);
    EXPECT_EQ(manager_.GetPortDetails("Bergen", &details), kResultFail);
    EXPECT_EQ(manager_.GetPortDetails("Oslo", nullptr), kResultNoObject);
}

TEST_F(CRoutesManagerTest, TheDemoHarbourIsAPort) {
    Attach();
    std::vector<TCRoutesPort> ports;
    ASSERT_EQ(manager_.GetPorts(&ports, "", "POR"), kResultOk);
    ASSERT_EQ(ports.size(), 1u) << "the shipped port, not again from the cells";
    EXPECT_EQ(ports[0].name, "Port Alder");
    TCRoutesPortDetails details;
    // The lookup by name ignores case as well, since the port is stored as Port Alder.
    ASSERT_EQ(manager_.GetPortDetails("PORT ALDER", &details), kResultOk);
    EXPECT_EQ(details.max_depth, 12.5);
    EXPECT_TRUE(details.pilotage_compulsory && details.assist_tugs && !details.oil_terminal);
}

TEST_F(CRoutesManagerTest, TheDemoHarbourIsOfferedOnTheDemoChartOnly) {
    // Holds the shipped files alone; unlike the fixture's folder, it never goes through
    // AddDemoPort.
    TempFolder shipped;
    shipped.AddShippedFiles();
    using namespace drafts;
    const ChartDatabasePtr elsewhere = ChartDatabase::FromCells(
        "ENC", {Compiled("US5ELSEW", 20000,
                         {Water(Box(0, 0, 0.1, 0.1), "20"), Area(ObjectClass::HRBARE, Box(0.05, 0.05, 0.06, 0.06),
                                                                 {{Attribute::OBJNAM, "Elsewhere"}})})});
    CRoutesManager on_real_charts(shipped.Folder());
    ASSERT_EQ(on_real_charts.AttachDatabase(elsewhere), kResultOk);
    std::vector<TCRoutesPort> ports;
    // Both filters are empty, so any port from the folder's own table would show up beside the one
    // in the cell.
    ASSERT_EQ(on_real_charts.GetPorts(&ports, "", ""), kResultOk);
    ASSERT_EQ(ports.size(), 1u) << "the cells' own harbour alone";
    EXPECT_EQ(ports[0].name, "Elsewhere");

    // The demo writes its harbour into its own console folder, once.
    ASSERT_TRUE(AddDemoPort(folder_.Path()));
    Attach();
    ASSERT_EQ(manager_.GetPorts(&ports, "", ""), kResultOk);
    // The fixture's constructor had already added the port, so the call above was the second one
    // for this folder and must not produce a second entry.
    EXPECT_EQ(std::ranges::count(ports, QString(kDemoPortName), &TCRoutesPort::name), 1);
}

TEST_F(CRoutesManagerTest, PassagesTakeTheOperatorsStoredChoice) {
    // The keys are passage indices. The 0 closes passage 0, while 5 is no valid choice, so passage
    // 1 keeps the state it has in the table.
    folder_.Write(CRoutesManager::kSettingsFile, "[Passages]\r\n0=0\r\n1=5\r\n");
    Attach();
    std::vector<TCRoutesPassage> passages;
    ASSERT_EQ(manager_.GetPassages(&passages), kResultOk);
    ASSERT_EQ(passages.size(), 2u);
    EXPECT_EQ(passages[0].name, "Gannet Sound");
    EXPECT_FALSE(passages[0].allowed) << "stored 0";
    EXPECT_TRUE(passages[1].allowed) << "a stored 5 changes nothing";

    EXPECT_EQ(manager_.SetPassageAllowed(1, false), kResultOk);
    // The change reaches the file at once and replaces the stored 5.
    EXPECT_TRUE(folder_.Read(CRoutesManager::kSettingsFile).contains("1=0"));
    // With two passages the valid indices are 0 and 1; one past the end and a negative index fail
    // alike.
    EXPECT_EQ(manager_.SetPassageAllowed(2, false), kResultFail);
    EXPECT_EQ(manager_.SetPassageAllowed(-1, false), kResultFail);

    EXPECT_EQ(manager_.SelectPassage(1), kResultOk);
    EXPECT_TRUE(manager_.PassageShapeShown);
    EXPECT_EQ(manager_.PassageShape.size(), 4u);
    // An index of -1 is reported as invalid but still clears the selection, so the shape of
    // passage 1 does not stay on show.
    EXPECT_EQ(manager_.SelectPassage(-1), kResultInvalidArgument);
    EXPECT_FALSE(manager_.PassageShapeShown);
    EXPECT_TRUE(manager_.PassageShape.empty());
}

TEST_F(CRoutesManagerTest, RestrictionsAreThinRingsRoundTheirSegment) {
    Attach();
    const GeoPoint start = ToGeoPoint(kestrova::Spot{-1, -3});
    const GeoPoint end = ToGeoPoint(kestrova::Spot{1, -3});
    EXPECT_EQ(manager_.AddRestriction(start, start), kResultInvalidArgument);
    EXPECT_EQ(manager_.AddRestriction(start, std::nullopt), kResultInvalidArgument);
    EXPECT_TRUE(manager_.DeleteRestriction(0)) << "an empty table: nothing to do";
    ASSERT_EQ(manager_.AddRestriction(start, end), kResultOk);
    ASSERT_EQ(manager_.Restrictions.size(), 1u);
    // The ring starts at the segment's start and has its end at index 3. Points 1 and 4 lie beside
    // those two, on opposite sides: south of the start and north of the end.
    const auto& points = manager_.Restrictions[0].points;
    EXPECT_EQ(points[0], start);
    EXPECT_EQ(points[3], end);
    const RangeBearing right = RL_InvPosComputation(start, points[1]);
    EXPECT_NEAR(right.distance, 0.001, 1e-5);
    EXPECT_NEAR(right.bearing, 180, 0.5) << "right of an eastward segment";
    EXPECT_NEAR(RL_InvPosComputation(end, points[4]).bearing, 0, 0.5);

    // The same segment reversed, so that the two entries can be told apart by their first point
    // once one is deleted.
    ASSERT_EQ(manager_.AddRestriction(end, start), kResultOk);
    // The table holds indices 0 and 1, so 2 is refused; only an empty table accepts any index
    // tried here.
    EXPECT_FALSE(manager_.DeleteRestriction(2));
    EXPECT_TRUE(manager_.DeleteRestriction(0));
    ASSERT_EQ(manager_.Restrictions.size(), 1u);
    // Entry 0 is gone and the later one has moved down to its place, so indices held from before a
    // deletion no longer fit.
    EXPECT_EQ(manager_.Restrictions[0].points[0], end);
    EXPECT_EQ(manager_.ClearRestrictions(), kResultOk);
    EXPECT_TRUE(manager_.Restrictions.empty());
}

TEST_F(CRoutesManagerTest, StopListsThatGoNowhereAreRefused) {
    Attach();
    const TCRoutesStop a = At({0.3, -6});
    const TCRoutesStop b = At({0.3, -3});
    struct Case {
        std::vector<TCRoutesStop> stops;
        std::int32_t result;
        std::size_t legs;
    };
    // Equal neighbours count as one stop: {a, a, b} becomes a to b, one leg, and {a, a} leaves a
    // single stop. A lone specified position is refused even though the ship's position is given.
    const Case cases[] = {{{a, a, b}, kResultOk, 1},
                          {{a, b, b}, kResultOk, 1},
                          {{a, a}, kResultInvalidArgument, 0},
                          {{b}, kResultInvalidArgument, 0},
                          {{At({0.3, -3}, StopKind::kPresentPosition)}, kResultInvalidArgument, 0},
                          {{}, kResultInvalidArgument, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.stops.size());
        // Emptied by hand, so that a refused list is seen to add no legs and those of the case
        // before are not counted.
        manager_.Legs.clear();
        EXPECT_EQ(manager_.ComputePreview(test.stops, a.position), test.result);
        EXPECT_EQ(manager_.Legs.size(), test.legs);
        if (test.legs) {
            EXPECT_TRUE(manager_.Legs[0].computed);
        }
    }
    // A missing position is refused even for two specified stops, which do not start from the
    // ship.
    EXPECT_EQ(manager_.ComputePreview({a, b}, std::nullopt), kResultInvalidArgument);
    const TCRoutesStop port = At({-0.35, 3.3}, StopKind::kPort);
    // A default GeoPoint counts as no position. A lone port needs one, since its route starts at
    // the ship; lists of two specified positions elsewhere in these tests pass with it.
    EXPECT_EQ(manager_.ComputePreview({port}, GeoPoint{}), kResultInvalidArgument) << "no position of the ship";
}

TEST_F(CRoutesManagerTest, APlanToPortAlderGoesRoundTheIslandsClearOfDangers) {
    Attach();
    std::vector<TCRoutesPort> ports;
    ASSERT_EQ(manager_.GetPorts(&ports, "Demo", ""), kResultOk);
    const TCRoutesStop port{.kind = StopKind::kPort, .position = ports[0].position, .max_depth = 12.5};
    // Straight from here to the port would cross Gannet Island.
    const GeoPoint present = ToGeoPoint(kestrova::Spot{-2.8, -4});
    std::vector<TCRoutesWaypoint> route;
    RouteCheckReport report;
    ASSERT_EQ(manager_.GenerateRoute({port}, &route, present, &report), kResultOk) << report.failure.toStdString();
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front().position, present);
    // The start must match exactly, but the end only has to lie close to the port's position.
    EXPECT_LT(RL_InvPosComputation(route.back().position, port.position).distance, 0.5);
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const GeoPoint side[] = {route[i].position, route[i + 1].position};
        // Searches the chart leg by leg, apart from the generator's own verdict. The result can
        // also list objects that are no danger, so is_danger decides.
        const DangerSearchResult dangers = SearchDangers({&demo, 1}, side, {.safety_contour = kDraught});
        // Without this, a search that broke off early could pass for a clear leg.
        EXPECT_TRUE(dangers.complete);
        for (const ChartDanger& danger : dangers.found)
            EXPECT_FALSE(danger.is_danger) << "leg " << i << ": " << int(danger.object_class);
        EXPECT_NE(route[i].position, route[i + 1].position);
    }

    ASSERT_EQ(manager_.ComputePreview({port}, present), kResultOk);
    ASSERT_EQ(manager_.Legs.size(), 1u);
    EXPECT_TRUE(manager_.Legs[0].computed);
    EXPECT_EQ(manager_.Legs[0].waypoints.size(), route.size());
}

TEST_F(CRoutesManagerTest, RoutesKeepTheirLanesClearWhereTheWaterAllows) {
    Attach();
    // Past Gannet Island, with room on either side.
    const std::vector<TCRoutesStop> past = {At({-4, -0.9}), At({0.3, -0.9})};
    std::vector<TCRoutesWaypoint> close;
    // The baseline, planned before any route check is set; later results are compared with it.
    ASSERT_EQ(manager_.GenerateRoute(past, &close, GeoPoint{}), kResultOk);
    manager_.SetRouteCheck(10, 10, kDraught, 0);  // 0.1 NM lanes and turns
    std::vector<TCRoutesWaypoint> wide;
    ASSERT_EQ(manager_.GenerateRoute(past, &wide, GeoPoint{}), kResultOk);
    EXPECT_NE(wide, close);
    // Smallest deviation among the waypoints that begin a leg; the last waypoint begins none and
    // is left out.
    const auto least = [](const std::vector<TCRoutesWaypoint>& route, std::size_t first) {
        int lane = INT_MAX;
        for (std::size_t i = first; i + 1 < route.size(); ++i) lane = std::min(lane, route[i].deviation);
        return lane;
    };
    EXPECT_GE(least(wide, 0), 250) << "0.1 NM and what turns cut off";
    EXPECT_LT(least(close, 0), 250);

    // Where so much cannot be kept, as into Port Alder's basin, the least clearance is.
    const TCRoutesStop port{.kind = StopKind::kPort, .position = ToGeoPoint(kestrova::Spot{-0.35, 3.3})};
    // The wide lanes are still set here, so success means that the manager gave way on clearance
    // and did not refuse the route.
    EXPECT_EQ(manager_.GenerateRoute({port}, &wide, ToGeoPoint(kestrova::Spot{-2.8, -4})), kResultOk);
    manager_.SetRouteCheck(10, 10, 200, 0);  // no such depth here
    ASSERT_EQ(manager_.ComputePreview(past, GeoPoint{}), kResultOk);
    ASSERT_EQ(manager_.Legs.size(), 1u);
    // Compares places only, since other fields of the waypoints may differ between two routes
    // along the same track.
    const auto positions = [](const std::vector<TCRoutesWaypoint>& route) {
        std::vector<GeoPoint> points;
        for (const TCRoutesWaypoint& waypoint : route) points.push_back(waypoint.position);
        return points;
    };
    EXPECT_EQ(positions(manager_.Legs[0].waypoints), positions(close)) << "at the draught, and at the least clearance";
    // No route passes the check at that depth, but the ship floats there: the route is handed out, and the legs that
    // the route check will warn of are named.
    RouteCheckReport report;
    EXPECT_EQ(manager_.GenerateRoute(past, &wide, GeoPoint{}, &report), kResultOk) << report.failure.toStdString();
    EXPECT_EQ(positions(wide), positions(close));
    // The route is accepted, so the warnings are the only sign that the wanted depth of 200 is not
    // met. The first leg starts at 0.9 minutes south of 56° N, hence the 55° in the text.
    ASSERT_FALSE(report.warnings.isEmpty());
    EXPECT_TRUE(report.warnings[0].startsWith("Leg 1, from 55° ")) << report.warnings[0].toStdString();
    EXPECT_TRUE(report.warnings[0].contains("the route check will warn of Depth area"))
        << report.warnings[0].toStdString();
}

TEST_F(CRoutesManagerTest, AStopThatCannotBeReachedFailsTheRouteButNotThePreview) {
    Attach();
    const std::vector<TCRoutesStop> stops = {At({0.3, -6}), At({-8, 9}), At({0.3, -3})};  // the middle one inland
    std::vector<TCRoutesWaypoint> route;
    // One unreachable stop fails the whole route, although the other two lie on the water.
    EXPECT_EQ(manager_.GenerateRoute(stops, &route, GeoPoint{}), kResultFail);

    ASSERT_EQ(manager_.ComputePreview(stops, GeoPoint{}), kResultOk);
    ASSERT_EQ(manager_.Legs.size(), 2u);
    // The inland stop is the end of the first leg and the start of the second, so neither can be
    // computed.
    for (const TCRoutesLeg& leg : manager_.Legs) {
        EXPECT_FALSE(leg.computed);
        ASSERT_EQ(leg.waypoints.size(), 2u) << "a straight stand-in";
        EXPECT_EQ(leg.waypoints[0].flag0, 1);
    }
}

TEST_F(CRoutesManagerTest, EachLegKeepsBothItsEnds) {
    Attach();
    std::vector<TCRoutesWaypoint> route;
    ASSERT_EQ(manager_.GenerateRoute({At({1.5, -6}), At({1.5, -4.5}), At({1.5, -3})}, &route, GeoPoint{}), kResultOk);
    // Two legs with two waypoints each: the middle stop appears as the end of the first and again
    // as the start of the second.
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route[1].position, ToGeoPoint(kestrova::Spot{1.5, -4.5}));
    EXPECT_EQ(route[2].position, route[1].position) << "the manager does not merge the legs";
}

TEST_F(CRoutesManagerTest, AClosedPassageOrARestrictionTurnsTheRouteAway) {
    Attach();
    const TCRoutesStop west = At({-3.5, -0.2});
    const TCRoutesStop north = At({-1.8, 0.3});
    std::vector<TCRoutesWaypoint> open;
    ASSERT_EQ(manager_.GenerateRoute({west, north}, &open, GeoPoint{}), kResultOk);

    ASSERT_EQ(manager_.SetPassageAllowed(0, false), kResultOk);  // Gannet Sound
    std::vector<TCRoutesWaypoint> closed;
    const std::int32_t result = manager_.GenerateRoute({west, north}, &closed, GeoPoint{});
    // Either outcome will do: no route at all, or one that differs from the route through the open
    // passage.
    EXPECT_TRUE(result != kResultOk || closed != open);
    // Opened again, so that the restriction alone shapes the next route.
    EXPECT_EQ(manager_.SetPassageAllowed(0, true), kResultOk);

    std::vector<TCRoutesWaypoint> restricted;
    // A wall running north and south between the two stops, from 1 minute south to 1.5 minutes
    // north of 56° N. The route has to pass round one of its ends.
    ASSERT_EQ(manager_.AddRestriction(ToGeoPoint(kestrova::Spot{-3, -1}), ToGeoPoint(kestrova::Spot{-3, 1.5})),
              kResultOk);
    const std::int32_t round = manager_.GenerateRoute({west, north}, &restricted, GeoPoint{});
    ASSERT_EQ(round, kResultOk);
    for (std::size_t i = 0; i + 1 < restricted.size(); ++i) {
        const bool west_of = nrm2deg(restricted[i].position.La) < nrm2deg(ToGeoPoint(kestrova::Spot{-3, 0}).La);
        const bool next_west_of =
            nrm2deg(restricted[i + 1].position.La) < nrm2deg(ToGeoPoint(kestrova::Spot{-3, 0}).La);
        // Both ends on the same side: the leg does not cross the restriction's meridian and says
        // nothing about it.
        if (west_of == next_west_of) continue;
        // Where it crosses the line of the restriction, it is clear of it.
        const double lat = (nrm2deg(restricted[i].position.Fi) + nrm2deg(restricted[i + 1].position.Fi)) / 2;
        // The latitude of the crossing is taken as the mean of the leg's ends. The restriction
        // spans about 55.983° to 56.025°, so 55.975° would pass and 56.01° would not.
        EXPECT_TRUE(lat < 56 - 1 / 60.0 || lat > 56 + 1.5 / 60.0) << lat;
    }
}

TEST_F(CRoutesManagerTest, FollowsItsDatabaseThroughRemovalAndUpdate) {
    TempFolder console;
    console.Write(CRoutesManager::kSettingsFile, "[Config]\r\nuse_database=Demo\r\n");
    CRoutesManager routes(console.Folder());
    MapManager charts(console.Folder());
    ASSERT_TRUE(charts.AddDatabase(ChartDatabase::FromCells("Other", {})));
    // Created when only Other is loaded: it takes the name to follow from the settings, not from
    // what happens to be there. Declared after both managers, it is destroyed before them.
    const CRoutesFollower follower(charts, routes);
    EXPECT_EQ(follower.Followed(), "Demo");
    EXPECT_FALSE(routes.Attached) << "not loaded yet";

    QStringList splash;
    // Connected without a receiver object, the lambda is called directly, so the list is filled by
    // the time AddDatabase returns.
    QObject::connect(&charts, &MapManager::Notice, [&splash](ManagerNotice kind, int, const QString& text) {
        if (kind == ManagerNotice::kProgress) splash << text;
    });
    ASSERT_TRUE(charts.AddDatabase(demo));
    EXPECT_TRUE(routes.Attached);
    EXPECT_EQ(routes.AttachedDatabase(), "Demo");
    EXPECT_EQ(splash.count("C-Routes Info"), 1) << "told while the database is taken up";
    ASSERT_TRUE(charts.RemoveBase("Other"));
    EXPECT_TRUE(routes.Attached) << "another database";
    // Removing the followed database detaches the manager and drops its planner, so a planner
    // pointer must not be kept across a removal.
    ASSERT_TRUE(charts.RemoveBase("Demo"));
    EXPECT_FALSE(routes.Attached);
    EXPECT_EQ(routes.Planner(), nullptr);
    // The follower keeps the name after the removal, so adding the database again is enough to
    // attach it.
    ASSERT_TRUE(charts.AddDatabase(demo));
    EXPECT_TRUE(routes.Attached) << "back after an update";
}

}  // namespace
}  // namespace kestrova
