/// The beats of the program: five timers, each running its table of steps.
#pragma once

#include <QTimer>
#include <list>
#include <tuple>

#include "mainwindow/loop/step_table.h"
#include "mainwindow/loop/steps.h"

namespace kestrova {

inline constexpr std::chrono::milliseconds kBlinkInterval{200};

class MainLoop {
public:
    MainLoop();

    /// The type of the step tells the beat: `loop.Add(Second::kAgeTargets, [this] { ager_.AgeTargets(); })`.
    template <typename Step>
    void Add(Step step, Work work) {
        std::get<StepTable<Step>>(tables_).Add(step, std::move(work));
    }

    /// One beat, by hand: the own-ship pass and the slow beats have no timer, and a test wants none.
    template <typename Step>
    void Run() {
        std::get<StepTable<Step>>(tables_).RunAll([this] { return !stopped_; });
    }

    /// The 100 ms main loop.
    void iTimers1Timer1() { Run<Tick>(); }
    /// Its 200 ms companion: light phases, blinking, the distance run.
    void iThreadTimers1Timer2() { Run<Blink>(); }
    /// The one-second work.
    void iTimers1Timer3() { Run<Second>(); }

    void Start();
    /// For good, and at once: the rest of a beat that is under way is dropped.
    void Stop();

private:
    void AddTimer(std::chrono::milliseconds interval, void (MainLoop::*beat)());

    std::tuple<StepTable<Tick>, StepTable<OwnShipStep>, StepTable<Blink>, StepTable<Second>, StepTable<FiveSeconds>,
               StepTable<TenSeconds>, StepTable<Minute>, StepTable<Hourly>>
        tables_;
    std::list<QTimer> timers_;
    bool stopped_ = false;
};

}  // namespace kestrova
