/*
 * Sets up five repeating timers, each bound to a member function that runs one step table. They
 * stay idle until Start(), and after Stop() they cannot be started again.
 */
#include "mainwindow/loop/main_loop.h"

namespace kestrova {

void MainLoop::AddTimer(std::chrono::milliseconds interval, void (MainLoop::*beat)()) {
    QTimer& timer = timers_.emplace_back();
    // Ages and countdowns count these beats, so they must not drift.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(interval);
    timer.callOnTimeout([this, beat] { (this->*beat)(); });
}

MainLoop::MainLoop() {
    using namespace std::chrono_literals;
    AddTimer(100ms, &MainLoop::iTimers1Timer1);
    AddTimer(kBlinkInterval, &MainLoop::iThreadTimers1Timer2);
    AddTimer(1s, &MainLoop::iTimers1Timer3);
    AddTimer(5s, &MainLoop::Run<FiveSeconds>);
    AddTimer(10s, &MainLoop::Run<TenSeconds>);
}

void MainLoop::Start() {
    if (stopped_) return;
    for (QTimer& timer : timers_) timer.start();
}

void MainLoop::Stop() {
    // This flag ends a beat under way, because Run() passes a check of it to the table; stopping
    // timers only prevents later beats.
    stopped_ = true;
    for (QTimer& timer : timers_) timer.stop();
}

}  // namespace kestrova
