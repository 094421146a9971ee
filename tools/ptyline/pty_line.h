/// What the test doubles of serial equipment share: the pty that stands in for their line, and the list of what
/// they were sent.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

/// The master side of a new pty; -1 when none can be had. ptsname() gives the device that the console opens.
int OpenPtyMaster();
/// Writes the lines to the file, replacing what it held.
void WriteLogLines(const QString& path, const QStringList& lines);

}  // namespace kestrova
