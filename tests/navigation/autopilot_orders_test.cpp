/*
 * Tests how knob, arrow and rate settings become autopilot orders, and when these are sent. Each
 * order leaves through a callback that stores it with the tick count, so the tests can check order
 * and delay without real time. Settings change the set course at once, while sending waits for
 * calls of Tick.
 */
#include "navigation/tools/autopilot_orders.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

class AutopilotOrdersTest : public testing::Test {
protected:
    AutopilotOrdersTest() { autopilot.AutopilotCourseToSteer = 355; }
    /// Ticks of 100 ms.
    void Run(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            orders.Tick();
            // Counted after the tick, so an order sent during the seventh tick from a given moment
            // is stamped 6 later.
            ++elapsed;
        }
    }

    struct Sent {
        TrackControlKind kind;
        double value;
        int at;  ///< In ticks.
    };
    AutopilotFeedback autopilot;
    std::vector<Sent> sent;
    int elapsed = 0;
    AutopilotOrders orders{autopilot, [this](TrackControlKind kind, double value) {
                               sent.push_back({kind, value, elapsed});
                           }};
};

// The knob is an offset from the current course to steer, not from the last set course: with 10 to
// steer, -60 gives -50, which wraps to 310.
TEST_F(AutopilotOrdersTest, TheFirstTurnAfterAPauseArmsTheNextSetTheCourse) {
    orders.SetKnob(1);
    EXPECT_EQ(autopilot.AutopilotSetCourse, -1);  // Only armed.
    orders.SetKnob(7);
    EXPECT_EQ(autopilot.AutopilotSetCourse, 2);  // 355 + 7, round the north.
    autopilot.AutopilotCourseToSteer = 10;
    orders.SetKnob(-60);
    EXPECT_EQ(autopilot.AutopilotSetCourse, 310);
    orders.SetKnob(-90);  // The knob ends at 60 either way.
    EXPECT_EQ(orders.Knob(), -60);
}

// An arrow needs no arming turn. One press and five repeats add six degrees, 355 + 6 = 361, so the
// set course is 1. After release the order goes out on the seventh tick and again on the
// fourteenth, and then the knob is back at 0.
TEST_F(AutopilotOrdersTest, TheOrderGoesOutAfterTheArrowIsLetGoAndOnceMore) {
    orders.PressArrow(1);
    EXPECT_EQ(autopilot.AutopilotSetCourse, 356);  // At once.
    for (int repeat = 0; repeat < 5; ++repeat) {   // Held for 2 s: a degree every 400 ms.
        Run(4);
        orders.PressArrow(1);
    }
    EXPECT_EQ(autopilot.AutopilotSetCourse, 1);
    EXPECT_TRUE(sent.empty());  // Nothing while it is held.
    orders.Hold(false);
    const int released = elapsed;
    Run(20);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].kind, TrackControlKind::kHeadingToSteer);
    EXPECT_EQ(sent[0].value, 1);
    EXPECT_EQ(sent[0].at - released, 6);  // The seventh tick: 0.7 s.
    EXPECT_EQ(sent[1].at - sent[0].at, 7);
    EXPECT_EQ(sent[1].value, 1);
    EXPECT_EQ(orders.Knob(), 0);
    EXPECT_FALSE(orders.CourseChanged());
}

TEST_F(AutopilotOrdersTest, APendingRateGoesOutBeforeTheCourse) {
    orders.SetKnob(3);
    // The first SetKnob only arms, so this one counts: 355 + 5 = 360, sent as 0.
    orders.SetKnob(5);
    orders.SetRate(20);
    EXPECT_TRUE(orders.RateChanging());
    Run(7);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].kind, TrackControlKind::kRateOrder);
    EXPECT_EQ(sent[0].value, 20);
    EXPECT_EQ(sent[1].kind, TrackControlKind::kHeadingToSteer);
    EXPECT_EQ(sent[1].value, 0);
    EXPECT_FALSE(orders.RateChanging());
}

}  // namespace
}  // namespace kestrova
