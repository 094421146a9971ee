#include "demochart/demo_port.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/files.h"

namespace kestrova {
namespace {

constexpr char kPortFile[] = "CRoutesPorts.txt";
/// In the basin, with its depth, size class, flags (listed, pilotage compulsory, assist tugs) and contacts.
constexpr char kDemoPortLine[] =
    "Port Alder;Demo;56.05500;-20.01043;12.5;2;51;www.portalder.example;harbourmaster@portalder.example";

}  // namespace

bool AddDemoPort(const QString& console_folder) {
    const QString path = QDir(console_folder).filePath(kPortFile);
    const std::optional<QStringList> read = ReadTextLines(path);
    if (!read && QFile::exists(path)) return false;
    QStringList lines = read.value_or(QStringList{});
    const QString name = QString(kDemoPortName) + ';';
    if (std::ranges::any_of(lines, [&](const QString& line) { return line.startsWith(name, Qt::CaseInsensitive); }))
        return true;
    lines << kDemoPortLine;
    return SaveTextLines(path, lines);
}

}  // namespace kestrova
