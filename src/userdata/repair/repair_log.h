/// data_repair.log: the repair tools' log, written whole after every line so that a crash loses nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kestrova {

/// data_repair.log of the program folder `root`.
QString LogPath(const QString& root);

class RepairLog {
public:
    /// The log of the program folder `root`. `tag` follows the time of a stamped line: ": " for the repair tool,
    /// " <HELPER>: " for its worker.
    RepairLog(const QString& root, QString tag) : root_(root), path_(LogPath(root)), tag_(std::move(tag)) {}

    /// Adds the line and rewrites the file.
    void AddLogLine(const QString& text, bool stamped = true);
    /// Takes the lines of the file as it is now.
    void Reload();
    const QStringList& Lines() const { return lines_; }
    const QString& Path() const { return path_; }
    /// Told after every change, such as to show the log.
    std::function<void()> changed;

private:
    QString root_;
    QString path_;
    QString tag_;
    QStringList lines_;
};

/// The local date and time as the log writes them: the short date, a blank and the short time.
QString LogStamp();
/// Adds the line, stamped and tagged or as it stands, to `lines`, and writes them whole into root's data_repair.log in
/// place of what it held. False when the file could not be written; the line is kept all the same.
bool AppendLogLine(const QString& root, QStringList& lines, bool stamped, const QString& text, const QString& tag);

}  // namespace kestrova
