/*
 * Builds the bytes of a display frame and, in the other direction, collects received bytes until
 * they make one. PanelFrameReader holds one frame at a time: it waits for a start byte, judges the
 * header once seven bytes are there, then waits for the data and its check. Both directions use
 * the same Check().
 */
#include "nmea/panel/panel_frame.h"

#include <numeric>
#include <utility>

namespace kestrova {
namespace {

enum Offset { kKind = 0, kAddress = 1, kCommand = 2, kDataLength = 5, kHeaderCheck = 6, kData = 7 };
constexpr int kHighestAddress = 15;
constexpr int kLongestData = 74;

// The low byte of the sum, inverted, so that the bytes and their check add up to 0xFF in the low
// byte: 07 FF 41 42 43 00 sum to 0x1CC, which gives 0x33.
char Check(QByteArrayView bytes) {
    return static_cast<char>(~std::accumulate(bytes.begin(), bytes.end(), 0));
}

std::uint8_t ByteAt(const QByteArray& bytes, Offset offset) {
    return static_cast<std::uint8_t>(bytes[offset]);
}

bool IsSoundHeader(const QByteArray& header) {
    const int address = ByteAt(header, kAddress);
    return (address <= kHighestAddress || address == PanelFrame::kEveryDisplay) &&
           ByteAt(header, kDataLength) <= kLongestData && header[kHeaderCheck] == Check(header.first(kHeaderCheck));
}

}  // namespace

// `command` must be three bytes long, since the reader finds the length at a fixed offset.
QByteArray PanelFrame::Bytes() const {
    QByteArray bytes;
    bytes.append(static_cast<char>(kind)).append(static_cast<char>(address)).append(command);
    bytes.append(static_cast<char>(data.size()));
    bytes.append(Check(bytes));
    if (!data.isEmpty()) bytes.append(data).append(Check(data));
    return bytes;
}

std::optional<PanelFrame> PanelFrameReader::Take(char byte) {
    if (held_.isEmpty() && !IsStart(byte)) return std::nullopt;
    held_.append(byte);
    if (held_.size() < kData) return std::nullopt;
    if (held_.size() == kData && !IsSoundHeader(held_)) {
        held_.clear();
        return std::nullopt;
    }
    const int length = ByteAt(held_, kDataLength);
    // A check follows the data, so 2 bytes of data make a frame of 10; without data the header is
    // the whole frame.
    if (length > 0 && held_.size() <= kData + length) return std::nullopt;

    // Emptied before the data check is judged, so a damaged frame leaves nothing behind for the
    // next.
    const QByteArray bytes = std::exchange(held_, {});
    PanelFrame frame{.command = bytes.sliced(kCommand, kDataLength - kCommand),
                     .data = bytes.sliced(kData, length),
                     .kind = static_cast<FrameKind>(ByteAt(bytes, kKind)),
                     .address = ByteAt(bytes, kAddress)};
    if (length > 0 && bytes.back() != Check(frame.data)) return std::nullopt;
    return frame;
}

bool PanelFrameReader::IsStart(char byte) const {
    const auto kind = static_cast<FrameKind>(byte);
    return expecting_ == Expecting::kCommands ? kind == FrameKind::kCommand
                                              : kind == FrameKind::kAcknowledge || kind == FrameKind::kRefusal;
}

}  // namespace kestrova
