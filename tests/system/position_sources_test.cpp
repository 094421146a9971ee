/*
 * Feeds two position sensors from separate serial lines and checks, by the RMC sentences on a
 * third line, that the console moves to the second fix once the first line falls silent.
 */
#include "system/running_console.h"

namespace kestrova {
namespace {

TEST(PositionSources, TheSecondNavigatorTakesOverFromTheFirst) {
    RunningConsole console;
    Pty& first_line = console.AddSerialPort(1);
    Pty& second_line = console.AddSerialPort(2);
    Pty& plotter = console.AddSerialPort(3, kXmitRmc);
    console.AddSensor(SensorSlot::kPosition1, 1, 1);
    console.AddSensor(SensorSlot::kPosition2, 2, 1);
    console.Start();
    const auto reports = [&plotter](const char* latitude) {
        return WaitUntil([&] { return plotter.Received().contains(latitude); }, std::chrono::seconds(40));
    };

    Talker first(first_line);
    Talker second(second_line);
    first.Say({"$GPGGA,101500,5412.345,N,01023.456,E,1,08,0.9,5.0,M,40.0,M,,"});
    ASSERT_TRUE(reports(",A,5412.345,N,"));
    // The latitudes differ by 0.010 minutes, so the text on the plotter's line tells which
    // navigator the position came from.
    second.Say({"$GPGGA,101500,5412.355,N,01023.456,E,1,08,0.9,5.0,M,40.0,M,,"});
    first.Say({});
    EXPECT_TRUE(reports(",A,5412.355,N,"));
}

}  // namespace
}  // namespace kestrova
