/// Small zip archives, read and written whole.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

namespace kestrova {

struct ZipMember {
    QString name;
    QByteArray content;
};

/// An archive that was there stays until the new one is complete.
[[nodiscard]] bool SaveZip(const QString& path, const std::vector<ZipMember>& members);

/// Whether members below a folder are read, or only those with a plain name.
enum class ZipFolders { kSkip, kRead };

/// The members whose file name matches one of the patterns ("*.ini") in any letter case. Below a folder, a member's
/// name is its path in the archive with '/' between the parts; a name that would lead out of the folder it is
/// unpacked into (absolute, with a drive letter or "..") and a link are never read.
/// Nothing when the archive is damaged, or holds far more than settings could be.
std::optional<std::vector<ZipMember>> ReadZip(const QString& path, const QStringList& patterns,
                                              ZipFolders folders = ZipFolders::kSkip);

}  // namespace kestrova
