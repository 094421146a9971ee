#include "nmea/output/output_thread.h"

#include <QtGlobal>
#include <algorithm>

#include "platform/thread_name.h"

namespace kestrova {
namespace {

constexpr std::chrono::milliseconds kLongestClosingPause{30};

}  // namespace

bool OutputThread::Post(Pass pass, std::size_t backlog_limit) {
    const std::scoped_lock lock(mutex_);
    if (stopping_ || waiting_.size() >= backlog_limit) return false;
    waiting_.push_back(std::move(pass));
    if (!thread_.joinable()) {
        thread_ = std::jthread([this] { Execute(); });
        NameThread(thread_, "sentence output");
    }
    changed_.notify_all();
    return true;
}

void OutputThread::Pause(std::chrono::milliseconds time) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    changed_.wait_until(lock, start + time, [this] { return stopping_; });
    lock.unlock();
    std::this_thread::sleep_until(start + std::min(time, kLongestClosingPause));
}

void OutputThread::Stop() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void OutputThread::Execute() {
    // The watch on the main thread goes first: a sentence a moment late does no harm, a late tick does.
    RunAtLowestPriority();
    while (true) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        const Pass pass = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        RunGuarded(pass);
    }
}

void RunGuarded(const std::function<void()>& work) {
    // A fault in one pass costs that pass only: the device hears from the next one.
    try {
        work();
    } catch (const std::exception& error) {
        qWarning("An output pass failed: %s", error.what());
    } catch (...) {
        qWarning("An output pass failed");
    }
}

}  // namespace kestrova
