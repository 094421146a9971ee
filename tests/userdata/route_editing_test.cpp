/*
 * Exercises the editing, reversing, copying, merging and listing of routes, and the parsing of
 * coordinates. A typical test makes a route with NewRoute, changes it through the editor and reads
 * it back with Loaded, so that the route in memory and the stored one are checked apart. Loaded
 * also takes a direction, which shows the same stored points from the other end. Waypoint indexes
 * count from 0 in the order shown, so in a reversed route they run against the stored order. A
 * test that depends on a setting writes it before the step it influences.
 */
#include "user_data_fixture.h"
#include "userdata/routes/position_text.h"
#include "userdata/routes/route_entry.h"
#include "userdata/routes/route_geometry.h"
#include "userdata/routes/route_list.h"

namespace kestrova {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
constexpr RouteDirection kReversed = RouteDirection::kReversed;

/// Points ten miles apart, going north.
GeoPoint North(int step) {
    return At(60 + step / 6.0, 5);
}

// Has the latitudes of North one degree of longitude further east, about 30 miles off at 60°
// north, so that no East point can be mistaken for a North one.
GeoPoint East(int step) {
    return At(60 + step / 6.0, 6);
}

// Lists the speeds in sailing order. A speed belongs to the leg that starts at its waypoint, so
// the expected lists end in 0 for the last waypoint, which starts no leg.
std::vector<int> Speeds(const R_typ& route) {
    std::vector<int> speeds;
    for (const WP_typ& waypoint : route.waypoints) speeds.push_back(waypoint.Speed);
    return speeds;
}

struct RouteEditingTest : UserDataTest {
    RouteEditor& editor = data.route_editor;
};

TEST_F(RouteEditingTest, DrawingStoresEachPointAndStopsAtTheLimit) {
    R_typ route{.EditMode = RouteMode::kDrawing, .defaults = {120, 30, 50}};
    // The first call creates the stored route and gives route its id, the second appends to it. No
    // separate save is needed before Loaded finds both points.
    ASSERT_TRUE(editor.BeginUserObject(route, North(0)));
    ASSERT_TRUE(editor.BeginUserObject(route, North(1)));
    const R_typ stored = Loaded(route.id);
    EXPECT_THAT(Positions(stored), ElementsAre(North(0), North(1)));
    EXPECT_EQ(stored.defaults, route.defaults);
    EXPECT_EQ(stored.name, "id: 1");
    EXPECT_FLOAT_EQ(stored.length, 10);

    std::vector<GeoPoint> many;
    // One point short of the limit, so that exactly one more fits. After that both inserting and
    // appending are refused, and the stored count must not have moved.
    for (int index = 0; index < kMaxDrawnWaypoints - 1; ++index) many.push_back(At(index / 10.0, 1));
    R_typ full = NewRoute(many);
    EXPECT_TRUE(editor.InsertWaypointAfter(full, 3, At(1, 2)));
    EXPECT_FALSE(editor.InsertWaypointAfter(full, 3, At(1, 3)));
    EXPECT_FALSE(editor.BeginUserObject(full, At(1, 3)));
    EXPECT_EQ(Loaded(full.id).Count(), kMaxDrawnWaypoints);
}

TEST_F(RouteEditingTest, LegValuesStayWithTheirLegWhicheverWayItIsSailed) {
    R_typ route = NewRoute({North(0), North(1), North(2)}, "Coast");
    Edit(route, 0, [](WP_typ& at) { at.Speed = 100; });
    Edit(route, 1, [](WP_typ& at) { at.Speed = 120; });

    // Turns the route in memory only: the plain load further down still gives the forward order.
    // The speeds 100 and 120 change ends with their legs and now read 120, 100, 0.
    ASSERT_TRUE(data.routes.Reverse(route));
    EXPECT_EQ(route.name, "Coast (Retour)");
    EXPECT_THAT(Positions(route), ElementsAre(North(2), North(1), North(0)));
    EXPECT_THAT(Speeds(route), ElementsAre(120, 100, 0));

    // Index 0 is North(2) now. Its speed is that of the leg to North(1), which starts at index 1
    // in stored order, while the delay is the point's own and turns up at index 2.
    Edit(route, 0, [](WP_typ& at) { at.Speed = 50, at.Delay = 7; });
    const R_typ forward = Loaded(route.id);
    EXPECT_THAT(Speeds(forward), ElementsAre(100, 50, 0));
    EXPECT_EQ(forward.waypoints[2].Delay, 7);
}

TEST_F(RouteEditingTest, AReversedRouteIsEditedInTheOrderShown) {
    R_typ route = Loaded(NewRoute({North(0), North(1), North(2)}).id, kReversed);
    // The order shown begins as N2, N1, N0. The insertion gives N2, E2, N1, N0, the next call
    // appends E0, the deletion takes N2 away, and the move puts E1 in the place of N1.
    EXPECT_TRUE(editor.InsertWaypointAfter(route, 0, East(2)));
    EXPECT_TRUE(editor.BeginUserObject(route, East(0)));
    EXPECT_TRUE(editor.DeleteWaypoint(route, 0));
    EXPECT_TRUE(editor.MoveWaypoint(route, 1, East(1)));
    EXPECT_THAT(Positions(route), ElementsAre(East(2), East(1), North(0), East(0)));
    EXPECT_THAT(Positions(Loaded(route.id)), ElementsAre(East(0), North(0), East(1), East(2)));
}

TEST_F(RouteEditingTest, NotesCriticalPointsAndIndexLinesFollowTheirWaypoints) {
    R_typ route = NewRoute({North(0), North(1), North(2), North(3)});
    editor.SetDefaults(route, {120, 30, 50});
    editor.SetTags(route, {.from = "Bergen"});
    editor.SetWaypointInfo(route, 2, "/pilot.png", "Scale 1:25000 Pilot");
    // Lies 1.5 miles south of North(3), and so on the leg that starts at index 2.
    const GeoPoint critical = RL_DirPosComputation(North(3), 1.5, 180);
    ASSERT_TRUE(editor.AddCriticalPoint(route, 2, critical, {WarningMode::kMinutes, 5}));
    ASSERT_TRUE(editor.SetIndexLine(route, 2, {.offset = 40}));

    // The points become N0, E0, N1, N2, N3, then N0, E1, E0, N1, N2, N3, and finally E1, E0, N1,
    // N2, N3. North(2) has gone from index 2 to 3, and the defaults and tags must outlive the
    // first waypoint.
    editor.InsertWaypointAfter(route, 0, East(0));
    editor.InsertWaypointAfter(route, 0, East(1));
    editor.DeleteWaypoint(route, 0);
    const R_typ loaded = Loaded(route.id);
    EXPECT_EQ(loaded.defaults, (RouteDefaults{120, 30, 50}));
    EXPECT_EQ(data.routes.ReadRouteInfoTags(route.id).from, "Bergen");
    EXPECT_EQ(loaded.waypoints[3].ChartScale, 25000);
    EXPECT_TRUE(loaded.waypoints[3].has_index_line);
    // Notes are kept by point number, counted from 1, so index 3 is number 4. The picture stands
    // in the first line behind {IM}, the text in the second.
    EXPECT_EQ(database.Note(route.id, 4), "{IM}/pilot.png\r\nScale 1:25000 Pilot");
    EXPECT_LT(MilesBetween(loaded.critical_points.at(0).Pos, critical), 0.001);

    const R_typ reversed = Loaded(route.id, kReversed);
    EXPECT_LT(MilesBetween(reversed.critical_points.at(0).Pos, critical), 0.001);
    // The index line belongs to the leg between North(2) and North(3), which starts at index 0
    // when sailed the other way.
    EXPECT_TRUE(reversed.waypoints[0].has_index_line);

    // Moving an end of the leg removes its index line twice over, from the waypoint in memory and
    // as an object in the database.
    editor.MoveWaypoint(route, 3, East(2));
    EXPECT_FALSE(route.waypoints[3].has_index_line);
    EXPECT_THAT(All(ObjectKind::kIndexLine), IsEmpty());
    // Index 4 is North(3), the far end of the leg with the critical point, which cannot stay
    // without its leg.
    editor.DeleteWaypoint(route, 4);
    EXPECT_THAT(Loaded(route.id).critical_points, IsEmpty());
}

TEST_F(RouteEditingTest, CriticalPointsRunOutAndGoWithTheirWarning) {
    R_typ route = NewRoute({North(0), North(1)});
    const ApproachWarning warning{WarningMode::kMiles, 1};
    database.Transact([&] {
        for (int count = 0; count < 49; ++count) EXPECT_TRUE(editor.AddCriticalPoint(route, 0, North(0), warning));
    });
    EXPECT_FALSE(editor.AddCriticalPoint(route, 0, North(0), warning));
    // An empty warning deletes the critical point itself, so 48 of the 49 are left and one more
    // fits again.
    EXPECT_TRUE(editor.SetCriticalPointWarning(route, 4, {}));
    EXPECT_THAT(Loaded(route.id).critical_points, SizeIs(48));
    EXPECT_TRUE(editor.AddCriticalPoint(route, 0, North(0), warning));
    // The new point takes 505, the number freed by the fifth one, and not one after the highest.
    EXPECT_EQ(route.critical_points.back().point_number, 505);
}

// What is set on the first waypoint must not be read back as a default of the route. The speed of
// 140 comes from the setting and stays, and the 3 miles of the warning appear nowhere in the
// defaults.
TEST_F(RouteEditingTest, AWarningOnTheFirstWaypointLeavesTheDefaultsAlone) {
    settings.wp_spd_std = 140;
    R_typ route = NewRoute({North(0), North(1)});
    Edit(route, 0, [](WP_typ& at) { at.CriticalMode = WarningMode::kMiles, at.CriticalValue = 3; });
    EXPECT_EQ(Loaded(route.id).defaults, (RouteDefaults{140, 10, 10}));
}

TEST_F(RouteEditingTest, FindingsHoldUntilTheTrackOrTheSafetySettingsChange) {
    settings.safety = 10;
    R_typ route = NewRoute({North(0), North(1)});
    EXPECT_TRUE(route.check_pending);
    // The finding is set by hand, as no check runs here. Storing it ends the pending state, and
    // the change of speed that follows must not bring it back, since the track stays the same.
    route.waypoints[0].CheckFlags = kLegDanger;
    editor.StoreCheckFindings(route);
    Edit(route, 0, [](WP_typ& at) { at.Speed = 90; });
    EXPECT_FALSE(Loaded(route.id).check_pending);
    // Two waypoints have a single leg, so its finding is at index 0 in either direction.
    EXPECT_EQ(Loaded(route.id, kReversed).waypoints[0].CheckFlags, kLegDanger);

    settings.ag_world = true;
    EXPECT_TRUE(Loaded(route.id).check_pending);
    // Stored again after each change, so that the next pending state can come only from the change
    // that follows.
    editor.StoreCheckFindings(route);
    settings.safety = 11;
    EXPECT_TRUE(Loaded(route.id).check_pending);
    editor.StoreCheckFindings(route);
    editor.MoveWaypoint(route, 1, East(1));
    EXPECT_TRUE(Loaded(route.id).check_pending);
}

TEST_F(RouteEditingTest, AGreatCircleIsSailedInPiecesEitherWayAndCopiedWhole) {
    const GeoPoint start = At(-40, 170);
    const GeoPoint end = DirPosComputation(start, 1000, 100);
    R_typ route = NewRoute({start, end});
    Edit(route, 0, [](WP_typ& at) { at.leg_type = LegType::kGreatCircle, at.Speed = 150; });
    const GeoPoint critical = DirPosComputation(start, 600, 100);
    // Loading splits the leg into four pieces. The critical point at 600 miles lies past the joint
    // at 500, on the piece that starts at index 2, an index which the two stored waypoints do not
    // have.
    route = Loaded(route.id);
    ASSERT_TRUE(editor.AddCriticalPoint(route, 2, critical, {WarningMode::kMiles, 1}));

    for (const RouteDirection direction : {RouteDirection::kForward, kReversed}) {
        const R_typ sailed = Loaded(route.id, direction);
        EXPECT_THAT(Speeds(sailed), ElementsAre(150, 150, 150, 150, 0));
        EXPECT_NEAR(RouteTotalLength(sailed), 1000, 1);
        EXPECT_LT(MilesBetween(sailed.waypoints[2].Pos, DirPosComputation(start, 500, 100)), 0.01);
        // The limit is 3 miles instead of 0.01 because this point lies between two joints, where a
        // piece need not follow the circle exactly.
        EXPECT_LT(MilesBetween(sailed.critical_points.at(0).Pos, critical), 3);

        R_typ copy{.EditMode = RouteMode::kEditing};
        // Read for editing, the copy has the two ends and one leg of 1000 miles: the joints have
        // not become waypoints of their own.
        ASSERT_TRUE(data.routes.Load(copy, data.routes.Copy(sailed).value()));
        EXPECT_THAT(Positions(copy), ElementsAre(sailed.waypoints.front().Pos, sailed.waypoints.back().Pos));
        EXPECT_NEAR(copy.waypoints[0].LegDistance, 1000, 0.01);
    }
}

TEST_F(RouteEditingTest, APieceOfAGreatCircleTakesItsLegsValuesButNoTurnOrStopOfItsOwn) {
    const GeoPoint start = At(-40, 170);
    R_typ created = NewRoute({start, DirPosComputation(start, 1000, 100)});
    Edit(created, 0, [](WP_typ& at) { at.leg_type = LegType::kGreatCircle; });
    RouteBuffers routes;
    routes.PrimaryRoute = Loaded(created.id);
    // A reference, so the checks below see what entry does to PrimaryRoute.
    const R_typ& route = routes.PrimaryRoute;
    ASSERT_EQ(route.waypoints.at(1).leg_type, LegType::kGreatCirclePiece);
    RouteEntry entry(routes, editor, settings, clock);

    // What the table showed as changed would be gone at the next load.
    const WP_typ piece = route.waypoints[1];
    // Index 1 is a joint made by loading. Turn radius, rate of turn and delay belong to a real
    // waypoint, so these entries are turned down and must leave the values as they were.
    for (const auto& [column, text] :
         {std::pair{RouteColumn::kTurnRadius, "0.50 NM"}, std::pair{RouteColumn::kRateOfTurn, "20"},
          std::pair{RouteColumn::kDelay, "30"}}) {
        EXPECT_EQ(entry.Apply(1, column, text), EntryResult::kUnchanged) << text;
        EXPECT_FALSE(IsEntryKept(route, 1, column));
    }
    EXPECT_EQ(entry.Step(1, RouteColumn::kTurnRadius, true), EntryResult::kUnchanged);
    EXPECT_EQ(entry.ToggleDefault(1, RouteColumn::kTurnRadius), EntryResult::kUnchanged);
    EXPECT_THAT(std::tuple(route.waypoints[1].TurnRadius, route.waypoints[1].Delay),
                testing::FieldsAre(piece.TurnRadius, piece.Delay));

    // The 12 typed is held as 120, in tenths. It is entered on the second piece but is the speed
    // of the whole leg, so all four pieces have it after loading.
    EXPECT_EQ(entry.Apply(1, RouteColumn::kSpeed, "12"), EntryResult::kChanged) << "the leg's speed";
    EXPECT_THAT(Speeds(Loaded(created.id)), ElementsAre(120, 120, 120, 120, 0));
    // Index 0 is the stored start of the leg, a real waypoint, which does take a turn radius.
    EXPECT_TRUE(IsEntryKept(route, 0, RouteColumn::kTurnRadius));
}

// Uses the full kMaxWaypoints, so that a point lost or doubled at either end when turning the
// route would show.
TEST_F(RouteEditingTest, TheLongestRouteReversesWhole) {
    std::vector<GeoPoint> positions;
    for (int index = 0; index < kMaxWaypoints; ++index) positions.push_back(At(index / 10.0, 1));
    const R_typ route = Loaded(NewRoute(positions).id, kReversed);
    std::ranges::reverse(positions);
    EXPECT_EQ(Positions(route), positions);
}

TEST_F(RouteEditingTest, MergingSplicesWhereTheRoutesMeet) {
    const std::vector<GeoPoint> old{North(0), North(1), North(2), North(3)};
    // In turn: the added route starts and ends on the old one and replaces what lies between; it
    // starts on it, and the old rest goes; it meets it at the last point, then at an inner one,
    // and its own part before the meeting point goes, with the old part after it; it does not meet
    // it and is appended whole.
    const std::vector<std::pair<std::vector<GeoPoint>, std::vector<GeoPoint>>> cases{
        {{North(0), East(1), North(2)}, {North(0), East(1), North(2), North(3)}},
        {{North(1), East(1)}, {North(0), North(1), East(1)}},
        {{East(0), North(3), East(4)}, {North(0), North(1), North(2), North(3), East(4)}},
        {{East(0), North(1), East(2)}, {North(0), North(1), East(2)}},
        {{East(0), East(1)}, {North(0), North(1), North(2), North(3), East(0), East(1)}},
    };
    for (const auto& [added, expected] : cases) {
        R_typ route = NewRoute(old);
        ASSERT_TRUE(data.routes.Merge(route, NewRoute(added).id, RouteDirection::kForward));
        EXPECT_EQ(Positions(route), expected);
        EXPECT_TRUE(route.extended);
    }
}

TEST_F(RouteEditingTest, AMergedRouteKeepsTheWarningsOfItsLegsAndHarmsNeitherSource) {
    R_typ route = NewRoute({North(0), North(1), North(2), North(3)}, "Main");
    const std::int32_t main_id = route.id;
    // Puts one critical point 0.1 degree, or 6 miles, into each of the three legs of 10 miles.
    for (int leg = 0; leg < 3; ++leg)
        editor.AddCriticalPoint(route, leg, At(60.1 + leg / 6.0, 5), {WarningMode::kMiles, 1});
    Edit(route, 2, [](WP_typ& at) { at.Speed = 77; });
    const R_typ detour = NewRoute({North(2), East(2), East(1), North(1)}, "Detour");

    // Reversed, the detour runs N1, E1, E2, N2, and the result is N0, N1, E1, E2, N2, N3. The leg
    // with speed 77 now starts at index 4, and the critical point between N1 and N2 has gone with
    // its leg.
    data.routes.Merge(route, detour.id, kReversed);
    EXPECT_EQ(route.name_suffix, "Detour (Retour)");
    EXPECT_THAT(Speeds(route), ElementsAre(0, 0, 0, 0, 77, 0));
    ASSERT_THAT(route.critical_points, SizeIs(2));
    EXPECT_LT(MilesBetween(route.critical_points[1].Pos, At(60.1 + 2 / 6.0, 5)), 0.01);

    // The merged route is edited and then stored by Copy under another id, so both sources must
    // still have their four points.
    EXPECT_TRUE(editor.DeleteWaypoint(route, 2));
    EXPECT_EQ(Positions(Loaded(data.routes.Copy(route).value())), Positions(route));
    EXPECT_EQ(Loaded(main_id).Count(), 4);
    EXPECT_EQ(Loaded(detour.id).Count(), 4);
}

TEST_F(RouteEditingTest, TheListIsSortedAndSearched) {
    NewRoute({North(5), North(6)});
    R_typ rotterdam = NewRoute({North(1), North(9)}, "rotterdam");
    clock.Advance(std::chrono::hours(1));
    NewRoute({North(3), North(0), North(2)}, "Ålesund rotation");
    NewRoute({North(4), North(7)}, "Oslo");
    editor.SetTags(rotterdam, {.owner = "Mate"});

    std::vector<Rselect_typ> list = ListRoutes(data.picture, database, North(0));
    // Sorts the one list in place, so each call starts from the order left by the last, and the
    // rows checked afterwards rely on the order by name.
    const auto ids = [&](RouteOrder order) {
        SortRoutes(list, order);
        std::vector<int> sorted;
        for (const Rselect_typ& entry : list) sorted.push_back(entry.id);
        return sorted;
    };
    EXPECT_THAT(ids(RouteOrder::kFrom), ElementsAre(2, 3, 4, 1));
    EXPECT_THAT(ids(RouteOrder::kTo), ElementsAre(3, 1, 4, 2));
    // The nearest waypoint counts: route 3 passes through North(0) itself and comes before route
    // 2, which starts nearer.
    EXPECT_THAT(ids(RouteOrder::kPassing), ElementsAre(3, 2, 4, 1));
    // Newest first. Routes of the same age stay as the order before left them, 3 ahead of 4 and 2
    // ahead of 1.
    EXPECT_THAT(ids(RouteOrder::kAge), ElementsAre(3, 4, 2, 1));
    EXPECT_THAT(ids(RouteOrder::kName), ElementsAre(4, 2, 3, 1));
    EXPECT_EQ(RouteListRow(list[2], RouteField::kName, 0).left(45), "Ålesund rotation                 50.1NM   3wp");
    EXPECT_EQ(RouteListRow(list[1], RouteField::kOwner, 0), "rotterdam                      Mate");
    EXPECT_EQ(list[3].Title(), "#        1");
    // SearchRoutes removes what does not match, so the first search gets a copy and the second
    // still has the whole list.
    std::vector<Rselect_typ> unnamed = list;
    SearchRoutes(unnamed, RouteField::kName, " 1");
    ASSERT_THAT(unnamed, SizeIs(1)) << "a route without a name is found by its id";
    EXPECT_EQ(unnamed[0].id, 1);
    SearchRoutes(list, RouteField::kName, "ROT");
    EXPECT_THAT(list, SizeIs(2));
}

// Values are in ten-thousandths of a minute, negative for west and south: 19°30' is 1170 minutes,
// hence 11,700,000. An underscore for the letter counts as positive, and a letter of the other
// axis makes the text invalid.
TEST(PositionText, ACoordinateHasOnlyTheLettersOfItsAxis) {
    const std::tuple<const char*, Axis, std::optional<std::int32_t>> kCases[] = {
        {"019°30.000' W", Axis::kLongitude, -11'700'000}, {"019°30.000' E", Axis::kLongitude, 11'700'000},
        {"019°30.000' _", Axis::kLongitude, 11'700'000},  {"019°30.000' N", Axis::kLongitude, std::nullopt},
        {" 37°31'00\" S", Axis::kLatitude, -22'510'000},  {" 37°31.000' W", Axis::kLatitude, std::nullopt},
    };
    for (const auto& [text, axis, value] : kCases) EXPECT_EQ(ParseCoordinate(text, axis), value) << text;
}

}  // namespace
}  // namespace kestrova
