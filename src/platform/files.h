/// Whole files, read at once and saved so that a power cut leaves either the old one or the new one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestrova {

/// Nothing when the file is missing or cannot be read.
std::optional<QByteArray> ReadWholeFile(const QString& path);
/// The lines of a Windows-1252 file, with either line ending.
std::optional<QStringList> ReadTextLines(const QString& path);

/// Who may read a saved file: everyone the umask allows, or its owner alone (a file that holds passwords); or everyone
/// the umask allows, and no one may write it (a seal), from the moment it has its name.
enum class FileAccess { kShared, kOwnerOnly, kReadOnly };

/// Writes beside the file, syncs, and renames. On failure the old file is untouched.
[[nodiscard]] bool SaveFile(const QString& path, const QByteArray& content, FileAccess access = FileAccess::kShared);
/// SaveFile in Windows-1252, with CR LF after every line.
[[nodiscard]] bool SaveTextLines(const QString& path, const QStringList& lines);

/// Adds whole records of `record_size` bytes to the end of a file, creating it, in one write, and syncs. A torn record
/// that a crash left at the end is cut away first, so the file always holds whole records. False when it failed.
[[nodiscard]] bool AppendRecords(const QString& path, const QByteArray& records, qsizetype record_size);

/// Makes a rename or a new name in this folder outlast a power cut.
bool SyncFolder(const QString& folder);

/// `relative` (parted by / or \) below `folder`, each part spelt as on disk where it exists in any letter case.
QString FindPathIgnoringCase(const QString& folder, const QString& relative);

/// True for a name that stays inside the folder it is joined to. Check every name that comes from outside.
bool IsPlainFileName(QStringView name);

}  // namespace kestrova
