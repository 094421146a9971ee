/*
 * Refreshes a list of chart sets twice and checks that an unticked entry stays unticked though its
 * text changes, since the name identifies it, and that the entry "TestBase" is left out.
 */
#include "chartview/chartset_list.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(ChartsetList, KeepsTheOperatorsTicksAndLeavesOutTheSystemsDatabases) {
    std::vector<ChartsetEntry> databases{{"A", "A [1]"}, {"TestBase", "TestBase"}, {"B", "B"}, {"Busy", "Busy"}};
    ChartsetList list;
    list.RefreshChartsetList(databases, true, "Busy");
    list.SetChecked("A", false);
    databases[0].text = "A [2]";
    list.RefreshChartsetList(databases, true);

    QStringList shown;
    for (const ChartsetEntry& entry : list.Entries()) shown << (entry.checked ? "+" : "-") + entry.text;
    EXPECT_THAT(shown, testing::ElementsAre("-A [2]", "+B", "+Busy"));
}

}  // namespace
}  // namespace kestrova
