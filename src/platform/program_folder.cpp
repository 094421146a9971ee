/*
 * Resolves names below one absolute root, taken from KESTROVA_HOME or else from where the running
 * program lies, through a lookup that ignores letter case.
 */
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files.h"

namespace kestrova {

ProgramFolder::ProgramFolder(const QString& root) : root_(QDir::cleanPath(QDir(root).absolutePath())) {}

ProgramFolder ProgramFolder::Locate() {
    const QString home = qEnvironmentVariable("KESTROVA_HOME");
    return ProgramFolder(home.isEmpty() ? ExecutableFolder() : home);
}

QString ProgramFolder::Path(const QString& relative) const {
    return FindPathIgnoringCase(root_, relative);
}

bool ProgramFolder::Exists(const QString& relative) const {
    return QFileInfo::exists(Path(relative));
}

bool ProgramFolder::MakeFolder(const QString& relative) const {
    return QDir().mkpath(Path(relative));
}

QString ExecutableFolder() {
    // Linux keeps this link for each process, so the working directory does not matter here.
    return QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath();
}

}  // namespace kestrova
