/*
 * Checks the texts and marks of the leg table and the route summary, both filled from a manager
 * that holds one or two loaded routes. Load writes a response with its request and reads the pair
 * into a slot; FillLegTable or BuildRouteSummary then takes everything from the manager. Table
 * cells are addressed by column index, summary rows by their label. Marks are worked out during
 * filling, so limits and the active slot must be set beforehand.
 */
#include <gtest/gtest.h>

#include "weatherrouting/leg_table.h"
#include "weatherrouting/route_summary.h"
#include "weatherrouting/routing_fixture.h"
#include "weatherrouting/service_time.h"

namespace kestrova {
namespace {

struct TablesTest : testing::Test {
    void Load(routing::Response& response, int slot) {
        // Each slot has its own id. With a shared one, the second pair would overwrite the first
        // on disk.
        const QString id = slot == 1 ? kAnswerId : "1b7c8a52-1f3e-4c2d-9a61-5d0e3f2a7b19";
        WritePair(folder.Path("Routing"), id, response);
        ASSERT_TRUE(manager.LoadResponse(folder.Path("Routing/" + id + ".rsp"), slot))
            << (manager.GetLastErrorText()).toStdString();
    }

    TempFolder folder;
    SWRoutingManager manager;
};

// Checks the three ways of writing a direction against a course of 10 degrees. Mode 0 counts from
// 0 up to 360, mode 1 uses a sign, and mode 2 names the side: 350 - 10 = 340 becomes 340, -20 or
// 20 P.
TEST(LegTableDirections, RelativeToTheCourse) {
    struct Case {
        double direction;
        int mode;
        // Adds half a turn: 200 - 10 + 180 = 370, which wraps to 10, and 180 - 10 + 180 = 350.
        bool reversed;
        const char* text;
    };
    for (const Case& c :
         {Case{350, 0, false, "340\u00B0"}, Case{350, 1, false, "-20\u00B0"}, Case{350, 2, false, " 20\u00B0 P"},
          Case{200, 0, true, "10\u00B0"}, Case{180, 0, true, "350\u00B0"}, Case{40, 2, false, " 30\u00B0 S"}}) {
        EXPECT_EQ(RelativeDirectionText(c.direction, 10, c.mode, c.reversed), QString::fromUtf8(c.text))
            << c.direction << " mode " << c.mode;
    }
}

TEST_F(TablesTest, LegCellsAtTheWindLimitAreMarked) {
    // The two strongest winds lie either side of the stored limit of 39.99: 39.9 stays unmarked
    // and 40.0 is marked.
    Load(*MakeResponse({{39.9, 2}, {40.0, 3}, {30, 2}, {15, 1}}), 1);
    LegTable table;
    ASSERT_TRUE(FillLegTable(manager, table));
    // The checks below pick columns by position, so this order matters to them: 3 is the fuel
    // burnt, 5 the wind speed, 6 its direction and 7 the waves.
    EXPECT_EQ(table.headers, (QStringList{"WP", "ETA", "Speed (kn)", "HFO (t)", "HFO (t/24hr)", "Wind speed (kn)",
                                          "Wind dir (R)", "Total waves (m)"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[1][5], "40.0");
    EXPECT_EQ(table.marks[0][5], 0);
    EXPECT_EQ(table.marks[1][5], LegTable::kLimitReached);
    // One marked cell is enough to mark the heading of its column.
    EXPECT_EQ(table.header_marks[5], LegTable::kLimitReached);
    EXPECT_EQ(table.header_marks[7], 0);
    EXPECT_EQ(table.rows[0][3], "3.0");  // 24 t a day for three hours
    EXPECT_EQ(table.rows[3][3], "3.0");  // the last row keeps the leg before it
    // Wind from 270 on a course of about 90 gives 180. The weather series adds half a turn to the
    // same leg and gives 0.
    EXPECT_EQ(table.rows[0][6], "180\u00B0");

    // Marks are not updated by the setter; the table has to be filled again, which also clears the
    // old ones.
    manager.SetWindLimit(SWRoutingManager::kNoLimit);
    ASSERT_TRUE(FillLegTable(manager, table));
    EXPECT_EQ(table.header_marks[5], 0);
}

TEST_F(TablesTest, SummaryComparesTheTwoRoutes) {
    Load(*MakeResponse(StormWeather()), 1);
    auto second = MakeResponse(StormWeather());
    // Only route 2 gets fuel oil of this kind, a total distance and an energy total, so those rows
    // compare a figure with nothing.
    second->evaluatedRoute->TotalFuelConsumptionDO = 40;
    second->evaluatedRoute->HasTotalFuelConsumptionDO = true;
    second->evaluatedRoute->TotalDistance = 50;
    second->evaluatedRoute->HasTotalDistance = true;
    second->evaluatedRoute->TotalEquivalentEnergyConsumption = 219.1;
    second->evaluatedRoute->HasTotalEquivalentEnergyConsumption = true;
    Load(*second, 2);

    RouteSummary summary;
    ASSERT_TRUE(BuildRouteSummary(manager, summary));
    ASSERT_EQ(summary.route2.size(), summary.labels.size());
    // Gives the first row with exactly this label, or -1 if there is none. The result must not be
    // used as an index before it is known to be found.
    const auto row = [&](const QString& label) { return static_cast<int>(summary.labels.indexOf(label)); };
    EXPECT_EQ(summary.route1[0], "Route 1 (Optimized)");
    // The answer's route id ends in "(optimized)"; the summary shows the name without it.
    EXPECT_EQ(summary.route1[row("Route name")], "Skagen - Lindesnes");
    const int mdo = row("MDO cons.");
    ASSERT_GE(mdo, 0);
    EXPECT_EQ(summary.route1[mdo], "");
    EXPECT_EQ(summary.route2[mdo], "40.0 t");
    // A missing total is left blank but counts as the lower one, so route 1 wins against 40 t.
    EXPECT_EQ(summary.marks[mdo], RouteSummary::kRoute1Better);
    // The saving is relative to the other route: 40 of 40 t is 100 %.
    EXPECT_EQ(summary.route1[row("MDO saved")], "40.0 t  (100.0 %)");
    EXPECT_EQ(summary.marks[row("MDO saved")], RouteSummary::kRoute1Better);
    // Equal totals favour route 2 in the totals row and show no saving for route 1.
    EXPECT_EQ(summary.marks[row("HFO cons.")], RouteSummary::kRoute2Better);
    EXPECT_EQ(summary.route1[row("HFO saved")], "0.0 t  (0.0 %)");
    // Energy is in MWh, as the leg table gives it, not in tonnes.
    EXPECT_EQ(summary.route2[row("Energy")], "219.1 MWh");
    // The leading space is part of the label.
    EXPECT_EQ(summary.route1[row(" saved")], "219.1 MWh  (100.0 %)");
    EXPECT_EQ(summary.route2[row("Distance")], "50.00 NM");
    // Four waypoints three hours apart make three legs, nine hours in all.
    EXPECT_EQ(summary.route1[row("Duration")], "9.0 hours");
    EXPECT_EQ(summary.marks[row("Duration")], RouteSummary::kRoute2Better);  // shortest time, equal durations
    // The row with the empty label carries no mark.
    EXPECT_EQ(summary.marks[row("")], 0);
    EXPECT_EQ(summary.route1[row("Priority")], "Shortest sailing time");
    EXPECT_EQ(summary.route1[row("Max speed")], "16.0 kn");
    EXPECT_EQ(summary.route1[row("Accuracy")], "High");
    // Rows that have nothing to show for these routes are left out altogether instead of standing
    // empty.
    EXPECT_EQ(row("Containers"), -1);
    EXPECT_EQ(row("Target ETA"), -1);
}

TEST_F(TablesTest, MixedPrioritiesShowTheActiveSlotsTarget) {
    // Route 1 optimised for lowest total cost, route 2 for its target arrival time, each with its own request.
    const auto load = [&](int slot, RoutingPriority priority, const char* arrive, const char* day_costs,
                          const char* arrival) {
        auto response = MakeResponse(StormWeather());
        response->evaluatedRoute->SetRouteId("Skagen - Lindesnes (Evaluated)");
        response->evaluatedRoute->GetWaypoint(3)->SetTime(arrival);
        // This writes the standard request along with the response, so it has to come before the
        // new .prc is saved. The second LoadResponse then makes the manager read the new request.
        Load(*response, slot);
        RoutingRequestForm form = OptimisingForm();
        form.priority = priority;
        form.arrival = QDateTime::fromString(arrive, Qt::ISODate);
        form.day_costs = day_costs;
        const QString id = slot == 1 ? kAnswerId : "1b7c8a52-1f3e-4c2d-9a61-5d0e3f2a7b19";
        const auto request = BuildRoutingRequest(form, StoredRoute(), id, QDate(2026, 3, 4));
        ASSERT_TRUE(
            SaveUtf16File(folder.Path("Routing/" + id + ".prc"), PrintRoutingRequest(*request), FileAccess::kShared));
        ASSERT_TRUE(manager.LoadResponse(folder.Path("Routing/" + id + ".rsp"), slot));
    };
    // Route 1 arrives at 09:00 against a target of 10:00; route 2 arrives at 08:00, exactly on its
    // target.
    load(1, RoutingPriority::kLowestTotalCost, "2026-03-05T10:00:00", "1200", "2026-03-05T09:00:00");
    load(2, RoutingPriority::kTargetArrival, "2026-03-05T08:00:00", "", "2026-03-05T08:00:00");
    // Makes route 2's target the one both arrivals are judged by, so it must come before the
    // summary is built.
    ASSERT_TRUE(manager.SetActiveSlot(2));

    RouteSummary summary;
    ASSERT_TRUE(BuildRouteSummary(manager, summary));
    const auto row = [&](const QString& label) { return static_cast<int>(summary.labels.indexOf(label)); };
    // An optimisation keeps an "(Evaluated)" ending in its name.
    EXPECT_EQ(summary.route1[row("Route name")], "Skagen - Lindesnes (Evaluated)");
    EXPECT_EQ(summary.route1[row("Priority")], "Lowest total cost");
    EXPECT_EQ(summary.route2[row("Priority")], "Target arrival time");
    // Route 2's target counts: route 2 arrives on it at 08:00, route 1 an hour late. By route 1's target of 10:00
    // route 1 would be the nearer.
    EXPECT_EQ(summary.marks[row("Arrival")], RouteSummary::kRoute2Better);
    // The expected text goes through the summary's own formatter, so the check covers the time and
    // not its layout.
    EXPECT_EQ(summary.route1[row("Target ETA")], SummaryTimeText(ServiceTimeOf(std::string("2026-03-05T10:00:00"))));
    EXPECT_EQ(summary.route2[row("Target ETA")], SummaryTimeText(ServiceTimeOf(std::string("2026-03-05T08:00:00"))));
    ASSERT_GE(row("Day cost"), 0);
    EXPECT_EQ(summary.route1[row("Day cost")], "1200.0 cost/24hr");
    EXPECT_EQ(summary.route2[row("Day cost")], "");
    // The routes take nine and eight hours, yet neither is marked: neither was optimised for
    // shortest time.
    EXPECT_EQ(summary.marks[row("Duration")], RouteSummary::kPlain);
}

// A lone route moves into the first column whichever slot it came from, and its heading still
// gives its real slot number.
TEST_F(TablesTest, OnlySlotTwoGivesOneColumn) {
    Load(*MakeResponse(StormWeather()), 2);
    RouteSummary summary;
    ASSERT_TRUE(BuildRouteSummary(manager, summary));
    EXPECT_TRUE(summary.route2.isEmpty());
    EXPECT_EQ(summary.route1[0], "Route 2 (Optimized)");
    EXPECT_EQ(summary.marks.size(), static_cast<std::size_t>(summary.labels.size()));
}

}  // namespace
}  // namespace kestrova
