/// Ends the program in good order, and perhaps switches the computer off.
#pragma once

#include <QObject>
#include <chrono>
#include <vector>

#include "mainwindow/loop/step_table.h"
#include "mainwindow/loop/steps.h"

namespace kestrova {

class HostControl;
struct ProgramState;

enum class ExitKind {
    kToDesktop,
    kPowerOff,
    kForced,  ///< By a signal or a fatal error: to the desktop, whoever is busy.
};

class SwitchOff : public QObject {
    Q_OBJECT

public:
    SwitchOff(ProgramState& program, HostControl& host) : program_(program), host_(host) {}

    /// The work may find the start-up unfinished: `DevicesReady` tells.
    void Add(ExitStep step, Work work) { steps_.Add(step, std::move(work)); }
    /// For a step's work: gives the output threads this long before the next step. The beats go on meanwhile.
    void Linger(std::chrono::milliseconds time) { linger_ = std::max(linger_, time); }
    /// While this holds the operator cannot switch off.
    void SetBusyCheck(std::function<bool()> is_busy) { is_busy_ = std::move(is_busy); }
    /// Work that must be done before the operator is asked how to switch off.
    void AddBeforeAsking(Work work) { before_asking_.push_back(std::move(work)); }
    /// Unless switching off is not possible now: runs that work, then `ask`.
    void AskToSwitchOff(const Work& ask);
    /// The last work of every switch-off that leaves the computer running.
    void SetDesktopExit(Work work) { desktop_exit_ = std::move(work); }

    bool IsPossible() const;
    void ExitExecute(ExitKind kind);

Q_SIGNALS:
    void Finished();

private:
    void RunFrom(ExitStep step, ExitKind kind);

    ProgramState& program_;
    HostControl& host_;
    StepTable<ExitStep> steps_;
    std::function<bool()> is_busy_ = [] { return false; };
    std::vector<Work> before_asking_;
    Work desktop_exit_;
    std::chrono::milliseconds linger_{0};
};

}  // namespace kestrova
