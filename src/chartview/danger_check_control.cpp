/*
 * Signals that a danger check is due, at once on starting and then at each interval until paused,
 * and stores the highlighting choice.
 */
#include "chartview/danger_check_control.h"

namespace kestrova {

DangerCheckControl::DangerCheckControl() {
    connect(&timer_, &QTimer::timeout, this, &DangerCheckControl::CheckDue);
}

void DangerCheckControl::StartDangerCheck(std::chrono::milliseconds interval) {
    timer_.start(interval);
    Q_EMIT CheckDue();
}

void DangerCheckControl::SetDangerHighlighting(bool on, bool always) {
    highlight_ = on;
    highlight_always_ = always;
}

}  // namespace kestrova
