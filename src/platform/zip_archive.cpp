/*
 * Writes and reads whole archives with minizip. SaveZip packs the members into a temporary file,
 * closes it, and hands its bytes to SaveFile, so a failure while packing does not touch the
 * target. ReadZip moves the archive's cursor from member to member, passes over those it does not
 * want, and unpacks the others while a shared allowance of bytes lasts.
 */
#include "platform/zip_archive.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include "platform/files.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// For the members read from one archive together: 40 MiB taken leaves 24 MiB for the rest.
constexpr std::uint64_t kMostUnpacked = 64 << 20;
constexpr int kLongestName = 255;

bool Pack(zipFile archive, const ZipMember& member) {
    const QDateTime now = QDateTime::currentDateTime();
    zip_fileinfo info{};
    // minizip counts months from 0, so March is 2, but takes the year in full.
    info.tmz_date.tm_year = now.date().year();
    info.tmz_date.tm_mon = now.date().month() - 1;
    info.tmz_date.tm_mday = now.date().day();
    info.tmz_date.tm_hour = now.time().hour();
    info.tmz_date.tm_min = now.time().minute();
    return zipOpenNewFileInZip(archive, ToCp1252(member.name).constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                               Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK &&
           zipWriteInFileInZip(archive, member.content.constData(), member.content.size()) == ZIP_OK &&
           zipCloseFileInZip(archive) == ZIP_OK;
}

/// Closing checks the CRC.
bool Unpack(unzFile archive, QByteArray& content) {
    // content comes in at the size that the archive states, and a read that yields less is a
    // failure.
    return unzOpenCurrentFile(archive) == UNZ_OK &&
           unzReadCurrentFile(archive, content.data(), content.size()) == content.size() &&
           unzCloseCurrentFile(archive) == UNZ_OK;
}

/// Zip keeps the Unix file mode in the upper half of the external attributes.
bool IsLink(const unz_file_info64& info) {
    constexpr unsigned long kTypeBits = 0170000;
    constexpr unsigned long kLink = 0120000;
    // A link stored with mode 0120777 leaves 0120000 under the mask.
    return ((info.external_fa >> 16) & kTypeBits) == kLink;
}

/// The member's path with '/' between its parts; nothing when it would not stay inside the folder it is unpacked
/// into, or names a folder rather than a file.
std::optional<QString> PathInside(QString name) {
    // Comes first, so that "..\a.ini" is split into parts and checked just as "../a.ini" is.
    name.replace('\\', '/');
    if (name.startsWith('/') || (name.size() >= 2 && name[1] == ':')) return std::nullopt;
    const QStringList parts = name.split('/');
    const bool plain = std::ranges::all_of(parts, [](const QString& part) { return IsPlainFileName(part); });
    if (!plain) return std::nullopt;
    return name;
}

}  // namespace

bool SaveZip(const QString& path, const std::vector<ZipMember>& members) {
    QTemporaryFile draft;
    if (!draft.open()) return false;
    zipFile archive = zipOpen64(QFile::encodeName(draft.fileName()).constData(), APPEND_STATUS_CREATE);
    if (!archive) return false;
    const bool packed = std::ranges::all_of(members, [&](const ZipMember& member) { return Pack(archive, member); });
    // zipClose has to run even when packing failed, as it frees the handle. It also writes the
    // archive's directory, so the draft can be read back only after it.
    if (zipClose(archive, nullptr) != ZIP_OK || !packed) return false;
    const std::optional<QByteArray> bytes = ReadWholeFile(draft.fileName());
    return bytes && SaveFile(path, *bytes);
}

std::optional<std::vector<ZipMember>> ReadZip(const QString& path, const QStringList& patterns, ZipFolders folders) {
    const std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen64(QFile::encodeName(path).constData()), unzClose);
    if (!archive) return std::nullopt;
    std::vector<ZipMember> members;
    std::uint64_t room = kMostUnpacked;
    int status = unzGoToFirstFile(archive.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(archive.get())) {
        unz_file_info64 info{};
        // The spare byte stays zero and ends a name of the full 255 bytes.
        char bytes[kLongestName + 1]{};
        if (unzGetCurrentFileInfo64(archive.get(), &info, bytes, kLongestName, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        const QString stored = FromCp1252(bytes);
        const std::optional<QString> name = folders == ZipFolders::kRead ? PathInside(stored) : stored;
        // A name beyond the limit arrives cut off, so its member is passed over. That is no
        // damage, and the walk goes on.
        if (info.size_filename > kLongestName || !name || IsLink(info)) continue;
        if (folders == ZipFolders::kSkip && !IsPlainFileName(*name)) continue;
        if (!QDir::match(patterns, name->section('/', -1))) continue;
        // Tested before memory is set aside for the content; it also keeps the subtraction below
        // from wrapping.
        if (info.uncompressed_size > room) break;
        room -= info.uncompressed_size;
        members.push_back({*name, QByteArray(static_cast<qsizetype>(info.uncompressed_size), '\0')});
        if (!Unpack(archive.get(), members.back().content)) break;
    }
    // Each break leaves status at UNZ_OK, so a walk that was cut short differs from one that
    // reached the end, and the members gathered so far are dropped.
    if (status != UNZ_END_OF_LIST_OF_FILE) return std::nullopt;
    return members;
}

}  // namespace kestrova
