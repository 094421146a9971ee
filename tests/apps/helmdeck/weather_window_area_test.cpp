#include <QAbstractButton>

#include "dialogs/weather/weather_graph_page.h"
#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using WeatherWindowAreaTest = HelmdeckTest;

// While the graph page is open its grid lists the values at the pointer: the tip beside the pointer does not list
// them a second time, and does again once the page has closed.
TEST_F(WeatherWindowAreaTest, TheTipLeavesTheValuesToTheOpenGraphPage) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(Start());
    Areas& areas = Built();
    TWeatherDlg2& window = areas.weather_window.window;
    Shared().commands.Execute(Command::kWeather, true);
    window.LoadWeatherFile(TestDataPath("grib/gfs-20130214-east-atlantic.grb"));
    ASSERT_TRUE(WaitUntil([&areas] { return areas.weather.manager.IsDataLoaded(); }));
    const WeatherTipMode& tip = areas.weather.tip_mode;
    ChartPointer& pointer = areas.chart.pointer;

    pointer.MapBoxMouseMove({300, 300});
    EXPECT_FALSE(tip.cyclones_only);
    auto* timeline = window.findChild<QAbstractButton*>("sbtTimeline");
    ASSERT_TRUE(timeline && timeline->isEnabled());
    timeline->click();
    ASSERT_TRUE(window.GraphPage().IsOpen());
    pointer.MapBoxMouseMove({310, 300});
    EXPECT_TRUE(tip.cyclones_only);
    timeline->click();
    pointer.MapBoxMouseMove({320, 300});
    EXPECT_FALSE(tip.cyclones_only);
}

}  // namespace
}  // namespace kestrova
