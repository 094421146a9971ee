/// Runs a helper program from any thread: feeds it its standard input and collects its standard output.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <stop_token>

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

}  // namespace kestrova
