/*
 * Builds log lines and saves the whole list each time, with RepairLog keeping the lines in memory
 * between calls.
 */
#include "userdata/repair/repair_log.h"

#include <QDateTime>
#include <QLocale>

#include "platform/files.h"

namespace kestrova {

QString LogStamp() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::ShortFormat) + ' ' + locale.toString(now.time(), QLocale::ShortFormat);
}

QString LogPath(const QString& root) {
    return FindPathIgnoringCase(root, "data_repair.log");
}

bool AppendLogLine(const QString& root, QStringList& lines, bool stamped, const QString& text, const QString& tag) {
    lines << (stamped ? LogStamp() + tag + text : text);
    return SaveTextLines(LogPath(root), lines);
}

// Lines already in the file survive only if Reload has taken them in first, as lines_ starts empty
// and replaces the file.
void RepairLog::AddLogLine(const QString& text, bool stamped) {
    if (!AppendLogLine(root_, lines_, stamped, text, tag_)) qWarning("%s could not be written", qPrintable(path_));
    if (changed) changed();
}

void RepairLog::Reload() {
    // An unreadable file leaves the lines as they were.
    if (auto lines = ReadTextLines(path_)) lines_ = *lines;
    if (changed) changed();
}

}  // namespace kestrova
