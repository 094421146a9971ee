/// An X server of the test's own, with a real pointer and keyboard: what it is sent arrives as if typed and clicked.
/// Its programs are spawned, as the console's own children are, so that the thread sanitizer can follow the test.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

#include "support/spawned_program.h"

namespace kestrova {

class XSession {
public:
    /// The programs that it needs and this machine lacks; empty when it can run.
    static QStringList MissingPrograms();

    /// Starts the server on a display that no other holds.
    explicit XSession(QSize screen);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    /// ":N", or empty when the server did not start.
    const QString& Display() const { return display_; }

    /// Presses and releases the button there.
    void Click(QPoint at, int button = 1);
    /// A key by its X name: "space", "Escape", "F4".
    void Key(const QString& name);
    /// Types the text into what has the focus, as keys.
    void Type(const QString& text);

private:
    void Run(const QStringList& arguments);

    SpawnedProgram server_;
    QString display_;
};

}  // namespace kestrova
