#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_descriptor.h"
#include "platform/text.h"

namespace kestrova {
namespace {

QString SpellingOnDisk(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + '/' + name)) return name;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    const auto found = std::ranges::find_if(
        entries, [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
    return found == entries.end() ? name : *found;
}

}  // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return content;
}

std::optional<QStringList> ReadTextLines(const QString& path) {
    const auto content = ReadWholeFile(path);
    if (!content) return std::nullopt;
    return SplitLines(FromCp1252(*content));
}

bool SaveFile(const QString& path, const QByteArray& content, FileAccess access) {
    // Unbuffered, because commit() does not notice a failure of its last flush; nor does it notice a failed sync.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    // Before the first byte, so that no other user can open it while it is written, nor after the rename.
    if (access == FileAccess::kOwnerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) return false;
    // What is open for writing stays so; a stop after the rename can leave no writable file behind.
    if (access == FileAccess::kReadOnly && ::fchmod(file.handle(), S_IRUSR | S_IRGRP | S_IROTH) != 0) return false;
    if (file.write(content) != content.size() || !file.flush() || ::fsync(file.handle()) != 0) return false;
    if (!file.commit()) return false;
    SyncFolder(QFileInfo(path).absolutePath());
    return true;
}

bool SaveTextLines(const QString& path, const QStringList& lines) {
    QByteArray content;
    for (const QString& line : lines) content += ToCp1252(line) + "\r\n";
    return SaveFile(path, content);
}

bool AppendRecords(const QString& path, const QByteArray& records, qsizetype record_size) {
    const bool is_new = !QFileInfo::exists(path);
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (!file.IsOpen()) return false;
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return false;
    const off_t whole = status.st_size - status.st_size % record_size;
    if (whole != status.st_size && ::ftruncate(file.Get(), whole) != 0) return false;
    for (qsizetype done = 0; done < records.size();) {
        const ssize_t written = ::pwrite(file.Get(), records.constData() + done, records.size() - done, whole + done);
        if (written < 0 && errno == EINTR) continue;
        // What went half-way is cut away by the next append, or by the reader, which takes whole records only.
        if (written <= 0) return false;
        done += written;
    }
    if (::fdatasync(file.Get()) != 0) return false;
    return !is_new || SyncFolder(QFileInfo(path).absolutePath());
}

bool SyncFolder(const QString& folder) {
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

QString FindPathIgnoringCase(const QString& folder, const QString& relative) {
    QString path = folder;
    for (const QString& part : QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts)) {
        path += '/' + SpellingOnDisk(path, part);
    }
    return path;
}

bool IsPlainFileName(QStringView name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    return std::ranges::none_of(name, [](QChar c) { return c == '/' || c == '\\' || c.unicode() < ' '; });
}

}  // namespace kestrova
