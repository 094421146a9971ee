/*
 * Runs the graph page and the alarm zones against a loaded GFS forecast; each test is skipped when
 * the test data is absent. LoadGfs has to come first, since the page's rows, its readings at the
 * chart cursor and the painted zones come from that forecast. sbtTimeline opens and closes the
 * page, and mark_ follows the place whose graph is shown. The alarm test compares painted pixels
 * with wind values read from the same grids at the same time.
 */
#include "weather_alarms_fixture.h"

namespace kestrova {
namespace {

TEST_F(WeatherAlarmsTest, TheGraphPageListsTheForecastsRowsAndReadsTheChartCursor) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    // The unit is set before the page opens, and the wind reading below is expected in knots.
    manager_.Parameters().SetParamUnits(4, kUnitKnots);
    Find("sbtTimeline")->click();
    WeatherGraphPage& page = window_.GraphPage();
    ASSERT_TRUE(page.IsOpen());
    ASSERT_TRUE(mark_) << "the chart centre's graph is marked on the chart";
    EXPECT_NEAR(ToLatLon(*mark_).lat, 40, 1e-6);
    QStringList names;
    for (const TWGraphParam& row : page.GraphRows()) names << row.name;
    EXPECT_EQ(names, (QStringList{"Pressure", "Temp.", "Wind", "Rain/Snow", "Cloud Cover", "(Rel.Dir)"}));
    WeatherGridModel& grid = page.Grid();
    const int wind = static_cast<int>(names.indexOf("Wind"));
    EXPECT_EQ(grid.data(grid.index(wind, 0), Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(grid.data(grid.index(0, 0), Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_TRUE(page.Graph().IsSeriesShown(4, 15));
    // One tick on the Wind row governs two series, the speed (15) and the direction (14).
    EXPECT_TRUE(page.Graph().IsSeriesShown(4, 14));
    EXPECT_FALSE(page.Graph().IsSeriesShown(1, 5));

    page.ShowWeatherAtCursor(ToGeoPoint(LatLon{48, -30}));
    // Text takes the column first and the row second, while index takes the row first. Column 2
    // holds the readings at the chart cursor.
    EXPECT_TRUE(grid.Text(2, 0).startsWith("1011.9 hPa")) << grid.Text(2, 0).toStdString();
    EXPECT_TRUE(grid.Text(2, wind).startsWith("17.7 kn")) << grid.Text(2, wind).toStdString();
    EXPECT_EQ(grid.data(grid.index(wind, 2), Qt::ForegroundRole).value<QColor>().green(), 128) << "values in green";

    // A click on the chart moves the graph and its mark to the place clicked.
    const GeoPoint clicked = ToGeoPoint(LatLon{45, -25});
    page.ChartClicked(clicked);
    EXPECT_EQ(mark_, clicked);

    // Ticking Pressure shows its curve; a second opening keeps it ticked and ticks Wind again.
    page.ToggleRow(0);
    // Wind was ticked when the page opened, so this unticks it. Without this step the tick found
    // after reopening would prove nothing.
    page.ToggleRow(wind);
    EXPECT_TRUE(page.Graph().IsSeriesShown(1, 5));
    Find("sbtTimeline")->click();
    EXPECT_FALSE(page.IsOpen());
    EXPECT_FALSE(mark_) << "the mark goes with the page";
    Find("sbtTimeline")->click();
    EXPECT_EQ(grid.data(grid.index(0, 0), Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(grid.data(grid.index(wind, 0), Qt::CheckStateRole), Qt::Checked);
}

TEST_F(WeatherAlarmsTest, AlarmZonesLieWhereTheForecastMeetsTheSetAndTheGridReadsThem) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    AddWindAlarm(5);
    // The set is enabled and parameter 15 is switched on as an area before BuildDrawingItems,
    // because the picture paints from the item list built there.
    manager_.GetAlarmCondition().sets.front().enabled = true;
    manager_.UpdateAlarmText(false);
    manager_.Parameters().SetParamActive(15, 1);
    manager_.Parameters().SetParamMetrics(15, kShowArea);
    manager_.BuildDrawingItems();
    const auto& grids = manager_.GetForecastDataObject().grids;
    const double time = manager_.GetCurrentVariantTime();
    const WeatherPicture picture(WeatherPictureInput{
        .grids = grids, .items = manager_.GetItemList(), .table = manager_.Parameters().Table(), .time = time});
    const Viewport viewport{.centre = ToGeoPoint(LatLon{40, -10}), .scale = 10'000'000, .size = {800, 600}};
    QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
    // On a transparent ground, any alpha other than 0 at a pixel means that something was painted
    // there.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        picture.Paint(painter, viewport, BuiltInPalette(Presentation::kS52, PaletteIndex::kDay));
    }

    // Force 5 ends at 10.75 m/s. Each node whose neighbours agree with it is judged on its own pixel.
    const ForecastGrid& grid = grids->Fields().front().grid;
    const auto wind = [&](int row, int column) {
        return grids->Value(4, quantity::kSpeed, time, grid.first_latitude + row * grid.latitude_step,
                            grid.first_longitude + column * grid.longitude_step);
    };
    const Projection projection(viewport);
    int zones = 0;
    int calm = 0;
    // The outermost rows and columns are left out so that each node judged has all eight
    // neighbours.
    for (int row = 1; row + 1 < grid.rows; ++row) {
        for (int column = 1; column + 1 < grid.columns; ++column) {
            const auto here = wind(row, column);
            // Speeds within 0.1 of the limit are passed over, as rounding could put them on either
            // side: 10.70 is skipped, 10.60 counts as calm.
            if (!here || std::abs(*here - 10.75) < 0.1) continue;
            const bool alarm = *here > 10.75;
            bool alike = true;
            for (int dr = -1; dr <= 1 && alike; ++dr) {
                for (int dc = -1; dc <= 1 && alike; ++dc) {
                    const auto next = wind(row + dr, column + dc);
                    // A neighbour without a value counts as disagreeing, so nodes beside a gap are
                    // not judged either.
                    alike = next && (*next > 10.75) == alarm;
                }
            }
            const QPoint pixel = projection
                                     .ToPixel(ToGeoPoint(LatLon{grid.first_latitude + row * grid.latitude_step,
                                                                grid.first_longitude + column * grid.longitude_step}))
                                     .toPoint();
            // The margin of 10 pixels keeps out nodes at the picture's edge as well as those
            // beyond it.
            if (!alike || !image.rect().adjusted(10, 10, -10, -10).contains(pixel)) continue;
            EXPECT_EQ(qAlpha(image.pixel(pixel)) != 0, alarm) << row << " " << column << " " << *here;
            (alarm ? zones : calm) += 1;
        }
    }
    // The loop skips many nodes and would also pass if it judged none, so a minimum of each kind
    // is required.
    EXPECT_GT(zones, 3);
    EXPECT_GT(calm, 10);

    // The grid's Alarm Zone row at the chart cursor: an alarm in the warning colour, any other state plainly.
    Find("sbtTimeline")->click();
    WeatherGraphPage& page = window_.GraphPage();
    WeatherGridModel& cells = page.Grid();
    int alarm_row = -1;
    // The row is looked up by name, because its position depends on which parameters the forecast
    // holds.
    for (int r = 0; r < std::ssize(page.GraphRows()); ++r) {
        if (page.GraphRows()[static_cast<std::size_t>(r)].name == "Alarm Zone") alarm_row = r;
    }
    ASSERT_GE(alarm_row, 0);
    page.ShowWeatherAtCursor(ToGeoPoint(LatLon{kDefaultGraphLatitude, kDefaultGraphLongitude}));
    EXPECT_EQ(cells.Text(2, alarm_row), "Unknown") << "outside the forecast";
    EXPECT_FALSE(cells.data(cells.index(alarm_row, 2), Qt::ForegroundRole).isValid()) << "not in green";
    std::optional<LatLon> stormy;
    for (int row = 0; row < grid.rows && !stormy; ++row) {
        for (int column = 0; column < grid.columns && !stormy; ++column) {
            // A speed above 12 lies well past the limit of 10.75, so the reading there is clearly
            // an alarm. The first such node ends both loops.
            if (const auto here = wind(row, column); here && *here > 12) {
                stormy = LatLon{grid.first_latitude + row * grid.latitude_step,
                                grid.first_longitude + column * grid.longitude_step};
            }
        }
    }
    ASSERT_TRUE(stormy);
    page.ShowWeatherAtCursor(ToGeoPoint(*stormy));
    EXPECT_EQ(cells.Text(2, alarm_row), "Alarm");
    EXPECT_TRUE(cells.data(cells.index(alarm_row, 2), Qt::ForegroundRole).isValid()) << "in the warning colour";
    EXPECT_FALSE(cells.data(cells.index(alarm_row, 1), Qt::BackgroundRole).isValid()) << "on the grid's own ground";
}

TEST_F(WeatherAlarmsTest, CtrlSKeepsAPictureOfTheGraphOnlyWhileItsPageIsOpen) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    // The fixed time determines the suggested file name: 7 March 2024, 09:05 becomes 240307-0905.
    now_ = QDateTime(QDate(2024, 3, 7), QTime(9, 5), QTimeZone::utc());
    // The field is searched for at each call, since it exists only once the chooser has been
    // opened; null means that no chooser came up.
    const auto chooser_name = [this]() -> QLineEdit* { return surface_.findChild<QLineEdit*>("edName"); };
    QTest::keyClick(&window_.GraphPage().GridView(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(chooser_name(), nullptr) << "no graph, no picture";

    Find("sbtTimeline")->click();
    QTest::keyClick(&window_.GraphPage().GridView(), Qt::Key_S, Qt::ControlModifier);
    QLineEdit* name = chooser_name();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Weather Graph 240307-0905.jpg");
    surface_.findChild<QPushButton*>("btnOK")->click();
    const QImage saved(QDir(screens_).filePath("Weather Graph 240307-0905.jpg"));
    EXPECT_FALSE(saved.isNull());
    // The size is that of the graph widget, so the picture holds the graph and not the whole page.
    EXPECT_EQ(saved.size(), window_.GraphPage().Graph().size());
}

}  // namespace
}  // namespace kestrova
