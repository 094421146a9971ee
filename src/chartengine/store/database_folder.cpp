/*
 * Reads and changes the files of one database. A change sets the marker first, then replaces or
 * deletes the cell file, then updates the map in memory; Commit writes the index from that map and
 * takes the marker away last. ReadDatabaseIndex goes to the cell files when the marker stands or
 * the index cannot be read. `lock_file_` keeps other writers out, while `lock_` guards the map,
 * the edition and the stale flag among this writer's threads.
 */
#include "chartengine/store/database_folder.h"

#include <QDir>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>

#include "chartengine/cell/cell_format.h"
#include "platform/files.h"

namespace kestrova {
namespace {

constexpr char kCellsFolder[] = "cells/";
constexpr char kCellSuffix[] = ".cell";
constexpr char kIndexFile[] = "index";
constexpr char kStaleMarker[] = "index.stale";

/// A hidden name beside the database's folder.
QString Beside(const QString& folder, const char* suffix) {
    // The final slash is cut, or fileName() would be empty: "/c/North/" with ".lock" gives
    // "/c/.North.lock". Lying outside the folder, the lock file can exist before it and stays put
    // when RemoveDatabase renames it.
    const QFileInfo self(folder.chopped(1));
    return self.path() + "/." + self.fileName() + suffix;
}

std::vector<CellInfo> ReadCellHeaders(const QString& folder, const std::vector<CellInfo>& indexed) {
    std::vector<CellInfo> cells;
    for (const QFileInfo& file : QDir(folder + kCellsFolder).entryInfoList({QString('*') + kCellSuffix}, QDir::Files)) {
        if (const CellPtr cell = Cell::Open(file.filePath())) {
            cells.push_back(cell->Info());
            continue;
        }
        // A damaged cell stays listed: a search there must fail, not fall back quietly on a coarser one.
        const auto known = std::ranges::find(indexed, file.completeBaseName(), &CellInfo::name);
        if (known != indexed.end()) cells.push_back(*known);
    }
    return cells;
}

}  // namespace

// "St. Ives" becomes "St%2E Ives" and "a/b" becomes "a%2Fb"; ReadDatabaseIndex decodes the
// folder's name to get the original back.
QString FolderNameOfDatabase(const QString& name) {
    // With dots escaped too, no name is hidden, leads upward or meets one of the library's own files.
    return QString::fromLatin1(QUrl::toPercentEncoding(name, " ()+,", "."));
}

QString CellPath(const QString& folder, const QString& cell_name) {
    return folder + kCellsFolder + FolderNameOfDatabase(cell_name) + kCellSuffix;
}

bool IsDatabaseFolder(const QString& folder) {
    return QFileInfo(folder + kCellsFolder).isDir();
}

DatabaseInfo Summarise(DatabaseInfo info, std::span<const CellInfo> cells) {
    info.cell_count = static_cast<int>(cells.size());
    // A null date sorts before every valid one, so the first dated cell replaces it.
    for (const CellInfo& cell : cells) info.issue_date = std::max(info.issue_date, cell.update_date);
    return info;
}

DatabaseIndex ReadDatabaseIndex(const QString& folder) {
    DatabaseIndex index{.info = {.name = QUrl::fromPercentEncoding(QDir(folder).dirName().toUtf8()), .folder = folder}};
    const bool stale = QFileInfo::exists(folder + kStaleMarker);
    const QByteArray bytes = ReadWholeFile(folder + kIndexFile).value_or(QByteArray());
    const auto* root = VerifiedRoot<stored::IndexFile>(bytes, kIndexFileIdentifier);
    if (root) {
        index.info.edition = root->edition();
        for (const stored::Header* header : *root->cells()) index.cells.push_back(ReadHeader(*header));
    }
    // Headers from a stale index are still passed on, to describe cells whose files do not open.
    // The edition also comes from the index even when it is stale; without a readable index it
    // stays 0.
    if (!root || stale) index.cells = ReadCellHeaders(folder, index.cells);
    index.info = Summarise(index.info, index.cells);
    return index;
}

DatabaseWriter::DatabaseWriter(QString folder) : folder_(std::move(folder)) {
    const QString lock_path = Beside(folder_, ".lock");
    QDir().mkpath(QFileInfo(lock_path).path());
    // Close-on-exec keeps a child process from inheriting the descriptor, and with it a lock that
    // would outlast this writer.
    FileDescriptor file(::open(QFile::encodeName(lock_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!file.IsOpen() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return;
    lock_file_ = std::move(file);

    // Only done under the lock, since the unfinished files of a writer still at work look just
    // like leftovers.
    RemoveLeftovers();
    DatabaseIndex index = ReadDatabaseIndex(folder_);
    edition_ = index.info.edition;
    // An edition of 0 means that the index was lost.
    stale_ = QFileInfo::exists(folder_ + kStaleMarker) || (edition_ == 0 && !index.cells.empty() && MarkIndexStale());
    for (const CellInfo& cell : index.cells) cells_[cell.name] = cell;
}

/// What a writer that was killed had not yet renamed or deleted.
void DatabaseWriter::RemoveLeftovers() const {
    QDir(Beside(folder_, ".removed")).removeRecursively();
    for (const QFileInfo& file : QDir(folder_ + kCellsFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!file.fileName().endsWith(kCellSuffix)) QFile::remove(file.filePath());
    }
}

CellPtr DatabaseWriter::OpenCell(const QString& name) const {
    return Cell::Open(CellPath(folder_, name));
}

std::optional<CellInfo> DatabaseWriter::InfoOf(const QString& name) const {
    const std::scoped_lock guard(lock_);
    const auto found = cells_.find(name);
    return found != cells_.end() ? std::optional(found->second) : std::nullopt;
}

bool DatabaseWriter::MarkIndexStale() {
    const std::scoped_lock guard(lock_);
    // The marker must be on disk before any cell changes, or a kill in between would leave an
    // outdated index that readers believe. Once `stale_` is set, further calls write nothing.
    if (!stale_) stale_ = QDir().mkpath(folder_ + kCellsFolder) && SaveFile(folder_ + kStaleMarker, {});
    return stale_;
}

bool DatabaseWriter::Put(const CellInfo& info, const QByteArray& compiled) {
    // MarkIndexStale takes `lock_` itself and the mutex is not recursive, so it must be called
    // before the guard below. If the save fails, the map keeps the old header.
    if (!MarkIndexStale() || !SaveFile(CellPath(folder_, info.name), compiled)) return false;
    const std::scoped_lock guard(lock_);
    cells_[info.name] = info;
    return true;
}

bool DatabaseWriter::Remove(const QString& name) {
    if (!InfoOf(name)) return true;
    const QString path = CellPath(folder_, name);
    if (!MarkIndexStale() || (!QFile::remove(path) && QFileInfo::exists(path))) return false;
    const std::scoped_lock guard(lock_);
    cells_.erase(name);
    return true;
}

void DatabaseWriter::ReachEdition(int edition) {
    const std::scoped_lock guard(lock_);
    // One less, because Commit adds one: at edition 3, a call with 7 stores 6 and the commit gives
    // 7. A value not above the current one needs nothing, as the next commit passes it anyway.
    if (edition > edition_) edition_ = edition - 1;
}

bool DatabaseWriter::Commit() {
    const std::scoped_lock guard(lock_);
    if (!stale_) return true;
    flatbuffers::FlatBufferBuilder builder;
    std::vector<flatbuffers::Offset<stored::Header>> headers;
    for (const auto& [name, cell] : cells_) headers.push_back(StoreHeader(builder, cell));
    // Making an empty database is no installation: its first cells are edition 1.
    if (edition_ > 0 || !cells_.empty()) ++edition_;
    builder.Finish(stored::CreateIndexFileDirect(builder, edition_, &headers), kIndexFileIdentifier);
    // The order matters: cells folder synced, index saved, and only then the marker removed. A
    // step that fails stops the rest and leaves `stale_` set, so readers keep using the cell files
    // and Commit can be called again.
    stale_ = !(SyncFolder(folder_ + kCellsFolder) && SaveFile(folder_ + kIndexFile, FinishedBytes(builder)) &&
               QFile::remove(folder_ + kStaleMarker));
    return !stale_;
}

bool DatabaseWriter::RemoveDatabase() {
    // Renamed first, so that a kill cannot leave half a database to be sailed by.
    const QString removed = Beside(folder_, ".removed");
    // If the deletion is cut short, the next writer for this name clears the rest in
    // RemoveLeftovers.
    return QDir().rename(folder_.chopped(1), removed) && QDir(removed).removeRecursively();
}

}  // namespace kestrova
