/*
 * Opens a pseudo-terminal's master and unlocks its other side, which cannot be opened before that,
 * and writes a list as newline-terminated Latin-1 lines.
 */
#include "ptyline/pty_line.h"

#include <QFile>

#include <fcntl.h>
#include <stdlib.h>

namespace kestrova {

int OpenPtyMaster() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
    return master;
}

void WriteLogLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write((lines.join('\n') + '\n').toLatin1());
}

}  // namespace kestrova
