/// A program that a test starts and watches.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

#include <sys/types.h>
#include <sys/wait.h>

namespace kestrova {

/// Started with posix_spawn. QProcess starts a child in a clone of the test's own memory, which the thread sanitizer
/// cannot follow: it then reports races that are none, all through the rest of the test program.
///
/// It runs in a process group of its own, with whatever it starts in turn. The group is killed when the object goes,
/// however the test ended, and also when the test program is ended by a signal (Ctrl+C, a termination, an abort).
class SpawnedProgram {
public:
    SpawnedProgram() = default;
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;
    /// Kills its whole group, and reaps it.
    ~SpawnedProgram();

    /// `environment` holds "NAME=value" entries, added to those of the test or taking their place.
    bool Start(const QString& program, const QStringList& arguments = {}, const QStringList& environment = {});
    /// Where the next Start() runs it; by default where the test runs.
    void SetWorkingFolder(const QString& folder) { working_folder_ = folder; }
    bool IsStarted() const { return pid_.has_value(); }
    /// Also the number of its process group.
    std::optional<pid_t> Pid() const { return pid_; }
    bool IsRunning();
    void Terminate();
    /// Processes events meanwhile. False when it still runs after the patience.
    bool WaitForEnd(std::chrono::seconds patience = std::chrono::seconds(20));

    /// After the end: true for an exit of its own, whatever the code.
    bool ExitedNormally() const { return status_ && WIFEXITED(*status_); }
    int ExitCode() const { return ExitedNormally() ? WEXITSTATUS(*status_) : -1; }
    QByteArray Output() const;  ///< Its standard output so far.
    QByteArray Errors() const;  ///< Its standard error so far.

private:
    QTemporaryDir files_;
    QString working_folder_;
    std::optional<pid_t> pid_;
    std::optional<int> status_;
};

/// Runs a program to its end and gives its exit code, or -1.
int RunProgram(const QString& program, const QStringList& arguments = {}, const QStringList& environment = {});

}  // namespace kestrova
