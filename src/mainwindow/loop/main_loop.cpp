#include "mainwindow/loop/main_loop.h"

namespace kestrova {

template <typename Step>
void MainLoop::AddTimer(std::chrono::milliseconds interval) {
    QTimer& timer = timers_.emplace_back();
    // Ages and countdowns count these beats, so they must not drift.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(interval);
    timer.callOnTimeout([this] { Run<Step>(); });
}

MainLoop::MainLoop() {
    using namespace std::chrono_literals;
    AddTimer<Tick>(100ms);
    AddTimer<Blink>(kBlinkInterval);
    AddTimer<Second>(1s);
    AddTimer<FiveSeconds>(5s);
    AddTimer<TenSeconds>(10s);
}

void MainLoop::Start() {
    if (stopped_) return;
    for (QTimer& timer : timers_) timer.start();
}

void MainLoop::Stop() {
    stopped_ = true;
    for (QTimer& timer : timers_) timer.stop();
}

}  // namespace kestrova
