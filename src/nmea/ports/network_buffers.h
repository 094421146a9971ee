/// What the network lines have received and the next tick will parse.
#pragma once

#include <QByteArray>
#include <array>
#include <optional>

namespace kestrova {

/// Main thread only.
struct NetworkBuffers {
    static constexpr int kLines = 4;
    static constexpr int kCount = kLines + 2;
    /// A buffer that holds more takes nothing further until it has been read.
    static constexpr qsizetype kLimit = 131072;

    /// The four lines, then the feeds of radar 1 and radar 2.
    std::array<QByteArray, kCount> TcpInputBuffers;
    /// A multibeam sounder's datagram. No other is taken until it has been removed.
    std::optional<QByteArray> swath;
};

}  // namespace kestrova
