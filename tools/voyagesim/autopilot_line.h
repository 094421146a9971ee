/// The autopilot's end of a serial line from the console: a pseudo-terminal, which the console opens by a link.
#pragma once

#include <QByteArrayList>
#include <QString>

#include "platform/file_descriptor.h"

namespace kestrova {

/// The whole sentences in `bytes`, checksums checked and taken off; what follows the last line end stays there.
QByteArrayList TakeSentences(QByteArray& bytes);

class AutopilotLine {
public:
    /// Makes the link, in place of any that is there. The console must be started after it.
    explicit AutopilotLine(QString link);
    /// Takes the link away, so that no later console opens a terminal that is someone else's by then.
    ~AutopilotLine();
    AutopilotLine(const AutopilotLine&) = delete;
    AutopilotLine& operator=(const AutopilotLine&) = delete;

    bool IsOpen() const { return linked_; }
    /// What the console has sent since the last call. Never waits.
    QByteArrayList Read();

private:
    FileDescriptor master_;
    QString link_;
    bool linked_ = false;
    QByteArray pending_;
};

}  // namespace kestrova
