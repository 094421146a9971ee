/*
 * Runs the check ahead of the ship and the check along a route over loaded charts, and compares
 * the alarms, findings and chart marks that come out. Tests of the ship mostly place her with
 * Steam and then read the findings or the active alarms; tests of routes fill a slot with Plan,
 * call CheckRoutes and read the findings and the flags on the waypoints. Others build a
 * DangerSearch directly, to see its result before either check filters it. The corridor tests need
 * no chart: they lay a route and probe the outline of its corridor point by point.
 */
#include <QPolygonF>
#include <QSignalSpy>

#include "geo/geodesy.h"
#include "geo/units.h"
#include "navigation/dangers/antigrounding_fixture.h"
#include "navigation/dangers/route_corridor.h"
#include "platform/text.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

using namespace drafts;
using enum Attribute;
using testing::ElementsAre;
using testing::IsEmpty;

// One row for each finding, in the order given: leg, a plus sign for a turn, class and depth. Leg
// 1 with LegFlag set gives "1+ Restricted area"; trimming drops the blank left by an empty depth.
QStringList Listed(const std::vector<TDangerObject>& findings) {
    QStringList rows;
    for (const TDangerObject& found : findings) {
        rows << Format("%d%s %s %s", found.LegIndex, found.LegFlag ? "+" : "", ObjectClassLongName(found.ClassCode),
                       found.DepthText)
                    .trimmed();
    }
    return rows;
}

TEST_F(Antigrounding, TheAlarmComesAtTheLookAheadTimeAndGoesWithTheDanger) {
    Chart();
    // The middle of the island's southern shore; Deg takes the latitude first. Bearing 180 from
    // here puts the ship south of it, and course 0 heads her straight for it.
    const GeoPoint shore = Deg(0.49, 0.5);
    // 10 kn for 360 s makes 10 * 360 / 3600 = 1 nm. So 1.02 nm off the shore must stay silent and
    // 0.98 nm off must raise the alarm.
    const double reach = 10 * settings_.LookAheadSeconds() / 3600.0;
    Steam(DirPosComputation(shore, reach * 1.02, 180), 0);
    EXPECT_FALSE(Stands(AlertCode::kDanger));
    Steam(DirPosComputation(shore, reach * 0.98, 180), 0);
    EXPECT_TRUE(Stands(AlertCode::kDanger));
    // Nearer than before, but heading east: the sector no longer meets the island, so the alarm
    // that stands from the last pass has to be withdrawn.
    Steam(DirPosComputation(shore, reach * 0.9, 180), 90);
    EXPECT_FALSE(Stands(AlertCode::kDanger));

    // The chart ends at 1 N, 0.001° or 0.06 nm ahead. At 10 kn the sector reaches 1 nm and runs
    // off the chart; at 0.5 kn it reaches 0.05 nm and stays on charted water.
    Steam(Deg(0.999, 0.5), 0);
    EXPECT_TRUE(Stands(AlertCode::kPossibleDangerCaution)) << "uncharted water is never clear";
    Steam(Deg(0.999, 0.5), 0, 0.5);
    EXPECT_FALSE(Stands(AlertCode::kPossibleDangerCaution));
}

// Steam would place the ship, so the pass is asked for by hand: the view has a reference position,
// but nothing here sets OwnShipPlaced.
TEST_F(Antigrounding, NoWaterIsSearchedRoundAPositionTheConsoleNeverHad) {
    Chart();
    // 0 N 0 E, at the corner of the chart: uncharted water that would raise a possible danger.
    view_.SetReferencePosition({.position = GeoPoint{}, .direction = 225, .speed = 10});
    const QSignalSpy checked(&ahead_, &AheadCheck::Checked);
    ahead_.Check();
    // No signal may come, so a passing run waits out the full second.
    EXPECT_FALSE(WaitUntil([&] { return checked.count() > 0; }, std::chrono::seconds(1)));
    EXPECT_TRUE(alerts_.Alerts().empty());
}

// A pass that ends once the check has been paused finds nothing: the lists are emptied and the alarm goes.
TEST_F(Antigrounding, APausedCheckKeepsNoFindings) {
    Chart();
    // South of the island, heading for it, with it inside the look-ahead time at 10 kn.
    const auto short_of_the_island = [this](double share_of_reach) {
        return DirPosComputation(Deg(0.49, 0.5), share_of_reach * 10 * settings_.LookAheadSeconds() / 3600.0, 180);
    };
    Steam(short_of_the_island(0.98), 0);
    ASSERT_TRUE(Stands(AlertCode::kDanger));
    ASSERT_FALSE(ahead_.Findings().dangers.empty());

    view_.DangerCheck().PauseDangerCheck();
    // Steam still waits for Checked, so a paused check has to report its end although it keeps
    // nothing. The share drops from 0.98 to 0.97 because a ship that has not moved is not checked
    // again.
    Steam(short_of_the_island(0.97), 0);
    EXPECT_TRUE(ahead_.Findings().dangers.empty());
    EXPECT_TRUE(ahead_.Findings().DatabaseDangerObjects.empty());
    EXPECT_FALSE(Stands(AlertCode::kDanger));
}

// The shoal's 1.5 is less than the safety depth of 10. Half her length of 100 m is 50 m, so an
// edge 40 m off counts and one 60 m off does not. The circle about her is searched under way too,
// hence the alarm while she steams away from the shoal.
TEST_F(Antigrounding, AShipAtRestInShallowWaterRaisesTheAlarm) {
    Chart({Water(Box(0.2, 0.2, 0.21, 0.21), "1.5")});
    const GeoPoint edge = Deg(0.2, 0.205);
    const struct {
        const char* where;
        GeoPoint at;
        double speed;
        bool aground;
    } cases[] = {
        {"on the shoal, at rest", Deg(0.205, 0.205), 0, true},
        {"on the shoal, drifting", Deg(0.2051, 0.205), 0.4, true},
        {"off its edge by less than half her length", DirPosComputation(edge, 40 / kMetresPerNm, 180), 0, true},
        {"off its edge by more", DirPosComputation(edge, 60 / kMetresPerNm, 180), 0, false},
        {"steaming away from it", DirPosComputation(edge, 40 / kMetresPerNm, 180), 10, true},
        {"in deep water", Deg(0.3, 0.3), 0, false},
    };
    settings_.boat_length = 100;
    // Each case lies at another position than the one before it, so each gets a pass of its own,
    // and the alarm has to come and go along the list.
    for (const auto& c : cases) {
        Steam(c.at, 180, c.speed);
        EXPECT_EQ(Stands(AlertCode::kDanger), c.aground) << c.where;
    }

    // At rest she is checked again when what makes water too shallow changes.
    settings_.safety = 1;
    Steam(Deg(0.205, 0.205), 0, 0);
    EXPECT_FALSE(Stands(AlertCode::kDanger));
    settings_.safety = 10;
    // Position, course and speed are those of the call before; only the safety depth differs, so
    // this pass is owed to the setting alone. Against 1 the shoal's 1.5 was deep enough, against
    // 10 it is not.
    Steam(Deg(0.205, 0.205), 0, 0);
    EXPECT_TRUE(Stands(AlertCode::kDanger));
    EXPECT_EQ(ahead_.Sector(), DangerSector{}) << "no sector is drawn at rest";
}

TEST_F(Antigrounding, WhatIsFoundBesideHerIsMarkedWhereItWasSearchedFor) {
    settings_.boat_length = 100;
    const GeoPoint ship = Deg(0.3, 0.3);
    const GeoPoint abeam = DirPosComputation(ship, 40 / kMetresPerNm, 90);
    Chart({Point(ObjectClass::UWTROC, abeam, {{VALSOU, "1"}})});
    Steam(ship, 0, 10);
    // The leg is -1 in a finding made about the ship, where there is no route to count legs on.
    ASSERT_THAT(Listed(ahead_.Findings().dangers), ElementsAre("-1 Underwater/awash rock 1"));
    // Takes the corners as points on a flat sheet, which is close enough over the mile or so
    // searched here.
    const auto holds = [](std::span<const GeoPoint> area, GeoPoint point) {
        QPolygonF polygon;
        for (const GeoPoint corner : area) polygon << QPointF(corner.La, corner.Fi);
        return polygon.containsPoint(QPointF(point.La, point.Fi), Qt::OddEvenFill);
    };
    // The rock lies in her own circle, beside the sector: the chart marks it inside the water searched.
    EXPECT_FALSE(holds(ahead_.Sector(), abeam));
    EXPECT_TRUE(holds(ahead_.SearchedArea(), abeam));
    // Half a mile dead ahead lies in the 1 nm sector, so the searched area has to hold the sector
    // and her circle together.
    EXPECT_TRUE(holds(ahead_.SearchedArea(), DirPosComputation(ship, 0.5, 0)));
}

TEST_F(Antigrounding, OnARealCellAShipAtRestAmongShallowSoundingsRaisesTheAlarm) {
    SKIP_WITHOUT_TEST_DATA();
    // In a process of its own: the thread sanitizer cannot follow an installer's threads that start programs.
    const QString install = QString("KESTROVA_HOME='%1' '%2' install ENC '%3' >/dev/null")
                                .arg(home_.Path(), ProgramPath("charttool"), TestDataPath("enc/tacoma"));
    // The home given in the command is the temporary folder that manager_ was built on, so its
    // library can open the installed charts in the next step. A failed install ends the test here.
    ASSERT_EQ(std::system(qPrintable(install)), 0);
    ASSERT_TRUE(manager_.AddDatabase(manager_.Library().Open("ENC")));
    settings_.draught = 50;
    settings_.safety = 6;
    settings_.boat_length = 100;

    // Among charted soundings of 1.5 to 1.8 m, whatever her sounder reads under her keel.
    Steam(ToGeoPoint(LatLon{47.2837, -122.4065}), 0, 0);
    EXPECT_TRUE(Stands(AlertCode::kDanger));
    EXPECT_TRUE(std::ranges::any_of(ahead_.Findings().dangers, [](const TDangerObject& found) {
        return found.ClassCode == static_cast<int>(ObjectClass::SOUNDG) && found.DepthText.toDouble() < 2.2;
    })) << Listed(ahead_.Findings().dangers).join("; ").toStdString();
    // Every danger listed is marked on the chart, under the database that holds it.
    const std::vector<TDatabaseDangerObjects>& marked = ahead_.Findings().DatabaseDangerObjects;
    for (const TDangerObject& found : ahead_.Findings().dangers) {
        // A finding without a chart object has nothing that could be marked.
        if (!found.object) continue;
        const auto entry = std::ranges::find(marked, found.DatabaseName, &TDatabaseDangerObjects::DatabaseName);
        // Has to end the test on failure, since the next line reads through the iterator.
        ASSERT_NE(entry, marked.end()) << found.DatabaseName.toStdString();
        EXPECT_THAT(entry->ObjectIds, testing::Contains(found.ObjectId));
    }

    // Where the chart shows 9.1 m and more all round her, she is clear.
    Steam(ToGeoPoint(LatLon{47.2876, -122.4503}), 0, 0);
    EXPECT_FALSE(Stands(AlertCode::kDanger)) << Listed(ahead_.Findings().dangers).join("; ").toStdString();
}

// No other database is loaded, so land can be found only in the background charts. The ship stands
// 0.01° or 0.6 nm south of the island, within the reach of 1 nm; the four small steps east end at
// 0.5004 E, still below its shore.
TEST_F(Antigrounding, TheBackgroundChartsAreSearchedWhereNoChartOfOurOwnAnswers) {
    manager_.AddDatabase(ChartDatabase::FromCells(
        "World", {Compiled("WORLD", 1'000'000,
                           {Water(Box(0, 0, 1, 1), "50"), Area(ObjectClass::LNDARE, Box(0.49, 0.49, 0.51, 0.51))})}));
    double east = 0.5;
    const auto land_ahead = [&] {
        east += 0.0001;  // A ship that has not moved is not checked again.
        Steam(Deg(0.48, east), 0);
        return std::ranges::any_of(ahead_.Findings().dangers, [](const TDangerObject& found) {
            return found.ClassCode == static_cast<int>(ObjectClass::LNDARE);
        });
    };
    settings_.ag_world = true;
    EXPECT_TRUE(land_ahead()) << "until own ship's chart is known, the operator's switch decides";
    settings_.ag_world = false;
    EXPECT_FALSE(land_ahead());

    // From here the view has been told whether own ship has a chart of its own, and the switch no
    // longer counts. Without such a chart the land is found with the switch off; with one it is
    // not found, even with the switch on.
    view_.DangerCheck().SetDangerCheckParameters(false);
    EXPECT_TRUE(land_ahead()) << "no chart of its own at own ship";
    view_.DangerCheck().SetDangerCheckParameters(true);
    settings_.ag_world = true;
    EXPECT_FALSE(land_ahead());
}

// Name and scale decide together: 1:3,000,000 is left out under the two background names, while
// "World" at 1:1,000,000 and "ENC" at 1:20,000,000 are searched. The search is built by hand, so
// no view or setting plays a part.
TEST(DangerFindings, TheWorldOverviewCellsOfTheBackgroundChartsHoldNoFinding) {
    struct Case {
        const char* database;
        std::uint32_t scale;
        bool found;
    };
    for (const auto& [database, scale, expected] :
         {Case{"World", 3'000'000, false}, Case{"World", 20'000'000, false}, Case{"Professional+", 3'000'000, false},
          Case{"World", 1'000'000, true}, Case{"ENC", 20'000'000, true}}) {
        const CellPtr cell =
            Compiled("OVERVIEW", scale,
                     {Water(Box(0, 0, 1, 1), "50"), Area(ObjectClass::LNDARE, Box(0.49, 0.49, 0.51, 0.51)),
                      Area(ObjectClass::RESARE, Box(0.4, 0.4, 0.6, 0.6))});
        const DangerSearch search{.databases = {ChartDatabase::FromCells(database, {cell})}, .safety_contour = 10};
        DangerLists found;
        ASSERT_TRUE(search.Run(Box(0.45, 0.45, 0.55, 0.55), found, {}));
        const std::string context = std::string(database) + " 1:" + std::to_string(scale);
        EXPECT_EQ(found.dangers.size(), expected ? 1U : 0U) << context;
        EXPECT_EQ(found.areas.size(), expected ? 1U : 0U) << context;
        // The database keeps its entry even when nothing in it counts. When its cell does count,
        // two objects are found but one is marked, for the marks are kept for dangers and not for
        // areas.
        ASSERT_EQ(found.DatabaseDangerObjects.size(), 1U);
        EXPECT_EQ(found.DatabaseDangerObjects[0].ObjectIds.size(), expected ? 1U : 0U) << context << ": marked";
    }
}

// The zone is laid due east of the ship by two points, 0.1 and 0.03 nm away. No chart is loaded,
// so the alarm can come only from the mariner's own object.
TEST_F(Antigrounding, AMarinersDangerCountsAlongTheCourseOverGroundAtAnySpeed) {
    constexpr int kRed = 1;
    const GeoPoint position = Deg(0.1, 0.1);
    UserObjectRecord zone = UserObjectRecord::Shape(ObjectKind::kZone, DirPosComputation(position, 0.1, 90),
                                                    DirPosComputation(position, 0.03, 90), kRed, 0);
    ASSERT_EQ(data_.database.AddObject(zone, IdRange::kSymbol), RecordResult::kOk);
    // The alarm is read straight after Check, without waiting for Checked, so it has to be raised
    // within the call. The direction given to the view stays 0; only the course over ground turns
    // towards the zone or away from it.
    const auto raised = [&](double cog, double sog) {
        ship_.OwnShipPlaced = true;
        ship_.OwnShipGeo = position;
        ship_.Cog = static_cast<float>(cog);
        ship_.Sog = static_cast<float>(sog);
        view_.SetReferencePosition({.position = position, .direction = 0, .speed = sog});
        ahead_.Check();
        return Stands(AlertCode::kMarinersDanger);
    };
    EXPECT_TRUE(raised(90, 5));
    EXPECT_FALSE(raised(0, 5));
    // A slow ship still counts: 0.8 kn for 360 s makes 0.08 nm, past the zone's nearer point at
    // 0.03 nm. Without speed there is no way ahead to search.
    EXPECT_TRUE(raised(90, 0.8));
    EXPECT_FALSE(raised(90, 0));
}

// A clearance is shown with a minus sign, and so is a drying height, which is a negative sounding.
// The rock's -25 must not pass for a clearance of 25 above a ship 20 high, while the bridge of 45
// does clear her and the one of 8 does not.
TEST_F(Antigrounding, OnlyAClearanceCanBeHighEnough) {
    Chart({Point(ObjectClass::BRIDGE, Deg(0.101, 0.1), {{VERCLR, "45"}}),
           Point(ObjectClass::UWTROC, Deg(0.102, 0.1), {{VALSOU, "-25"}}),
           Point(ObjectClass::BRIDGE, Deg(0.103, 0.1), {{VERCLR, "8"}}),
           Point(ObjectClass::WRECKS, Deg(0.104, 0.1), {{VALSOU, "3"}, {DATEND, "20200101"}}),
           Point(ObjectClass::GATCON, Deg(0.105, 0.1), {{VERCLR, "45"}})});
    // The five objects lie 0.001° to 0.005° north of her, 0.06 to 0.3 nm, all within the reach of
    // 1 nm. Whatever is absent from the findings was therefore dropped by a rule and not missed by
    // the sector.
    Steam(Deg(0.1, 0.1), 0);
    QStringList depths;
    for (const TDangerObject& found : ahead_.Findings().dangers) depths << found.DepthText;
    EXPECT_THAT(depths, testing::UnorderedElementsAre("-25", "-8", "-45")) << "a gate is a danger, however high";

    // The chart marks every danger that the search found in each database, whatever became of it as a finding; the
    // water about the island is no danger, and no database is left out for want of one.
    const std::vector<TDatabaseDangerObjects>& marked = ahead_.Findings().DatabaseDangerObjects;
    ASSERT_EQ(marked.size(), 1U);
    EXPECT_EQ(marked[0].DatabaseName, "ENC");
    QStringList classes;
    for (std::size_t i = 0; i < marked[0].objects.size(); ++i) {
        // The two lists run in parallel: the same index names the same object in both.
        EXPECT_EQ(marked[0].objects[i].Id(), marked[0].ObjectIds[i]);
        classes << ObjectClassLongName(static_cast<int>(marked[0].objects[i].Class()));
    }
    const QString bridge = ObjectClassLongName(static_cast<int>(ObjectClass::BRIDGE));
    const QString rock = ObjectClassLongName(static_cast<int>(ObjectClass::UWTROC));
    const QString wreck = ObjectClassLongName(static_cast<int>(ObjectClass::WRECKS));
    const QString gate = ObjectClassLongName(static_cast<int>(ObjectClass::GATCON));
    // All five are marked, including the high bridge and the wreck whose end date has passed,
    // neither of which became a finding.
    EXPECT_THAT(classes, testing::UnorderedElementsAre(bridge, rock, bridge, wreck, gate));
}

TEST_F(Antigrounding, AFindingTellsItsDepthOrClearance) {
    settings_.boat_height = 10;
    Chart({Area(ObjectClass::DEPARE, Box(0.11, 0.11, 0.12, 0.12), {{DRVAL1, "5"}, {DRVAL2, "10"}}),
           Area(ObjectClass::DEPARE, Box(0.13, 0.13, 0.14, 0.14), {{DRVAL1, "5"}}),
           Point(ObjectClass::WRECKS, Deg(0.15, 0.15), {{VALSOU, "3.25"}}),
           Point(ObjectClass::OBSTRN, Deg(0.16, 0.15), {{VALSOU, "3"}, {DRVAL1, "2"}}),
           Point(ObjectClass::UWTROC, Deg(0.17, 0.15), {{VALSOU, "-2"}}),
           Point(ObjectClass::BRIDGE, Deg(0.18, 0.15), {{VERCLR, "45"}}),
           Point(ObjectClass::BRIDGE, Deg(0.18, 0.16), {{VERCLR, "12.5"}}),
           Point(ObjectClass::BRIDGE, Deg(0.18, 0.17), {{VERCLR, "8"}}),
           Point(ObjectClass::OBSTRN, Deg(0.19, 0.15), {{VALSOU, ""}, {DRVAL1, "2"}}),
           Point(ObjectClass::BRIDGE, Deg(0.19, 0.17), {{VERCLR, ""}, {VERCCL, "45"}})});
    DangerLists found;
    // The search is run directly over a box round all the objects, so no course or sector decides
    // what is found. It is made after the height is set and the chart loaded, for it takes in
    // both.
    ASSERT_TRUE(DangerSearchOf(view_, settings_, clock_).Run(Box(0.1, 0.1, 0.2, 0.2), found, {}));
    QStringList depths;
    for (const TDangerObject& finding : found.dangers) depths << finding.DepthText;
    // A sounding counts before a depth range, and a drying height is no clearance; the bridges of 45 and 12.5 m
    // clear a ship 10 m high. An unknown sounding or clearance tells nothing, whatever else the object holds, and an
    // unknown clearance is no clearance above the ship.
    EXPECT_THAT(depths, testing::UnorderedElementsAre("5 to 10", "5", "3.25", "3", "-2", "-8", "", ""));
}

TEST_F(Antigrounding, AFindingLeadsToItsObjectOnlyWhileItsChartIsLoaded) {
    Chart({Point(ObjectClass::WRECKS, Deg(0.101, 0.1), {{VALSOU, "3"}})});
    Steam(Deg(0.1, 0.1), 0);
    ASSERT_EQ(ahead_.Findings().dangers.size(), 1U);
    // A reference into the check's own findings: another pass before the end of the test could
    // replace the list under it.
    const TDangerObject& wreck = ahead_.Findings().dangers[0];
    const std::optional<ChartObject> object = GetDangerObjectReference(view_.Databases(), wreck);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Id(), wreck.ObjectId);
    EXPECT_EQ(object->Class(), ObjectClass::WRECKS);

    // The same cell under another name is not the chart that the finding came from.
    const ChartDatabases renamed{ChartDatabase::FromCells("Other", {wreck.object->cell})};
    // The name of the database has to match, not just the cell and the object in it. With no
    // databases, or for a finding that names no chart, the lookup gives nothing and does not fail.
    EXPECT_FALSE(GetDangerObjectReference(renamed, wreck));
    EXPECT_FALSE(GetDangerObjectReference({}, wreck));
    EXPECT_FALSE(GetDangerObjectReference(view_.Databases(), {.DatabaseName = kNoChartName}));
}

TEST_F(Antigrounding, DatedObjectsAreFoundAndMarkedAndEachCheckActsOnTheMarks) {
    // The dates are counted from the search's own first day, not from a fixed date, so the marks
    // come out the same whenever the test runs.
    const QDate today = DangerSearchOf(view_, settings_, clock_).first_day;
    const auto day = [&](int offset) { return today.addDays(offset).toString("yyyyMMdd").toStdString(); };
    Chart({Point(ObjectClass::WRECKS, Deg(0.101, 0.1), {{VALSOU, "3"}, {DATEND, day(-1)}}),
           Point(ObjectClass::WRECKS, Deg(0.102, 0.1), {{VALSOU, "4"}, {DATSTA, day(1)}}),
           Point(ObjectClass::WRECKS, Deg(0.103, 0.1), {{VALSOU, "5"}, {DATSTA, day(-1)}, {DATEND, day(0)}}),
           Point(ObjectClass::WRECKS, Deg(0.104, 0.1), {{VALSOU, "6"}, {PEREND, "--0101"}, {DATEND, day(1)}}),
           Point(ObjectClass::WRECKS, Deg(0.105, 0.1), {{VALSOU, "7"}, {DATSTA, "soon"}})});
    // Made anew now that the chart is loaded; the search above served only for its day.
    const DangerSearch search = DangerSearchOf(view_, settings_, clock_);
    const std::vector<GeoPoint> around = Box(0.09, 0.09, 0.11, 0.11);
    DangerLists found;
    ASSERT_TRUE(search.Run(around, found, {}));
    QStringList marks;
    for (const TDangerObject& finding : found.dangers) {
        marks << Format("%s%s%s", finding.DepthText, finding.Expired ? " expired" : "",
                        finding.NotYetValid ? " not yet valid" : "");
    }
    // The dated end counts before the periodic one; a date that cannot be read marks nothing.
    EXPECT_THAT(marks, testing::UnorderedElementsAre("3 expired", "4 not yet valid", "5", "6", "7"));

    QStringList ahead;
    // Ahead of the ship both marks count: the expired wreck and the one not yet valid are dropped.
    for (const TDangerObject& finding : CheckAhead(search, around).dangers) ahead << finding.DepthText;
    EXPECT_THAT(ahead, testing::UnorderedElementsAre("5", "6", "7"));
    QStringList along;
    const std::vector<TRouteCheckLeg> pieces = {{0, false, around}};
    // Along a route only the expired wreck is dropped. The one that becomes valid tomorrow stays,
    // unlike in the check ahead.
    for (const TDangerObject& finding : CheckRoute(search, pieces, RepeatedAreas::kOncePerRoute).dangers) {
        along << finding.DepthText;
    }
    EXPECT_THAT(along, testing::UnorderedElementsAre("4", "5", "6", "7"));
}

TEST_F(Antigrounding, ASearchThatDidNotRunIsReportedAsFailed) {
    EXPECT_FALSE(TDangerObject().IsFailure()) << "a finding not yet read is no failed search";
    Chart();
    const std::stop_source stop;
    // Stopped before it starts, so the search cannot finish. The check must then hand back one
    // entry that tells of the failure, since an empty list would read as clear water.
    stop.request_stop();
    const DangerSearch search = DangerSearchOf(view_, settings_, clock_);
    const DangerSector sector = LayDangerSector({.position = Deg(0.1, 0.1), .speed = 10}, 60, 10);
    const DangerLists ahead = CheckAhead(search, sector, stop.get_token());
    ASSERT_EQ(ahead.dangers.size(), 1u);
    // Passes on only the class of the failure entry: that alone has to be enough to raise the
    // danger alarm.
    antigrounding_.RaiseDangerObjectAlert({{DangerFinding{.object_class = ahead.dangers[0].ClassCode}}}, {});
    EXPECT_TRUE(Stands(AlertCode::kDanger));

    // Leg 0 is searched without a stop and meets only deep water, so it leaves no row. Leg 1 has
    // no outline to search and must show up as a failure.
    const std::vector<TRouteCheckLeg> pieces = {{0, false, {sector.begin(), sector.end()}}, {1, false, {}}};
    EXPECT_THAT(Listed(CheckRoute(search, pieces, RepeatedAreas::kOncePerRoute).areas),
                ElementsAre("1 Antigrounding failure"));
}

// Repeats are judged by leg, by turn and by object, and the pieces come out of order to show that
// the result is sorted. Some pieces lie wholly inside an area, so it has to be found without its
// edge being crossed.
TEST_F(Antigrounding, AlongARouteAFindingStandsOnceForEachLegOrOnceForTheRoute) {
    Chart({Area(ObjectClass::RESARE, Box(0.1, 0.1, 0.2, 0.2)), Area(ObjectClass::FERYRT, Box(0.1, 0.6, 0.2, 0.7)),
           Area(ObjectClass::TESARE, Box(0.3, 0.6, 0.4, 0.7)),
           Point(ObjectClass::WRECKS, Deg(0.8, 0.15), {{VALSOU, "3"}})});
    const DangerSearch search = DangerSearchOf(view_, settings_, clock_);
    const std::vector<TRouteCheckLeg> pieces = {
        {2, false, Box(0.15, 0.15, 0.17, 0.17)},  // the restricted area again, on a later leg
        {0, false, Box(0.75, 0.1, 0.85, 0.2)},    // the wreck
        {0, false, Box(0.79, 0.14, 0.81, 0.16)},  // the wreck again, on the same leg
        {0, true, Box(0.12, 0.12, 0.14, 0.14)},   // the restricted area, in the turn
        {1, false, Box(0.79, 0.14, 0.82, 0.17)},  // the wreck on the next leg
        {1, false, Box(0.12, 0.62, 0.14, 0.64)},  // a ferry route is no danger
        {1, false, Box(0.32, 0.62, 0.34, 0.64)},  // nor a territorial sea, restricted or not
        {1, false, {}},                           // a piece that cannot be searched
        {2, false, {}},                           // and another, on another leg
    };
    // The placeholder is filled with the leg number: arg(0) gives the row of the wreck on leg 0.
    const QString wreck = "%1 " + ObjectClassLongName(static_cast<int>(ObjectClass::WRECKS)) + " 3";
    const QString restricted = ObjectClassLongName(static_cast<int>(ObjectClass::RESARE));
    const QString ferry = ObjectClassLongName(static_cast<int>(ObjectClass::FERYRT));
    const QString territorial = ObjectClassLongName(static_cast<int>(ObjectClass::TESARE));
    const QString failure = ObjectClassLongName(kAntigroundingFailureClass);

    const DangerLists per_leg = CheckRoute(search, pieces, RepeatedAreas::kOncePerLeg);
    // Two pieces of leg 0 meet the wreck, yet it stands there once; leg 1 meets it again and gets
    // its own row.
    EXPECT_THAT(Listed(per_leg.dangers), ElementsAre(wreck.arg(0), wreck.arg(1)));
    EXPECT_THAT(Listed(per_leg.areas),
                testing::UnorderedElementsAre("0+ " + restricted, "1 " + ferry, "1 " + territorial, "1 " + failure,
                                              "2 " + restricted, "2 " + failure));
    EXPECT_THAT(Listed(per_leg.areas).mid(0, 1), ElementsAre("0+ " + restricted)) << "in order of legs";

    // Once for the route, an area stands at the first leg that meets it; each piece that could not be searched is
    // still told on its own leg, for the water there is not known to be clear.
    const DangerLists per_route = CheckRoute(search, pieces, RepeatedAreas::kOncePerRoute);
    // The choice touches areas only: the wreck still stands on both legs, while the restricted
    // area loses its row on leg 2 because the turn at leg 0 met it first.
    EXPECT_THAT(Listed(per_route.dangers), ElementsAre(wreck.arg(0), wreck.arg(1)));
    EXPECT_THAT(Listed(per_route.areas),
                testing::UnorderedElementsAre("0+ " + restricted, "1 " + ferry, "1 " + territorial, "1 " + failure,
                                              "2 " + failure));
}

TEST_F(Antigrounding, EachRouteGetsItsOwnFindings) {
    Chart({Area(ObjectClass::RESARE, Box(0.05, 0.05, 0.3, 0.3))});
    // Runs east along 0.5 N, straight through the island, and stays clear of the restricted area.
    // The second route goes east inside that area, turns north in it and leaves it at 0.3 N, well
    // west of the island.
    R_typ& across = Plan(RouteSlot::kPrimary, {Deg(0.5, 0.1), Deg(0.5, 0.9)});
    const R_typ& around = Plan(RouteSlot::kSecondary, {Deg(0.1, 0.1), Deg(0.1, 0.2), Deg(0.9, 0.2)});
    // One call has to serve both slots, since both routes are pending.
    CheckRoutes();
    CheckRoutes();  // With nothing to do, it must leave the findings alone.

    EXPECT_THAT(Listed(route_check_.Findings(RouteSlot::kPrimary).dangers), ElementsAre("0 Land area"));
    EXPECT_EQ(across.waypoints[0].CheckFlags, kLegDanger);
    EXPECT_THAT(route_check_.Findings(RouteSlot::kSecondary).dangers, IsEmpty());
    // A turn is listed before the leg that follows it: "1+" is the turn at waypoint 1 and "1" the
    // leg that leaves from there.
    EXPECT_THAT(Listed(route_check_.Findings(RouteSlot::kSecondary).areas),
                ElementsAre("0 Restricted area", "1+ Restricted area", "1 Restricted area"));
    // A waypoint carries the flags of its own turn and of the leg that starts at it, so both show
    // at index 1.
    EXPECT_EQ(around.waypoints[1].CheckFlags, kLegCaution | kTurnCaution);

    // Reads the route afresh from the database into the same buffer, so the flag seen next is the
    // stored one.
    ASSERT_TRUE(data_.routes.LoadRoute(across));
    EXPECT_EQ(across.waypoints[0].CheckFlags, kLegDanger) << "the findings are stored with the route";
}

// The area lies round the middle waypoint and meets both legs and the turn. Flags belong to the
// waypoint where a leg starts, so turning the list round is not enough: leg, leg and turn, none
// would become none, leg and turn, leg, with the first leg unmarked.
TEST_F(Antigrounding, AStoredRouteTakenTheOtherWayHasItsTurnMarkedInTheRightPlace) {
    Chart({Area(ObjectClass::RESARE, Box(0.09, 0.19, 0.11, 0.21))});
    const R_typ& out = Plan(RouteSlot::kPrimary, {Deg(0.1, 0.1), Deg(0.1, 0.2), Deg(0.3, 0.2)});
    CheckRoutes();
    R_typ& home = routes_.SecondaryRoute;
    ASSERT_TRUE(data_.routes.Load(home, out.id, RouteDirection::kReversed));
    // The check of the route as stored does not count for the reversed one, which has to be
    // searched on its own.
    EXPECT_FALSE(route_check_.IsChecked(RouteSlot::kSecondary));
    CheckRoutes();
    EXPECT_TRUE(route_check_.IsChecked(RouteSlot::kSecondary));
    EXPECT_EQ(home.waypoints[0].CheckFlags, kLegCaution);
    EXPECT_EQ(home.waypoints[1].CheckFlags, kLegCaution | kTurnCaution);
}

// The route first ends at 0.3 E, short of the island. Moving its end to 0.9 E while the check is
// under way takes it across, so findings for the old track must not stand.
TEST_F(Antigrounding, ARouteThatChangesDuringItsCheckIsCheckedAgain) {
    Chart();
    R_typ& route = Plan(RouteSlot::kPrimary, {Deg(0.5, 0.1), Deg(0.5, 0.3)});
    route_check_.ServeRoutes();
    ASSERT_TRUE(data_.route_editor.MoveWaypoint(route, 1, Deg(0.5, 0.9)));
    // With the request cleared, a second search can come only from the check noticing that the
    // route is no longer the one it searched.
    route.check_pending = false;
    CheckRoutes();
    EXPECT_EQ(route.waypoints[0].CheckFlags, kLegDanger);
}

// Tells whether any single piece holds the point. Each outline is tested by itself, so overlapping
// pieces cannot cancel each other under the odd-even rule.
bool Covers(const std::vector<TRouteCheckLeg>& corridor, GeoPoint point) {
    return std::ranges::any_of(corridor, [&](const TRouteCheckLeg& piece) {
        QPolygonF outline;
        // The corners are shifted so that the point becomes the origin, which containsPoint({})
        // then tests. Taking longitude differences keeps an outline whole where it crosses 180°.
        for (const GeoPoint corner : piece.Points) {
            outline << QPointF(LongitudeDifference(point.La, corner.La), corner.Fi - point.Fi);
        }
        return outline.containsPoint({}, Qt::OddEvenFill);
    });
}

// The corner lies just west of 180°, so the corridor crosses the date line. The first leg steers
// about 080 and the second turns by the given change, to the right when it is positive.
TEST(RouteCorridor, LeavesNoGapInAnyTurn) {
    const GeoPoint corner = Deg(-50, 179.999);
    for (const double change : {-150, -90, -14, 5, 16, 60, 120}) {
        // Lane and radius are in hundredths of a mile. The sets cover a radius wider than the
        // lane, a lane wider than the radius so that it reaches past the turn centre, equal
        // values, and a turn with a delay.
        for (const auto& [lane, radius, delay] : {std::tuple(10, 50, 0), {50, 10, 0}, {20, 20, 0}, {20, 20, 5}}) {
            R_typ route;
            route.defaults = {.lane = static_cast<std::int16_t>(lane),
                              .turn_radius = static_cast<std::int16_t>(radius)};
            route.waypoints = {{.Pos = RL_DirPosComputation(corner, 25, 260)},
                               {.Pos = corner, .Delay = static_cast<std::int16_t>(delay)},
                               {.Pos = RL_DirPosComputation(corner, 25, 80 + change)}};
            // The turn centres read below are set nowhere in the literals, so the route has to be
            // laid before they are used.
            LayRoute(route, {});
            const std::vector<TRouteCheckLeg> corridor = RouteCorridor(route);

            // The bearing from the turn centre to the track is square to the course, on the side
            // away from the turn. For a turn of 60° to the right it starts at 80 - 90 = -10° and
            // is 20° half way round.
            const double outward = change > 0 ? -90 : 90;
            for (const double share : {0.03, 0.3, 0.5, 0.97}) {
                const double radial = 80 + outward + share * change;
                // With a delay the turn centre itself is taken as the point on the track, so the
                // lane is measured from there.
                const GeoPoint track =
                    DirPosComputation(route.waypoints[1].TurnCentre, delay ? 0 : radius / 100.0, radial);
                // Measured from the track in shares of the lane: negative values lie towards the
                // centre and positive ones outside the turn.
                for (const double off : {-0.9, 0.01, 0.9}) {
                    EXPECT_TRUE(Covers(corridor, DirPosComputation(track, off * lane / 100, radial)))
                        << change << "°, lane " << lane << ", radius " << radius << ", at " << share << ", off " << off;
                }
                // A corridor that is merely too wide would pass the checks above; this point, a
                // fifth of a lane beyond the outer edge, has to stay out.
                EXPECT_FALSE(Covers(corridor, DirPosComputation(track, 1.2 * lane / 100, radial)));
            }
        }
    }
}

// Where a route repeats a waypoint, no turn is laid there: the corner is searched as a wedge at the first of the two.
TEST(RouteCorridor, ARepeatedWaypointKeepsItsCornerSearched) {
    const GeoPoint corner = Deg(50, 10);
    R_typ route;
    route.defaults = {.lane = 20, .turn_radius = 50};
    route.waypoints = {{.Pos = RL_DirPosComputation(corner, 25, 270)},
                       {.Pos = corner},
                       {.Pos = corner},
                       {.Pos = RL_DirPosComputation(corner, 25, 0)}};
    LayRoute(route, {});
    const std::vector<TRouteCheckLeg> corridor = RouteCorridor(route);
    // Sailing east and then north, the ship's lane swings out to the south-east of the corner.
    EXPECT_TRUE(Covers(corridor, RL_DirPosComputation(corner, 0.15, 135)));
    // This point lies inside the corner, in the lanes of both legs. The one to the south-east lies
    // in neither lane, so only the wedge can cover it.
    EXPECT_TRUE(Covers(corridor, RL_DirPosComputation(corner, 0.15, 315)));
    // The lane is 0.2 nm to each side, so 0.15 nm is within the wedge and 0.3 nm is beyond it.
    EXPECT_FALSE(Covers(corridor, RL_DirPosComputation(corner, 0.3, 135)));
}

}  // namespace
}  // namespace kestrova
