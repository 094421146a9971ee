#include "platform/child_process.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_descriptor.h"
#include "platform/thread_name.h"

extern char** environ;

namespace kestrova {
namespace {

constexpr int kStopPollMs = 50;
constexpr qsizetype kReadChunk = qsizetype{64} * 1024;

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

/// Sets up the standard streams of the child; every other descriptor of ours is closed in it.
using Plumbing = std::function<void(posix_spawn_file_actions_t& actions)>;

std::optional<pid_t> Spawn(const QStringList& command, const QString& folder, const Plumbing& plumb,
                           short extra_flags = 0) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    plumb(actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    const QByteArray working_folder = QFile::encodeName(folder);
    if (!folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, working_folder.constData());
    // The child starts with no signal blocked, and with SIGPIPE at its default.
    sigset_t none, pipe;
    sigemptyset(&none);
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes,
                             static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extra_flags));

    std::vector<QByteArray> words;
    for (const QString& word : command) words.push_back(QFile::encodeName(word));
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (QByteArray& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // A bare name is looked for on PATH; a name with a slash in it is taken as it stands.
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, arguments[0], &actions, &attributes, arguments.data(), environ);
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
    const std::optional<pid_t> pid = Spawn({program}, {}, [&](posix_spawn_file_actions_t& actions) {
        posix_spawn_file_actions_adddup2(&actions, to_child->read_end.Get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, from_child->write_end.Get(), STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    });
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

bool ChildProcess::Start(const ChildCommand& command, Ended ended) {
    if (IsRunning() || command.program.isEmpty()) return false;
    // The last watcher has told its end already, or is about to: it is let finish first.
    watcher_ = std::jthread();
    const std::optional<pid_t> pid = Spawn(
        QStringList(command.program) + command.arguments, command.folder,
        [&](posix_spawn_file_actions_t& actions) {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            if (command.quiet) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        },
        POSIX_SPAWN_SETPGROUP);
    if (!pid) return false;
    {
        const std::lock_guard guard(lock_);
        running_ = *pid;
    }
    ended_ = std::move(ended);
    const std::optional<unsigned> tell = ended_ ? std::optional(++run_) : std::nullopt;
    watcher_ = std::jthread([this, pid = *pid, tell](const std::stop_token& stop) { Watch(stop, pid, tell); });
    NameThread(watcher_, "child watcher");
    return true;
}

// The end is seen without reaping the program, so that its number cannot go to another process while Kill may still
// use it: it is reaped under the lock.
void ChildProcess::Watch(const std::stop_token& stop, pid_t pid, std::optional<unsigned> tell) {
    for (;;) {
        siginfo_t seen{};
        const int waited = ::waitid(P_PID, static_cast<id_t>(pid), &seen, WEXITED | WNOHANG | WNOWAIT);
        if (waited == 0 && seen.si_pid == pid) break;
        if (waited < 0 && errno != EINTR) break;
        if (stop.stop_requested()) return;
        ::poll(nullptr, 0, kStopPollMs);
    }
    ChildResult result{.end = ChildResult::End::kCrashed};
    {
        const std::lock_guard guard(lock_);
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid && WIFEXITED(status)) {
            result = {.end = ChildResult::End::kExited, .exit_code = WEXITSTATUS(status)};
        }
        running_.reset();
    }
    ended_signal_.notify_all();
    if (!tell) return;
    hand_off_.Post([this, result, run = *tell] {
        if (run != run_) return;
        if (Ended ended = std::exchange(ended_, {})) ended(result);
    });
}

bool ChildProcess::IsRunning() const {
    const std::lock_guard guard(lock_);
    return running_.has_value();
}

std::optional<qint64> ChildProcess::ProcessId() const {
    const std::lock_guard guard(lock_);
    return running_;
}

bool ChildProcess::WaitForEnd(std::chrono::milliseconds patience) {
    std::unique_lock guard(lock_);
    return ended_signal_.wait_for(guard, patience, [this] { return !running_; });
}

void ChildProcess::Kill() {
    const std::lock_guard guard(lock_);
    if (running_) ::kill(*running_, SIGKILL);
}

}  // namespace kestrova
