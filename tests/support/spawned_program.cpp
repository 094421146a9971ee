#include "support/spawned_program.h"

#include <QFile>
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

}  // namespace

SpawnedProgram::~SpawnedProgram() {
    if (!IsRunning()) return;
    ::kill(*pid_, SIGKILL);
    int status = 0;
    ::waitpid(*pid_, &status, 0);
}

bool SpawnedProgram::Start(const QString& program, const QStringList& arguments, const QStringList& environment) {
    if (pid_ || !files_.isValid()) return false;
    std::vector<QByteArray> argument_bytes{QFile::encodeName(program)};
    for (const QString& argument : arguments) argument_bytes.push_back(argument.toLocal8Bit());

    std::vector<QByteArray> environment_bytes;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray inherited(*entry);
        const QByteArray name = inherited.left(inherited.indexOf('=') + 1);
        const bool replaced =
            std::ranges::any_of(environment, [&](const QString& own) { return own.toLocal8Bit().startsWith(name); });
        if (!replaced) environment_bytes.push_back(inherited);
    }
    for (const QString& own : environment) environment_bytes.push_back(own.toLocal8Bit());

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
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    pid_ = pid;
    return true;
}

bool SpawnedProgram::IsRunning() {
    if (!pid_ || status_) return false;
    int status = 0;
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
    if (!running.Start(program, arguments, environment) || !running.WaitForEnd(std::chrono::minutes(5))) return -1;
    return running.ExitCode();
}

}  // namespace kestrova
