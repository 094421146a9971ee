/// Small zip archives without folders, read and written whole.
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

/// The members with a plain name that matches one of the patterns ("*.ini") in any letter case.
/// Nothing when the archive is damaged, or holds far more than settings could be.
std::optional<std::vector<ZipMember>> ReadZip(const QString& path, const QStringList& patterns);

}  // namespace kestrova
