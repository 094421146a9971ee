#include "platform/instance_lock.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <chrono>
#include <thread>

#include <fcntl.h>

#include "platform/byte_io.h"
#include "platform/program_folder.h"

// The lock is a shared lock on one byte of the folder itself, the name choosing the byte. A folder cannot be locked
// exclusively in part, so a newcomer takes its share first and then looks whether anybody else has one.

namespace kestrova {
namespace {

constexpr int kTries = 3;  // two that start together both step back, and try again after different pauses
constexpr int kLongestPauseMs = 30;

FileDescriptor OpenFolder(const ProgramFolder& folder) {
    return FileDescriptor(::open(QFile::encodeName(folder.Root()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

struct flock ByteOf(const QString& name, short type) {
    ByteReader digest(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256));
    return {.l_type = type, .l_whence = SEEK_SET, .l_start = digest.Read<std::uint32_t>(), .l_len = 1};
}

bool HeldByOthers(const FileDescriptor& folder, const QString& name) {
    struct flock query = ByteOf(name, F_WRLCK);
    return ::fcntl(folder.Get(), F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK;
}

}  // namespace

std::optional<InstanceLock> InstanceLock::Acquire(const ProgramFolder& folder, const QString& name) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(QRandomGenerator::global()->bounded(kLongestPauseMs)));
        }
        FileDescriptor opened = OpenFolder(folder);
        if (HeldByOthers(opened, name)) return std::nullopt;
        struct flock share = ByteOf(name, F_RDLCK);
        ::fcntl(opened.Get(), F_OFD_SETLK, &share);
        if (!HeldByOthers(opened, name)) return InstanceLock(std::move(opened));
    }
    return std::nullopt;
}

bool InstanceLock::IsHeld(const ProgramFolder& folder, const QString& name) {
    return HeldByOthers(OpenFolder(folder), name);
}

}  // namespace kestrova
