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

void RepairLog::AddLogLine(const QString& text, bool stamped) {
    lines_ << (stamped ? LogStamp() + tag_ + text : text);
    if (!SaveTextLines(path_, lines_)) qWarning("%s could not be written", qPrintable(path_));
    if (changed) changed();
}

void RepairLog::Reload() {
    if (auto lines = ReadTextLines(path_)) lines_ = *lines;
    if (changed) changed();
}

}  // namespace kestrova
