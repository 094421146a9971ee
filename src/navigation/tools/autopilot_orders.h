/// What the autopilot panel orders: a course set relative to the one the autopilot last reported, by a knob whose
/// turns are sent once the operator has let go of it for 0.7 s, and a rate of turn.
#pragma once

#include <functional>

#include "core/state/device_state.h"
#include "nmea/output/track_control_sentences.h"

namespace kestrova {

class AutopilotOrders {
public:
    /// Sends one heading-steering or turn-rate order.
    using Send = std::function<void(TrackControlKind kind, double value)>;

    static constexpr int kKnobRange = 60;  ///< Degrees either way.
    static constexpr int kArmed = 7;       ///< Tenths of a second from the last change to the order.
    static constexpr int kIdle = -5;

    AutopilotOrders(AutopilotFeedback& autopilot, Send send) : autopilot_(autopilot), send_(std::move(send)) {}

    int Knob() const { return knob_; }
    /// Any change of the knob: by the operator, the arrows or the operator keyboard. The first after a pause only
    /// arms the order; each later one sets the course to the reported one plus the knob.
    void SetKnob(int position);
    void TurnKnob(int step) { SetKnob(knob_ + step); }
    /// An arrow pressed: the knob steps at once, and the order waits while the arrow is held.
    void PressArrow(int step);
    /// A control is pressed or let go. Nothing is sent while one is held.
    void Hold(bool held) { no_control_held_ = !held; }

    void SetRate(int value);
    /// The slider has been let go: the rate is sent.
    void FinishRate();
    int Rate() const { return rate_; }
    void SetRateLimit(int rate) { rate_ = rate; }

    /// Every 100 ms.
    void Tick();

    /// The course shown while it is being changed; the reported one otherwise.
    bool CourseChanged() const { return course_changed_; }
    bool CourseChanging() const { return course_changing_; }
    bool RateChanging() const { return rate_changing_; }

private:
    void SendRate();

    AutopilotFeedback& autopilot_;
    Send send_;
    int knob_ = 0;
    int countdown_ = 0;
    int rate_ = 50;  ///< Degrees a minute.
    bool no_control_held_ = true;
    bool course_changed_ = false;
    bool course_changing_ = false;  ///< Set, not yet sent.
    bool rate_changing_ = false;
    bool rate_pending_ = false;  ///< Changed, not yet sent.
};

}  // namespace kestrova
