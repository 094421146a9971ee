/*
 * Runs jobs one at a time on a single worker, with one waiting slot that a newer job overwrites.
 * Post fills the slot and wakes the worker; Execute takes the job out, gives it a fresh stop token
 * and runs it without holding the lock. The lock guards the slot and the running job's stop
 * source, which both threads touch.
 */
#include "chartview/thread_data.h"

#include <system_error>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

#include "chartview/chart_log.h"
#include "platform/thread_name.h"

namespace kestrova {
namespace {

constexpr int kNicerBy = 5;

/// On Linux each thread has a niceness of its own. The watch on the main thread goes first.
void LowerOwnPriority() {
    const id_t thread = gettid();
    setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) + kNicerBy);
}

}  // namespace

CThreadData::CThreadData(ThreadMaker make_thread) : make_thread_(std::move(make_thread)) {
    if (!make_thread_) make_thread_ = [](Body body) { return std::jthread(std::move(body)); };
}

bool CThreadData::Start(const char* name) {
    if (Running()) return false;
    // Only the pointer is kept, and Post may use it later, so the text must outlive the worker.
    wanted_ = name;
    try {
        thread_ = make_thread_([this](std::stop_token stopped) { Execute(stopped); });
    } catch (const std::system_error& error) {
        qCWarning(ChartLog) << "No thread for" << name << "yet:" << error.what();
        return false;
    }
    NameThread(thread_, name);
    return true;
}

bool CThreadData::Stop() {
    wanted_ = nullptr;
    if (!Running()) return false;
    // The slot is emptied first: a waiting job would still run after the stop request, and the
    // join would wait for it.
    Post({});
    CancelRunningJob();
    thread_.request_stop();
    thread_.join();
    return true;
}

void CThreadData::Post(Job job) {
    if (!Running() && wanted_) Start(wanted_);
    const std::lock_guard guard(lock_);
    waiting_.swap(job);
    wake_.notify_one();
}

void CThreadData::CancelRunningJob() {
    const std::lock_guard guard(lock_);
    running_job_.request_stop();
}

void CThreadData::Execute(std::stop_token stopped) {
    LowerOwnPriority();
    for (;;) {
        std::unique_lock guard(lock_);
        if (!wake_.wait(guard, stopped, [this] { return waiting_ != nullptr; })) return;
        const Job job = std::exchange(waiting_, nullptr);
        // A stop request cannot be withdrawn, so each job needs a new source.
        running_job_ = std::stop_source();
        const std::stop_token cancelled = running_job_.get_token();
        guard.unlock();
        job(cancelled);
    }
}

}  // namespace kestrova
