/// gpsd's own reader of sentences, which the tests hold ours against.
#pragma once

#include <QByteArrayList>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace kestrova {

/// gpsdecode's reports of `input`, a line each. None when it is not installed.
inline std::optional<QByteArrayList> Gpsdecode(const QByteArray& input) {
    const QString gpsdecode = QStandardPaths::findExecutable("gpsdecode");
    if (gpsdecode.isEmpty()) return std::nullopt;
    QProcess reader;
    reader.start(gpsdecode, {});
    reader.write(input);
    reader.closeWriteChannel();
    if (!reader.waitForFinished()) return QByteArrayList{};
    return reader.readAllStandardOutput().trimmed().split('\n');
}

}  // namespace kestrova
