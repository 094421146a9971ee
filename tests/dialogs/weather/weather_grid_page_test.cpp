/*
 * Checks the helpers behind the graph page's grid without opening a window: the readout texts, the
 * packed value that holds a cell's kind and tick, and the list of rows. BuildGraphRows is given
 * its own earlier result to carry ticks over.
 */
#include "weather_alarms_fixture.h"

namespace kestrova {
namespace {

TEST(GraphReadout, TurnsRelativeDirectionsToPortAndStarboard) {
    // Up to 180 the text is 180 minus the direction, to port: 10 gives 170 P. Beyond it 180 is
    // taken off, to starboard: 300 gives 120 S.
    EXPECT_EQ(RelativeDirectionText(90), " 90\u00B0 P");
    EXPECT_EQ(RelativeDirectionText(10), "170\u00B0 P");
    EXPECT_EQ(RelativeDirectionText(300), "120\u00B0 S");
    EXPECT_EQ(AlarmStateText(0.5), "Unknown");
    // An empty text is still an answer, unlike the missing one for 4.
    EXPECT_EQ(AlarmStateText(1.5), "");
    EXPECT_EQ(AlarmStateText(2.5), "Alarm");
    EXPECT_EQ(AlarmStateText(3), "Cyclone!");
    EXPECT_FALSE(AlarmStateText(4));
}

TEST(GridCells, KeepTheirKindAndTickInTheObjectValue) {
    WeatherGridModel grid;
    grid.Reset(1);
    grid.setData(grid.index(0, 0), 0xFF010001U, kWeatherCellRole);
    EXPECT_TRUE(WeatherGridIsCheckCell(grid, 0, 0));
    EXPECT_TRUE(WeatherGridIsChecked(grid, 0, 0));
    // Unticking clears the tick but keeps the low bit, so the cell still has a check box.
    WeatherGridSetChecked(grid, 0, 0, 0);
    EXPECT_EQ(grid.data(grid.index(0, 0), kWeatherCellRole).toUInt(), 0x00000001U) << "bits 24..31 are cleared";
    EXPECT_FALSE(WeatherGridIsChecked(grid, 0, 0));
    WeatherGridSetRowChecked(grid, 0, 0, 0, 0);
    EXPECT_FALSE(WeatherGridIsCheckCell(grid, 0, 0));
    EXPECT_FALSE(grid.data(grid.index(0, 0), Qt::CheckStateRole).isValid()) << "a plain cell has no check box";
}

TEST(GraphRows, KeepTicksOfThePreviousRowsButNotOfTheOptions) {
    const auto unit = [](int) { return QString("u"); };
    std::vector<TWGraphParam> rows = BuildGraphRows({1, 4, 8}, {}, unit);
    QStringList names;
    for (const TWGraphParam& row : rows) names << row.name;
    EXPECT_EQ(names, (QStringList{"Pressure", "Wind", "Swell Waves", "(Rel.Dir)", "(Periods)"}));
    EXPECT_FALSE(rows[0].shown);
    EXPECT_TRUE(rows[1].shown);
    rows[0].shown = true;
    rows[1].shown = false;
    rows[4].shown = true;
    rows = BuildGraphRows({1, 4, 8}, rows, unit);
    EXPECT_TRUE(rows[0].shown) << "Pressure stays ticked";
    EXPECT_TRUE(rows[1].shown) << "Wind is always ticked";
    EXPECT_FALSE(rows[4].shown) << "the options start unticked";
    EXPECT_EQ(BuildGraphRows({1, 3}, {}, unit).size(), 2U) << "no options without wind or waves";
}

}  // namespace
}  // namespace kestrova
