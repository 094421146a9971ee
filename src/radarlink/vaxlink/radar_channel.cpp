// The radar channel (code 1): command and reply bytes over TCP between a radar server and its clients, echo
// datagrams over UDP, and the target datagrams of the radar hosts.
#include <cstring>

#include "radarlink/vaxlink/link.h"

namespace vaxlink {

namespace {

// Both set-up calls refuse with -3 unless the mode is None, so one process is either server or
// client until EndRadarLocked puts None back.
enum class Mode { None, Server, Client };

// One of two links, indexed by channel. The mutex guards only the name; the atomics are read
// without it by the datagram callbacks and the query functions.
struct RadarLinkSource {
    std::atomic<bool> task_created{false};
    std::mutex mutex;
    char name[10] = {};
    // Zero means not yet looked up. SourceAddress fills it, and the receive callbacks compare it
    // with a datagram's sender to find the channel.
    std::atomic<uint32_t> server_address{0};
    std::atomic<uint16_t> port_offset{0};
    std::atomic<int> cep{0};
    std::atomic<int> server_flag{0};
    int task = 0;
    ClientChannelSpec client;
};

struct Radar {
    std::mutex mutex;  // set-up, connect and end
    std::atomic<Mode> mode{Mode::None};
    std::atomic<bool> set_up{false};
    RadarLinkSource sources[2];
    // A server uses row 0, with one ring for each client slot. A client uses column 0, with one
    // ring for each channel, so its channel 1 lies at rings[1][0].
    std::array<std::array<int, kClientSlots>, 2> rings{};
    ServerChannelSpec server;
    int server_task = 0;
    int echo_task = 0;
    int trigger_flag = 0;
    std::atomic<int> echo_cep{0};
    std::atomic<uint8_t> echo_tx_sequence{0};
    std::mutex sequence_mutex;
    int expected_sequence = -1;  // of received echoes

    std::atomic<NcFlagFunc> connection_hook{nullptr};
    std::atomic<NcEchoFunc> echo_hook{nullptr};
    std::atomic<NcEchoTxTriggerFunc> echo_tx_hook{nullptr};
};

// The object is made on first use and never deleted, so a task still running while the process
// exits does not touch a destroyed object. The rows are filled with kNoRing because the array
// starts as zeros, which would not read as "no ring".
Radar& State() {
    static auto* radar = [] {
        auto* made = new Radar;
        for (auto& row : made->rings) row.fill(kNoRing);
        return made;
    }();
    return *radar;
}

struct Targets {
    std::mutex mutex;
    std::atomic<bool> set_up{false};
    std::array<int, 2> rings{kNoRing, kNoRing};
    std::atomic<int> cep{0};
    int task = 0;
    PacketQueue queue{16, 2048};
    std::atomic<uint8_t> sequence{0};
};

Targets& TargetState() {
    static auto* targets = new Targets;
    return *targets;
}

// The slot picks the ring, so the byte streams of different clients never mix. It is checked
// because it is used directly as an array index.
void FeedServerRing(int, const uint8_t* bytes, int n, intptr_t slot) {
    if (slot < 0 || slot >= kClientSlots) return;
    RingFeedStream(State().rings[0][slot], bytes, n, State().set_up);
}

void FeedClientRing(int, const uint8_t* bytes, int n, intptr_t channel) {
    RingFeedStream(State().rings[channel][0], bytes, n, State().set_up);
}

const ChannelHandler kServerHandlers[1] = {FeedServerRing};
const ChannelHandler kClientHandlers[1] = {FeedClientRing};

// Copies the name under the lock and looks it up after releasing it, so a slow lookup does not
// hold up NcConnectRadarServerEx when that writes a new name. Storing the result is what lets
// echoes and targets from this server be recognised.
uint32_t SourceAddress(intptr_t channel) {
    RadarLinkSource& source = State().sources[channel];
    char name[10];
    {
        std::lock_guard lock(source.mutex);
        std::memcpy(name, source.name, sizeof name);
    }
    uint32_t address = NcHostNameToIpAddr(name);
    source.server_address = address;
    return address;
}

// Works like SourceAddress, with the lock held only for the copy of the name, but asks for the
// port offset that the named host gives for the radar code.
uint16_t SourcePort(intptr_t channel) {
    RadarLinkSource& source = State().sources[channel];
    char name[10];
    {
        std::lock_guard lock(source.mutex);
        std::memcpy(name, source.name, sizeof name);
    }
    uint16_t offset = PortQuery(name, kCodeRadar);
    source.port_offset = offset;
    return offset;
}

// The hook is loaded once into a local, so clearing it from another thread between the test and
// the call cannot lead to a call through null.
void Connected() {
    if (auto hook = State().connection_hook.load()) hook(1);
}

void Disconnected() {
    if (auto hook = State().connection_hook.load()) hook(0);
}

/// The channel whose server sent it, -1 for the code-14 host and this machine, or -2 to drop it.
int EchoChannel(uint32_t sender) {
    for (int channel = 0; channel < 2; ++channel) {
        uint32_t address = State().sources[channel].server_address;
        // An address of zero is skipped, so a channel without a resolved server matches no sender.
        // When both channels have the same server, channel 0 is returned.
        if (address && address == sender) return channel;
    }
    if (sender == Here().code14_host || sender == kLocalHost) return -1;
    return -2;
}

// Judges the 8-byte datagram header, so the caller must have checked that eight bytes are there.
// The lock is needed because NcConnectRadarServerEx resets the same count from another thread.
bool AcceptSequence(const uint8_t* datagram) {
    static constexpr uint8_t kFixed[6] = {0, 1, 0, 0, 0, 0};
    std::lock_guard lock(State().sequence_mutex);
    int& expected = State().expected_sequence;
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
    // The sequence number is one byte on the wire, so the count wraps with it: after 255 comes 0.
    expected = (expected + 1) % 256;
    return accept;
}

int EchoReceive(int cep, int event, void*) {
    if (event != kUdpEventReceived) return 0;
    uint8_t datagram[1608];
    IpEndpoint peer;
    int n = udp_rcv_dat(cep, &peer, datagram, sizeof datagram, 0);
    // A datagram of eight bytes or fewer has a header at most and nothing to deliver. The pause
    // keeps repeated failed receives from spinning, and it is left out once the channel is no
    // longer set up.
    if (n <= 8) {
        if (State().set_up) dly_tsk(10);
        return 0;
    }
    int channel = EchoChannel(Pack(peer.address));
    // The sender is checked first, so datagrams from unrelated hosts do not move the sequence
    // count that both channels share. The hook then gets the whole datagram, header included, with
    // -1 as the channel for the code-14 host or this machine.
    if (channel == -2 || !AcceptSequence(datagram)) return 0;
    if (auto hook = State().echo_hook.load()) hook(datagram, n, channel);
    return 0;
}

// Waits for a bit of the trigger flag, then hands the hook a ready 8-byte header so that it can
// build and send an echo. A wait that does not return kOk ends the task, for instance when it is
// being stopped.
void EchoTxTask(intptr_t) {
    while (!tsk_stopping()) {
        uint32_t pattern = 0;
        if (wai_flg(State().trigger_flag, ~0u, kFlagTrigger, &pattern) != kOk) break;
        uint8_t header[8];
        PutDatagramHeader(header, 2, State().echo_tx_sequence);
        if (auto hook = State().echo_tx_hook.load()) hook(header, 8);
        // Advances after the hook, so the first header carries 0, and also when no hook is set.
        // The byte wraps from 255 to 0, in step with the receiver's count.
        ++State().echo_tx_sequence;
    }
}

void EndRadarLocked();

uint32_t EchoGroup() {
    std::lock_guard lock(Here().identity);
    return Pack(Here().echo_group.data());
}

bool IsMulticast(uint32_t packed) {
    return (packed & 0xf0) == 0xe0;
}

// Also runs after a set-up that failed halfway, so RingDelete is handed entries that still hold
// kNoRing.
void DeleteRadarRings() {
    for (auto& row : State().rings) {
        for (int& ring : row) RingDelete(ring);
    }
}

// Runs as the endpoint's callback and only sorts and queues; TargetTask does the copying into the
// rings. Datagrams from the own address are dropped, since targets go out by broadcast and can
// come back to their sender.
int TargetReceive(int cep, int event, void*) {
    if (event != kUdpEventReceived) return 0;
    uint8_t datagram[2048];
    IpEndpoint peer;
    int n = udp_rcv_dat(cep, &peer, datagram, sizeof datagram, 0);
    if (n <= 0) {
        dly_tsk(10);
        return 0;
    }
    uint32_t sender = Pack(peer.address);
    if (sender == OwnAddress()) return 0;
    int channel = -1;
    // The loop does not stop at the first match, so with the same server on both channels the
    // targets go to ring 1. The code-14 host falls back to ring 0 only when neither server
    // matched.
    for (int i = 0; i < 2; ++i) {
        uint32_t address = State().sources[i].server_address;
        if (address && address == sender) channel = i;
    }
    if (channel < 0 && sender == Here().code14_host) channel = 0;
    // Stations send their targets with kind 2; radar hosts with kind 1.
    if (channel < 0 || (datagram[0] != 1 && datagram[0] != 2)) return 0;
    // Zero from Put means the packet was queued, and only then is there something to wake the task
    // for.
    if (TargetState().queue.Put(datagram, n, sender, channel) == 0) {
        if (int task = TargetState().task; task > 0) wup_tsk(task);
    }
    return 0;
}

// One wake-up may stand for several packets, so the queue is emptied before the task sleeps again.
// A sleep that ends with kErrReleased is the signal to leave.
void TargetTask(intptr_t) {
    while (!tsk_stopping()) {
        if (slp_tsk() == kErrReleased) break;
        Packet packet;
        while (TargetState().queue.Take(packet)) {
            // The header is stripped here: a packet of 100 bytes puts 92 into the ring, and one
            // with only a header puts in nothing.
            if (packet.bytes.size() <= 8) continue;
            RingFeedDatagram(TargetState().rings[packet.channel], packet.bytes.data() + 8,
                             static_cast<int>(packet.bytes.size()) - 8, TargetState().set_up);
        }
    }
}

// The caller must hold State().mutex. The tasks are stopped before the endpoints, the flag and the
// rings go, because they use them. The mode returns to None last, which opens the way for a new
// set-up.
void EndRadarLocked() {
    StopServerTask(State().server_task, kCodeRadar);
    StopTask(State().echo_task);
    for (auto& source : State().sources) {
        StopTask(source.task);
        // Exchanging with 0 takes the number away from senders before the endpoint is deleted, and
        // makes a second call delete nothing.
        if (int cep = source.cep.exchange(0); cep > 0) tcp_del_cep(cep);
        source.task_created = false;
        source.server_address = 0;
        source.server_flag = 0;
    }
    if (State().trigger_flag > 0) del_flg(State().trigger_flag);
    State().trigger_flag = 0;
    if (int cep = State().echo_cep.exchange(0); cep > 0) udp_del_cep(cep);
    State().set_up = false;
    DeleteRadarRings();
    State().mode = Mode::None;
}

}  // namespace

void EndRadarChannel() {
    std::lock_guard lock(State().mutex);
    EndRadarLocked();
}

// The endpoint goes first, so no more datagrams arrive from the network, then the task that feeds
// the rings, and only then the rings themselves.
void EndTargetData() {
    std::lock_guard lock(TargetState().mutex);
    if (int cep = TargetState().cep.exchange(0); cep > 0) udp_del_cep(cep);
    StopTask(TargetState().task);
    TargetState().set_up = false;
    for (int& ring : TargetState().rings) RingDelete(ring);
    TargetState().queue.Clear();
}

}  // namespace vaxlink

using namespace vaxlink;

// Returns 0 when the server is running, -3 when a set-up is already in place and -1 when a
// resource could not be had.
int NcInitialRadarServer(int) {
    std::lock_guard lock(State().mutex);
    if (State().mode != Mode::None) return -3;
    State().sources[0].server_flag = 1;
    Radar& radar = State();
    radar.server.code = kCodeRadar;
    radar.server.mode = 0;
    radar.server.handlers = kServerHandlers;
    radar.server.handler_count = 1;
    radar.server.receive_timeout = kKeepAlive;
    radar.server.task_name = "RadarTcpServerRxTask";
    radar.server.stack_size = 2068;
    radar.server.port_offset = AllocatePortOffset();
    RegisterPort(kCodeRadar, radar.server.port_offset);
    for (int& ring : radar.rings[0]) {
        ring = RingCreate(4096);
        if (ring == kNoRing) {
            DeleteRadarRings();
            return -1;
        }
    }
    // No receive callback is given, because a server only sends echoes. The source option below
    // matters to the clients, which tell the channel by the sender's address.
    int cep = udp_vcre_cep(Endpoint(0, BasePort() + kRadarEchoPort), nullptr);
    if (cep < 0) {
        DeleteRadarRings();
        return -1;
    }
    uint32_t own = OwnAddress();
    udp_set_opt(cep, kUdpOptionSource, &own, 4);
    radar.echo_cep = cep;
    {
        std::lock_guard sequence(radar.sequence_mutex);
        radar.echo_tx_sequence = 0;
    }
    radar.server_task = StartServerTask(radar.server);
    radar.trigger_flag = acre_flg(8, 0);
    radar.echo_task =
        acre_tsk(TaskSpec{.entry = EchoTxTask, .priority = 3, .stack_size = 2048, .name = "RadarTxEchoTask"});
    // A task fails with a negative number, the flag with zero or less. The clean-up is the variant
    // without locking, since the mutex is already held here and a std::mutex cannot be locked
    // twice by one thread.
    if (radar.server_task < 0 || radar.trigger_flag <= 0 || radar.echo_task < 0 || sta_tsk(radar.echo_task, 0) != 0) {
        EndRadarLocked();
        return -1;
    }
    radar.mode = Mode::Server;
    radar.set_up = true;
    return 0;
}

// Prepares rings, the echo endpoint and both channel descriptions but opens no TCP connection;
// that is left to NcConnectRadarServerEx.
int NcInitialRadarClient(int) {
    std::lock_guard lock(State().mutex);
    if (State().mode != Mode::None) return -3;
    Radar& radar = State();
    radar.server.port_offset = AllocatePortOffset();
    radar.rings[1].fill(kNoRing);
    radar.rings[0].fill(kNoRing);
    radar.rings[0][0] = RingCreate(4096);
    radar.rings[1][0] = RingCreate(4096);
    if (radar.rings[0][0] == kNoRing || radar.rings[1][0] == kNoRing) {
        DeleteRadarRings();
        return -1;
    }
    int cep = udp_vcre_cep(Endpoint(OwnAddress(), BasePort() + kRadarEchoPort), EchoReceive);
    if (cep < 0) {
        DeleteRadarRings();
        return -1;
    }
    uint32_t group = EchoGroup();
    // Only a multicast address has a group to join; with any other echo address the endpoint is
    // used as it is.
    if (IsMulticast(group)) udp_set_opt(cep, kUdpOptionJoinGroup, &group, 4);
    radar.echo_cep = cep;
    for (int channel = 0; channel < 2; ++channel) {
        ClientChannelSpec& client = radar.sources[channel].client;
        client.address = SourceAddress;
        client.port = SourcePort;
        client.mode = 0;
        client.user = channel;
        client.handlers = kClientHandlers;
        client.handler_count = 1;
        client.receive_timeout = kKeepAlive;
        client.on_connect = Connected;
        client.on_close = Disconnected;
    }
    radar.mode = Mode::Client;
    radar.set_up = true;
    return 0;
}

int NcConnectRadarServer(const char* name) {
    return NcConnectRadarServerEx(name, 0);
}

// Points a channel at a server by name. The first call creates the endpoint and its client task;
// later calls keep both and only change the name and drop the connection. Returns -4 for a bad
// channel or name and -1 when something could not be created.
int NcConnectRadarServerEx(const char* name, int channel) {
    if (channel < 0 || channel > 1) return -4;
    if (!name) name = "";
    RadarLinkSource& source = State().sources[channel];
    source.server_flag = SameName(name, OwnName().c_str()) ? 1 : 0;
    // Nine characters and the terminator fill the ten bytes of the name exactly.
    if (std::strlen(name) > 9) return -4;
    std::lock_guard lock(State().mutex);
    {
        std::lock_guard name_lock(source.mutex);
        CopyName(source.name, name, sizeof source.name);
    }
    {
        std::lock_guard sequence(State().sequence_mutex);
        // Another server has its own numbering, so the count starts afresh from the next echo,
        // whichever channel that comes on.
        State().expected_sequence = -1;
    }
    // Until the new name is looked up, datagrams from the former server no longer match this
    // channel.
    source.server_address = 0;
    // Cancelling pending calls frees a task blocked on the endpoint. SourceAddress and SourcePort
    // then read the new name the next time they are called.
    if (source.task_created) {
        int cep = source.cep;
        tcp_can_cep(cep, kCancelAll);
        tcp_cls_cep(cep, 50);
        return 0;
    }
    int cep = tcp_vcre_cep();
    if (cep < 0) return -1;
    source.cep = cep;
    source.client.cep = cep;
    if (!source.client.address) {
        // Connected before the client set-up: the description still needs its functions.
        source.client.address = SourceAddress;
        source.client.port = SourcePort;
        source.client.user = channel;
        source.client.handlers = kClientHandlers;
        source.client.handler_count = 1;
        source.client.on_connect = Connected;
        source.client.on_close = Disconnected;
    }
    source.task = StartClientTask(source.client, channel == 0 ? "RadarTcpClientRxTask1" : "RadarTcpClientRxTask2");
    // The endpoint number is zeroed again, so NcSendRadarCommandEx sees no connection and a later
    // call starts from the beginning.
    if (source.task < 0) {
        tcp_del_cep(cep);
        source.cep = 0;
        source.task = 0;
        return -1;
    }
    source.task_created = true;
    return 0;
}

// Gives 1 after a server set-up and also when channel 0 was last connected to this station's own
// name.
int NcIsRadarServer() {
    return State().sources[0].server_flag;
}

int NcGetRadarFunctionCode(int* code) {
    if (code) *code = kCodeRadar;
    return 0;
}

const char* NcGetRadarSourceName() {
    return State().sources[0].name;
}

uint32_t NcGetRadarIpAddress() {
    return State().sources[0].server_address;
}

// Zero stands for a channel out of range as well as for a server whose name has not been resolved.
uint32_t NcGetRadarIpAddressEx(int channel) {
    if (channel < 0 || channel > 1) return 0;
    return State().sources[channel].server_address;
}

int NcSetRadarConnectionFunc(NcFlagFunc function) {
    State().connection_hook = function;
    return 0;
}

int NcSetRadarEchoCallbackFunc(NcEchoFunc function) {
    State().echo_hook = function;
    return 0;
}

int NcSetRadarEchoTxTriggerCallbackFunc(NcEchoTxTriggerFunc function) {
    State().echo_tx_hook = function;
    return 0;
}

// Only wakes EchoTxTask, so the hook runs in that task and not in the caller. Without a server
// set-up there is no flag and the result is -1.
int NcRadarEchoTxTrigger() {
    int flag = State().trigger_flag;
    return flag > 0 && set_flg(flag, 1) == kOk ? 0 : -1;
}

// Sends the bytes as given and adds no header. The data must therefore begin with the eight bytes
// that the trigger hook received, as EchoReceive reads them at the other end.
int NcSendRadarEchoData(const uint8_t* data, int length) {
    int cep = State().echo_cep;
    if (!data || length <= 0 || cep <= 0) return -1;
    int sent = udp_snd_dat(cep, Endpoint(EchoGroup(), BasePort() + kRadarEchoPort), data, length, 100);
    return sent < 0 ? -1 : sent;
}

int NcSendRadarCommand(const char* text) {
    return NcSendRadarCommandEx(0, text);
}

// A server ignores the channel and sends to each connected client; the result is that of the last
// one, or 0 with no client. Otherwise the text goes to the channel's server, without its
// terminator.
int NcSendRadarCommandEx(int channel, const char* text) {
    if (!text || channel < 0 || channel > 1) return 0;
    int length = static_cast<int>(std::strlen(text));
    auto bytes = reinterpret_cast<const uint8_t*>(text);
    if (State().mode == Mode::Server) {
        int result = 0;
        for (int cep : SlotEndpoints(kCodeRadar)) result = SendWithLock(cep, bytes, length, 100);
        return result;
    }
    int cep = State().sources[channel].cep;
    if (cep <= 0) return 0;
    return SendWithLock(cep, bytes, length, 100);
}

// On a server, use channel 0 and the client slot as index; on a client, the channel and index 0.
// Read errors come back as 0, the same as no data.
int NcReadRadarData(int channel, int index, uint8_t* buffer, int length) {
    if (!buffer || channel < 0 || channel > 1 || index < 0 || index >= kClientSlots) return 0;
    int got = RingRead(State().rings[channel][index], buffer, length);
    return got < 0 ? 0 : got;
}

int NcInitialTargetInfo() {
    std::lock_guard lock(TargetState().mutex);
    Targets& targets = TargetState();
    if (targets.set_up) return -3;
    for (int& ring : targets.rings) ring = RingCreate(4096);
    if (targets.rings[0] == kNoRing || targets.rings[1] == kNoRing) {
        for (int& ring : targets.rings) RingDelete(ring);
        return -1;
    }
    // The task is started before the endpoint exists, so the first datagram already finds a task
    // to wake.
    targets.task = acre_tsk(TaskSpec{.entry = TargetTask, .priority = 3, .stack_size = 2048, .name = "ArpaUdpRxTask"});
    if (targets.task < 0 || sta_tsk(targets.task, 0) != kOk) {
        for (int& ring : targets.rings) RingDelete(ring);
        return -1;
    }
    int cep = udp_vcre_cep(Endpoint(0, BasePort() + kTargetPort), TargetReceive);
    if (cep < 0) {
        StopTask(targets.task);
        for (int& ring : targets.rings) RingDelete(ring);
        return -1;
    }
    uint32_t on = 1, own = OwnAddress();
    // Needed because NcSendTargetData sends to the broadcast address, which a socket refuses by
    // default.
    udp_set_opt(cep, kUdpOptionBroadcast, &on, 4);
    udp_set_opt(cep, kUdpOptionSource, &own, 4);
    targets.cep = cep;
    targets.set_up = true;
    return 0;
}

int NcReadTargetData(int ring, uint8_t* buffer, int length) {
    if (!buffer || ring < 0 || ring > 1) return 0;
    int got = RingRead(TargetState().rings[ring], buffer, length);
    return got < 0 ? 0 : got;
}

int NcSendTargetData(const uint8_t* data, int length) {
    int cep = TargetState().cep;
    // The limit of 2040 leaves room for the 8-byte header in the 2048-byte buffer. A length of 0
    // is allowed and sends a bare header, which TargetTask skips at the other end.
    if (cep <= 0 || !data || length < 0 || length > 2040) return -1;
    uint8_t datagram[2048];
    PutDatagramHeader(datagram, 2, TargetState().sequence++);
    std::memcpy(datagram + 8, data, static_cast<size_t>(length));
    return udp_snd_dat(cep, Endpoint(NcMakeBroadcastAddress(), BasePort() + kTargetPort), datagram, 8 + length, 100);
}

// Feeds in a datagram that came by another way, as if it had arrived for ring 0. It must still
// have its 8-byte header, since TargetTask strips it, and only kind 1 is taken. The result is 0
// even when nothing was queued.
int NcPutArpaData(const uint8_t* data, int length, uint32_t sender) {
    if (data && length > 0 && data[0] == 1 && TargetState().queue.Put(data, length, sender, 0) == 0) {
        if (int task = TargetState().task; task > 0) wup_tsk(task);
    }
    return 0;
}
