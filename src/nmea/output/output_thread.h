/// A thread that writes to the ports, so that neither a pause nor a backlog is ever felt by the watch.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kestrova {

/// Runs `work`; whatever it throws ends there.
void RunGuarded(const std::function<void()>& work);

/// Runs its passes in order, at the lowest priority. It starts with the first one, so a console has no thread for a
/// device that it lacks. Make it the last member of its owner: it must stop before what the passes use goes away.
class OutputThread {
public:
    using Pass = std::function<void()>;

    ~OutputThread() { Stop(); }

    /// Any thread. The pass is dropped when `backlog_limit` others wait already, or after Stop().
    bool Post(Pass pass, std::size_t backlog_limit = 64);
    /// For a pass that must give its device time.
    void Pause(std::chrono::milliseconds time);
    /// Runs what still waits, with the pauses cut short: the last words to a device matter. Then joins.
    void Stop();

private:
    void Execute();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Pass> waiting_;
    bool stopping_ = false;
    std::jthread thread_;
};

}  // namespace kestrova
