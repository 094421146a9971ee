// Rings, packet queues, the send flags, the port plan and the generic TCP server and client tasks.
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>

#include "radarlink/vaxlink/link.h"

namespace vaxlink {

namespace {

constexpr char kDefaultHandshake[] = "Kestrova radar link port query handshake 01";

}  // namespace

Station& Here() {
    static Station* station = [] {
        auto* made = new Station;
        std::memcpy(made->handshake.data(), kDefaultHandshake, std::min(sizeof kDefaultHandshake, size_t{44}));
        return made;
    }();
    return *station;
}

uint32_t OwnAddress() {
    std::lock_guard lock(Here().identity);
    return Here().main.Address();
}

std::string OwnName() {
    std::lock_guard lock(Here().identity);
    return Here().host_name;
}

int BasePort() {
    return Here().base_port;
}

uint32_t NowMs() {
    uint32_t high = 0, ms = 0;
    EmuGetSysTime(&high, &ms);
    return ms;
}

HostLock::HostLock() {
    static std::once_flag made;
    std::call_once(made, [] { Here().host_lock = EmuGetResourceNo(); });
    EmuLockResource(Here().host_lock);
}

HostLock::~HostLock() {
    EmuUnlockResource(Here().host_lock, 0);
}

HostEntry* FindHost(uint32_t address) {
    for (auto& host : Here().hosts) {
        if (host.in_use && host.address == address) return &host;
    }
    return nullptr;
}

HostEntry* FindHostByName(const char* name) {
    if (!name || !*name) return nullptr;
    for (auto& host : Here().hosts) {
        if (host.in_use && SameName(host.name, name)) return &host;
    }
    return nullptr;
}

bool HostAnnounces(uint32_t address, int code) {
    HostLock lock;
    HostEntry* host = FindHost(address);
    if (!host) return false;
    return std::find(host->codes, host->codes + host->code_count, code) != host->codes + host->code_count;
}

bool IsVerified(uint32_t address) {
    HostLock lock;
    HostEntry* host = FindHost(address);
    return host && host->verified;
}

void CopyName(char* out, const char* name, size_t size) {
    if (!out || size == 0) return;
    size_t length = name ? strnlen(name, size - 1) : 0;
    std::memcpy(out, name ? name : "", length);
    out[length] = '\0';
}

bool SameName(const char* a, const char* b) {
    return std::strncmp(a ? a : "", b ? b : "", 9) == 0;
}

int TakeDatagram(int cep, uint8_t* buffer, int size, uint32_t& sender, const std::atomic<bool>& set_up) {
    IpEndpoint peer;
    int n = udp_rcv_dat(cep, &peer, buffer, size, 0);
    if (n <= 0) {
        if (set_up) dly_tsk(10);
        return 0;
    }
    sender = Pack(peer.address);
    return n;
}

void LinkHeader::Put(uint8_t* out, int kind, int length) {
    uint8_t header[8] = {
        static_cast<uint8_t>(kind), 1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 1, 0, 0, 0};
    std::memcpy(out, header, 8);
}

void DatagramHeader::Put(uint8_t* out, int kind, uint8_t sequence) {
    uint8_t header[8] = {static_cast<uint8_t>(kind), sequence, 0, 1, 0, 0, 0, 0};
    std::memcpy(out, header, 8);
}

// ---- Rings -------------------------------------------------------------------------------------------------------

namespace {

/// One writer and one reader; the indexes are atomics so that each sees the other's progress.
struct ByteRing {
    explicit ByteRing(int size) : bytes(static_cast<size_t>(size)), capacity(size) {}
    std::vector<uint8_t> bytes;
    int capacity;
    std::atomic<int> write{0};
    std::atomic<int> read{0};
    std::atomic<bool> overflow{false};
};

/// A table entry: the ring, and whether writes to it are thrown away.
struct RingEntry {
    std::shared_ptr<ByteRing> ring;
    std::shared_ptr<std::atomic<bool>> discard;
};

struct RingTable {
    std::mutex mutex;
    std::array<RingEntry, 128> rings;
};

RingTable& Rings() {
    static auto* table = new RingTable;
    return *table;
}

RingEntry FindRing(int index) {
    if (index < 0 || index >= 128) return {};
    std::lock_guard lock(Rings().mutex);
    return Rings().rings[index];
}

int Store(ByteRing& ring, const uint8_t* bytes, int n) {
    int write = ring.write.load(std::memory_order_relaxed);
    int read = ring.read.load(std::memory_order_acquire);
    int stored = 0;
    while (stored < n) {
        int next = write + 1 == ring.capacity ? 0 : write + 1;
        if (next == read) break;
        ring.bytes[write] = bytes[stored++];
        write = next;
    }
    ring.write.store(write, std::memory_order_release);
    return stored;
}

bool WaitSetUp(const std::atomic<bool>& set_up) {
    while (!set_up) {
        if (tsk_stopping() || dly_tsk(10) != kOk) return false;
    }
    return true;
}

/// Stores the separator owed after an overflow; false while it does not fit.
bool PaySeparator(ByteRing& ring) {
    if (!ring.overflow) return true;
    uint8_t separator = 0xFF;
    if (Store(ring, &separator, 1) != 1) return false;
    ring.overflow = false;
    return true;
}

}  // namespace

int RingCreate(int capacity) {
    if (capacity < 2) return kNoRing;
    std::lock_guard lock(Rings().mutex);
    for (int i = 0; i < 128; ++i) {
        if (!Rings().rings[i].ring) {
            Rings().rings[i] = {std::make_shared<ByteRing>(capacity), std::make_shared<std::atomic<bool>>(false)};
            return i;
        }
    }
    return kNoRing;
}

void RingDelete(int& index) {
    if (index >= 0 && index < 128) {
        std::lock_guard lock(Rings().mutex);
        Rings().rings[index] = {};
    }
    index = kNoRing;
}

int RingReset(int index, int capacity) {
    if (index < 0 || index >= 128) return kFreeRing;
    std::lock_guard lock(Rings().mutex);
    RingEntry& entry = Rings().rings[index];
    if (!entry.ring) return kFreeRing;
    if (capacity < 2) return kNoRing;
    // A writer or reader still at work on the old bytes finishes there; the next call finds the new ring.
    entry.ring = std::make_shared<ByteRing>(capacity);
    return 0;
}

int RingSetDiscard(int index, bool discard) {
    const RingEntry entry = FindRing(index);
    if (!entry.ring) return kFreeRing;
    *entry.discard = discard;
    return 0;
}

int RingWrite(int index, const uint8_t* bytes, int n) {
    const RingEntry entry = FindRing(index);
    if (!entry.ring) return kFreeRing;
    if (!bytes || n <= 0) return 0;
    if (*entry.discard) return n;
    return Store(*entry.ring, bytes, n);
}

int RingRead(int index, uint8_t* buffer, int n) {
    const RingEntry entry = FindRing(index);
    if (!entry.ring) return kFreeRing;
    if (!buffer || n <= 0) return 0;
    ByteRing& ring = *entry.ring;
    int read = ring.read.load(std::memory_order_relaxed);
    int write = ring.write.load(std::memory_order_acquire);
    int taken = 0;
    while (taken < n && read != write) {
        buffer[taken++] = ring.bytes[read];
        read = read + 1 == ring.capacity ? 0 : read + 1;
    }
    ring.read.store(read, std::memory_order_release);
    return taken;
}

void RingFeedDatagram(int index, const uint8_t* bytes, int n, const std::atomic<bool>& set_up) {
    if (!WaitSetUp(set_up)) return;
    const RingEntry entry = FindRing(index);
    // Bytes that are thrown away owe no separator.
    if (!entry.ring || n <= 0 || *entry.discard) return;
    ByteRing& ring = *entry.ring;
    if (!PaySeparator(ring)) {
        ring.overflow = true;
        return;
    }
    if (Store(ring, bytes, n) < n) ring.overflow = true;
}

void RingFeedStream(int index, const uint8_t* bytes, int n, const std::atomic<bool>& set_up) {
    if (!WaitSetUp(set_up)) return;
    int stored = 0;
    while (stored < n) {
        const RingEntry entry = FindRing(index);
        if (!entry.ring) return;  // the channel's end took it away
        // Thrown away, the rest is as good as stored: the sender is never held up by a reader that is not there.
        if (*entry.discard) return;
        if (PaySeparator(*entry.ring)) stored += Store(*entry.ring, bytes + stored, n - stored);
        if (stored < n && (tsk_stopping() || dly_tsk(10) != kOk)) return;
    }
}

int PacketQueue::Put(const uint8_t* bytes, int n, uint32_t sender, int channel) {
    if (n < 0 || n > slot_bytes_) return -1;
    std::lock_guard lock(mutex_);
    // A queue of N slots holds N - 1, as a ring does.
    if (static_cast<int>(queue_.size()) >= slots_ - 1) return -2;
    queue_.push_back(Packet{std::vector<uint8_t>(bytes, bytes + n), sender, channel});
    return 0;
}

bool PacketQueue::Take(Packet& packet) {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    packet = std::move(queue_.front());
    queue_.erase(queue_.begin());
    return true;
}

void PacketQueue::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

// ---- Send flags and ports -----------------------------------------------------------------------------------------

namespace {

struct SendFlags {
    std::mutex mutex;
    std::array<bool, 256> busy{};
};

SendFlags& Flags() {
    static auto* flags = new SendFlags;
    return *flags;
}

bool TrySendFlag(int cep) {
    std::lock_guard lock(Flags().mutex);
    if (Flags().busy[cep]) return false;
    Flags().busy[cep] = true;
    return true;
}

void ReleaseSendFlag(int cep) {
    std::lock_guard lock(Flags().mutex);
    Flags().busy[cep] = false;
}

struct Ports {
    std::mutex mutex;
    int next_offset = 100;
    std::array<int, kCodeRows> by_code{};
};

Ports& PortPlan() {
    static auto* ports = new Ports;
    return *ports;
}

}  // namespace

int SendWithLock(int cep, const uint8_t* bytes, int n, int timeout_ms) {
    if (cep <= 0 || cep > 255 || !bytes) return -1;
    if (n < 0) n = static_cast<int>(std::strlen(reinterpret_cast<const char*>(bytes)));
    int transfer = timeout_ms;
    if (timeout_ms == kKeepAlive) {
        if (!TrySendFlag(cep)) return 0;
        transfer = 100;
    } else {
        bool taken = false;
        for (int tries = 0; tries < 50 && !taken; ++tries) {
            taken = TrySendFlag(cep);
            if (!taken) dly_tsk(10);
        }
        if (!taken) {
            std::lock_guard lock(Flags().mutex);
            Flags().busy[cep] = true;  // taken anyway, as a stuck flag must not silence the link
        }
    }
    int sent = 0, result = n;
    while (sent < n) {
        int moved = tcp_snd_dat(cep, bytes + sent, n - sent, transfer);
        if (moved <= 0) {
            result = moved < 0 ? moved : kErrClosed;
            break;
        }
        sent += moved;
    }
    ReleaseSendFlag(cep);
    return result;
}

int AllocatePortOffset() {
    std::lock_guard lock(PortPlan().mutex);
    if (PortPlan().next_offset > 227) return 0;
    return PortPlan().next_offset++;
}

void ResetPortPlan() {
    std::lock_guard lock(PortPlan().mutex);
    PortPlan().next_offset = 100;
    PortPlan().by_code.fill(0);
}

int RegisterPort(int code, int offset) {
    if (code < 0 || code >= kCodeRows) return -1;
    std::lock_guard lock(PortPlan().mutex);
    PortPlan().by_code[code] = offset;
    return 0;
}

int LookupPort(int code) {
    if (code < 0 || code >= kCodeRows) return 0;
    std::lock_guard lock(PortPlan().mutex);
    return PortPlan().by_code[code];
}

StreamReader::StreamReader(int cep, int timeout)
    : cep_(cep), timeout_(timeout), last_data_(NowMs()), last_alive_(NowMs()) {}

int StreamReader::Exact(uint8_t* out, int n) {
    int got = 0;
    while (got < n) {
        if (at_ == have_) {
            int filled = Fill();
            if (filled <= 0) return filled;
        }
        int take = std::min(n - got, have_ - at_);
        std::memcpy(out + got, buffer_ + at_, static_cast<size_t>(take));
        at_ += take;
        got += take;
    }
    return n;
}

int StreamReader::Some(uint8_t* out, int n) {
    if (at_ == have_) {
        int filled = Fill();
        if (filled <= 0) return filled;
    }
    int take = std::min(n, have_ - at_);
    std::memcpy(out, buffer_ + at_, static_cast<size_t>(take));
    at_ += take;
    return take;
}

int StreamReader::Fill() {
    at_ = have_ = 0;
    if (timeout_ != kKeepAlive) {
        int got = tcp_rcv_dat(cep_, buffer_, sizeof buffer_, timeout_);
        if (got > 0) have_ = got;
        return got;
    }
    for (;;) {
        int got = tcp_rcv_dat(cep_, buffer_, sizeof buffer_, 1500);
        uint32_t now = NowMs();
        if (got == kErrTimeout) {
            if (now - last_data_ > 6000) return kErrTimeout;  // the link is dead
            if (now - last_alive_ > 3000) SendKeepAlive(now);
            continue;
        }
        if (got > 0) {
            have_ = got;
            last_data_ = now;
            if (now - last_alive_ > 3000) SendKeepAlive(now);
        }
        return got;
    }
}

void StreamReader::SendKeepAlive(uint32_t now) {
    static constexpr uint8_t kKeepAliveMessage[8] = {0, 0, 0, 8, 0, 0, 0, 0};
    last_alive_ = now;
    if (SendWithLock(cep_, kKeepAliveMessage, 8, kKeepAlive) < 0) tcp_can_cep(cep_, kCancelAll);
}

// ---- Client slots and outgoing connections ------------------------------------------------------------------------

namespace {

struct Connections {
    std::mutex mutex;
    std::array<std::array<ClientSlot, kClientSlots>, kCodeRows> slots;
    // Sends under way through each slot: its end point is not deleted until they are over.
    std::array<std::array<int, kClientSlots>, kCodeRows> senders{};
    std::condition_variable sent;
    struct Outgoing {
        bool in_use = false;
        int cep = 0;
        uint32_t peer = 0;
        uint16_t port = 0;
    };
    std::array<Outgoing, 28> outgoing;
};

Connections& Table() {
    static auto* table = new Connections;
    return *table;
}

/// Receives until a receive fails, handing bytes or whole messages to the handlers.
void Serve(int cep, int mode, const ChannelHandler* handlers, int handler_count, int timeout, intptr_t context,
           const std::atomic<int>* live_count = nullptr) {
    StreamReader reader(cep, timeout);
    std::vector<uint8_t> body;
    for (;;) {
        if (tsk_stopping()) return;
        if (mode == 0) {
            uint8_t bytes[1024];
            int got = reader.Some(bytes, sizeof bytes);
            if (got <= 0) return;
            if (handlers && handler_count > 0 && handlers[0]) handlers[0](cep, bytes, got, context);
            continue;
        }
        uint8_t header[8];
        if (reader.Exact(header, 8) != 8) return;
        int length = header[2] << 8 | header[3];
        if (length < 8) return;  // a length that cannot hold its own header ends the connection
        body.resize(static_cast<size_t>(length - 8));
        if (length > 8 && reader.Exact(body.data(), length - 8) != length - 8) return;
        if (header[1] != 1 || header[4] != 1) continue;
        int count = live_count ? live_count->load() : handler_count;
        int kind = header[0];
        if (handlers && kind < count && handlers[kind]) handlers[kind](cep, body.data(), length - 8, context);
    }
}

struct SubTaskStart {
    ServerChannelSpec* description;
    int slot;
};

void FreeSlot(int code, int slot, int task) {
    std::lock_guard lock(Table().mutex);
    ClientSlot& entry = Table().slots[code][slot];
    if (entry.in_use && entry.task == task) entry = ClientSlot{.connections = entry.connections};
}

void ServerSubTask(intptr_t start) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a task's one start code carries its object, as sta_tsk passes it.
    auto* begin = reinterpret_cast<SubTaskStart*>(start);
    ServerChannelSpec* description = begin->description;
    int slot = begin->slot;
    delete begin;
    int code = description->code;
    int cep;
    {
        std::lock_guard lock(Table().mutex);
        ClientSlot& entry = Table().slots[code][slot];
        cep = entry.cep;
        ++entry.connections;
    }
    if (description->on_connect) description->on_connect(slot);
    Serve(cep, description->mode, description->handlers, description->handler_count, description->receive_timeout,
          slot);
    // The slot lets go of the end point before it is deleted, and only once the sends under way through it are over:
    // a deleted id may be handed out again at once, and no one may then reach another's connection through this slot.
    {
        std::unique_lock lock(Table().mutex);
        ClientSlot& entry = Table().slots[code][slot];
        ++entry.connections;
        entry.closing = true;
        Table().sent.wait(lock, [&] { return Table().senders[code][slot] == 0; });
    }
    FreeSlot(code, slot, vget_tid());
    tcp_cls_cep(cep, 50);
    tcp_del_cep(cep);
    if (description->on_close) description->on_close(slot);
}

int FreeSlotIndex(int code) {
    std::lock_guard lock(Table().mutex);
    for (int slot = 0; slot < kClientSlots; ++slot) {
        if (!Table().slots[code][slot].in_use) return slot;
    }
    return -1;
}

/// Ends the connection of a slot in use and its task. The task deletes its own end point; the end point is closed here
/// while the slot still holds it, so that the id is still the slot's own and not one handed out again.
void EndSlotConnection(int code, int slot, const std::function<bool(const ClientSlot&)>& which) {
    int task = 0;
    {
        std::lock_guard lock(Table().mutex);
        ClientSlot& entry = Table().slots[code][slot];
        if (!entry.in_use || !which(entry)) return;
        task = entry.task;
        tcp_can_cep(entry.cep, kCancelAll);
        tcp_cls_cep(entry.cep, 0);
    }
    if (task > 0) ter_tsk(task);
    std::lock_guard lock(Table().mutex);
    ClientSlot& entry = Table().slots[code][slot];
    if (entry.task == task) entry = ClientSlot{.connections = entry.connections};
}

/// Drops an older connection of the same peer in this row: the peer has reconnected.
void ReplaceSamePeer(int code, uint32_t peer) {
    for (int slot = 0; slot < kClientSlots; ++slot)
        EndSlotConnection(code, slot, [peer](const ClientSlot& entry) { return entry.peer == peer; });
}

void ServerTask(intptr_t start) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a task's one start code carries its object, as sta_tsk passes it.
    auto* description = reinterpret_cast<ServerChannelSpec*>(start);
    int code = description->code;
    int rep = -1;
    while (rep < 0) {
        rep = tcp_vcre_rep(Endpoint(OwnAddress(), BasePort() + description->port_offset));
        if (rep < 0 && dly_tsk(1000) != kOk) return;
    }
    while (!tsk_stopping()) {
        int slot = FreeSlotIndex(code);
        if (slot < 0) {
            dly_tsk(100);
            continue;
        }
        int cep = tcp_vcre_cep();
        if (cep < 0) {
            tslp_tsk(1000);
            continue;
        }
        bool taken = false;
        while (!tsk_stopping()) {
            IpEndpoint peer;
            if (tcp_acp_cep(cep, rep, &peer, kForever) != kOk) {
                // An accept that fails (descriptors used up, the point deleted) is not tried again at once.
                dly_tsk(100);
                break;
            }
            uint32_t address = Pack(peer.address);
            ReplaceSamePeer(code, address);
            if (code != 0 && !IsVerified(address)) {
                // Only a peer that passed a port query may use a channel server.
                tcp_cls_cep(cep, 50);
                dly_tsk(100);
                continue;
            }
            int task = acre_tsk(
                TaskSpec{.entry = ServerSubTask, .priority = 3, .stack_size = 6144, .name = "TcpServerSubTask"});
            if (task < 0) {
                tcp_cls_cep(cep, 50);
                continue;
            }
            {
                std::lock_guard lock(Table().mutex);
                ClientSlot& entry = Table().slots[code][slot];
                entry.in_use = true;
                entry.task = task;
                entry.cep = cep;
                entry.peer = address;
                entry.peer_port = peer.port;
            }
            sta_tsk(task, reinterpret_cast<intptr_t>(new SubTaskStart{description, slot}));
            taken = true;
            break;
        }
        if (!taken) tcp_del_cep(cep);
    }
    tcp_del_rep(rep);
}

struct ClientTaskStart {
    ClientChannelSpec* description;
};

int TakeOutgoing() {
    std::lock_guard lock(Table().mutex);
    for (int i = 0; i < 28; ++i) {
        if (!Table().outgoing[i].in_use && Table().outgoing[i].cep == 0) {
            Table().outgoing[i].cep = -1;  // taken, not yet connected
            return i;
        }
    }
    return -1;
}

void ClientTask(intptr_t start) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a task's one start code carries its object, as sta_tsk passes it.
    auto* description = reinterpret_cast<ClientChannelSpec*>(start);
    int record = TakeOutgoing();
    while (!tsk_stopping()) {
        while (!Here().running) {
            if (dly_tsk(5) != kOk) return;
        }
        uint32_t address = 0;
        uint16_t offset = 0;
        while (!tsk_stopping()) {
            address = description->address(description->user);
            offset = address ? description->port(description->user) : 0;
            if (address && offset) break;
            dly_tsk(50);
        }
        if (tsk_stopping()) break;
        int cep = description->cep;
        int port = BasePort() + offset;
        // Bound to the station's own address, so that the server knows us as the host that asked for its port.
        if (tcp_con_cep(cep, Endpoint(OwnAddress(), 0), Endpoint(address, port), 500) != kOk) {
            tcp_cls_cep(cep, 0);
            dly_tsk(50);
            continue;
        }
        if (record >= 0) {
            std::lock_guard lock(Table().mutex);
            Table().outgoing[record] = {true, cep, address, static_cast<uint16_t>(port)};
        }
        if (description->on_connect) description->on_connect();
        if (description->mode < 0) {
            description->handler_count = 0;
            while (description->handler_count == 0 && !tsk_stopping()) dly_tsk(100);
        }
        Serve(cep, std::max(0, description->mode.load()) > 0 ? 1 : 0, description->handlers, description->handler_count,
              description->receive_timeout, description->user, &description->handler_count);
        tcp_cls_cep(cep, 50);
        if (record >= 0) {
            std::lock_guard lock(Table().mutex);
            Table().outgoing[record] = {false, -1, 0, 0};
        }
        if (description->on_close) description->on_close();
    }
    if (record >= 0) {
        std::lock_guard lock(Table().mutex);
        Table().outgoing[record] = {};
    }
}

}  // namespace

int StartServerTask(ServerChannelSpec& description) {
    int task = acre_tsk(TaskSpec{
        .entry = ServerTask, .priority = 3, .stack_size = description.stack_size, .name = description.task_name});
    if (task < 0) return task;
    int started = sta_tsk(task, reinterpret_cast<intptr_t>(&description));
    return started == kOk ? task : started;
}

int StartClientTask(ClientChannelSpec& description, const char* name, int stack_size) {
    int task = acre_tsk(TaskSpec{.entry = ClientTask, .priority = 3, .stack_size = stack_size, .name = name});
    if (task < 0) return task;
    int started = sta_tsk(task, reinterpret_cast<intptr_t>(&description));
    return started == kOk ? task : started;
}

void StopTask(int& task) {
    if (task > 0) ter_tsk(task);
    task = 0;
}

void StopServerTask(int& task, int code) {
    StopTask(task);
    if (code < 0 || code >= kCodeRows) return;
    for (int slot = 0; slot < kClientSlots; ++slot)
        EndSlotConnection(code, slot, [](const ClientSlot&) { return true; });
}

int SendOnSlot(int code, int slot, const uint8_t* bytes, int n, int timeout_ms) {
    if (code < 0 || code >= kCodeRows || slot < 0 || slot >= kClientSlots) return 0;
    int cep = 0;
    {
        std::lock_guard lock(Table().mutex);
        const ClientSlot& entry = Table().slots[code][slot];
        if (!entry.in_use || entry.closing || entry.cep <= 0) return 0;
        cep = entry.cep;
        ++Table().senders[code][slot];
    }
    int result = SendWithLock(cep, bytes, n, timeout_ms);
    {
        std::lock_guard lock(Table().mutex);
        --Table().senders[code][slot];
    }
    Table().sent.notify_all();
    return result;
}

int SendOnSlots(int code, int slots, const uint8_t* bytes, int n, int timeout_ms) {
    int result = 0;
    for (int slot = 0; slot < std::min(slots, kClientSlots); ++slot) {
        if (SlotPeer(code, slot, nullptr)) result = SendOnSlot(code, slot, bytes, n, timeout_ms);
    }
    return result;
}

bool SlotPeer(int code, int slot, uint32_t* peer) {
    if (code < 0 || code >= kCodeRows || slot < 0 || slot >= kClientSlots) return false;
    std::lock_guard lock(Table().mutex);
    const ClientSlot& entry = Table().slots[code][slot];
    if (peer) *peer = entry.in_use ? entry.peer : 0;
    return entry.in_use;
}

int SendOnConnection(int cep, const uint8_t* bytes, int n, int timeout_ms) {
    if (cep <= 0) return 0;
    {
        std::lock_guard lock(Table().mutex);
        bool connected = std::any_of(Table().outgoing.begin(), Table().outgoing.end(),
                                     [cep](const auto& record) { return record.in_use && record.cep == cep; });
        if (!connected) return 0;
    }
    return SendWithLock(cep, bytes, n, timeout_ms);
}

bool AnyOutgoingConnectionTo(uint32_t address) {
    std::lock_guard lock(Table().mutex);
    return std::any_of(Table().outgoing.begin(), Table().outgoing.end(),
                       [address](const auto& record) { return record.in_use && record.peer == address; });
}

void CancelConnectionsTo(uint32_t address) {
    // Under the lock, while each end point is still its record's own.
    auto cancel = [](int cep) {
        tcp_can_cep(cep, kCancelAll);
        tcp_cls_cep(cep, 0);
    };
    std::lock_guard lock(Table().mutex);
    for (const auto& record : Table().outgoing) {
        if (record.in_use && record.peer == address) cancel(record.cep);
    }
    for (const auto& row : Table().slots) {
        for (const auto& entry : row) {
            if (entry.in_use && entry.peer == address) cancel(entry.cep);
        }
    }
}

// ---- Query connections ----------------------------------------------------------------------------------------

namespace {

struct QueryConnections {
    std::mutex mutex;
    std::array<int, 10> cep{};
    std::array<bool, 10> in_use{};
};

QueryConnections& Queries() {
    static auto* queries = new QueryConnections;
    return *queries;
}

/// A connection to a host's common server, or -1.
int OpenQuery(const char* host_name, int& record) {
    uint32_t address = NcHostNameToIpAddr(host_name);
    if (!address) return -1;
    int cep = 0;
    {
        std::lock_guard lock(Queries().mutex);
        for (int i = 0; i < 10 && cep == 0; ++i) {
            if (Queries().in_use[i]) continue;
            if (Queries().cep[i] <= 0) Queries().cep[i] = tcp_vcre_cep();
            if (Queries().cep[i] <= 0) continue;
            Queries().in_use[i] = true;
            record = i;
            cep = Queries().cep[i];
        }
    }
    if (cep == 0) return -1;
    if (tcp_con_cep(cep, Endpoint(OwnAddress(), 0), Endpoint(address, BasePort() + kCommonPort), 500) != kOk) {
        tcp_cls_cep(cep, 0);
        std::lock_guard lock(Queries().mutex);
        Queries().in_use[record] = false;
        return -1;
    }
    return cep;
}

void CloseQuery(int cep, int record) {
    tcp_can_cep(cep, kCancelSend);
    tcp_can_cep(cep, kCancelReceive);
    tcp_cls_cep(cep, 500);
    std::lock_guard lock(Queries().mutex);
    Queries().in_use[record] = false;
}

}  // namespace

void CreateQueryEndpoints(bool create) {
    std::lock_guard lock(Queries().mutex);
    for (int i = 0; i < 10; ++i) {
        Queries().in_use[i] = false;
        Queries().cep[i] = create ? tcp_vcre_cep() : 0;
    }
}

void DropQueryEndpoints() {
    std::lock_guard lock(Queries().mutex);
    for (int i = 0; i < 10; ++i) {
        if (Queries().cep[i] > 0) tcp_del_cep(Queries().cep[i]);
        Queries().in_use[i] = false;
        Queries().cep[i] = 0;
    }
}

uint16_t PortQuery(const char* host_name, int code) {
    int record = -1;
    int cep = OpenQuery(host_name, record);
    if (cep < 0) return 0;
    uint8_t query[56] = {};
    LinkHeader::Put(query, 8, 56);
    query[8] = static_cast<uint8_t>(code >> 8);
    query[9] = static_cast<uint8_t>(code);
    std::memcpy(query + 12, Here().handshake.data(), 44);
    uint16_t offset = 0;
    if (SendWithLock(cep, query, 56, 500) == 56) {
        StreamReader reader(cep, 500);
        uint8_t header[8], body[4];
        if (reader.Exact(header, 8) == 8 && header[0] == 9 && header[1] == 1 && header[4] == 1 &&
            (header[2] << 8 | header[3]) == 12 && reader.Exact(body, 4) == 4) {
            offset = static_cast<uint16_t>(body[0] << 8 | body[1]);
        }
    }
    CloseQuery(cep, record);
    return offset;
}

bool SendToCommonServer(const char* host_name, const uint8_t* message, int n) {
    int record = -1;
    int cep = OpenQuery(host_name, record);
    if (cep < 0) return false;
    bool sent = SendWithLock(cep, message, n, 100) == n;
    CloseQuery(cep, record);
    return sent;
}

}  // namespace vaxlink
