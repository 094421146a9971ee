/// What the parts of the network link share: the station's identity, the host table, rings, packet queues and the
/// generic TCP server and client tasks that every channel instantiates.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "radarlink/itron/itron.h"
#include "radarlink/vaxlink/vaxlink.h"

namespace vaxlink {

// ---- Addresses --------------------------------------------------------------------------------------------------

inline uint32_t Pack(const uint8_t* octets) {
    return octets[0] | octets[1] << 8 | octets[2] << 16 | static_cast<uint32_t>(octets[3]) << 24;
}
inline void Unpack(uint32_t packed, uint8_t* octets) {
    for (int i = 0; i < 4; ++i) octets[i] = static_cast<uint8_t>(packed >> (8 * i));
}
inline IpEndpoint Endpoint(uint32_t packed, int port) {
    IpEndpoint endpoint;
    Unpack(packed, endpoint.address);
    endpoint.port = static_cast<uint16_t>(port);
    return endpoint;
}
inline constexpr uint32_t kLocalHost = 0x0100007f;  // 127.0.0.1 packed

struct Network {
    std::array<uint8_t, 4> address{};
    std::array<uint8_t, 4> mask{};
    std::array<uint8_t, 4> gateway{};
    uint32_t Address() const { return Pack(address.data()); }
    uint32_t Broadcast() const { return Pack(address.data()) | ~Pack(mask.data()); }
};

/// Ports relative to the base port.
enum PortOffset : int {
    kLogPort = 9,
    kCommonPort = 10,
    kCifPort = 20,
    kNmeaPort = 21,
    kRadarEchoPort = 24,
    kEtrEchoPort = 26,
    kTargetPort = 34,
    kHeavePort = 35,
    kHeadingPort = 36,
    kRollPitchPort = 37,
    kWindPort = 38,
    kEnginePort = 39,
    kNmeaSerialPort = 42,
    kCommonSerialPort = 44,
};

/// Function codes.
enum Code : int {
    kCodeRadar = 1,
    kCodeEtr = 2,
    kCodeSystem = 9,
    kCodeKey = 10,
    kCodeDatabase = 11,
    kCodeAnyChannel = 14,
    kCodeRelay = 15,
    kCodeSettings = 17,
    kCodeGmm = 18,
};
inline constexpr int kCodeRows = 20;
inline constexpr int kClientSlots = 10;
inline constexpr int kKeepAlive = -100;  // receive time-out: keep-alive mode

// ---- The station ---------------------------------------------------------------------------------------------

struct HostEntry {
    bool in_use = false;
    uint32_t address = 0;
    char name[9] = {};
    uint8_t state = 0;
    uint8_t host_class = 0;
    int code_count = 0;
    uint16_t codes[20] = {};
    uint32_t heard_ms = 0;
    bool verified = false;
    bool asleep = false;
};

using HostTable = std::array<HostEntry, 128>;

struct Station {
    std::mutex identity;  // guards the name and the networks
    char host_name[9] = "PC";
    Network main{{172, 31, 3, 100}, {255, 255, 0, 0}, {}};
    Network wifi{{192, 168, 123, 100}, {255, 255, 255, 0}, {}};
    Network wired{{192, 168, 252, 1}, {255, 255, 255, 0}, {}};
    std::atomic<int> base_port{10000};
    std::array<uint8_t, 4> echo_group{239, 255, 0, 2};
    std::array<uint8_t, 44> handshake{};
    std::atomic<bool> running{false};
    std::atomic<int> share_group{0};

    std::atomic<int> host_lock{0};  // the host-table lock, an emulation resource
    HostTable hosts;
    std::atomic<uint32_t> code14_host{0};
};

Station& Here();
uint32_t OwnAddress();
std::string OwnName();
int BasePort();
/// Milliseconds of the emulation clock.
uint32_t NowMs();

/// Holds the host-table lock for a scope.
class HostLock {
public:
    HostLock();
    ~HostLock();
    HostLock(const HostLock&) = delete;
    HostLock& operator=(const HostLock&) = delete;
};

/// Under the host lock: the entry of that address or name, or null.
HostEntry* FindHost(uint32_t address);
HostEntry* FindHostByName(const char* name);
bool HostAnnounces(uint32_t address, int code);
bool IsVerified(uint32_t address);

/// Copies at most `size` - 1 characters and terminates.
void CopyName(char* out, const char* name, size_t size);
bool SameName(const char* a, const char* b);

// ---- Byte rings and packet queues ----------------------------------------------------------------------------

inline constexpr int kNoRing = -1;
inline constexpr int kFreeRing = -999;

int RingCreate(int capacity);
void RingDelete(int& index);
/// Empties the ring and gives it a new capacity: 0, kFreeRing for a free entry, kNoRing for a capacity below 2.
int RingReset(int index, int capacity);
/// With the flag set, later writes and feeds report success and store nothing: 0, or kFreeRing for a free entry.
int RingSetDiscard(int index, bool discard);
/// The number stored, up to the first byte that does not fit; n while writes are discarded.
int RingWrite(int index, const uint8_t* bytes, int n);
int RingRead(int index, uint8_t* buffer, int n);
/// A datagram's bytes: what does not fit is dropped, and a 0xFF separator precedes the next data.
void RingFeedDatagram(int index, const uint8_t* bytes, int n, const std::atomic<bool>& set_up);
/// A TCP stream's bytes: stored in full, waiting for the reader, unless the ring goes away.
void RingFeedStream(int index, const uint8_t* bytes, int n, const std::atomic<bool>& set_up);

struct Packet {
    std::vector<uint8_t> bytes;
    uint32_t sender = 0;
    int channel = 0;
};

/// A fixed number of datagram slots between one receiving callback and one processing task.
class PacketQueue {
public:
    PacketQueue(int slots, int slot_bytes) : slots_(slots), slot_bytes_(slot_bytes) {}
    /// 0, -1 when the datagram exceeds a slot, -2 when full.
    int Put(const uint8_t* bytes, int n, uint32_t sender, int channel = 0);
    bool Take(Packet& packet);
    void Clear();

private:
    std::mutex mutex_;
    std::vector<Packet> queue_;
    int slots_;
    int slot_bytes_;
};

// ---- TCP machinery ---------------------------------------------------------------------------------------------

/// Given (end point, bytes, count, slot or user value).
using ChannelHandler = void (*)(int cep, const uint8_t* bytes, int n, intptr_t context);

struct ServerChannelSpec {
    int code = 0;
    int mode = 0;  // 0 bytes, 1 messages with a LinkHeader
    const ChannelHandler* handlers = nullptr;
    std::atomic<int> port_offset{0};
    int handler_count = 0;
    int receive_timeout = kKeepAlive;
    void (*on_connect)(int slot) = nullptr;
    void (*on_close)(int slot) = nullptr;
    const char* task_name = "";
    int stack_size = 2068;
};

struct ClientChannelSpec {
    uint32_t (*address)(intptr_t user) = nullptr;
    uint16_t (*port)(intptr_t user) = nullptr;
    std::atomic<int> mode{0};  // negative idle, 0 bytes, positive messages
    intptr_t user = 0;
    const ChannelHandler* handlers = nullptr;
    std::atomic<int> handler_count{0};
    std::atomic<int> cep{0};
    int receive_timeout = kKeepAlive;
    void (*on_connect)() = nullptr;
    void (*on_close)() = nullptr;
};

/// Starts the generic server task of a description; returns the task id or a negative code.
int StartServerTask(ServerChannelSpec& description);
/// Starts a generic client task; returns the task id or a negative code.
int StartClientTask(ClientChannelSpec& description, const char* name, int stack_size = 6144);
/// Terminates a server task and the sub-tasks of its row.
void StopServerTask(int& task, int code);
void StopTask(int& task);

/// A client slot of a server row (code 0 to 19, slot 0 to 9).
struct ClientSlot {
    bool in_use = false;
    int task = 0;
    int cep = 0;
    uint32_t peer = 0;
    uint16_t peer_port = 0;
    int connections = 0;
    bool closing = false;  ///< its connection has ended; no new send goes through it
};
/// Sends on the connection of a slot in use (`SendWithLock`); 0 when the slot holds none. The slot keeps its end point
/// until the send is over, so that an id deleted and handed out again is never reached through it.
int SendOnSlot(int code, int slot, const uint8_t* bytes, int n, int timeout_ms);
/// The same on every slot in use below `slots`: the last send's result, 0 when none is in use.
int SendOnSlots(int code, int slots, const uint8_t* bytes, int n, int timeout_ms);
bool SlotPeer(int code, int slot, uint32_t* peer);
/// Sends on a client task's end point (`SendWithLock`); 0 while it is not connected.
int SendOnConnection(int cep, const uint8_t* bytes, int n, int timeout_ms);
bool AnyOutgoingConnectionTo(uint32_t address);
void CancelConnectionsTo(uint32_t address);

/// Reads whole buffers from an end point and serves exact requests from them. With the keep-alive time-out it
/// sends a keep-alive when it has sent none for 3 s, and gives up (-50) after 6 s without a byte.
class StreamReader {
public:
    StreamReader(int cep, int timeout);
    /// Exactly n bytes: n, or the first result <= 0.
    int Exact(uint8_t* out, int n);
    /// Whatever is at hand, at least one byte: the count, or a result <= 0.
    int Some(uint8_t* out, int n);

private:
    int Fill();
    void SendKeepAlive(uint32_t now);

    int cep_;
    int timeout_;
    uint32_t last_data_;
    uint32_t last_alive_;
    uint8_t buffer_[1024];
    int have_ = 0;
    int at_ = 0;
};

/// Sends all `n` bytes under the end point's send flag (`n` < 0: the text's length); n, or the first negative result.
int SendWithLock(int cep, const uint8_t* bytes, int n, int timeout_ms);
int AllocatePortOffset();
/// Frees every offset and registration: the channels that held them have ended.
void ResetPortPlan();
int RegisterPort(int code, int offset);
int LookupPort(int code);
/// Creates (or forgets) the 10 end points of the port queries.
void CreateQueryEndpoints(bool create);
/// Deletes the end points of the port queries, after a start that failed.
void DropQueryEndpoints();
/// Asks a host for the port offset of a code; 0 when it cannot tell.
uint16_t PortQuery(const char* host_name, int code);
/// Sends one message to a host's common server over a query connection; true when it all went.
bool SendToCommonServer(const char* host_name, const uint8_t* message, int n);

/// Takes one datagram in an end point's callback: its length and sender, or 0 when none waited (after a pause of
/// 10 ms while `set_up` holds, so that a channel being ended lets its task go).
int TakeDatagram(int cep, uint8_t* buffer, int size, uint32_t& sender, const std::atomic<bool>& set_up);

/// The 8-byte header of every TCP message of a message channel and of a common datagram's inner message: kind, 1,
/// the length with this header (big-endian), 1, three zeros.
struct LinkHeader {
    static void Put(uint8_t* out, int kind, int length);
};

/// The 8-byte header of every datagram the link sends: kind, the channel's sequence number, 0, 1, four zeros.
struct DatagramHeader {
    static void Put(uint8_t* out, int kind, uint8_t sequence);
};

// ---- The parts' own set-ups and ends, for the common start and end ------------------------------------------------

void EndRadarChannel();
void EndEtrChannel();
/// The resolved server address of radar channel 0 or 1 (0 while unknown).
uint32_t RadarServerAddress(int channel);
void EndTargetData();
void EndCommandChannels();
void EndDataChannels();
void EndGmm();
void EndRelay();
void EndLogOutput();
/// From the cyclic task, for each received announcement.
void OnAnnouncementForShareGroup(uint32_t sender, const char* name, int state, const uint16_t* codes, int count);
void ClearShareGroupEntries(uint32_t address, const char* name, bool by_name);
/// Common TCP kinds 17 and 19.
void OnRelayMessage(int cep, const uint8_t* body, int n, intptr_t slot);
void OnShareGroupMessage(int cep, const uint8_t* body, int n, intptr_t slot);
void ResetShareGroup(int group);
bool MasterKnown(int group);
void ConnectCommandChannel(int code, const char* name);
/// Writes the log line that a channel could not start a task.
void LogStop();
void SendOwnAnnouncement();

}  // namespace vaxlink
