// The common layer: start and end, identity and addresses, the host table and its announcements, the common TCP
// server, remote requests, the connection watches and the log output.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "radarlink/vaxlink/link.h"
#include "radarlink/vaxlink/wire.h"

namespace vaxlink {

namespace {

// The first octet sits in the lowest byte: 0x7f, 0x00, 0xff, 0xff from the bottom up.
constexpr uint32_t kNoSender = 0xffff007f;  // 127.0.255.255, packed

// The state shared by the receive callback, the cyclic task, the common TCP server and the
// callers' threads. Hooks and task numbers are atomics; each mutex guards the fields that follow
// it.
struct Common {
    // Functions run on each pass of the cyclic task; a null place is free.
    std::array<std::atomic<NcCyclicFunc>, 255> cyclic{};
    // Handlers for UDP messages, indexed by the kind byte. Kind 255 has no place.
    std::array<std::atomic<NcCommonUdpRxFunc>, 255> kinds{};
    std::atomic<NcFuncCodeFunc> code_hook{nullptr};
    std::atomic<NcOctetsFunc> change_address{nullptr}, change_gateway{nullptr}, change_mask{nullptr};
    std::atomic<NcTextFunc> change_name{nullptr};
    std::atomic<NcFlagFunc> restart{nullptr}, sleep{nullptr};

    // The common UDP end point; 0 while the link is not started, which makes Broadcast and
    // NcSendRestart return -1.
    std::atomic<int> cep{0};
    std::atomic<int> cyclic_task{0};
    int server_task = 0;
    // Carries datagrams from the receive callback to the cyclic task, where their handlers run.
    PacketQueue queue{64, 1024};
    std::atomic<int> passes{0};

    std::mutex announcement_mutex;
    std::vector<uint16_t> codes;
    // What the announcements say of this station: 1 for running, 2 for asleep. 0, for just
    // started, is sent once by the start and not kept here.
    uint8_t state = 1;

    // Remembers for each watch that its server was connected once, which tells a lost connection
    // from one not yet made.
    std::array<std::atomic<bool>, 256> server_was_connected{};
    std::array<std::array<std::atomic<bool>, kClientSlots>, kCodeRows> client_was_connected{};

    /// The hosts heard announcing a name that a connected host holds, each logged once.
    std::mutex impostor_mutex;
    std::vector<std::pair<std::string, uint32_t>> impostors;

    std::mutex log_mutex;
    // Like the module name and the counter, used under log_mutex; 0 while the log output is
    // closed.
    int log_cep = 0;
    std::string log_module;
    uint8_t log_counter = 0;
};

// Never freed, so tasks that outlive main still find it.
Common& Shared() {
    static auto* common = new Common;
    return *common;
}

template <typename Function>
Function Loaded(const std::atomic<Function>& hook) {
    return hook.load();
}

// All four octets change under the identity lock, so that a reader using the lock cannot see a
// mixture of old and new.
int SetOctets(std::array<uint8_t, 4>& field, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    std::lock_guard lock(Here().identity);
    field = {a, b, c, d};
    return 0;
}

// A null pointer skips its octet, so a caller can ask for some of them.
int GetOctets(const std::array<uint8_t, 4>& field, uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    std::lock_guard lock(Here().identity);
    uint8_t* out[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        if (out[i]) *out[i] = field[i];
    }
    return 0;
}

// Builds the datagram: 8 bytes of datagram header, 8 of link header, 8 of name, the state, a byte
// of 1, the number of codes and the codes. The link length leaves out the datagram header: three
// codes make 34 bytes with a link length of 26. The state is a parameter because the first
// announcement differs from the stored state.
std::vector<uint8_t> OwnAnnouncement(uint8_t state) {
    std::lock_guard lock(Shared().announcement_mutex);
    int n = static_cast<int>(Shared().codes.size());
    std::vector<uint8_t> bytes(static_cast<size_t>(28 + 2 * n), 0);
    DatagramHeader::Put(bytes.data(), 1, 0);
    LinkHeader::Put(bytes.data() + 8, 0, 20 + 2 * n);
    std::string name = OwnName();
    // At most eight bytes. A shorter name is padded by the zeros the vector began with; one of
    // eight has no terminator.
    std::memcpy(bytes.data() + 16, name.data(), std::min<size_t>(name.size(), 8));
    bytes[24] = state;
    bytes[25] = 1;
    // High byte first, as for the codes below: 300 is sent as 1 and 44.
    bytes[26] = static_cast<uint8_t>(n >> 8);
    bytes[27] = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) {
        bytes[28 + 2 * i] = static_cast<uint8_t>(Shared().codes[i] >> 8);
        bytes[29 + 2 * i] = static_cast<uint8_t>(Shared().codes[i]);
    }
    return bytes;
}

// Returns -1 before the link is started. The address is worked out under the identity lock, which
// is released before a send that may wait.
int Broadcast(const uint8_t* bytes, int n, int timeout_ms) {
    int cep = Shared().cep;
    if (cep <= 0) return -1;
    uint32_t broadcast;
    {
        std::lock_guard lock(Here().identity);
        broadcast = Here().main.Broadcast();
    }
    return udp_snd_dat(cep, Endpoint(broadcast, BasePort() + kCommonPort), bytes, n, timeout_ms);
}

void BroadcastAnnouncement(int timeout_ms) {
    uint8_t state;
    {
        // Held only for the copy, because OwnAnnouncement locks the same mutex and it is not
        // recursive.
        std::lock_guard lock(Shared().announcement_mutex);
        state = Shared().state;
    }
    auto bytes = OwnAnnouncement(state);
    Broadcast(bytes.data(), static_cast<int>(bytes.size()), timeout_ms);
}

/// A host of that name is connected from here at another address: the entry stays its own until the connection is
/// lost, so that a second host taking up the name cannot take over the link.
bool NameHeldByConnectedHost(const char* name, uint32_t sender) {
    uint32_t holder = 0;
    {
        HostLock lock;
        // An address already in the table may announce another name: that is a known host renamed,
        // not a second one.
        if (FindHost(sender)) return false;
        const HostEntry* entry = FindHostByName(name);
        if (!entry) return false;
        holder = entry->address;
    }
    // Asked after the host table is unlocked, with the address copied out.
    return AnyOutgoingConnectionTo(holder);
}

void LogImpostorOnce(const char* name, uint32_t sender) {
    constexpr size_t kMostRemembered = 128;
    {
        std::lock_guard lock(Shared().impostor_mutex);
        auto& seen = Shared().impostors;
        const std::pair<std::string, uint32_t> key{name, sender};
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
        // The list is emptied when it reaches 128, which bounds its memory; a host seen before may
        // then be logged once more.
        if (seen.size() >= kMostRemembered) seen.clear();
        seen.push_back(key);
    }
    uint8_t octets[4];
    Unpack(sender, octets);
    // The name is the sender's: only its printable characters reach the log.
    std::string shown(name);
    for (char& c : shown) {
        if (c < 0x20 || c > 0x7e) c = '?';
    }
    char text[128];
    std::snprintf(text, sizeof text, "Host %s announced from %d.%d.%d.%d is ignored: that name is connected elsewhere",
                  shown.c_str(), octets[0], octets[1], octets[2], octets[3]);
    std::fprintf(stderr, "vaxlink: %s\n", text);
    // Only looked up under the lock: NcOutputLogData takes log_mutex itself and would block if it
    // were still held here.
    bool logging = false;
    {
        std::lock_guard lock(Shared().log_mutex);
        logging = Shared().log_cep > 0;
    }
    if (logging) NcOutputLogData(0, 0, 0, text);
}

// Enters a host's announcement in the table and passes it on. It runs on the cyclic task.
// Announcements that do not parse, bear this station's own name or claim a connected host's name
// change nothing. The hooks and the share group are called after the table is unlocked, so a slow
// hook does not hold up its other users.
void OnAnnouncement(const uint8_t* datagram, uint32_t sender, int length) {
    auto announcement = ParseAnnouncement(datagram, length);
    if (!announcement) return;
    const char* name = announcement->name;
    if (SameName(name, OwnName().c_str())) return;
    if (NameHeldByConnectedHost(name, sender)) {
        LogImpostorOnce(name, sender);
        return;
    }
    int state = announcement->state;
    const std::vector<uint16_t>& codes = announcement->codes;
    // A host that has just started has lost whatever was connected to it. Those connections go before its entry
    // shows: a connection made once the entry is there is to the host as it runs now and must stay.
    if (state == 0) CancelConnectionsTo(sender);
    bool asleep = false;
    {
        HostLock lock;
        HostEntry* entry = FindHost(sender);
        // The address is tried before the name. The second search lets a host that has changed its
        // address keep its entry instead of getting a second one.
        if (!entry) entry = FindHostByName(name);
        bool was_free = false;
        if (!entry) {
            auto& hosts = Here().hosts;
            auto free = std::find_if(hosts.begin(), hosts.end(), [](const HostEntry& host) { return !host.in_use; });
            // With the table full, the host unheard for longest gives up its place. The comparison
            // puts the greater age first, so of hosts heard 5 and 20 seconds ago the second is
            // replaced. Ages are differences of the clock, which stay right when it wraps.
            if (free == hosts.end()) {
                free = std::min_element(hosts.begin(), hosts.end(), [](const HostEntry& a, const HostEntry& b) {
                    return NowMs() - a.heard_ms > NowMs() - b.heard_ms;
                });
                *free = HostEntry{};
            }
            entry = &*free;
            was_free = true;
        }
        entry->address = sender;
        entry->heard_ms = NowMs();
        entry->state = static_cast<uint8_t>(state);
        entry->host_class = static_cast<uint8_t>(announcement->host_class);
        CopyName(entry->name, name, sizeof entry->name);
        // A new or restarted host has to prove itself again by a port query; an ordinary
        // announcement leaves the mark as it is.
        if (was_free || state == 0) entry->verified = false;
        entry->asleep = state == 2;
        asleep = entry->asleep;
        entry->code_count = static_cast<int>(codes.size());
        std::copy(codes.begin(), codes.end(), entry->codes);
        entry->in_use = true;
    }
    if (asleep) {
        // Called for each announcement of a sleeping host, not just for the first, so the hook
        // must bear repeats.
        if (auto hook = Loaded(Shared().sleep)) hook(1);
    }
    for (uint16_t code : codes) {
        // The latest host to announce this code is the one remembered.
        if (code == kCodeAnyChannel) Here().code14_host = sender;
        if (auto hook = Loaded(Shared().code_hook)) hook(sender, name, code);
    }
    OnAnnouncementForShareGroup(sender, name, state, codes.data(), static_cast<int>(codes.size()));
}

// Answers a station that has just started, which would otherwise wait for the next regular
// announcement.
void OnStartRequest(const uint8_t* datagram, uint32_t, int length) {
    if (!InnerMessageValid(datagram, length)) return;
    BroadcastAnnouncement(500);
}

// Does nothing but call the hook; without one the request has no effect.
void OnRestart(const uint8_t* datagram, uint32_t, int length) {
    if (!InnerMessageValid(datagram, length)) return;
    if (auto hook = Loaded(Shared().restart)) hook(0);
}

int CommonReceive(int cep, int event, void*) {
    if (event != kUdpEventReceived) return 0;
    uint8_t buffer[1024];
    uint32_t sender = 0;
    int n = TakeDatagram(cep, buffer, sizeof buffer, sender, Here().running);
    // This station hears its own broadcasts and drops them here, along with datagrams whose first
    // byte is not 1.
    if (n <= 0 || sender == OwnAddress() || buffer[0] != 1) return 0;
    // The handlers do not run in the callback. The datagram is queued and the cyclic task woken,
    // so that it does not sleep out its 100 ms first.
    if (Shared().queue.Put(buffer, n, sender) == 0) {
        if (int task = Shared().cyclic_task; task > 0) wup_tsk(task);
    }
    return 0;
}

// Frees the entries of hosts unheard for more than 30 seconds. The sweep itself runs about every
// 30 seconds, so a host silent for 29 seconds at one sweep stays until the next, almost a minute
// in all.
void AgeHosts() {
    HostLock lock;
    uint32_t now = NowMs();
    for (auto& host : Here().hosts) {
        if (host.in_use && now - host.heard_ms > 30000) host = HostEntry{};
    }
}

// Runs the UDP handlers, the regular announcement, the ageing of hosts and the registered
// functions, one after another in this thread. A handler or function that blocks therefore delays
// all the rest, this station's announcements included.
void CyclicTask(intptr_t) {
    uint32_t last_broadcast = NowMs();
    uint32_t last_ageing = NowMs();
    while (!tsk_stopping()) {
        // Sleeps for 100 ms or until woken by a datagram or NcWakeUpVaxlinkTask; a released wait
        // is the sign to end.
        if (tslp_tsk(100) == kErrReleased) break;
        ++Shared().passes;
        Packet packet;
        while (Shared().queue.Take(packet)) {
            // The kind is the first byte after the 8-byte datagram header, so at least nine bytes
            // are needed.
            if (packet.bytes.size() < 9) continue;
            int kind = packet.bytes[8];
            auto handler = kind < 255 ? Shared().kinds[kind].load() : nullptr;
            if (handler && packet.sender != kNoSender) {
                handler(packet.bytes.data(), packet.sender, static_cast<int>(packet.bytes.size()));
            }
        }
        uint32_t now = NowMs();
        // At one announcement every 1.6 seconds, about 18 in a row must be missed before a host
        // running this code drops the station after 30 seconds.
        if (now - last_broadcast >= 1600) {
            BroadcastAnnouncement(100);
            last_broadcast = now;
        }
        if (now - last_ageing > 30000) {
            AgeHosts();
            last_ageing = now;
        }
        for (int place = 0; place < 255; ++place) {
            // These run after each wake-up too, so under traffic they come more often than every
            // 100 ms.
            if (auto function = Shared().cyclic[place].load()) function(place);
        }
    }
}

// Common TCP messages.

void OnChangeAddress(int, const uint8_t* body, int n, intptr_t) {
    // A body too short for four octets is ignored. The hook alone decides what to do; the stored
    // address is not changed here.
    if (n < 4) return;
    if (auto hook = Loaded(Shared().change_address)) hook(body);
}

void OnChangeName(int, const uint8_t* body, int n, intptr_t) {
    if (n < 8) return;
    // The name arrives as eight bytes without a sure terminator; the ninth byte stays zero and
    // ends it.
    char name[9] = {};
    std::memcpy(name, body, 8);
    if (auto hook = Loaded(Shared().change_name)) hook(name);
}

void OnChangeGateway(int, const uint8_t* body, int n, intptr_t) {
    if (n < 4) return;
    if (auto hook = Loaded(Shared().change_gateway)) hook(body);
}

void OnChangeMask(int, const uint8_t* body, int n, intptr_t) {
    if (n < 4) return;
    if (auto hook = Loaded(Shared().change_mask)) hook(body);
}

// Marks a host whose port query was accepted. A peer not yet in the table gets an entry with its
// address alone. Its first announcement finds that entry by address, adds the name and codes, and
// keeps the mark unless it reports a fresh start.
void MarkVerified(uint32_t peer) {
    HostLock lock;
    HostEntry* entry = FindHost(peer);
    if (!entry) {
        auto& hosts = Here().hosts;
        auto free = std::find_if(hosts.begin(), hosts.end(), [](const HostEntry& host) { return !host.in_use; });
        if (free == hosts.end()) {
            free = std::min_element(hosts.begin(), hosts.end(), [](const HostEntry& a, const HostEntry& b) {
                return NowMs() - a.heard_ms > NowMs() - b.heard_ms;
            });
        }
        *free = HostEntry{};
        free->in_use = true;
        free->address = peer;
        entry = &*free;
    }
    entry->verified = true;
    // The query counts as a sign of life, so the next sweep does not drop an entry that has not
    // announced itself yet.
    entry->heard_ms = NowMs();
}

// Answers a client's question for the port of a function code. The handshake is copied under the
// lock, so a change by NcSetHandshakeText cannot fall into the comparison. A query that does not
// parse gets no answer; a negative code gets offset 0 and does not mark the peer.
void OnPortQuery(int cep, const uint8_t* body, int n, intptr_t slot) {
    std::array<uint8_t, 44> handshake;
    {
        std::lock_guard lock(Here().identity);
        handshake = Here().handshake;
    }
    auto code = ParsePortQuery(body, n, handshake);
    if (!code) return;  // no answer
    uint16_t offset = 0;
    if (*code >= 0) {
        offset = static_cast<uint16_t>(LookupPort(*code));
        uint32_t peer = 0;
        if (SlotPeer(0, static_cast<int>(slot), &peer)) MarkVerified(peer);
    }
    uint8_t reply[12] = {};
    LinkHeader::Put(reply, 9, 12);
    // High byte first: an offset of 300 goes out as 1 and 44. The two bytes after it stay zero.
    reply[8] = static_cast<uint8_t>(offset >> 8);
    reply[9] = static_cast<uint8_t>(offset);
    // A reply sent in part would leave the client out of step with the stream, so the connection
    // is given up.
    if (SendWithLock(cep, reply, 12, 100) != 12) tcp_can_cep(cep, kCancelAll);
}

// Takes messages that need no action, kinds 6 and 10.
void Ignore(int, const uint8_t*, int, intptr_t) {}

// Indexed by message kind. Kinds 2 to 5 are those the NcSendChange functions send. The table is
// static because CommonServer keeps a pointer to its data.
const std::array<ChannelHandler, 255>& CommonHandlers() {
    static const auto handlers = [] {
        std::array<ChannelHandler, 255> table{};
        table[2] = OnChangeAddress;
        table[3] = OnChangeName;
        table[4] = OnChangeGateway;
        table[5] = OnChangeMask;
        table[6] = Ignore;
        table[8] = OnPortQuery;
        table[10] = Ignore;
        table[17] = OnRelayMessage;
        table[19] = OnShareGroupMessage;
        return table;
    }();
    return handlers;
}

// Built once and never freed, since the server task is started on this very object.
ServerChannelSpec& CommonServer() {
    static auto* description = [] {
        auto* made = new ServerChannelSpec;
        made->code = 0;
        made->mode = 1;
        made->handlers = CommonHandlers().data();
        made->port_offset = kCommonPort;
        made->handler_count = 255;
        made->receive_timeout = 500;
        made->task_name = "VaxlinkCommonTcpServerTask";
        made->stack_size = 22548;
        return made;
    }();
    return *description;
}

void DeleteEndpoints() {
    // An id does not tell whether it is a TCP or a UDP end point or a TCP reception point, so each
    // is tried as all of them and the results are not looked at.
    for (int id = 1; id <= kMaxEndpointId; ++id) {
        tcp_cls_cep(id, 0);
        tcp_del_cep(id);
        tcp_del_rep(id);
        udp_del_cep(id);
    }
}

// The body may have at most eight bytes, what the 16-byte message leaves after its header. The
// length sent includes the header: four octets of address make 12.
bool SendSmallMessage(const char* name, int kind, const uint8_t* body, int body_length) {
    uint8_t message[16] = {};
    LinkHeader::Put(message, kind, 8 + body_length);
    std::memcpy(message + 8, body, static_cast<size_t>(body_length));
    return SendToCommonServer(name, message, 8 + body_length);
}

}  // namespace

void SendOwnAnnouncement() {
    BroadcastAnnouncement(100);
}

}  // namespace vaxlink

using namespace vaxlink;

// Returns 0 when started, -3 if already running and -1 on failure. The function codes to announce
// are a list ended by 0, of which at most 20 are taken; null means none. The host name and address
// should be set by then, as the first announcement goes out from here.
int NcInitialQuorraCommon(const char* name, const int32_t* codes) {
    if (Here().running) return -3;
    InitialITRON();
    if (name) NcSetHostName(name);
    {
        std::lock_guard lock(Shared().announcement_mutex);
        Shared().codes.clear();
        for (int i = 0; codes && i < 20 && codes[i] != 0; ++i)
            Shared().codes.push_back(static_cast<uint16_t>(codes[i]));
        Shared().state = 1;
    }
    // Clears the registered functions, so NcEntryVaxlinkCallback has to be called after the start.
    // Of the UDP handlers only kinds 0, 1 and 12 are set again; others stay registered.
    for (auto& place : Shared().cyclic) place = nullptr;
    Shared().kinds[0] = OnAnnouncement;
    Shared().kinds[1] = OnStartRequest;
    Shared().kinds[12] = OnRestart;
    { HostLock lock; }  // takes the host-table lock's number
    CreateQueryEndpoints(true);
    // Datagrams left from an earlier run must not reach the handlers of this one.
    Shared().queue.Clear();
    // A start that fails leaves nothing behind: a start tried again must not run out of end points.
    auto fail = [](int cep, int cyclic) {
        // The task goes before the end point it sends on.
        if (cyclic > 0) ter_tsk(cyclic);
        Shared().cyclic_task = 0;
        if (cep > 0) udp_del_cep(cep);
        Shared().cep = 0;
        DropQueryEndpoints();
        return -1;
    };
    int cep = udp_vcre_cep(Endpoint(0, BasePort() + kCommonPort), CommonReceive);
    if (cep < 0) return fail(0, 0);
    uint32_t on = 1;
    uint32_t own = OwnAddress();
    // Sending to a broadcast address needs the first option. The source address is taken once,
    // here, so a later change of address does not reach this end point.
    if (udp_set_opt(cep, kUdpOptionBroadcast, &on, 4) != kOk || udp_set_opt(cep, kUdpOptionSource, &own, 4) != kOk) {
        return fail(cep, 0);
    }
    // Set before the cyclic task starts, since its announcements go out through it.
    Shared().cep = cep;
    int cyclic = acre_tsk(
        TaskSpec{.entry = CyclicTask, .priority = 3, .stack_size = 2048, .name = "VaxlinkCommonUdpServerTask"});
    if (cyclic < 0 || sta_tsk(cyclic, 0) != kOk) return fail(cep, cyclic);
    Shared().cyclic_task = cyclic;
    Shared().server_task = StartServerTask(CommonServer());
    if (Shared().server_task < 0) {
        Shared().server_task = 0;
        return fail(cep, cyclic);
    }
    // State 0 tells the other hosts that this one has just started, so they drop their old
    // connections to it.
    auto first = OwnAnnouncement(0);
    Broadcast(first.data(), static_cast<int>(first.size()), 100);
    // Asks the others to announce themselves now, which fills the host table without waiting for
    // their next turn.
    NcSendPutVaxlinkStartRequest();
    // Set last, so a start that failed can be tried again instead of returning -3.
    Here().running = true;
    return 0;
}

// Ends the channels and tasks first and clears the shared tables after them. The argument is not
// used.
int NcEndQuorraCommon(int) {
    DeleteEndpoints();
    EndRadarChannel();
    EndTargetData();
    EndCommandChannels();
    EndRelay();
    EndLogOutput();
    EndDataChannels();
    EndGmm();
    NcKillAllTask();
    StopServerTask(Shared().server_task, 0);
    Here().running = false;
    {
        // Emptied after the cyclic task is stopped, so that no late announcement can fill it
        // again.
        HostLock lock;
        for (auto& host : Here().hosts) host = HostEntry{};
    }
    ClearShareGroupEntries(0, nullptr, false);
    Here().code14_host = 0;
    CreateQueryEndpoints(false);
    ResetPortPlan();
    return 0;
}

// Stops the common tasks but leaves the link marked as running: NcInitialQuorraCommon keeps
// returning -3 until NcEndQuorraCommon has been called.
int NcKillAllTask() {
    // Zeroed before the stop, so that no one wakes a task that is ending.
    int task = Shared().cyclic_task.exchange(0);
    StopTask(task);
    StopServerTask(Shared().server_task, 0);
    Shared().cep = 0;
    DeleteEndpoints();
    return 0;
}

// The count grows with each pass of the cyclic task, so two equal readings some time apart show
// that it is not running or is stuck in a handler.
int NcGetAliveFlag(int* valid, int* count) {
    if (valid) *valid = 1;
    if (count) *count = Shared().passes;
    return 0;
}

int NcWakeUpVaxlinkTask() {
    if (int task = Shared().cyclic_task; task > 0) wup_tsk(task);
    return 0;
}

// The request is two headers without a body, 16 bytes in all; a host receiving it answers in
// OnStartRequest.
int NcSendPutVaxlinkStartRequest() {
    uint8_t request[16];
    DatagramHeader::Put(request, 1, 0);
    LinkHeader::Put(request + 8, 1, 8);
    return Broadcast(request, 16, 100);
}

// Takes the first free place, whose index is what the function gets on each call; -1 means that
// all 255 are taken. The lock keeps two callers from taking the same place.
int NcEntryVaxlinkCallback(NcCyclicFunc function) {
    HostLock lock;
    for (auto& place : Shared().cyclic) {
        if (!place.load()) {
            place = function;
            return 0;
        }
    }
    return -1;
}

// Returns the kind, or -4 outside 0 to 254. An earlier handler is replaced, also the link's own at
// 0, 1 and 12. The handler runs on the cyclic task and should return quickly.
int NcEntryCommonUdpRxFunction(int kind, NcCommonUdpRxFunc function) {
    if (kind < 0 || kind > 254) return -4;
    Shared().kinds[kind] = function;
    return kind;
}

// Returns the function just set, not the one it replaces.
NcFuncCodeFunc NcEntryCallbackRxFuncCode(NcFuncCodeFunc function) {
    Shared().code_hook = function;
    return function;
}

int NcGetModuleVersionNo(char* buffer) {
    // Five characters and the terminator, so the buffer needs six bytes.
    if (buffer) std::memcpy(buffer, "00.05", 6);
    return 0;
}

int NcGetCommonUdpCepID() {
    return Shared().cep;
}

int NcSetHostName(const char* name) {
    std::lock_guard lock(Here().identity);
    CopyName(Here().host_name, name ? name : "", sizeof Here().host_name);
    return 0;
}

// The buffer must hold nine bytes, eight characters and the terminator.
int NcGetHostName(char* buffer) {
    std::lock_guard lock(Here().identity);
    CopyName(buffer, Here().host_name, 9);
    return 0;
}

// Changes the stored address only; the end point opened at the start keeps its source address.
int NcSetNetworkIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().main.address, a, b, c, d);
}
int NcSetIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return NcSetNetworkIpAddress(a, b, c, d);
}
int NcSetNetworkSubnetMask(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().main.mask, a, b, c, d);
}
int NcSetNetworkDefaultGateway(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().main.gateway, a, b, c, d);
}
int NcGetNetworkIpAddress(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().main.address, a, b, c, d);
}
int NcGetNetworkSubnetMask(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().main.mask, a, b, c, d);
}
int NcGetNetworkDefaultGateway(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().main.gateway, a, b, c, d);
}
// The Wifi and WiredClassC functions keep settings apart from the main ones, which the link's own
// broadcasts use.
int NcSetNetworkIpAddressWifi(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().wifi.address, a, b, c, d);
}
int NcSetNetworkSubnetMaskWifi(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().wifi.mask, a, b, c, d);
}
int NcSetNetworkDefaultGatewayWifi(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().wifi.gateway, a, b, c, d);
}
int NcGetNetworkIpAddressWifi(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().wifi.address, a, b, c, d);
}
int NcGetNetworkSubnetMaskWifi(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().wifi.mask, a, b, c, d);
}
int NcGetNetworkDefaultGatewayWifi(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().wifi.gateway, a, b, c, d);
}
int NcSetNetworkIpAddressWiredClassC(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().wired.address, a, b, c, d);
}
int NcSetNetworkSubnetMaskWiredClassC(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().wired.mask, a, b, c, d);
}
int NcSetNetworkDefaultGatewayWiredClassC(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().wired.gateway, a, b, c, d);
}
int NcGetNetworkIpAddressWiredClassC(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().wired.address, a, b, c, d);
}
int NcGetNetworkSubnetMaskWiredClassC(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().wired.mask, a, b, c, d);
}
int NcGetNetworkDefaultGatewayWiredClassC(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) {
    return GetOctets(Here().wired.gateway, a, b, c, d);
}

// Takes 10000 to 30000, both included, else -4. To be set before the start: the common end point
// is bound then, while each send works out its port anew.
int NcSetBasePortNo(int port) {
    if (port < 10000 || port > 30000) return -4;
    Here().base_port = port;
    return 0;
}

int NcGetNetworkBasePortNo(int* port) {
    if (port) *port = BasePort();
    return 0;
}

int NcGetBasePortNo() {
    return BasePort();
}

// Points at the stored octets, which a later set changes in place. NcGetNetworkIpAddress gives a
// copy made under the lock.
const uint8_t* NcGetIpAddress() {
    return Here().main.address.data();
}

const uint8_t* NcGetSubnetMask() {
    return Here().main.mask.data();
}

const uint8_t* NcGetGatewayMask() {
    return Here().main.gateway.data();
}

int NcSetSubnetMask(const uint8_t* octets) {
    if (!octets) return -4;
    return SetOctets(Here().main.mask, octets[0], octets[1], octets[2], octets[3]);
}

int NcSetGatewayMask(const uint8_t* octets) {
    if (!octets) return -4;
    return SetOctets(Here().main.gateway, octets[0], octets[1], octets[2], octets[3]);
}

uint32_t NcMakeBroadcastAddress() {
    std::lock_guard lock(Here().identity);
    return Here().main.Broadcast();
}

uint32_t NcMakeBroadcastAddressWifi() {
    std::lock_guard lock(Here().identity);
    return Here().wifi.Broadcast();
}

uint32_t NcMakeBroadcastAddressWiredClassC() {
    std::lock_guard lock(Here().identity);
    return Here().wired.Broadcast();
}

int NcSetRadarEchoAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return SetOctets(Here().echo_group, a, b, c, d);
}

int NcSetHandshakeText(const char* text) {
    if (!text) return -4;
    std::lock_guard lock(Here().identity);
    // Cleared first, so a shorter text keeps nothing of the former one. Longer texts are cut at 44
    // bytes, without a terminator.
    Here().handshake.fill(0);
    std::memcpy(Here().handshake.data(), text, strnlen(text, 44));
    return 0;
}

// Writes the names as records of nine bytes, so the buffer needs nine times count; the third name
// starts at byte 18. A mask of 0 takes hosts of every class. The code -1 matches every code, which
// lists a host once for each code it announced: one with three codes fills three records.
int NcGetConnectionHost(char* names, int count, int code, int mask) {
    if (!names || count <= 0) return 0;
    HostLock lock;
    int copied = 0;
    for (const auto& host : Here().hosts) {
        if (!host.in_use || (mask != 0 && !(host.host_class & mask))) continue;
        for (int i = 0; i < host.code_count && copied < count; ++i) {
            if (code != -1 && host.codes[i] != code) continue;
            CopyName(names + std::ptrdiff_t{9} * copied, host.name, 9);
            ++copied;
        }
    }
    return copied;
}

int NcGetTargetHostName(uint32_t address, char* buffer) {
    HostLock lock;
    HostEntry* host = FindHost(address);
    if (!host) return -1;
    CopyName(buffer, host->name, 9);
    return 0;
}

// Gives 0 for a name not in the table, which callers take as unknown.
uint32_t NcHostNameToIpAddr(const char* name) {
    HostLock lock;
    HostEntry* host = FindHostByName(name);
    return host ? host->address : 0;
}

int NcGetClientIP(int code, int slot, uint8_t* octets) {
    uint32_t peer = 0;
    // The address starts at 0 and the return value is 0 in any case, so a caller must look at the
    // octets to find an empty slot.
    SlotPeer(code, slot, &peer);
    if (octets) Unpack(peer, octets);
    return 0;
}

// Returns 0 if a host was removed and -1 if none had the address. A host that is still running
// comes back with its next announcement.
int NcDeleteHostTableByIP(uint32_t address) {
    bool cleared = false;
    {
        HostLock lock;
        for (auto& host : Here().hosts) {
            if (host.in_use && host.address == address) {
                host = HostEntry{};
                cleared = true;
            }
        }
    }
    // Done without the host lock, and also when no host matched.
    ClearShareGroupEntries(address, nullptr, false);
    return cleared ? 0 : -1;
}

int NcDeleteHostTableByHostName(const char* name) {
    if (!name) return -1;
    bool cleared = false;
    {
        HostLock lock;
        for (auto& host : Here().hosts) {
            if (host.in_use && SameName(host.name, name)) {
                host = HostEntry{};
                cleared = true;
            }
        }
    }
    ClearShareGroupEntries(0, name, true);
    return cleared ? 0 : -1;
}

// Returns 1 if the message was sent, 0 if not. Whether the other station takes the address is up
// to its hook.
int NcSendChangeIpAddress(const char* name, const uint8_t* octets) {
    if (!octets) return 0;
    return SendSmallMessage(name, 2, octets, 4) ? 1 : 0;
}

int NcSendChangeHostName(const char* name, const char* new_name) {
    uint8_t body[8] = {};
    // Names shorter than eight characters are padded with zeros, and a null name is sent as eight
    // zeros.
    if (new_name) std::memcpy(body, new_name, strnlen(new_name, 8));
    return SendSmallMessage(name, 3, body, 8) ? 1 : 0;
}

int NcSendChangeGatewayAddress(const char* name, const uint8_t* octets) {
    if (!octets) return 0;
    return SendSmallMessage(name, 4, octets, 4) ? 1 : 0;
}

int NcSendChangeSubnetMask(const char* name, const uint8_t* octets) {
    if (!octets) return 0;
    return SendSmallMessage(name, 5, octets, 4) ? 1 : 0;
}

// Goes to one address as a UDP datagram, unlike the changes above, which use the common TCP
// server. Returns -1 before the start and 0 for an unknown name.
int NcSendRestart(const char* name, int) {
    int cep = Shared().cep;
    if (cep <= 0) return -1;
    uint32_t address = NcHostNameToIpAddr(name);
    if (!address) return 0;
    uint8_t restart[16];
    DatagramHeader::Put(restart, 1, 0);
    LinkHeader::Put(restart + 8, 12, 8);
    return udp_snd_dat(cep, Endpoint(address, BasePort() + kCommonPort), restart, 16, 100);
}

// The octets passed to the hook belong to the received message, so the hook should copy what it
// wants to keep. Null takes the hook off.
int NcSetChangeIpAddressCallbackFunc(NcOctetsFunc function) {
    Shared().change_address = function;
    return 0;
}
int NcSetChangeHostNameCallbackFunc(NcTextFunc function) {
    Shared().change_name = function;
    return 0;
}
int NcSetChangeGatewayAddressCallbackFunc(NcOctetsFunc function) {
    Shared().change_gateway = function;
    return 0;
}
int NcSetChangeSubnetMaskCallbackFunc(NcOctetsFunc function) {
    Shared().change_mask = function;
    return 0;
}
int NcSetRestartCallbackFunc(NcFlagFunc function) {
    Shared().restart = function;
    return 0;
}
int NcSetSleepCallbackFunc(NcFlagFunc function) {
    Shared().sleep = function;
    return 0;
}

int NcSetSleepMode(int on) {
    {
        // Kept for the regular announcements, which go on telling the others. The lock must end
        // before the broadcast, which takes it again.
        std::lock_guard lock(Shared().announcement_mutex);
        Shared().state = on ? 2 : 1;
    }
    BroadcastAnnouncement(100);
    // The local hook is told of going to sleep, not of waking.
    if (on) {
        if (auto hook = Loaded(Shared().sleep)) hook(1);
    }
    return 0;
}

// Gives 2 without a name, 0 if the server is connected or is this station itself, 1 if it has not
// been connected yet and -1 once it was and no longer is. The flag number, 0 to 255, is the
// watch's memory, so each watched server needs its own. With number 5, a watch gives 1, then 0 on
// connecting, then -1 after the loss. A number outside the range cannot remember and gives 1
// instead of -1.
int NcWatchAlarmVaxlinkServerDown(const char* name, int flag_number) {
    if (!name || !*name) return 2;
    if (SameName(name, OwnName().c_str())) return 0;
    auto& flags = Shared().server_was_connected;
    bool valid = flag_number >= 0 && flag_number < static_cast<int>(flags.size());
    uint32_t address = NcHostNameToIpAddr(name);
    if (address && AnyOutgoingConnectionTo(address)) {
        if (valid) flags[flag_number] = true;
        return 0;
    }
    return valid && flags[flag_number] ? -1 : 1;
}

// The same for a client's slot, where code and slot pick the flag. A pair outside the table gives
// 1. The flag is not cleared, so a slot used once gives -1 whenever it is empty.
int NcWatchAlarmVaxlinkClientDown(int slot, int code) {
    if (code < 0 || code >= kCodeRows || slot < 0 || slot >= kClientSlots) return 1;
    auto& flag = Shared().client_was_connected[code][slot];
    if (SlotPeer(code, slot, nullptr)) {
        flag = true;
        return 0;
    }
    return flag ? -1 : 1;
}

int NcInitialLogOutput(int, const char* module) {
    std::lock_guard lock(Shared().log_mutex);
    if (Shared().log_cep > 0) return -3;
    int cep = udp_vcre_cep(IpEndpoint{}, nullptr);
    if (cep < 0) return -1;
    Shared().log_cep = cep;
    // The module name is cut at 32 characters.
    Shared().log_module = module ? std::string(module, strnlen(module, 32)) : "";
    return 0;
}

int NcOutputLogData(int a, int b, int, const char* text) {
    if (!text) return -4;
    std::lock_guard lock(Shared().log_mutex);
    char line[1024];
    int length = std::snprintf(line, sizeof line, "$LOGDAT,%d,%d,%s,%d,%d,,%s\r\n", 1, 1, Shared().log_module.c_str(),
                               a, b, text);
    // snprintf returns the length the whole text would have had: 3000 is brought down to the 1023
    // characters that line can hold.
    length = std::clamp(length, 0, static_cast<int>(sizeof line) - 1);  // a long text is cut
    uint8_t datagram[8 + sizeof line];
    // The counter is a single byte and goes from 255 back to 0.
    DatagramHeader::Put(datagram, 1, Shared().log_counter++);
    std::memcpy(datagram + 8, line, static_cast<size_t>(length));
    return udp_snd_dat(Shared().log_cep, Endpoint(kLocalHost, BasePort() + kLogPort), datagram, 8 + length, 100);
}

namespace vaxlink {

void EndLogOutput() {
    std::lock_guard lock(Shared().log_mutex);
    if (Shared().log_cep > 0) udp_del_cep(Shared().log_cep);
    // With 0 here, NcInitialLogOutput can open the output again.
    Shared().log_cep = 0;
}

}  // namespace vaxlink
