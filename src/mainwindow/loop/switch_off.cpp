/*
 * Runs the exit steps one to a timer turn, then powers off or leaves to the desktop, and reports
 * the end. ShuttingDown is set before the first step and keeps a second switch-off from starting.
 */
#include "mainwindow/loop/switch_off.h"

#include <QTimer>

#include "core/startup/program_state.h"
#include "platform/host_control.h"

namespace kestrova {

bool SwitchOff::IsPossible() const {
    return !program_.ShuttingDown && !is_busy_();
}

void SwitchOff::AskToSwitchOff(const Work& ask) {
    if (!IsPossible()) return;
    for (const Work& work : before_asking_) work();
    ask();
}

void SwitchOff::ExitExecute(ExitKind kind) {
    // A forced exit passes over the busy check, but not over a switch-off already under way.
    if (kind == ExitKind::kForced ? program_.ShuttingDown : !IsPossible()) return;
    program_.ShuttingDown = true;
    RunFrom(ExitStep{}, kind);
}

void SwitchOff::RunFrom(ExitStep step, ExitKind kind) {
    if (step > ExitStep::kCloseDown) {
        if (kind == ExitKind::kPowerOff) {
            host_.PowerOff();
        } else if (desktop_exit_) {
            desktop_exit_();
        }
        Q_EMIT Finished();
        return;
    }
    steps_.Run(step, [] { return true; });
    const auto next = static_cast<ExitStep>(static_cast<int>(step) + 1);
    // The exchange gives the pause to this one timer and clears it, so a pause asked for by one
    // step is not repeated after the next.
    QTimer::singleShot(std::exchange(linger_, {}), this, [this, next, kind] { RunFrom(next, kind); });
}

}  // namespace kestrova
