/*
 * Decodes datagrams and message bodies into structs, cuts a byte stream into packets, and builds
 * frames, text lines and packed addresses. The parsers check the length before they read a field
 * and give nullopt when the bytes do not fit. Numbers of several bytes are read high byte first.
 * Only Unframer keeps state between calls; the free functions depend on their arguments alone.
 */
#include "radarlink/vaxlink/wire.h"

#include <cstdio>
#include <cstring>

namespace vaxlink {

namespace {

uint16_t Be16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

uint32_t Be32(const uint8_t* bytes) {
    // The first byte is made unsigned before its shift: promoted to int, a value of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

constexpr uint8_t kFlag = 0x7E;
constexpr uint8_t kEscape = 0x7D;

}  // namespace

bool InnerMessageValid(const uint8_t* datagram, int length) {
    return length >= 16 && datagram[9] == 1 && datagram[12] == 1 && Be16(datagram + 10) > 7;
}

std::optional<Announcement> ParseAnnouncement(const uint8_t* datagram, int length) {
    // The inner check covers 16 bytes, but the fields below reach byte 27. A datagram of 32 bytes
    // then has room for (32 - 28) / 2 = 2 codes, so a count of 3 is refused.
    if (length < 28 || !InnerMessageValid(datagram, length)) return std::nullopt;
    int count = Be16(datagram + 26);
    if (count > (length - 28) / 2) return std::nullopt;  // a count past the datagram's end
    Announcement announcement;
    std::memcpy(announcement.name, datagram + 16, 8);
    announcement.state = datagram[24];
    announcement.host_class = datagram[25];
    for (std::ptrdiff_t i = 0; i < std::min(count, 20); ++i) announcement.codes.push_back(Be16(datagram + 28 + 2 * i));
    return announcement;
}

std::optional<int> ParsePortQuery(const uint8_t* body, int n, const std::array<uint8_t, 44>& handshake) {
    if (n < 48 || std::memcmp(body + 4, handshake.data(), 44) != 0) return std::nullopt;
    return n == 48 ? Be16(body) : -1;
}

std::optional<ShareMessage> ParseShareMessage(const uint8_t* body, int n) {
    if (n < 20) return std::nullopt;
    ShareMessage message;
    message.reply = body[0];
    message.sub_code = body[1];
    message.clock = Be32(body + 2);
    message.address = Be32(body + 6);
    std::memcpy(message.name, body + 10, 8);
    message.group = body[18];
    return message;
}

std::optional<RelayMessage> ParseRelayMessage(const uint8_t* body, int n) {
    if (n < 18 || body[0] > 3) return std::nullopt;
    RelayMessage message;
    message.command = body[0];
    std::memcpy(message.key, body + 2, 8);
    std::memcpy(message.sender, body + 10, 8);
    return message;
}

bool Unframer::Take(uint8_t byte) {
    bool ended = false;
    if (escaped_) {
        // An escaped byte is data whatever its value, so a flag here does not end the packet. The
        // pair 0x7D 0x81 stores ~0x81 = 0x7E.
        packet_[count_++] = static_cast<uint8_t>(~byte);
        escaped_ = false;
    } else if (byte == kFlag) {
        ended = count_ > 12;  // shorter packets are noise between frames
        delivered_ = ended ? count_ : 0;
        // The next stored byte overwrites the start of the same buffer, so a caller must use the
        // packet before it calls Take again.
        count_ = 0;
    } else if (byte == kEscape) {
        escaped_ = true;
    } else {
        packet_[count_++] = byte;
    }
    // Keeps the next write inside the array: at 4096 bytes the collected part is dropped, so a
    // delivered packet has at most 4095.
    if (count_ > 4095) count_ = 0;
    return ended;
}

std::vector<uint8_t> Frame(const uint8_t* data, int length) {
    std::vector<uint8_t> frame{kFlag};
    for (int i = 0; i < length; ++i) {
        if (data[i] == kFlag || data[i] == kEscape) {
            frame.push_back(kEscape);
            frame.push_back(static_cast<uint8_t>(~data[i]));
        } else {
            frame.push_back(data[i]);
        }
    }
    frame.push_back(kFlag);
    if (frame.size() > 4096) return {};
    return frame;
}

std::string EngineLine(const uint8_t* record, int n) {
    constexpr int kHead = 12;
    const uint8_t* d = record + kHead;
    int data_length = n - kHead;
    if (data_length < 28) return {};
    int count = d[26] << 8 | d[27];
    if (28 + count > data_length) return {};  // a count past the record's end
    char text[1024];
    int at = std::snprintf(text, sizeof text,
                           "%06ld,%1d,%02X%02X%02X%02X%02X%02X%02X%02X,%02X%02X%02X%02X%02X%02X%02X%02X,%1d,%d,",
                           static_cast<long>(Be32(d + 4)), d[2], d[8], d[9], d[10], d[11], d[12], d[13], d[14], d[15],
                           d[17], d[18], d[19], d[20], d[21], d[22], d[23], d[24], d[3], count);
    // Each turn needs room for two digits and the terminator.
    for (int i = 0; i < count && at < static_cast<int>(sizeof text) - 3; ++i) {
        at += std::snprintf(text + at, sizeof text - static_cast<size_t>(at), "%02X", d[28 + i]);
    }
    uint8_t checksum = 0;
    for (int i = 1; i < at; ++i) checksum ^= static_cast<uint8_t>(text[i]);
    char line[1200];
    std::snprintf(line, sizeof line, "$%u,%u,%u,%u,PKVJ,2Kpgn,%s*%02X\r\n", Be16(record), Be16(record + 2),
                  Be32(record + 4), Be32(record + 8), text, checksum);
    return line;
}

uint32_t DottedAddress(const char* text) {
    if (!text) return 0;
    unsigned octets[4];
    char rest;
    if (std::sscanf(text, "%u.%u.%u.%u%c", &octets[0], &octets[1], &octets[2], &octets[3], &rest) != 4) return 0;
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i) {
        if (octets[i] > 255) return 0;
        packed |= octets[i] << (8 * i);
    }
    return packed;
}

}  // namespace vaxlink
