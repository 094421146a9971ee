// What the radar network link reads from other stations: announcements, port queries, share-group and relay
// messages, GMM frames, engine pass-through records and the addresses of plain links. The first byte chooses.

#include <cstdint>
#include <cstring>
#include <string>

#include "radarlink/vaxlink/wire.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const uint8_t* bytes = data + 1;
    int n = static_cast<int>(size - 1);
    using namespace vaxlink;
    switch (data[0] % 7) {
        case 0:
            if (auto announcement = ParseAnnouncement(bytes, n)) {
                Check(announcement->codes.size() <= 20);
                Check(28 + 2 * static_cast<int>(announcement->codes.size()) <= n);
            }
            break;
        case 1: {
            std::array<uint8_t, 44> handshake{};
            if (n >= 48) std::memcpy(handshake.data(), bytes + 4, 44);  // a matching handshake, to reach the code
            ParsePortQuery(bytes, n, handshake);
            break;
        }
        case 2: ParseShareMessage(bytes, n); break;
        case 3:
            if (auto relay = ParseRelayMessage(bytes, n)) Check(relay->command <= 3);
            break;
        case 4: {
            Unframer frames;
            for (int i = 0; i < n; ++i) {
                if (frames.Take(bytes[i])) Check(frames.Length() > 12 && frames.Length() <= 4096);
            }
            // A packet framed and read again is itself.
            auto frame = Frame(bytes, n);
            if (!frame.empty() && n > 12) {
                Unframer again;
                bool delivered = false;
                for (uint8_t byte : frame) delivered = again.Take(byte) || delivered;
                Check(delivered && again.Length() == n && std::memcmp(again.Packet(), bytes, n) == 0);
            }
            break;
        }
        case 5: {
            std::string line = EngineLine(bytes, n);
            Check(line.empty() || line.ends_with("\r\n"));
            break;
        }
        default: {
            std::string text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
            DottedAddress(text.c_str());
            break;
        }
    }
    return 0;
}
