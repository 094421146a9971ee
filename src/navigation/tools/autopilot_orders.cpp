/*
 * Turns knob, arrow and slider movements into autopilot orders. Each change arms a countdown that
 * Tick runs down while no control is held; at 0 the course is sent. The countdown then runs on to
 * kIdle before the changed course is dropped.
 */
#include "navigation/tools/autopilot_orders.h"

#include <algorithm>
#include <cmath>

namespace kestrova {

void AutopilotOrders::SetKnob(int position) {
    position = std::clamp(position, -kKnobRange, kKnobRange);
    if (position == knob_) return;
    knob_ = position;
    course_changed_ = true;
    course_changing_ = true;
    if (countdown_ > 0) {
        // Rounding comes before the wrap, so 359.6 becomes 360 and then 0.
        int course = static_cast<int>(std::lround(static_cast<float>(knob_) + autopilot_.AutopilotCourseToSteer));
        if (course >= 360) course -= 360;
        if (course < 0) course += 360;
        autopilot_.AutopilotSetCourse = static_cast<float>(course);
    }
    countdown_ = kArmed;
}

void AutopilotOrders::PressArrow(int step) {
    // Armed first, so that even the first step changes the course.
    countdown_ = kArmed;
    TurnKnob(step);
    no_control_held_ = false;
}

void AutopilotOrders::SetRate(int value) {
    if (!rate_changing_) {
        rate_changing_ = true;
        countdown_ = kArmed;
    }
    rate_pending_ = true;
    rate_ = value;
}

void AutopilotOrders::FinishRate() {
    SendRate();
    rate_changing_ = false;
}

void AutopilotOrders::SendRate() {
    send_(TrackControlKind::kRateOrder, rate_);
    rate_pending_ = false;
}

void AutopilotOrders::Tick() {
    if (countdown_ <= kIdle || !no_control_held_) return;
    --countdown_;
    if (countdown_ == 0 && course_changed_) {
        // A rate that the slider has not yet sent goes first.
        if (rate_pending_) FinishRate();
        send_(TrackControlKind::kHeadingToSteer, autopilot_.AutopilotSetCourse);
        // Back to 0 re-arms the order without changing the course, so that it goes out once more.
        SetKnob(0);
        // Must follow SetKnob, which sets this flag again when the knob was not at 0.
        course_changing_ = false;
    }
    if (countdown_ == kIdle) course_changed_ = false;
}

}  // namespace kestrova
