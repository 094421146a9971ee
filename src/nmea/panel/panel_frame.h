/// The frames of the bridge display's binary protocol.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace kestrova {

enum class FrameKind : std::uint8_t { kAcknowledge = 0x06, kCommand = 0x07, kRefusal = 0x15 };

/// On the wire: kind, address, three letters, the data's length and a check; then any data, and a check of that.
struct PanelFrame {
    static constexpr std::uint8_t kEveryDisplay = 0xFF;

    QByteArray command;
    QByteArray data;
    FrameKind kind = FrameKind::kCommand;
    std::uint8_t address = kEveryDisplay;

    QByteArray Bytes() const;
    bool operator==(const PanelFrame&) const = default;
};

/// Finds the frames in what one port receives. A damaged one is dropped; the next start byte begins another.
class PanelFrameReader {
public:
    enum class Expecting { kCommands, kReplies };

    explicit PanelFrameReader(Expecting expecting) : expecting_(expecting) {}

    /// The frame that this byte completes.
    std::optional<PanelFrame> Take(char byte);
    /// Forgets a frame begun.
    void Clear() { held_.clear(); }

private:
    bool IsStart(char byte) const;

    const Expecting expecting_;
    QByteArray held_;
};

}  // namespace kestrova
