#include "helmdeck_fixture.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

using RoutingAreaTest = HelmdeckTest;

// They share the bottom of the screen: whichever opens closes the other, whose button goes up. Left open under the
// weather window, the routing window's limit stretches would lie over the weather alarm's along the routes.
TEST_F(RoutingAreaTest, TheWeatherWindowAndTheRoutingWindowAreNeverOpenTogether) {
    IniFile settings(home.Path("SWRouting.ini"));
    settings.WriteString("Settings", "Enabled", "1");
    settings.WriteString("Settings", "PellmastDir", home.Path("Exchange"));
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(Start());
    CommandTable& commands = Shared().commands;
    const QWidget& routing = Built().routing.window;
    const QWidget& weather = Built().weather_window.window;

    commands.Execute(Command::kSWRouting, true);
    ASSERT_FALSE(routing.isHidden());
    commands.Execute(Command::kWeather, true);
    EXPECT_FALSE(weather.isHidden());
    EXPECT_TRUE(routing.isHidden());
    EXPECT_FALSE(commands.IsDown(Command::kSWRouting));

    commands.Execute(Command::kSWRouting, true);
    EXPECT_FALSE(routing.isHidden());
    EXPECT_TRUE(weather.isHidden());
    EXPECT_FALSE(commands.IsDown(Command::kWeather));
}

}  // namespace
}  // namespace kestrova
