/*
 * Starts a program in its own process group, with its output going to files in a temporary folder,
 * and follows it by polling waitpid. The group's number is kept both in the object, whose
 * destructor kills the group, and in a global table, from which a signal handler kills it when the
 * test program itself is ended.
 */
#include "support/spawned_program.h"

#include <QFile>
#include <array>
#include <atomic>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/test_support.h"

extern char** environ;

namespace kestrova {
namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The process groups of the programs that run now, for a signal handler to kill: 0 is a free place.
constexpr std::size_t kMostGroups = 64;
std::array<std::atomic<pid_t>, kMostGroups> running_groups{};

// Keeps to atomic loads, kill and raise, because a signal handler may interrupt code that holds a
// lock. The negative number addresses the whole group.
void KillRunningGroups(int signal) {
    for (std::atomic<pid_t>& group : running_groups) {
        if (const pid_t pid = group.load(); pid > 0) ::kill(-pid, SIGKILL);
    }
    // The handler was reset as it was called: the signal now has its own effect.
    ::raise(signal);
}

/// Once, before the first program starts.
void KillGroupsOnSignals() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = KillRunningGroups;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) sigaction(signal, &action, nullptr);
        return true;
    }();
    (void)installed;
}

// Swaps the first place that holds `pid` for `now`: (0, 1234) takes a free place, (1234, 0) gives
// it back. The exchange keeps two threads from taking the same place. `expected` is set afresh
// each round, since a failed exchange overwrites it with what it found.
void NoteGroup(pid_t pid, pid_t now) {
    for (std::atomic<pid_t>& group : running_groups) {
        pid_t expected = pid;
        if (group.compare_exchange_strong(expected, now)) return;
    }
}

}  // namespace

SpawnedProgram::~SpawnedProgram() {
    if (!pid_) return;
    // The program may have ended and left what it started behind it.
    ::kill(-*pid_, SIGKILL);
    // A status means that IsRunning() has reaped the program already. Otherwise this waits for the
    // kill to take effect and leaves no zombie.
    if (!status_) {
        int status = 0;
        ::waitpid(*pid_, &status, 0);
    }
    NoteGroup(*pid_, 0);
}

bool SpawnedProgram::Start(const QString& program, const QStringList& arguments, const QStringList& environment) {
    // One object runs one program: `pid_` stays set after the end, so a second start is refused.
    // After a failed spawn it is still empty and Start() may be tried again.
    if (pid_ || !files_.isValid()) return false;
    std::vector<QByteArray> argument_bytes{QFile::encodeName(program)};
    for (const QString& argument : arguments) argument_bytes.push_back(argument.toLocal8Bit());

    std::vector<QByteArray> environment_bytes;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray inherited(*entry);
        // The name keeps its "=", so that an own "HOME=/x" replaces "HOME=/root" but not
        // "HOMEPAGE=y".
        const QByteArray name = inherited.left(inherited.indexOf('=') + 1);
        const bool replaced =
            std::ranges::any_of(environment, [&](const QString& own) { return own.toLocal8Bit().startsWith(name); });
        if (!replaced) environment_bytes.push_back(inherited);
    }
    for (const QString& own : environment) environment_bytes.push_back(own.toLocal8Bit());

    // The pointers lead into the byte arrays, which must stay alive and unchanged until the spawn.
    // The closing null ends the list, as exec expects.
    const auto pointers = [](std::vector<QByteArray>& strings) {
        std::vector<char*> list;
        for (QByteArray& string : strings) list.push_back(string.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(argument_bytes);
    std::vector<char*> envp = pointers(environment_bytes);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray output = QFile::encodeName(files_.filePath("output"));
    const QByteArray errors = QFile::encodeName(files_.filePath("errors"));
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Files rather than pipes: the program never blocks on a reader, and the test can read what is
    // there while it still runs.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const QByteArray working_folder = QFile::encodeName(working_folder_);
    if (!working_folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, working_folder.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Zero makes the child's own pid the number of its group, which is why -pid reaches the
    // program and what it starts.
    posix_spawnattr_setpgroup(&attributes, 0);
    KillGroupsOnSignals();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    pid_ = pid;
    NoteGroup(0, pid);
    return true;
}

bool SpawnedProgram::IsRunning() {
    if (!pid_ || status_) return false;
    int status = 0;
    // Gives 0 while the program runs. A child can be reaped only once, so its status is kept and
    // later calls return before they get here.
    if (::waitpid(*pid_, &status, WNOHANG) != *pid_) return true;
    status_ = status;
    return false;
}

void SpawnedProgram::Terminate() {
    if (IsRunning()) ::kill(*pid_, SIGTERM);
}

bool SpawnedProgram::WaitForEnd(std::chrono::seconds patience) {
    return IsStarted() && WaitUntil([this] { return !IsRunning(); }, patience);
}

QByteArray SpawnedProgram::Output() const {
    return ReadFile(files_.filePath("output"));
}

QByteArray SpawnedProgram::Errors() const {
    return ReadFile(files_.filePath("errors"));
}

int RunProgram(const QString& program, const QStringList& arguments, const QStringList& environment) {
    SpawnedProgram running;
    // When the five minutes run out, leaving the function destroys `running`, which kills the
    // program. A program ended by a signal gives -1 as well.
    if (!running.Start(program, arguments, environment) || !running.WaitForEnd(std::chrono::minutes(5))) return -1;
    return running.ExitCode();
}

}  // namespace kestrova
