/// The folder that holds one console's settings, charts and data.
#pragma once

#include <QString>

namespace kestrova {

/// A small value: copy it freely, also to other threads.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& root);
    /// KESTROVA_HOME when set, else the folder of the program file.
    static ProgramFolder Locate();

    /// Absolute, without a final slash.
    const QString& Root() const { return root_; }
    /// The path of a file or folder in it ("Color/Monitor.cfg"), found whatever its letter case.
    QString Path(const QString& relative) const;
    bool Exists(const QString& relative) const;
    /// Creates the folder and those above it. True when it is there afterwards.
    bool MakeFolder(const QString& relative) const;

private:
    QString root_;
};

/// The folder of the running program's own file: where its companion programs are.
QString ExecutableFolder();

}  // namespace kestrova
