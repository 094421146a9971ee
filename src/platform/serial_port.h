/// One serial line: 8 data bits, no parity, one stop bit, no flow control.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <mutex>
#include <string_view>

#include "platform/file_descriptor.h"

namespace kestrova {

/// What went wrong on the receiving side of a line.
struct SerialErrors {
    bool line_break = false;
    bool framing = false;
    bool overrun = false;
    bool buffer_overrun = false;
    bool parity = false;
};

/// No call ever waits for the line, and any thread may make it. A pty will do; it just has no control lines.
class SerialPort {
public:
    /// Closes first, if open. False when the device is missing or no terminal, or the rate unknown.
    bool Open(const QString& device, int baud);
    void Close();
    bool IsOpen() const;
    /// The device has gone since it was opened, as when an adapter is unplugged. Open() may bring it back.
    bool IsLost() const;

    /// What has arrived, at most `limit` bytes. Also sends on what Write() had to hold back.
    QByteArray Read(qsizetype limit);
    /// Takes all of the bytes or, when the line is closed or too far behind, none: a sentence is never torn.
    bool Write(std::string_view bytes);
    /// Bytes taken but not yet on the line.
    qsizetype PendingOutput() const;
    void DiscardInput();
    /// Since the last call, or the opening. A device that does not count them has none.
    SerialErrors TakeErrors();

    bool SetDtr(bool on);
    bool SetBreak(bool on);

private:
    void SendHeldBack();
    qsizetype CountPending() const;
    bool SetControlLine(int line, bool on);

    mutable std::mutex mutex_;
    FileDescriptor device_;
    QByteArray held_back_;
    std::array<int, 5> error_counts_{};  ///< The driver's, in the order of SerialErrors.
    bool lost_ = false;
};

}  // namespace kestrova
