/*
 * Checks which heading the autopilot panel shows: the autopilot's own while it is repeated, own
 * ship's before that and after it has stopped.
 */
#include <QLabel>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

class AutopilotAreaTest : public HelmdeckTest {
protected:
    QString Shown() { return Built().autopilot.panel.findChild<QLabel*>("iHdg")->text(); }
    void Pass() { Shared().loop.Run<OwnShipStep>(); }
};

TEST_F(AutopilotAreaTest, ThePanelShowsTheHeadingThatTheAutopilotRepeatsAndElseOwnShips) {
    ASSERT_TRUE(Start());
    Built().autopilot.panel.show();
    OwnShipState& ship = Shared().ship;
    ship.Heading = 90;
    ship.HeadingValid = 10;
    Pass();
    EXPECT_EQ(Shown(), "090.0") << "no autopilot heading yet";

    Q_EMIT Built().sensors.news.AutopilotHeadingReceived(93.5F);
    EXPECT_EQ(Shown(), "093.5");
    clock.Advance(9s);
    Pass();
    EXPECT_EQ(Shown(), "093.5") << "the autopilot's own heading stands while it keeps repeating it";
    // Brings the age of the last autopilot heading to 11 seconds; 9 still counted as fresh, so the
    // limit lies between the two.
    clock.Advance(2s);
    Pass();
    EXPECT_EQ(Shown(), "090.0") << "it has stopped repeating";
}

}  // namespace
}  // namespace kestrova
