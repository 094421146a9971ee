/// A low-priority worker thread that runs the newest job posted to it.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kestrova {

/// A job carries its own snapshot of what it reads, and looks at its token between long steps. It must not throw.
/// The methods belong to the thread that owns the worker.
class CThreadData {
public:
    using Job = std::function<void(std::stop_token cancelled)>;
    using Body = std::function<void(std::stop_token stopped)>;
    /// Makes the thread; throws std::system_error when the system cannot.
    using ThreadMaker = std::function<std::jthread(Body body)>;

    explicit CThreadData(ThreadMaker make_thread = {});
    ~CThreadData() { Stop(); }

    /// False when it runs already, or when no thread could be made: a job posted later then tries again. The name is
    /// the thread's, for `ps` and the soak.
    bool Start(const char* name);
    /// Cancels the running job, drops the waiting one and joins. False when it did not run.
    bool Stop();
    bool Running() const { return thread_.joinable(); }

    /// Runs the job next. One that is still waiting is dropped.
    void Post(Job job);
    void CancelRunningJob();

private:
    void Execute(std::stop_token stopped);

    ThreadMaker make_thread_;
    const char* wanted_ = nullptr;  ///< The name of a worker that was started and not stopped.
    std::mutex lock_;
    std::condition_variable_any wake_;
    Job waiting_;
    std::stop_source running_job_;
    std::jthread thread_;
};

}  // namespace kestrova
