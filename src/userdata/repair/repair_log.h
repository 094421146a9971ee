/// data_repair.log: the repair tools' log, written whole after every line so that a crash loses nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kestrova {

class RepairLog {
public:
    /// `tag` follows the time of a stamped line: ": " for the repair tool, " <HELPER>: " for its worker.
    RepairLog(QString path, QString tag) : path_(std::move(path)), tag_(std::move(tag)) {}

    /// Adds the line and rewrites the file.
    void AddLogLine(const QString& text, bool stamped = true);
    /// Takes the lines of the file as it is now.
    void Reload();
    const QStringList& Lines() const { return lines_; }
    const QString& Path() const { return path_; }
    /// Told after every change, such as to show the log.
    std::function<void()> changed;

private:
    QString path_;
    QString tag_;
    QStringList lines_;
};

/// The local date and time as the log writes them: the short date, a blank and the short time.
QString LogStamp();

}  // namespace kestrova
