/// A database on disk: cells/<name>.cell, each whole in itself, and an index of their headers.
///
/// The cell files are the truth, and each is replaced by one rename. While any differs from the index a marker file
/// stands, and readers take the headers from the cells instead. So a writer may be killed at any moment.
#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "chartengine/store/chart_database.h"
#include "platform/file_descriptor.h"

namespace kestrova {

struct DatabaseIndex {
    DatabaseInfo info;
    std::vector<CellInfo> cells;
};

/// The database's name, with what a file name cannot hold written as %XX.
QString FolderNameOfDatabase(const QString& name);
/// `folder` ends with a slash, here and below.
QString CellPath(const QString& folder, const QString& cell_name);
bool IsDatabaseFolder(const QString& folder);
DatabaseIndex ReadDatabaseIndex(const QString& folder);
DatabaseInfo Summarise(DatabaseInfo info, std::span<const CellInfo> cells);

/// The one writer of a database, across all programs. Its calls may come from several threads.
class DatabaseWriter {
public:
    explicit DatabaseWriter(QString folder);

    /// False when another is at work on it, or the place is protected: then nothing else may be called.
    bool IsLocked() const { return lock_file_.IsOpen(); }

    CellPtr OpenCell(const QString& name) const;
    std::optional<CellInfo> InfoOf(const QString& name) const;
    [[nodiscard]] bool Create() { return MarkIndexStale(); }
    /// The first one creates the database too.
    [[nodiscard]] bool Put(const CellInfo& info, const QByteArray& compiled);
    [[nodiscard]] bool Remove(const QString& name);
    /// If anything has changed, the next commit gives at least this edition.
    void ReachEdition(int edition);
    /// Brings the index up to date.
    [[nodiscard]] bool Commit();
    [[nodiscard]] bool RemoveDatabase();

private:
    bool MarkIndexStale();
    void RemoveLeftovers() const;

    QString folder_;
    FileDescriptor lock_file_;
    mutable std::mutex lock_;
    int edition_ = 0;
    bool stale_ = false;
    std::map<QString, CellInfo> cells_;
};

}  // namespace kestrova
