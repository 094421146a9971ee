#include "platform/child_process.h"

#include <QFile>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_descriptor.h"

extern char** environ;

namespace kestrova {
namespace {

constexpr int kStopPollMs = 50;
constexpr qsizetype kReadChunk = 64 * 1024;

struct Pipe {
    FileDescriptor read_end;
    FileDescriptor write_end;

    static std::optional<Pipe> Open() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
        return Pipe{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
    }
};

/// A write to a program that has already ended must give EPIPE here, not end this program with SIGPIPE. The signal
/// that such a write raises is aimed at this thread, so blocking it here and taking it back afterwards touches no
/// other thread.
class SigpipeBlock {
public:
    SigpipeBlock() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
    }
    ~SigpipeBlock() {
        const timespec no_wait{};
        while (sigtimedwait(&pipe_, nullptr, &no_wait) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }

private:
    sigset_t pipe_{};
    sigset_t before_{};
};

std::optional<pid_t> Spawn(const QString& program, int input, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child starts with no signal blocked, and with SIGPIPE at its default.
    sigset_t none, pipe;
    sigemptyset(&none);
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray path = QFile::encodeName(program);
    char* const arguments[] = {const_cast<char*>(path.constData()), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.constData(), &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return std::nullopt;
    return pid;
}

/// The program may linger after closing its output; it is waited for as long as the patience lasts.
ChildResult Reap(pid_t pid, ChildResult result, std::chrono::steady_clock::time_point deadline,
                 const std::stop_token& stop) {
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, result.end == ChildResult::End::kExited ? WNOHANG : 0);
        if (ended == pid) break;
        if (ended < 0 && errno != EINTR) return {.end = ChildResult::End::kCrashed};
        if (ended == 0 && (stop.stop_requested() || std::chrono::steady_clock::now() >= deadline)) {
            result.end = stop.stop_requested() ? ChildResult::End::kStopped : ChildResult::End::kTimedOut;
            ::kill(pid, SIGKILL);
        } else if (ended == 0) {
            ::poll(nullptr, 0, kStopPollMs);
        }
    }
    if (result.end != ChildResult::End::kExited) return result;
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
    } else {
        result.end = ChildResult::End::kCrashed;
    }
    return result;
}

}  // namespace

ChildResult RunChildProcess(const QString& program, const QByteArray& input, std::chrono::milliseconds patience,
                            const std::stop_token& stop) {
    std::optional<Pipe> to_child = Pipe::Open();
    std::optional<Pipe> from_child = Pipe::Open();
    if (!to_child || !from_child) return {};
    const std::optional<pid_t> pid = Spawn(program, to_child->read_end.Get(), from_child->write_end.Get());
    if (!pid) return {};
    to_child->read_end = FileDescriptor();
    from_child->write_end = FileDescriptor();
    FileDescriptor writing = std::move(to_child->write_end);
    const FileDescriptor reading = std::move(from_child->read_end);
    ::fcntl(writing.Get(), F_SETFL, O_NONBLOCK);

    const SigpipeBlock no_sigpipe;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    ChildResult result{.end = ChildResult::End::kExited};
    qsizetype written = 0;
    if (input.isEmpty()) writing = FileDescriptor();
    for (;;) {
        pollfd watched[2] = {{reading.Get(), POLLIN, 0}, {writing.Get(), POLLOUT, 0}};
        const int ready = ::poll(watched, writing.IsOpen() ? 2 : 1, kStopPollMs);
        if (ready < 0 && errno != EINTR) break;
        if (watched[1].revents != 0) {
            const ssize_t count =
                ::write(writing.Get(), input.constData() + written, static_cast<std::size_t>(input.size() - written));
            if (count > 0) written += count;
            // A program that stops reading early says why on its output.
            if ((count < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) writing = FileDescriptor();
        }
        if (watched[0].revents != 0) {
            char chunk[kReadChunk];
            const ssize_t count = ::read(reading.Get(), chunk, sizeof chunk);
            if (count > 0) result.output.append(chunk, count);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) break;
        }
        if (stop.stop_requested() || std::chrono::steady_clock::now() >= deadline) {
            result.end = stop.stop_requested() ? ChildResult::End::kStopped : ChildResult::End::kTimedOut;
            ::kill(*pid, SIGKILL);
            break;
        }
    }
    return Reap(*pid, std::move(result), deadline, stop);
}

}  // namespace kestrova
