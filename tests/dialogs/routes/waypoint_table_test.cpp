/*
 * Types, clicks and presses keys in the waypoint table, the point list and the ETA list. It then
 * checks the route in memory, the texts in the rows and, through Loaded or ReadLine, what reached
 * the database. WaypointTable and EtaList add a ready-made route to the shared fixture, while the
 * tests of the point list prepare their route or line action first and then build the window. A
 * test that changes a route behind an open window calls Refresh or FollowHeldPoint before it reads
 * the rows again.
 */
#include <QCheckBox>
#include <QScrollBar>
#include <QToolButton>

#include "core/text/formatting.h"
#include "dialogs/routes/entry_grid.h"
#include "dialogs/routes/eta_list.h"
#include "dialogs/routes/list_dlg.h"
#include "dialogs/routes/wp_dlg.h"
#include "route_windows_fixture.h"
#include "userdata/objects/line_store.h"
#include "userdata/routes/route_geometry.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

using Col = RouteColumn;
using testing::ElementsAre;

// The route crosses 180 degrees on its first leg, has a long second leg and ends with a short one
// due north. The window is built before the constructor body runs, so the route is put in place
// after that but before the window is shown.
struct WaypointTable : RouteWindowsTest {
    WaypointTable() {
        route = NewRoute({At(-40, 179), At(-40.5, -179), At(-40, -165), At(-39.5, -165)});
        window.show();
    }

    EntryGrid& Grid() { return Find<EntryGrid>("Grid"); }
    void GoTo(int row, Col column) { Grid().setCurrentCell(row, static_cast<int>(column)); }
    QString Text(int row, Col column) { return Grid().Cell(row, static_cast<int>(column))->text(); }
    // The cell is made current first, because the click is aimed at the centre of the current
    // index, in viewport coordinates.
    void Click(int row, Col column, Qt::MouseButton button = Qt::LeftButton) {
        GoTo(row, column);
        QTest::mouseClick(Grid().viewport(), button, {}, Grid().visualRect(Grid().currentIndex()).center());
    }
    // The mode is set on the route itself, past the window's tick box, so the window has to be
    // refreshed to take notice.
    void BeginEditing() {
        route.EditMode = RouteMode::kEditing;
        window.Refresh();
    }

    TWpDlg window{host, context};
};

TEST_F(WaypointTable, TypedValuesAreStored) {
    GoTo(1, Col::kSpeed);
    // Tab stores an entry and moves one column on; the three tabs after the radius pass over two
    // columns to reach the delay.
    Type("12.37\t0,45\t0.8\t\t\t30\n");

    const WP_typ stored = Loaded(route.id).waypoints[1];
    // Speed is kept in tenths of a knot, so 12.37 rounds to 124. Lane and radius are kept in
    // hundredths, so 0,45 gives 45 and 0.8 gives 80, with a comma as good as a point. The delay is
    // kept as typed.
    EXPECT_THAT((std::array<int, 4>{stored.Speed, stored.Lane, stored.TurnRadius, stored.Delay}),
                ElementsAre(124, 45, 80, 30));
    EXPECT_EQ(Text(1, Col::kSpeed), "12.4 kn");
}

TEST_F(WaypointTable, ARateOfTurnSetsTheRadiusUnlessItGivesNoneOrTooSmallAOne) {
    GoTo(2, Col::kRateOfTurn);
    Type("19.1\n0\n");
    // Radius is speed divided by rate of turn: 19.1 degrees a minute is 20 radians an hour, and 10
    // knots over 20 gives 0.5 NM, kept as 50. The zero typed next leaves that radius alone.
    EXPECT_EQ(route.waypoints[2].TurnRadius, 50);

    settings.tc_ap_type = AutopilotType{1};
    settings.tc_radius_min = 40;
    // At 10 knots, 60 degrees a minute would need a radius of about 0.16 NM, too small for the
    // minimum just set, so the old radius stays.
    Type("60\n");
    EXPECT_EQ(route.waypoints[2].TurnRadius, 50);
    EXPECT_EQ(prompts.shown.size(), 1U);
}

TEST_F(WaypointTable, PositionsAreTypedOnlyWhileEditingAndMustExist) {
    GoTo(1, Col::kLatitude);
    // Digits fill the field from the left as degrees, minutes and thousandths, and the hemisphere
    // letter completes it: 4130000s is 41° 30.000' S.
    Type("4130000s");
    EXPECT_EQ(route.waypoints[1].Pos, At(-40.5, -179));

    BeginEditing();
    // No Enter is needed: the letter ends the latitude and moves on to the longitude, and the
    // letter there moves on to the next row.
    Type("4130000s17815000e");
    EXPECT_EQ(Loaded(route.id).waypoints[1].Pos, At(-41.5, 178.25));
    EXPECT_EQ(Grid().currentRow(), 2);

    // One lies beyond the pole at 91 degrees, the other has 60 minutes. Each is refused with a
    // prompt of its own, hence two prompts.
    for (const char* impossible : {"9100000n", "4060000n"}) {
        GoTo(2, Col::kLatitude);
        Type(impossible);
        EXPECT_EQ(route.waypoints[2].Pos, At(-40, -165));
    }
    EXPECT_EQ(prompts.shown.size(), 2U);
}

TEST_F(WaypointTable, WhenEditingEndsTypingGoesToTheLegsValues) {
    // Each pair gives the column before editing ends and the one after. Position and note give way
    // to the speed, while a column that already holds a leg's value is kept; the row stays the
    // same.
    for (const auto& [from, to] : {std::pair{Col::kLongitude, Col::kSpeed}, std::pair{Col::kNote, Col::kSpeed},
                                   std::pair{Col::kLane, Col::kLane}}) {
        BeginEditing();
        Find<QCheckBox>("ckEditWp").setChecked(true);
        GoTo(1, from);
        window.EndEditing();
        EXPECT_FALSE(Find<QCheckBox>("ckEditWp").isChecked());
        EXPECT_EQ(Grid().currentColumn(), static_cast<int>(to)) << static_cast<int>(from);
        EXPECT_EQ(Grid().currentRow(), 1);
    }
}

TEST_F(WaypointTable, UntickingEditingGoesToTheLegTypeAndTickingToTheLatitude) {
    // The window asks for the mode by signal and does not set it on the route, so the test has to
    // answer the request here.
    QObject::connect(&window, &TWpDlg::EditingWanted,
                     [this](bool on) { route.EditMode = on ? RouteMode::kEditing : RouteMode::kDefined; });
    QCheckBox& editing = Find<QCheckBox>("ckEditWp");
    GoTo(2, Col::kEta);
    editing.click();
    ASSERT_TRUE(editing.isChecked());
    EXPECT_EQ(Grid().currentColumn(), static_cast<int>(Col::kLatitude));
    editing.click();
    EXPECT_EQ(Grid().currentColumn(), static_cast<int>(Col::kLegType));
    EXPECT_EQ(Grid().currentRow(), 2);
}

// Below 1020 pixels of screen the table needs the whole width, so no keypad is offered beside it.
TEST_F(WaypointTable, TheKeypadIsOfferedOnlyOnAScreenOfAtLeast1020Pixels) {
    auto& button = Find<QToolButton>("btnKbd");
    // Looked up directly, because Find throws for a hidden control and the keypad starts out
    // hidden.
    auto& keypad = *window.findChild<QWidget*>("iKeyBoard1");
    button.click();
    ASSERT_TRUE(keypad.isVisible());
    for (const int width : {1019, 1020}) {
        SCOPED_TRACE(width);
        settings.ScreenWidth = width;
        // Hiding and showing makes the window open afresh with the new width.
        window.hide();
        window.show();
        const bool room = width >= 1020;
        EXPECT_EQ(button.isVisible(), room);
        EXPECT_EQ(keypad.isVisible(), false) << "a narrow screen put it away";
        // With room again the button returns but the keypad stays away until it is asked for, so a
        // click must bring it back.
        if (room) {
            button.click();
            EXPECT_TRUE(keypad.isVisible());
        }
    }
}

// A new language brings the keypad to an open table, but only where the screen has room for it.
TEST_F(WaypointTable, ALanguageChangeOffersTheKeypadOnlyWhereItIsOffered) {
    auto& button = Find<QToolButton>("btnKbd");
    auto& keypad = *window.findChild<QWidget*>("iKeyBoard1");
    for (const int width : {1019, 1280}) {
        SCOPED_TRACE(width);
        settings.ScreenWidth = width;
        window.hide();
        window.show();
        window.Relabel();
        const bool room = width >= 1020;
        EXPECT_EQ(keypad.isVisible(), room);
        EXPECT_EQ(button.isChecked(), room) << "the button is down exactly while the keypad shows";
        EXPECT_EQ(button.isVisible(), room);
    }
    window.hide();
    window.Relabel();
    EXPECT_TRUE(window.isHidden()) << "a closed table stays closed";
}

TEST_F(WaypointTable, InsertsTheShortWayAcross180DegreesAndSparesTheFirstWaypoint) {
    BeginEditing();
    const std::vector<GeoPoint> before = Positions(route);
    GoTo(0, Col::kLatitude);
    Press(Qt::Key_Insert);
    Press(Qt::Key_Delete);
    GoTo(1, Col::kLatitude);
    Press(Qt::Key_Insert);
    ASSERT_EQ(route.Count(), 5);
    // The plain mean of longitudes 179 and -179 is 0, on the far side of the globe; halfway along
    // the leg is 180. The latitude is midway between -40 and -40.5.
    EXPECT_LT(MilesBetween(route.waypoints[1].Pos, At(-40.25, 180)), 0.001);

    // The inserted waypoint is now the current row, so deleting it must give back the stored route
    // exactly.
    Press(Qt::Key_Delete);
    EXPECT_EQ(Positions(Loaded(route.id)), before);
}

TEST_F(WaypointTable, WhileAnotherVideoSourceShowsTheFirstKeyOnlyBringsTheChartBack) {
    BeginEditing();
    bool other_video = true;
    // The exchange answers true once and false from then on, as if the first key had switched the
    // display back. That key is used up by the switch, and the second Delete removes a waypoint.
    window.SetVideoReturn([&other_video] { return std::exchange(other_video, false); });
    GoTo(1, Col::kLatitude);
    Press(Qt::Key_Delete);
    EXPECT_FALSE(other_video);
    EXPECT_EQ(route.Count(), 4);

    Press(Qt::Key_Delete);
    EXPECT_EQ(route.Count(), 3);
}

TEST_F(WaypointTable, ThePointerOverTheTableIsOperatorActivity) {
    int active = 0;
    QObject::connect(&window, &TWpDlg::OperatorActive, [&active] { ++active; });
    Click(2, Col::kSpeed);
    // One click may report activity more than once, so the exact number is left open.
    EXPECT_GE(active, 1);
}

TEST_F(WaypointTable, ARowFollowsTheWaypointThatIsDraggedAndTheLegToIt) {
    BeginEditing();
    // Gathers four texts from each of the first two rows, so entry 4 is the latitude of the second
    // row. The row of a waypoint shows the leg that leaves it, which is why row 0 changes too when
    // the second waypoint moves.
    const auto leg_texts = [&] {
        QStringList texts;
        for (const int row : {0, 1}) {
            for (const Col column : {Col::kLatitude, Col::kLongitude, Col::kDistance, Col::kCourse}) {
                texts.append(Text(row, column));
            }
        }
        return texts;
    };
    const QStringList before = leg_texts();
    // The held point is counted from 1, so 2 means waypoints[1].
    interaction.MovedPointIndex = 2;
    route.waypoints[1].Pos = At(-41, -178);
    // The legs must be worked out anew before the window reads them, or the rows would show the
    // old distances and courses.
    LayRoute(route, settings);
    window.FollowHeldPoint();
    const QStringList followed = leg_texts();
    EXPECT_NE(followed, before);
    EXPECT_EQ(followed[4], FormatLatitude(At(-41, -178)));

    window.Refresh();
    // A full refresh must give the same texts as the quicker update during the drag.
    EXPECT_EQ(leg_texts(), followed);
    EXPECT_EQ(Positions(Loaded(route.id))[1], At(-40.5, -179)) << "the drag is not stored before the drop";

    // While a route is drawn, the row after the last waypoint follows the point being placed.
    route.EditMode = RouteMode::kDrawing;
    window.Refresh();
    route.provisional = WP_typ{.Pos = At(-39, -160)};
    LayRoute(route, settings);
    window.FollowHeldPoint();
    EXPECT_EQ(Text(route.Count(), Col::kLatitude), FormatLatitude(At(-39, -160)));
    EXPECT_EQ(Text(route.Count(), Col::kDistance), "---");
}

// The pointer has left the chart for the table: the leg to it goes, and the row is free for a typed position.
TEST_F(WaypointTable, APressOnTheRowOfThePointBeingPlacedLetsThatPointGo) {
    route.EditMode = RouteMode::kDrawing;
    window.Refresh();
    // Read while there is no point to place, so the later comparison does not depend on how an
    // absent leg is written.
    const QString no_leg = Text(route.Count() - 1, Col::kDistance);
    route.provisional = WP_typ{.Pos = At(-39, -160)};
    LayRoute(route, settings);
    window.Refresh();
    ASSERT_EQ(Text(route.Count(), Col::kLatitude), FormatLatitude(At(-39, -160)));
    ASSERT_GT(route.waypoints.back().LegDistance, 0);
    // Taking the request clears it, so the one found at the end can only have been raised after
    // this.
    requests.RedrawPending.Take();

    Click(route.Count(), Col::kSpeed);
    EXPECT_FALSE(route.provisional.has_value());
    EXPECT_TRUE(Text(route.Count(), Col::kLatitude).isEmpty());
    EXPECT_EQ(Text(route.Count() - 1, Col::kDistance), no_leg) << "the last waypoint has no leg to the pointer";
    EXPECT_EQ(route.waypoints.back().LegDistance, 0);
    EXPECT_TRUE(requests.RedrawPending.Take());
}

TEST_F(WaypointTable, ClicksToggleDefaultsAndLongLegs) {
    Click(1, Col::kSpeed, Qt::RightButton);
    EXPECT_EQ(route.waypoints[1].Speed, 100);
    Click(1, Col::kSpeed, Qt::RightButton);
    EXPECT_EQ(route.waypoints[1].Speed, 0);

    BeginEditing();
    // The leg leaving the first waypoint is roughly 96 miles long and stays RL under the click;
    // the next, about 640 miles, changes to GC.
    Click(0, Col::kLegType);
    Click(1, Col::kLegType);
    EXPECT_EQ(Text(0, Col::kLegType), "RL");
    EXPECT_EQ(Text(1, Col::kLegType), "GC");
}

TEST_F(WaypointTable, TheDefaultBoxesSetTheRouteAndThoseOfThePrimaryAlsoTheConsole) {
    const auto type_lane = [&](const QString& text) {
        NumberField& lane = Find<NumberField>("edIdx");
        lane.setFocus();
        lane.selectAll();
        Type(text);
        // No Enter is typed, so it is the focus leaving the box that ends the entry.
        Grid().setFocus();
    };
    type_lane("0.25");
    EXPECT_EQ(Loaded(route.id).defaults.lane, 25);
    EXPECT_EQ(settings.wp_index_std, 25);

    routes.SecondaryRoute = NewRoute({At(50, 1), At(51, 1)});
    // The box writes to the current route. With the secondary current, 0.4 goes there as 40 and
    // the console's default keeps the 25 from the primary.
    routes.current = RouteSlot::kSecondary;
    window.Refresh();
    type_lane("0.4");
    EXPECT_EQ(Loaded(routes.SecondaryRoute.id).defaults.lane, 40);
    EXPECT_EQ(routes.SecondaryRoute.defaults.lane, 40);
    EXPECT_EQ(settings.wp_index_std, 25);
}

TEST_F(WaypointTable, ATypedEtaAnchorsTheScheduleInTheEtaZone) {
    settings.wp_t_eta = -2;
    GoTo(2, Col::kEta);
    // Two digits each for day, hour and minute. With the zone at -2, the 12:30 typed and shown is
    // 10:30 UTC, and the anchor lies one second past it.
    Type("151230\n");
    EXPECT_EQ(Text(2, Col::kEta), "15.  12:30");
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(routes.eta_anchor.value().EtaAnchorTime, Qt::UTC).time(), QTime(10, 30, 1));
    // Two zeros in place of a day take the anchor away.
    Type("00\n");
    EXPECT_FALSE(routes.eta_anchor);
}

// A turn too wide for its legs is warned of when it arises, once, and again only after it was mended.
TEST_F(WaypointTable, ATurnThatCannotBeSailedIsWarnedOfOnceWhenItArises) {
    route = NewRoute({At(0, 0), At(0, 0.01), At(0.01, 0.01)});  // legs of 0.6 NM
    window.Refresh();
    int told = 0;
    QObject::connect(&window, &TWpDlg::TurnWarningShown, [&told] { ++told; });
    // Counted by title, so that prompts of another kind do not disturb the number.
    const auto warnings = [this] {
        return std::ranges::count(prompts.shown, QStringLiteral("Warning !"), &Prompt::title);
    };
    GoTo(1, Col::kTurnRadius);
    // At a right angle the turn uses up a length of each leg equal to its radius. A radius of 1 or
    // 0.9 NM does not fit legs of 0.6 NM, while 0.1 does.
    Type("1\n");
    ASSERT_TRUE(route.waypoints[1].TurnInvalid);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(told, 1) << "the pointer is put on the box's buttons";
    // Storing a speed on the same waypoint leaves the turn impossible, but as it was so already no
    // second warning comes.
    GoTo(1, Col::kSpeed);
    Type("12\n");
    EXPECT_EQ(warnings(), 1) << "not at every pass";

    GoTo(1, Col::kTurnRadius);
    Type("0.1\n");
    ASSERT_FALSE(route.waypoints[1].TurnInvalid);
    GoTo(1, Col::kTurnRadius);
    Type("0.9\n");
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(told, 2);
}

TEST_F(RouteWindowsTest, ALineIsTypedPointByPoint) {
    interaction.LineAction = LineEditMode::kDrawing;
    TListDlg window(host, context);
    window.show();
    Type("5430000n01015000e");
    Type("5440000s18500000w");

    const StoredLine line = ReadLine(database, interaction.SelectedObjectId).value();
    // Points are kept longitude first, in ten-thousandths of a minute: 10° 15' is 615 minutes, or
    // 6'150'000. The 185 degrees west typed for the second point is held at 179° 59.999' W.
    EXPECT_THAT(line.points, ElementsAre(MinutePoint{6'150'000, 32'700'000}, MinutePoint{-107'999'990, -32'800'000}));
    EXPECT_EQ(interaction.PointCount, 2);

    // While the bridge display shows another video source, the first key only brings the chart back.
    bool other_video = true;
    window.SetVideoReturn([&other_video] { return std::exchange(other_video, false); });
    Type("9");
    EXPECT_FALSE(other_video);
    // Had the 9 been taken as a digit, it would have shifted this latitude by one place and a
    // different point would be stored.
    Type("5450000n01020000e");
    EXPECT_THAT(ReadLine(database, interaction.SelectedObjectId).value().points,
                ElementsAre(line.points[0], line.points[1], MinutePoint{6'200'000, 32'900'000}));
}

TEST_F(RouteWindowsTest, ThePointListInsertsHalfwayTheShorterWayRoundAndKeepsTheFirstPoint) {
    route = NewRoute({At(10, 179.5), At(10.5, -179.5), At(11, -179)});
    route.EditMode = RouteMode::kEditing;
    TListDlg window(host, context);
    window.show();
    EntryGrid& grid = Find<EntryGrid>("Grid");
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "WP");
    EXPECT_EQ(grid.rowCount(), 4) << "a row for the next point";
    const auto press_on = [&](int row, Qt::Key key) {
        grid.setCurrentCell(row, 1);
        QTest::keyClick(&grid, key);
    };

    press_on(0, Qt::Key_Insert);
    press_on(0, Qt::Key_Delete);
    ASSERT_EQ(Loaded(route.id).waypoints.size(), 3U) << "the first point is neither preceded nor deleted";

    press_on(1, Qt::Key_Insert);
    const R_typ inserted = Loaded(route.id);
    ASSERT_EQ(inserted.waypoints.size(), 4U);
    EXPECT_NEAR(nrm2deg(inserted.waypoints[1].Pos.Fi), 10.25, 1e-6);
    // The sign is dropped because 180 east and 180 west are the same meridian.
    EXPECT_NEAR(std::abs(nrm2deg(inserted.waypoints[1].Pos.La)), 180, 1e-6) << "on the leg, not at Greenwich";
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.Cell(1, 1)->text(), " 10° 15.000' N");

    // The points now lie at 10, 10.25, 10.5 and 11 degrees, so deleting the third brings the last
    // one up to index 2. Three points and the row for the next make four rows.
    press_on(2, Qt::Key_Delete);
    EXPECT_EQ(Loaded(route.id).waypoints[2].Pos, At(11, -179));
    EXPECT_EQ(grid.rowCount(), 4);
}

TEST_F(RouteWindowsTest, APointThatCannotBeStoredIsToldAsAPointNotSaved) {
    interaction.LineAction = LineEditMode::kDrawing;
    TListDlg window(host, context);
    window.show();
    // The latitude alone stores nothing. The point is complete with the longitude's letter, so the
    // attempt to save it falls within the scope of the broken disk.
    Type("5430000n");
    {
        const BrokenDisk disk;
        Type("01015000e");
    }
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().caption, "SavePoint ERROR, Database will be rebuilt!");
    EXPECT_EQ(interaction.SelectedObjectId, 0) << "no line was begun";
    EXPECT_EQ(interaction.PointCount, 0);
    // The disk works again once the scope above has closed, so the data can be reopened and
    // searched for a stray line.
    ASSERT_TRUE(data.Open());
    EXPECT_THAT(database.Objects(ObjectKind::kLine).value(), testing::IsEmpty());
}

TEST_F(RouteWindowsTest, ThePointListGrowsWithItsPointsUpToTheChartsHeight) {
    std::vector<GeoPoint> points;
    for (int index = 0; index < 120; ++index) points.push_back(At(0.01 * index, 10));
    route = NewRoute(points);
    route.EditMode = RouteMode::kEditing;
    TListDlg window(host, context);
    window.show();
    EXPECT_LE(window.height(), host.ChartArea().height());
    EXPECT_TRUE(Find<EntryGrid>("Grid").verticalScrollBar()->isVisible());

    // The open window must also shrink again when a far shorter route replaces the long one.
    route = NewRoute({At(0, 10), At(0.1, 10)});
    route.EditMode = RouteMode::kEditing;
    window.Refresh();
    EXPECT_LT(window.height(), host.ChartArea().height() / 2);
}

// Four waypoints half a degree apart up a meridian, with a 30 minute stop at the second. Indices
// count from 0, so active waypoint 1 is the one labelled 2, and the ship is 5 NM short of its
// wheel-over.
struct EtaList : RouteWindowsTest {
    EtaList() {
        route = NewRoute({At(0.5, 10), At(1, 10), At(1.5, 10), At(2, 10)});
        Edit(route, 1, [](WP_typ& waypoint) { waypoint.Delay = 30; });
        routes.monitoring = {.RouteMonitoringOn = true, .ActiveWaypoint = 1, .data = {.DistanceToWheelOver = 5}};
    }
    // Works on the row calculation alone, with no window open.
    QStringList Rows(EtaValueKind kind, EtaRowFilter filter = EtaRowFilter::kAll) {
        QStringList texts;
        for (const EtaRow& row : EtaRows(routes, settings, {kind, filter}, ship.Sog, clock.UtcSeconds())) {
            texts.append(row.label + '=' + row.value);
        }
        return texts;
    }
};

TEST_F(EtaList, AStopDelaysEveryLaterWaypoint) {
    // Half a degree at the equator is 29.85 NM: 179 minutes at 10 kn.
    EXPECT_THAT(Rows(EtaValueKind::kEta), ElementsAre("2=01. 12:30", "3=01. 15:59", "4(end)=01. 18:58"));
    EXPECT_THAT(Rows(EtaValueKind::kTimeToGo, EtaRowFilter::kTexts), ElementsAre("4(end)=6 hr 58 min"));
}

TEST_F(EtaList, AStoppedShipHasDistancesButNoTimes) {
    settings.wp_eta_curr = true;
    EXPECT_EQ(Rows(EtaValueKind::kEta)[0], "2=--. --:--");
    EXPECT_EQ(Rows(EtaValueKind::kTimeToGo)[0], "2=---");
    EXPECT_EQ(Rows(EtaValueKind::kDistanceToGo)[0], "2=5.00 NM");
}

TEST_F(EtaList, TheLegCheckCountsWithItsOwnSpeedAndGivesNoArrivalAstern) {
    routes.EtaCheckFirst = 0;
    routes.EtaCheckLast = 2;
    // In tenths of a knot, so 20 knots in place of the plan's 10.
    routes.EtaCheckSpeed = 200;
    const LegCheck check = CheckLegs(routes, settings, clock.UtcSeconds());
    EXPECT_EQ(check.distance, "59.8 NM");
    // The first waypoint lies behind the one steered for, so it has no time of arrival.
    EXPECT_EQ(check.first_eta, "---");
    // The 34.85 NM take 104.55 minutes, cut to the whole minute. The stop at the second waypoint
    // is not added; with it the time would be 14:14.
    EXPECT_EQ(check.last_eta, "13:44");  // 5 + 29.85 NM at 20 kn from noon.
}

TEST_F(EtaList, ItOpensWithTheSelectedWaypointInSight) {
    std::vector<GeoPoint> points;
    for (int index = 0; index < 80; ++index) points.push_back(At(index * 0.1, 10));
    route = NewRoute(points);
    routes.monitoring.EtaWaypoint = 75;
    TEtaList window(host, context);
    window.show();
    DataTable& grid = Find<DataTable>("EtaGrid");
    ASSERT_EQ(grid.SelectedRow(), 74) << "rows from the waypoint steered for, the second";
    // Gives the event loop time to finish layout and scrolling before the row's place is measured.
    QTest::qWait(20);
    const QRect row = grid.visualRect(grid.model()->index(74, 0));
    EXPECT_TRUE(grid.viewport()->rect().contains(row)) << "the list is longer than the window";
}

TEST_F(EtaList, RightClicksSetAndClearTheEtaTool) {
    routes.monitoring.EtaWaypoint = 3;
    TEtaList window(host, context);
    window.show();
    DataTable& grid = Find<DataTable>("EtaGrid");
    const auto click_first_row = [&] { QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, {5, 5}); };
    click_first_row();
    // The first row stands for index 1, which becomes the start, and the selected ETA waypoint 3
    // becomes the end. The same click again clears both.
    EXPECT_EQ(std::pair(routes.EtaCheckFirst, routes.EtaCheckLast), std::pair(1, 3));
    click_first_row();
    EXPECT_FALSE(EtaToolIsSet(routes));
}

}  // namespace
}  // namespace kestrova
