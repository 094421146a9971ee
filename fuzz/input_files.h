/// For the targets that read files: a scratch folder for the run, and writing the input where the reader looks.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace kestrova {

/// One for each target, removed when the run ends.
inline const QTemporaryDir& ScratchFolder(const char* target) {
    static const QTemporaryDir folder(QDir::tempPath() + '/' + target + "-XXXXXX");
    return folder;
}

/// A fuzzer that cannot write its input tests nothing, so it stops.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
}

inline QByteArray Input(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace kestrova
