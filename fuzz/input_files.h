/// What the targets share: a scratch folder for the run, writing the input where the reader looks, the check that
/// stops a run, and the application that a target needs for Qt's event loop or fonts.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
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

/// A broken promise stops the run, and libFuzzer keeps the input.
inline void Require(bool condition) {
    if (!condition) std::abort();
}

/// Made once, on first use, and kept for the run. Widgets and fonts need no screen.
template <typename Application>
void StartApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new Application(argc, argv);
}

inline QByteArray Input(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace kestrova
