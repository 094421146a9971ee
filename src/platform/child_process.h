/// Starts other programs: a helper run from any thread for its output, or a program that runs beside this one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include <sys/types.h>

#include "platform/hand_off.h"

namespace kestrova {

struct ChildResult {
    enum class End {
        kExited,      ///< With `exit_code`.
        kCrashed,     ///< Ended by a signal.
        kNotStarted,  ///< The program is missing or cannot be run.
        kTimedOut,    ///< Killed after the patience ran out.
        kStopped,     ///< Killed on a stop request.
    };
    End end = End::kNotStarted;
    int exit_code = 0;
    QByteArray output;
};

/// Waits for the program's end, the patience, or a stop request; whatever ends the wait also ends the program. Its
/// standard error goes nowhere. It is spawned rather than forked, so that it works alike from a worker thread, and
/// under the thread sanitizer.
ChildResult RunChildProcess(const QString& program, const QByteArray& input, std::chrono::milliseconds patience,
                            const std::stop_token& stop);

/// A program and its arguments, each handed to it as it stands: no shell sees them.
struct ChildCommand {
    QString program;  ///< A path, or a bare name that is looked for on PATH.
    QStringList arguments = {};
    QString folder = {};  ///< Its working folder; empty for ours.
    bool quiet = false;   ///< Its standard output goes nowhere; otherwise it shares ours, as its errors always do.
};

/// A program that runs beside this one, in a process group of its own, with nothing of ours open but the standard
/// output and error. It is spawned rather than forked, like a helper, and a thread of its own watches for its end.
class ChildProcess {
public:
    using Ended = std::function<void(const ChildResult& result)>;

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Stops watching; a program that still runs goes on running.
    ~ChildProcess() = default;

    /// False when it cannot be run, or while the last one still runs. `ended` is called on this object's thread
    /// once the program has ended, unless this object has gone first.
    [[nodiscard]] bool Start(const ChildCommand& command, Ended ended = {});
    bool IsRunning() const;
    std::optional<qint64> ProcessId() const;
    /// Blocks for at most `patience`; true once the program has ended.
    bool WaitForEnd(std::chrono::milliseconds patience);
    void Kill();

private:
    /// `tell` is the number of the run whose end is to be told.
    void Watch(const std::stop_token& stop, pid_t pid, std::optional<unsigned> tell);

    HandOff hand_off_;
    Ended ended_;  ///< Both only touched on this object's thread.
    unsigned run_ = 0;
    mutable std::mutex lock_;
    std::condition_variable ended_signal_;
    std::optional<pid_t> running_;  ///< Until the program has been reaped, under `lock_`.
    std::jthread watcher_;
};

}  // namespace kestrova
