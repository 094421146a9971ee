#include "helmdeck_fixture.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

/// The program with weather routing switched on.
class RoutingAreaTest : public HelmdeckTest {
protected:
    void SetUp() override {
        IniFile settings(home.Path("SWRouting.ini"));
        settings.WriteString("Settings", "Enabled", "1");
        settings.WriteString("Settings", "PellmastDir", home.Path("Exchange"));
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(Start());
    }
};

// They share the bottom of the screen: whichever opens closes the other, whose button goes up. Left open under the
// weather window, the routing window's limit stretches would lie over the weather alarm's along the routes.
TEST_F(RoutingAreaTest, TheWeatherWindowAndTheRoutingWindowAreNeverOpenTogether) {
    CommandTable& commands = Shared().commands;
    const QWidget& routing = Built().routing.window;
    const QWidget& weather = Built().weather_window.window;

    commands.Execute(Command::kSWRouting, true);
    ASSERT_FALSE(routing.isHidden());
    commands.Execute(Command::kWeather, true);
    EXPECT_FALSE(weather.isHidden());
    EXPECT_TRUE(routing.isHidden());
    EXPECT_FALSE(commands.IsDown(Command::kSWRouting));
    const ViewState& view = Shared().view;
    EXPECT_TRUE(view.WeatherWindowShown && !view.RoutingWindowShown) << "the route painter knows which is open";

    commands.Execute(Command::kSWRouting, true);
    EXPECT_FALSE(routing.isHidden());
    EXPECT_TRUE(weather.isHidden());
    EXPECT_FALSE(commands.IsDown(Command::kWeather));
    EXPECT_TRUE(!view.WeatherWindowShown && view.RoutingWindowShown);
}

// The routes' weather legs and the generator's restrictions and preview come and go with their windows at once.
TEST_F(RoutingAreaTest, TheChartIsRedrawnAsTheWindowsThatColourItAppearAndGo) {
    CommandTable& commands = Shared().commands;
    Request& redraw = Shared().requests.RedrawPending;
    const auto redrawn = [&redraw](const std::function<void()>& change) {
        redraw.Clear();
        change();
        return redraw.IsSet();
    };
    EXPECT_TRUE(redrawn([&] { commands.Execute(Command::kWeather, true); })) << "weather window shown";
    EXPECT_TRUE(redrawn([&] { Built().weather_window.window.hide(); })) << "weather window closed";
    EXPECT_TRUE(redrawn([&] { commands.Execute(Command::kSWRouting, true); })) << "routing window shown";
    EXPECT_TRUE(redrawn([&] { commands.Execute(Command::kWeather, true); })) << "the weather window takes its place";
    EXPECT_TRUE(redrawn([&] { commands.Execute(Command::kSWRouting, true); })) << "and gives it back";
    EXPECT_TRUE(redrawn([&] { commands.Execute(Command::kSWRouting, true); })) << "routing window closed";
    Built().route_plan.window.show();
    EXPECT_TRUE(redrawn([&] { Built().route_plan.window.hide(); })) << "route generation window closed";
}

// A row of the leg table marks where each route is at its time; without a route to mark the chart is left alone, and
// a marker that goes takes the chart along.
TEST_F(RoutingAreaTest, TheTimeMarkersRedrawTheChartOnlyWhenTheyShowOrGo) {
    Request& redraw = Shared().requests.RedrawPending;
    auto& markers = Shared().routes.PlannedOwnPosition;
    redraw.Clear();
    Built().routing.ShowTimeMarkers(46000.5);
    EXPECT_FALSE(markers[0] || markers[1]);
    EXPECT_FALSE(redraw.IsSet()) << "neither route 1 nor route 2: nothing to mark";

    markers[1] = GeoPoint{1000, 2000};
    Built().routing.ShowTimeMarkers(std::nullopt);
    EXPECT_FALSE(markers[1]);
    EXPECT_TRUE(redraw.IsSet()) << "the marker that showed is taken off the chart";
}

}  // namespace
}  // namespace kestrova
