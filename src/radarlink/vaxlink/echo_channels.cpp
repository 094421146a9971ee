// The two echo channels: radar (code 1) and its twin ETR (code 2). Each carries command and reply bytes over TCP
// between a server and up to ten clients, a client following up to two servers, and echo datagrams over UDP. The
// radar hosts' target datagrams come in here too.
#include <algorithm>
#include <cstring>

#include "radarlink/vaxlink/link.h"

namespace vaxlink {

namespace {

// Runs the radar and ETR channels through one set of templates and helpers that differ only by an
// EchoChannelKind, and keeps separate state for target datagrams. A channel takes one role, server
// or client, and must be ended before it can be set up again. TCP bytes go from the link tasks
// into rings that the read functions empty, while echo datagrams go from the UDP callback to the
// application's hook. Target datagrams are matched against the radar channel's servers, then pass
// through a queue and a task into two rings.
enum class Mode { None, Server, Client };

/// What differs between the radar channel and the ETR channel.
struct EchoChannelKind {
    // Function code under which the port is registered and queried and the client slots are
    // addressed.
    int code;
    int echo_port;
    // Most bytes taken from one echo datagram, its 8-byte header included. EchoReceive reads into
    // a fixed buffer of 1608 bytes, so a larger value here needs a larger buffer there.
    int echo_bytes;
    const char* server_task;
    // Indexed by source channel; the ETR channel gives both of its client tasks the same name.
    const char* client_tasks[2];
    const char* echo_task;
    bool client_port_registered;  // ETR clients answer port queries for their code too
    bool echo_by_broadcast;       // ETR echoes go to the main network's broadcast; radar echoes to the echo address
};

constexpr EchoChannelKind kRadarKind{
    kCodeRadar,        kRadarEchoPort, 1608, "RadarTcpServerRxTask", {"RadarTcpClientRxTask1", "RadarTcpClientRxTask2"},
    "RadarTxEchoTask", false,          false};
constexpr EchoChannelKind kEtrKind{
    kCodeEtr,        kEtrEchoPort, 1408, "EtrTcpServerRxTask", {"EtrTcpClientRxTask", "EtrTcpClientRxTask"},
    "EtrTxEchoTask", true,         true};

// One server that a client follows. In server mode InitialServer touches only the flag of entry 0.
struct RadarLinkSource {
    std::atomic<bool> task_created{false};
    // Guards the name alone. The client task's callbacks take it rather than the channel's mutex,
    // because EndLocked stops that task with the channel's mutex held and the two could otherwise
    // wait for each other.
    std::mutex mutex;
    char name[10] = {};
    // Zero until SourceAddress has resolved the name, and zero again after a new connect or the
    // end. Zero is never matched with a sender.
    std::atomic<uint32_t> server_address{0};
    std::atomic<uint16_t> port_offset{0};
    std::atomic<int> cep{0};
    // 1 when this station is itself the server: set by InitialServer, or by connecting to the own
    // name.
    std::atomic<int> server_flag{0};
    int task = 0;
    ClientChannelSpec client;
};

struct EchoChannel {
    explicit EchoChannel(const EchoChannelKind& k) : kind(k) {
        // Set-up recognises a ring that could not be made by kNoRing, so the entries hold that
        // mark from the start.
        for (auto& row : rings) row.fill(kNoRing);
    }
    const EchoChannelKind& kind;
    std::mutex mutex;  // set-up, connect and end
    // Claims the channel for a role as set-up begins, whereas set_up turns true only once
    // everything has been made.
    std::atomic<Mode> mode{Mode::None};
    std::atomic<bool> set_up{false};
    RadarLinkSource sources[2];
    // On a server, row 0 has one ring for each client slot. On a client, entry 0 of each row
    // belongs to one followed server.
    std::array<std::array<int, kClientSlots>, 2> rings{};
    ServerChannelSpec server;
    int server_task = 0;
    int echo_task = 0;
    std::atomic<int> trigger_flag{0};
    std::atomic<int> echo_cep{0};
    std::atomic<uint8_t> echo_tx_sequence{0};
    std::mutex sequence_mutex;
    // At -1, a datagram whose first byte is 0 sets the count from its own number.
    int expected_sequence = -1;  // of received echoes

    // Callers load a hook into a local before testing and calling it, so one cleared by another
    // thread in between is not called as null.
    std::atomic<NcFlagFunc> connection_hook{nullptr};
    std::atomic<NcEchoFunc> echo_hook{nullptr};
    std::atomic<NcEchoTxTriggerFunc> echo_tx_hook{nullptr};
    std::atomic<bool> through_wired{false};
    std::atomic<bool> through_wifi{false};
};

// Both channels are made on first use and never freed, so tasks still running at process exit find
// them intact.
EchoChannel& Channel(int which) {
    static auto* channels = new EchoChannel[2]{EchoChannel(kRadarKind), EchoChannel(kEtrKind)};
    return channels[which];
}

constexpr int kRadar = 0;
constexpr int kEtr = 1;

// Bytes from one client go to the ring of its slot in row 0. They stay a plain stream: a command
// may arrive in pieces or together with the next, and whoever reads the ring has to split them.
template <int Which>
void FeedServerRing(int, const uint8_t* bytes, int n, intptr_t slot) {
    if (slot < 0 || slot >= kClientSlots) return;
    RingFeedStream(Channel(Which).rings[0][slot], bytes, n, Channel(Which).set_up);
}

// The channel needs no range check: it is the user value that DescribeClient puts in the spec, 0
// or 1.
template <int Which>
void FeedClientRing(int, const uint8_t* bytes, int n, intptr_t channel) {
    RingFeedStream(Channel(Which).rings[channel][0], bytes, n, Channel(Which).set_up);
}

// These arrays have static storage because the specs keep only a pointer to them.
template <int Which>
const ChannelHandler kServerHandlers[1] = {FeedServerRing<Which>};
template <int Which>
const ChannelHandler kClientHandlers[1] = {FeedClientRing<Which>};

// Returns a copy, so that the lookups below run without the lock and a connect can change the name
// meanwhile.
std::string SourceName(RadarLinkSource& source) {
    std::lock_guard lock(source.mutex);
    return source.name;
}

// Resolves the name afresh at each call, so a name changed by ConnectServer counts from the next
// time the client task asks. The stored address is what SenderChannel and TargetReceive compare
// senders with.
template <int Which>
uint32_t SourceAddress(intptr_t channel) {
    RadarLinkSource& source = Channel(Which).sources[channel];
    uint32_t address = NcHostNameToIpAddr(SourceName(source).c_str());
    source.server_address = address;
    return address;
}

template <int Which>
uint16_t SourcePort(intptr_t channel) {
    RadarLinkSource& source = Channel(Which).sources[channel];
    uint16_t offset = PortQuery(SourceName(source).c_str(), Channel(Which).kind.code);
    source.port_offset = offset;
    return offset;
}

// Both sources share this hook, which is not told which of them connected.
template <int Which>
void Connected() {
    if (auto hook = Channel(Which).connection_hook.load()) hook(1);
}

template <int Which>
void Disconnected() {
    if (auto hook = Channel(Which).connection_hook.load()) hook(0);
}

// Fills in what stays the same whichever server is named. ConnectServer adds the end point, and
// calls this itself if InitialClient has not done so.
template <int Which>
void DescribeClient(int channel) {
    ClientChannelSpec& client = Channel(Which).sources[channel].client;
    client.address = SourceAddress<Which>;
    client.port = SourcePort<Which>;
    client.mode = 0;
    client.user = channel;
    client.handlers = kClientHandlers<Which>;
    client.handler_count = 1;
    client.receive_timeout = kKeepAlive;
    client.on_connect = Connected<Which>;
    client.on_close = Disconnected<Which>;
}

/// The channel whose server sent it, -1 for the code-14 host and this machine, or -2 to drop it.
int SenderChannel(EchoChannel& echo, uint32_t sender) {
    // The servers are tried before the fixed hosts, so a server that runs on the code-14 host
    // yields its channel number and not -1. If both sources have the same address, channel 0 wins.
    for (int channel = 0; channel < 2; ++channel) {
        uint32_t address = echo.sources[channel].server_address;
        if (address && address == sender) return channel;
    }
    if (sender == Here().code14_host || sender == kLocalHost) return -1;
    return -2;
}

// Reads bytes 0 to 7, so the caller must have checked the length. A gap in the count does not drop
// a datagram: with 5 expected, a 7 is still accepted. What is refused is a datagram that starts
// with 0, has the expected number and differs from kFixed in bytes 2 to 7.
bool AcceptSequence(EchoChannel& echo, const uint8_t* datagram) {
    static constexpr uint8_t kFixed[6] = {0, 1, 0, 0, 0, 0};
    std::lock_guard lock(echo.sequence_mutex);
    int& expected = echo.expected_sequence;
    bool accept = true;
    if (datagram[0] == 0) {
        if (expected < 0) expected = datagram[1];
        if (datagram[1] != expected) {
            expected = -1;
        } else if (std::memcmp(datagram + 2, kFixed, 6) != 0) {
            expected = -1;
            accept = false;
        }
    }
    // Wraps as the one-byte count does: after 255 comes 0. A count of -1 also becomes 0 here.
    expected = (expected + 1) % 256;
    return accept;
}

/// One of this station's own addresses: what it sent itself.
bool FromHere(uint32_t sender) {
    // The wired and wifi addresses are compared too, because a station may have sent from any of
    // its networks.
    if (sender == OwnAddress()) return true;
    std::lock_guard lock(Here().identity);
    return sender == Here().wifi.Address() || sender == Here().wired.Address();
}

/// ETR echoes pass on to the serial-port networks when switched so; never one that this station sent, which would
/// come back to it from the broadcast and go round for ever.
void PassEtrEchoOn(EchoChannel& echo, int cep, uint32_t sender, const uint8_t* datagram, int n) {
    if (FromHere(sender)) return;
    char master[9] = {};
    NcGetMaster(master);
    // Only the master repeats echoes on the wired network, so several stations with the switch on
    // do not each send a copy. The wifi switch has no such condition; with both on, the master
    // sends the datagram twice.
    if (echo.through_wired && SameName(master, OwnName().c_str())) {
        udp_snd_dat(cep, Endpoint(NcMakeBroadcastAddressWiredClassC(), BasePort() + kEtrEchoPort), datagram, n, 100);
    }
    if (echo.through_wifi) {
        udp_snd_dat(cep, Endpoint(NcMakeBroadcastAddressWifi(), BasePort() + kEtrEchoPort), datagram, n, 100);
    }
}

// UDP callback of a client's echo end point. The hook receives the datagram with its header still
// in front, and runs before an ETR echo is passed on, so a slow hook delays that too.
template <int Which>
int EchoReceive(int cep, int event, void*) {
    if (event != kUdpEventReceived) return 0;
    EchoChannel& echo = Channel(Which);
    uint8_t datagram[1608];
    IpEndpoint peer;
    int n = udp_rcv_dat(cep, &peer, datagram, echo.kind.echo_bytes, 0);
    // Eight bytes or fewer means a failed read or a header with no echo behind it. Past this point
    // the header bytes can be read without another check.
    if (n <= 8) {
        if (echo.set_up) dly_tsk(10);
        return 0;
    }
    const uint32_t sender = Pack(peer.address);
    int channel = SenderChannel(echo, sender);
    // The sender is checked first, so a datagram from an unknown station does not disturb the
    // expected count.
    if (channel == -2 || !AcceptSequence(echo, datagram)) return 0;
    if (auto hook = echo.echo_hook.load()) hook(datagram, n, channel);
    if (Which == kEtr) PassEtrEchoOn(echo, cep, sender, datagram, n);
    return 0;
}

// Waits for Trigger and hands the hook a fresh 8-byte header; it sends nothing itself. The count
// rises after each trigger even when no hook is set.
template <int Which>
void EchoTxTask(intptr_t) {
    EchoChannel& echo = Channel(Which);
    while (!tsk_stopping()) {
        uint32_t pattern = 0;
        // A wait that ends with an error ends the task as well.
        if (wai_flg(echo.trigger_flag, ~0u, kFlagTrigger, &pattern) != kOk) break;
        uint8_t header[8];
        DatagramHeader::Put(header, 2, echo.echo_tx_sequence);
        if (auto hook = echo.echo_tx_hook.load()) hook(header, 8);
        ++echo.echo_tx_sequence;
    }
}

void DeleteRings(EchoChannel& echo) {
    for (auto& row : echo.rings) {
        for (int& ring : row) RingDelete(ring);
    }
}

// The caller holds the channel's mutex. Tasks are stopped before the things they use are deleted:
// the echo task before its trigger flag, the link tasks before their rings. It also clears up a
// set-up that failed half-way, so flags and end points of 0 or below are passed over.
void EndLocked(EchoChannel& echo) {
    StopServerTask(echo.server_task, echo.kind.code);
    StopTask(echo.echo_task);
    for (auto& source : echo.sources) {
        StopTask(source.task);
        // The exchange leaves 0 behind, so a second end finds nothing to delete.
        if (int cep = source.cep.exchange(0); cep > 0) tcp_del_cep(cep);
        source.task_created = false;
        source.server_address = 0;
        source.server_flag = 0;
    }
    if (int flag = echo.trigger_flag.exchange(0); flag > 0) del_flg(flag);
    if (int cep = echo.echo_cep.exchange(0); cep > 0) udp_del_cep(cep);
    echo.set_up = false;
    DeleteRings(echo);
    // Frees the channel for a new set-up in either role.
    echo.mode = Mode::None;
}

uint32_t EchoAddress(const EchoChannel& echo) {
    if (echo.kind.echo_by_broadcast) return NcMakeBroadcastAddress();
    std::lock_guard lock(Here().identity);
    return Pack(Here().echo_group.data());
}

bool IsMulticast(uint32_t packed) {
    // The first octet lies in the lowest byte, so this matches 224 to 239: 239 is 0xEF and gives
    // 0xE0, while 192 is 0xC0 and does not.
    return (packed & 0xf0) == 0xe0;
}

// Returns -3 when the channel already has a role, and -1 when something could not be made;
// everything is then cleared, so the call can be repeated.
template <int Which>
int InitialServer() {
    EchoChannel& echo = Channel(Which);
    std::lock_guard lock(echo.mutex);
    if (echo.mode != Mode::None) return -3;
    echo.sources[0].server_flag = 1;
    echo.server.code = echo.kind.code;
    echo.server.mode = 0;
    echo.server.handlers = kServerHandlers<Which>;
    echo.server.handler_count = 1;
    echo.server.receive_timeout = kKeepAlive;
    echo.server.task_name = echo.kind.server_task;
    echo.server.stack_size = 2068;
    echo.server.port_offset = AllocatePortOffset();
    // Registered before the server task starts, so that a client's port query can be answered by
    // the time the server listens.
    RegisterPort(echo.kind.code, echo.server.port_offset);
    echo.mode = Mode::Server;
    for (int& ring : echo.rings[0]) ring = RingCreate(4096);
    // There is no receive callback: a server only sends on this end point.
    int cep = udp_vcre_cep(Endpoint(0, BasePort() + echo.kind.echo_port), nullptr);
    echo.echo_cep = cep;
    uint32_t own = OwnAddress(), on = 1;
    if (cep > 0) {
        // Echoes have to leave from the address that clients hold for this server, or their
        // SenderChannel drops them.
        udp_set_opt(cep, kUdpOptionSource, &own, 4);
        if (echo.kind.echo_by_broadcast) udp_set_opt(cep, kUdpOptionBroadcast, &on, 4);
    }
    echo.echo_tx_sequence = 0;
    // Made before the echo task, which waits on it as soon as it runs.
    echo.trigger_flag = acre_flg(8, 0);
    echo.server_task = StartServerTask(echo.server);
    echo.echo_task =
        acre_tsk(TaskSpec{.entry = EchoTxTask<Which>, .priority = 3, .stack_size = 2048, .name = echo.kind.echo_task});
    bool rings_made = std::none_of(echo.rings[0].begin(), echo.rings[0].end(), [](int r) { return r == kNoRing; });
    // Starting the echo task is the last test in the chain, so it runs only if all the rest has
    // been made.
    if (!rings_made || cep < 0 || echo.server_task < 0 || echo.trigger_flag <= 0 || echo.echo_task < 0 ||
        sta_tsk(echo.echo_task, 0) != kOk) {
        EndLocked(echo);
        return -1;
    }
    echo.set_up = true;
    return 0;
}

// Makes the rings and the echo end point but connects to nothing; ConnectServer starts the TCP
// tasks.
template <int Which>
int InitialClient() {
    EchoChannel& echo = Channel(Which);
    std::lock_guard lock(echo.mutex);
    if (echo.mode != Mode::None) return -3;
    echo.server.port_offset = AllocatePortOffset();
    if (echo.kind.client_port_registered) RegisterPort(echo.kind.code, echo.server.port_offset);
    echo.mode = Mode::Client;
    // Both sources get a ring now, even if only one server is connected later.
    echo.rings[0][0] = RingCreate(4096);
    echo.rings[1][0] = RingCreate(4096);
    int cep;
    if (echo.kind.echo_by_broadcast) {
        cep = udp_vcre_cep(Endpoint(0, BasePort() + echo.kind.echo_port), EchoReceive<Which>);
        // What it passes on leaves from the link's own address, which its peers know, not the host's choice (on
        // one machine, 127.0.0.1, which every link takes from this machine).
        uint32_t on = 1, own = OwnAddress();
        if (cep > 0) {
            udp_set_opt(cep, kUdpOptionBroadcast, &on, 4);
            udp_set_opt(cep, kUdpOptionSource, &own, 4);
        }
    } else {
        // On the own address; a multicast echo address is joined there, a unicast one (our own) needs nothing.
        cep = udp_vcre_cep(Endpoint(OwnAddress(), BasePort() + echo.kind.echo_port), EchoReceive<Which>);
        uint32_t group = EchoAddress(echo), own = OwnAddress();
        if (cep > 0 && IsMulticast(group)) {
            udp_set_opt(cep, kUdpOptionSource, &own, 4);
            udp_set_opt(cep, kUdpOptionJoinGroup, &group, 4);
        }
    }
    echo.echo_cep = cep;
    if (cep < 0 || echo.rings[0][0] == kNoRing || echo.rings[1][0] == kNoRing) {
        EndLocked(echo);
        return -1;
    }
    DescribeClient<Which>(0);
    DescribeClient<Which>(1);
    echo.set_up = true;
    return 0;
}

// The first call for a source starts its client task; later calls change the name and break the
// connection. A result of 0 means that the task exists, not that the server has been reached.
template <int Which>
int ConnectServer(const char* name, int channel) {
    if (channel < 0 || channel > 1) return -4;
    if (!name) name = "";
    EchoChannel& echo = Channel(Which);
    RadarLinkSource& source = echo.sources[channel];
    source.server_flag = SameName(name, OwnName().c_str()) ? 1 : 0;
    // The name field holds 9 characters and the terminator.
    if (std::strlen(name) > 9) return -4;
    std::lock_guard lock(echo.mutex);
    {
        std::lock_guard name_lock(source.mutex);
        CopyName(source.name, name, sizeof source.name);
    }
    {
        std::lock_guard sequence(echo.sequence_mutex);
        // Another server's count starts anywhere, so the old expectation is dropped.
        echo.expected_sequence = -1;
    }
    // Until the new name is resolved, nothing is matched to this source any more, the previous
    // server's echoes included.
    source.server_address = 0;
    if (source.task_created) {
        int cep = source.cep;
        // Waiting calls are cancelled first, so that the task's pending receive does not stand in
        // the way of the close. The task and its end point are kept.
        tcp_can_cep(cep, kCancelAll);
        tcp_cls_cep(cep, 50);
        return 0;
    }
    int cep = tcp_vcre_cep();
    if (cep < 0) return -1;
    source.cep = cep;
    source.client.cep = cep;
    if (!source.client.address) DescribeClient<Which>(channel);
    source.task = StartClientTask(source.client, echo.kind.client_tasks[channel]);
    // With task_created still false, the next call begins again with a new end point.
    if (source.task < 0) {
        tcp_del_cep(cep);
        source.cep = 0;
        source.task = 0;
        return -1;
    }
    source.task_created = true;
    return 0;
}

// A server sends to all client slots, and the channel number is only range-checked; a client sends
// to the one server on that channel. The text goes out without its terminating zero.
int SendCommand(EchoChannel& echo, int channel, const char* text) {
    if (!text || channel < 0 || channel > 1) return 0;
    int length = static_cast<int>(std::strlen(text));
    auto bytes = reinterpret_cast<const uint8_t*>(text);
    if (echo.mode == Mode::Server) return SendOnSlots(echo.kind.code, kClientSlots, bytes, length, 100);
    return SendOnConnection(echo.sources[channel].cep, bytes, length, 100);
}

// Works in either role, as both have an echo end point. The data goes out as given, with no header
// added.
int SendEcho(EchoChannel& echo, const uint8_t* data, int length) {
    int cep = echo.echo_cep;
    if (!data || length <= 0 || cep <= 0) return -1;
    int sent = udp_snd_dat(cep, Endpoint(EchoAddress(echo), BasePort() + echo.kind.echo_port), data, length, 100);
    return sent < 0 ? -1 : sent;
}

// On a server, pass channel 0 and the client's slot; on a client, the server's channel and index
// 0. An error gives 0, the same as an empty ring.
int ReadRing(EchoChannel& echo, int channel, int index, uint8_t* buffer, int length) {
    if (!buffer || channel < 0 || channel > 1 || index < 0 || index >= kClientSlots) return 0;
    int got = RingRead(echo.rings[channel][index], buffer, length);
    return got < 0 ? 0 : got;
}

// Only sets the flag; the hook runs later on the echo task. A client has no trigger flag and gets
// -1.
int Trigger(EchoChannel& echo) {
    int flag = echo.trigger_flag;
    return flag > 0 && set_flg(flag, 1) == kOk ? 0 : -1;
}

// Target data of the radar hosts.

struct Targets {
    std::mutex mutex;
    std::atomic<bool> set_up{false};
    std::array<int, 2> rings{kNoRing, kNoRing};
    std::atomic<int> cep{0};
    std::atomic<int> task{0};
    // Takes packets from the UDP callback and NcPutArpaData to TargetTask, which is what fills the
    // rings.
    PacketQueue queue{16, 2048};
    std::atomic<uint8_t> sequence{0};
};

Targets& TargetState() {
    static auto* targets = new Targets;
    return *targets;
}

int TargetReceive(int cep, int event, void*) {
    if (event != kUdpEventReceived) return 0;
    uint8_t datagram[2048];
    uint32_t sender = 0;
    int n = TakeDatagram(cep, datagram, sizeof datagram, sender, TargetState().set_up);
    // What NcSendTargetData broadcasts can come back to this end point and is dropped here.
    if (n <= 0 || sender == OwnAddress()) return 0;
    int channel = -1;
    for (int i = 0; i < 2; ++i) {
        uint32_t address = Channel(kRadar).sources[i].server_address;
        // The loop runs on after a match, so if both sources have the same address channel 1 is
        // taken, unlike in SenderChannel.
        if (address && address == sender) channel = i;
    }
    if (channel < 0 && sender == Here().code14_host) channel = 0;
    // Radar hosts send their targets with kind 1; what a station passes on with kind 2 is not taken again.
    if (channel < 0 || datagram[0] != 1) return 0;
    // A datagram that cannot be queued is dropped, and the task is not woken for it.
    if (TargetState().queue.Put(datagram, n, sender, channel) == 0) {
        if (int task = TargetState().task; task > 0) wup_tsk(task);
    }
    return 0;
}

void TargetTask(intptr_t) {
    while (!tsk_stopping()) {
        if (slp_tsk() == kErrReleased) break;
        Packet packet;
        // Each wake empties the queue, so a packet that arrives while the task is busy is not left
        // behind.
        while (TargetState().queue.Take(packet)) {
            // The ring gets the data without its 8-byte header: a datagram of 108 bytes puts in
            // 100, one of 8 or fewer nothing.
            if (packet.bytes.size() <= 8) continue;
            RingFeedDatagram(TargetState().rings[packet.channel], packet.bytes.data() + 8,
                             static_cast<int>(packet.bytes.size()) - 8, TargetState().set_up);
        }
    }
}

}  // namespace

void EndRadarChannel() {
    std::lock_guard lock(Channel(kRadar).mutex);
    EndLocked(Channel(kRadar));
}

void EndEtrChannel() {
    std::lock_guard lock(Channel(kEtr).mutex);
    EndLocked(Channel(kEtr));
}

void EndTargetData() {
    std::lock_guard lock(TargetState().mutex);
    // The inflow stops first, then the task, and only then are the rings that the task fills
    // deleted.
    if (int cep = TargetState().cep.exchange(0); cep > 0) udp_del_cep(cep);
    int task = TargetState().task.exchange(0);
    StopTask(task);
    TargetState().set_up = false;
    for (int& ring : TargetState().rings) RingDelete(ring);
    TargetState().queue.Clear();
}

uint32_t RadarServerAddress(int channel) {
    return channel == 0 || channel == 1 ? Channel(kRadar).sources[channel].server_address.load() : 0;
}

}  // namespace vaxlink

using namespace vaxlink;

int NcInitialRadarServer(int) {
    return InitialServer<kRadar>();
}

int NcInitialRadarClient(int) {
    return InitialClient<kRadar>();
}

int NcConnectRadarServer(const char* name) {
    return NcConnectRadarServerEx(name, 0);
}

int NcConnectRadarServerEx(const char* name, int channel) {
    return ConnectServer<kRadar>(name, channel);
}

int NcIsRadarServer() {
    // Looks at channel 0 alone, so a client connected to its own name there also reads 1.
    return Channel(kRadar).sources[0].server_flag;
}

int NcGetRadarFunctionCode(int* code) {
    if (code) *code = kCodeRadar;
    return 0;
}

const char* NcGetRadarSourceName() {
    return Channel(kRadar).sources[0].name;
}

uint32_t NcGetRadarIpAddress() {
    return RadarServerAddress(0);
}

uint32_t NcGetRadarIpAddressEx(int channel) {
    return RadarServerAddress(channel);
}

int NcSetRadarConnectionFunc(NcFlagFunc function) {
    Channel(kRadar).connection_hook = function;
    return 0;
}

int NcSetRadarEchoCallbackFunc(NcEchoFunc function) {
    Channel(kRadar).echo_hook = function;
    return 0;
}

int NcSetRadarEchoTxTriggerCallbackFunc(NcEchoTxTriggerFunc function) {
    Channel(kRadar).echo_tx_hook = function;
    return 0;
}

int NcRadarEchoTxTrigger() {
    return Trigger(Channel(kRadar));
}

int NcSendRadarEchoData(const uint8_t* data, int length) {
    return SendEcho(Channel(kRadar), data, length);
}

int NcSendRadarCommand(const char* text) {
    return NcSendRadarCommandEx(0, text);
}

int NcSendRadarCommandEx(int channel, const char* text) {
    return SendCommand(Channel(kRadar), channel, text);
}

int NcReadRadarData(int channel, int index, uint8_t* buffer, int length) {
    return ReadRing(Channel(kRadar), channel, index, buffer, length);
}

int NcInitialEtrServer(int) {
    return InitialServer<kEtr>();
}

int NcInitialEtrClient(int) {
    return InitialClient<kEtr>();
}

int NcConnectEtrServer(const char* name) {
    return NcConnectEtrServerEx(name, 0);
}

int NcConnectEtrServerEx(const char* name, int channel) {
    return ConnectServer<kEtr>(name, channel);
}

int NcIsEtrServer() {
    return Channel(kEtr).sources[0].server_flag;
}

int NcGetEtrFunctionCode(int* code) {
    if (code) *code = kCodeEtr;
    return 0;
}

const char* NcGetEtrSourceName() {
    return Channel(kEtr).sources[0].name;
}

int NcSetEtrConnectionFunc(NcFlagFunc function) {
    Channel(kEtr).connection_hook = function;
    return 0;
}

int NcSetEtrEchoCallbackFunc(NcEchoFunc function) {
    Channel(kEtr).echo_hook = function;
    return 0;
}

int NcSetEtrEchoTxTriggerCallbackFunc(NcEchoTxTriggerFunc function) {
    Channel(kEtr).echo_tx_hook = function;
    return 0;
}

int NcEtrEchoTxTrigger() {
    return Trigger(Channel(kEtr));
}

int NcSendEtrEchoData(const uint8_t* data, int length) {
    return SendEcho(Channel(kEtr), data, length);
}

int NcSendEtrCommand(const char* text) {
    return NcSendEtrCommandEx(0, text);
}

int NcSendEtrCommandEx(int channel, const char* text) {
    return SendCommand(Channel(kEtr), channel, text);
}

int NcReadEtrData(int channel, int index, uint8_t* buffer, int length) {
    return ReadRing(Channel(kEtr), channel, index, buffer, length);
}

int NcSetThroughEtrEchoWiredClassC(int on) {
    // Read for each received echo, so a change counts from the next one. Ending the channel leaves
    // the switch as it is.
    Channel(kEtr).through_wired = on != 0;
    return 0;
}

int NcSetThroughEtrEchoWifi(int on) {
    Channel(kEtr).through_wifi = on != 0;
    return 0;
}

int NcGetThroughEtrEchoWiredClassC() {
    return Channel(kEtr).through_wired ? 1 : 0;
}

int NcGetThroughEtrEchoWifi() {
    return Channel(kEtr).through_wifi ? 1 : 0;
}

int NcInitialTargetInfo() {
    std::lock_guard lock(TargetState().mutex);
    Targets& targets = TargetState();
    if (targets.set_up) return -3;
    for (int& ring : targets.rings) ring = RingCreate(4096);
    // Created here but started only in the check below, once the rings and the end point exist.
    int task = acre_tsk(TaskSpec{.entry = TargetTask, .priority = 3, .stack_size = 2048, .name = "ArpaUdpRxTask"});
    int cep = udp_vcre_cep(Endpoint(0, BasePort() + kTargetPort), TargetReceive);
    targets.task = task;
    targets.cep = cep;
    if (targets.rings[0] == kNoRing || targets.rings[1] == kNoRing || task < 0 || cep < 0 || sta_tsk(task, 0) != kOk) {
        if (cep > 0) udp_del_cep(cep);
        StopTask(task);
        targets.task = 0;
        targets.cep = 0;
        for (int& ring : targets.rings) RingDelete(ring);
        return -1;
    }
    uint32_t on = 1, own = OwnAddress();
    udp_set_opt(cep, kUdpOptionBroadcast, &on, 4);
    udp_set_opt(cep, kUdpOptionSource, &own, 4);
    targets.set_up = true;
    return 0;
}

// The ring number is the radar source's channel. Targets from a code-14 host that is no source,
// and those from NcPutArpaData, are in ring 0.
int NcReadTargetData(int ring, uint8_t* buffer, int length) {
    if (!buffer || ring < 0 || ring > 1) return 0;
    int got = RingRead(TargetState().rings[ring], buffer, length);
    return got < 0 ? 0 : got;
}

int NcSendTargetData(const uint8_t* data, int length) {
    int cep = TargetState().cep;
    // 2040 is the 2048-byte buffer less the 8-byte header. A length of 0 is allowed and sends the
    // header alone.
    if (cep <= 0 || !data || length < 0 || length > 2040) return -1;
    uint8_t datagram[2048];
    DatagramHeader::Put(datagram, 2, TargetState().sequence++);
    std::memcpy(datagram + 8, data, static_cast<size_t>(length));
    return udp_snd_dat(cep, Endpoint(NcMakeBroadcastAddress(), BasePort() + kTargetPort), datagram, 8 + length, 100);
}

// Takes in a target datagram that came by another way, header included. The sender is not compared
// with the radar servers, and 0 is returned even when the data is dropped.
int NcPutArpaData(const uint8_t* data, int length, uint32_t sender) {
    if (data && length > 0 && data[0] == 1 && TargetState().queue.Put(data, length, sender, 0) == 0) {
        if (int task = TargetState().task; task > 0) wup_tsk(task);
    }
    return 0;
}
