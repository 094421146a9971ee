/// The far end of a serial line.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/file_descriptor.h"

namespace kestrova {

class Pty {
public:
    Pty();

    /// What the code under test opens.
    const QString& Device() const { return device_; }
    void Send(const QByteArray& bytes);
    /// All that has arrived since the start or the last Clear().
    const QByteArray& Received();
    /// Runs the event loop until the text has arrived.
    bool WaitFor(const QByteArray& text);
    void Clear();
    /// As pulling the plug.
    void HangUp() { master_ = FileDescriptor(); }

private:
    FileDescriptor master_;
    QString device_;
    QByteArray received_;
};

}  // namespace kestrova
