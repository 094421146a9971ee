/// The link's wire formats as they are read: what a datagram, message or line says, or nothing when its lengths
/// do not hold together. Free of side effects, so that each can be tried on any bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vaxlink {

/// A common datagram's inner message: byte 1 and 4 set and a length above 7.
bool InnerMessageValid(const uint8_t* datagram, int length);

struct Announcement {
    char name[9] = {};
    int state = 0;
    int host_class = 0;
    std::vector<uint16_t> codes;  ///< at most 20
};
std::optional<Announcement> ParseAnnouncement(const uint8_t* datagram, int length);

/// The function code that a port query asks for; -1 for a query of another length (answered with offset 0);
/// nothing for a body too short to hold the handshake or a handshake that differs (no answer).
std::optional<int> ParsePortQuery(const uint8_t* body, int n, const std::array<uint8_t, 44>& handshake);

struct ShareMessage {
    int reply = 0;
    int sub_code = 0;
    uint32_t clock = 0;
    uint32_t address = 0;  ///< packed, first octet lowest
    char name[9] = {};
    int group = 0;
};
std::optional<ShareMessage> ParseShareMessage(const uint8_t* body, int n);

struct RelayMessage {
    int command = 0;
    uint8_t key[8] = {};
    char sender[9] = {};
};
/// Nothing for a short body or a command above 3.
std::optional<RelayMessage> ParseRelayMessage(const uint8_t* body, int n);

/// Collects GMM frames: 0x7E ends a packet, 0x7D takes the next byte's complement.
class Unframer {
public:
    /// Takes one byte; true when it ended a packet long enough to deliver (more than 12 bytes), then in `Packet`.
    bool Take(uint8_t byte);
    const uint8_t* Packet() const { return packet_.data(); }
    int Length() const { return delivered_; }

private:
    std::array<uint8_t, 4096> packet_{};
    int count_ = 0;
    int delivered_ = 0;
    bool escaped_ = false;
};

/// The frame of a GMM packet; empty when it would exceed 4096 bytes.
std::vector<uint8_t> Frame(const uint8_t* data, int length);

/// The text line of an engine pass-through record (its 12-byte head, then the NMEA 2000 data); empty when the
/// record's data count runs past its end.
std::string EngineLine(const uint8_t* record, int n);

/// A dotted IPv4 address, packed first octet lowest; 0 unless it has four octets.
uint32_t DottedAddress(const char* text);

}  // namespace vaxlink
