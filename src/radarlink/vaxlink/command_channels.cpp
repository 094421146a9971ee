// The system (9), key (10), database (11) and settings (17) channels: a byte-stream server with rings per client
// slot, and one client connection to the station that serves them (the share group's master, or the key server).
#include <cstring>
#include <utility>

#include "radarlink/vaxlink/link.h"

namespace vaxlink {

namespace {

// Tells who serves a channel. IsServer turns it into the choice between sending on the server's
// slots and sending through the client connection.
enum class Role { MasterOfOwnGroup, MasterOfGroupZero, KeyServer };

// The fixed properties of one channel; what changes at run time is in CommandChannel.
struct CommandKind {
    int code;
    const char* server_task;
    const char* client_task;
    // As server, slot n is stored in ring n; as client, what arrives goes to ring 0.
    int ring_count;
    int ring_capacity;
    Role role;
    bool negotiates;  // a lost master restarts the election
};

// Indexed by kSystem to kSettings below, so the rows must keep that order.
constexpr CommandKind kKinds[4] = {
    {kCodeSystem, "SystemTcpServerRxTask", "SystemTcpClientRxTask", 9, 16384, Role::MasterOfOwnGroup, true},
    {kCodeKey, "KeyboardTcpServerRxTask", "KeyboardTcpClientRxTask", 2, 256, Role::KeyServer, false},
    {kCodeDatabase, "DatabaseTcpServerRxTask", "DatabaseTcpClientRxTask", 9, 16384, Role::MasterOfGroupZero, true},
    {kCodeSettings, "SettingsTcpServerRxTask", "SettingsTcpClientRxTask", 9, 65536, Role::MasterOfOwnGroup, true},
};

constexpr int kSystem = 0, kKey = 1, kDatabase = 2, kSettings = 3;

// One channel's running state. Server and client side share the rings, so a station can change
// from one part to the other without new ones. The mutex guards the target name and the setting up
// and ending; the atomics are read without it.
struct CommandChannel {
    std::mutex mutex;
    // Handed to RingFeedStream with the bytes received. It turns true once the rings exist and
    // false before EndChannel deletes them.
    std::atomic<bool> set_up{false};
    // Sized for the largest ring_count. The key channel uses the first two places and leaves the
    // others at kNoRing.
    std::array<int, 9> rings{kNoRing, kNoRing, kNoRing, kNoRing, kNoRing, kNoRing, kNoRing, kNoRing, kNoRing};
    ServerChannelSpec server;
    int server_task = 0;
    ClientChannelSpec client;
    int client_task = 0;
    // Nine characters and the terminator; empty while no station is chosen.
    char target[10] = {};
    // Address and port are filled in by the lookups of the client connection. Both must be nonzero
    // for ConnectionStatus to give 1.
    std::atomic<uint32_t> address{0};
    std::atomic<uint16_t> port{0};
    std::atomic<bool> self{false};
    std::atomic<bool> lost{false};
};

// Allocated at the first use and never freed, so tasks still running while the process exits keep
// valid channels.
CommandChannel& Channel(int which) {
    static auto* channels = new CommandChannel[4];
    return channels[which];
}

// Returns a copy made under the lock, since Connect and ClientClosed rewrite the name from other
// threads.
std::string Target(int which) {
    std::lock_guard lock(Channel(which).mutex);
    return Channel(which).target;
}

// A template, because the handler type has no parameter for the channel: each channel gets a
// function of its own.
template <int Which>
void FeedSlotRing(int, const uint8_t* bytes, int n, intptr_t slot) {
    if (slot < 0 || slot >= kKinds[Which].ring_count) return;  // slots beyond the rings are not stored
    RingFeedStream(Channel(Which).rings[slot], bytes, n, Channel(Which).set_up);
}

template <int Which>
void FeedClientRing(int, const uint8_t* bytes, int n, intptr_t) {
    RingFeedStream(Channel(Which).rings[0], bytes, n, Channel(Which).set_up);
}

template <int Which>
const ChannelHandler kServerHandlers[1] = {FeedSlotRing<Which>};
template <int Which>
const ChannelHandler kClientHandlers[1] = {FeedClientRing<Which>};

// Looks the name up in the host table on every call, so a changed target or a host that has moved
// is followed. The result is 0 while no host of that name has been heard.
template <int Which>
uint32_t TargetAddress(intptr_t) {
    uint32_t address = NcHostNameToIpAddr(Target(Which).c_str());
    Channel(Which).address = address;
    return address;
}

// The port is asked of the target station by function code, as each station hands out its own port
// offsets.
template <int Which>
uint16_t TargetPort(intptr_t) {
    uint16_t port = PortQuery(Target(Which).c_str(), kKinds[Which].code);
    Channel(Which).port = port;
    return port;
}

// Close hook of the channels that negotiate; the key channel has none and keeps its target. The
// name is dropped only if address and port had both been found. An attempt that got no further
// than the lookup keeps its name for the next try. Once the name is empty, Connect takes the same
// station again instead of returning -3.
template <int Which>
void ClientClosed() {
    CommandChannel& channel = Channel(Which);
    channel.lost = true;
    if (channel.address && channel.port) {
        std::lock_guard lock(channel.mutex);
        channel.target[0] = '\0';
    }
    // Cleared after the test above, which needs the old values.
    channel.address = 0;
    channel.port = 0;
    ResetShareGroup(Which == kDatabase || Which == kSystem ? 0 : Here().share_group.load());
}

// Makes only the rings that are missing, so it can run for the server and again for the client. On
// a failure the rings already made stay for the next try.
bool CreateRings(CommandChannel& channel, const CommandKind& kind) {
    for (int i = 0; i < kind.ring_count; ++i) {
        if (channel.rings[i] == kNoRing) channel.rings[i] = RingCreate(kind.ring_capacity);
        if (channel.rings[i] == kNoRing) return false;
    }
    return true;
}

// Takes the task numbers out under the lock, stops the tasks without it, then takes it again to
// release what they used.
void EndChannel(CommandChannel& channel, const CommandKind& kind) {
    int server, client;
    {
        std::lock_guard lock(channel.mutex);
        // The exchange gives each task number to one caller, even if two end the channel at once.
        server = std::exchange(channel.server_task, 0);
        client = std::exchange(channel.client_task, 0);
    }
    // Not under the channel's lock: a closing client task takes it.
    StopServerTask(server, kind.code);
    StopTask(client);
    std::lock_guard lock(channel.mutex);
    // Deleted after the client task is stopped, because that task works on this end point.
    if (int cep = channel.client.cep.exchange(0); cep > 0) tcp_del_cep(cep);
    channel.set_up = false;
    for (int& ring : channel.rings) RingDelete(ring);
    channel.target[0] = '\0';
    channel.address = 0;
    channel.port = 0;
}

// Returns 0 once the server runs, -3 if it already did and -1 if a ring or the task could not be
// made. Setting up holds the channel's lock throughout, so two callers cannot both start a server.
template <int Which>
int InitialServer() {
    CommandChannel& channel = Channel(Which);
    const CommandKind& kind = kKinds[Which];
    std::lock_guard lock(channel.mutex);
    if (channel.server_task > 0) return -3;
    channel.server.code = kind.code;
    channel.server.mode = 0;
    channel.server.handlers = kServerHandlers<Which>;
    channel.server.handler_count = 1;
    channel.server.receive_timeout = kKeepAlive;
    channel.server.task_name = kind.server_task;
    // The port offset is registered under the function code before the server starts, so that
    // clients can ask for it by code.
    channel.server.port_offset = AllocatePortOffset();
    RegisterPort(kind.code, channel.server.port_offset);
    if (!CreateRings(channel, kind)) return -1;
    channel.server_task = StartServerTask(channel.server);
    if (channel.server_task < 0) {
        channel.server_task = 0;
        return -1;
    }
    channel.set_up = true;
    return 0;
}

// Worked out anew on each call, since the election can change the master at any time. For the
// first two roles this station serves while no master is known for the group; for the key channel
// it serves when the chosen source is its own name.
bool IsServer(int which) {
    switch (kKinds[which].role) {
        case Role::MasterOfOwnGroup: return !MasterKnown(Here().share_group);
        case Role::MasterOfGroupZero: return !MasterKnown(0);
        case Role::KeyServer: return SameName(Target(which).c_str(), OwnName().c_str());
    }
    return false;
}

// Returns 0 when the connection is set up or redirected, -4 for a name over nine characters, -3 if
// that station is already the target, and -1 if a ring, the end point or the task could not be
// made. 0 does not mean connected: the client task does that later, and ConnectionStatus tells.
template <int Which>
int Connect(const char* name) {
    if (!name) name = "";
    CommandChannel& channel = Channel(Which);
    const CommandKind& kind = kKinds[Which];
    channel.self = SameName(name, OwnName().c_str());
    if (std::strlen(name) > 9) return -4;
    std::lock_guard lock(channel.mutex);
    if (SameName(channel.target, name)) return -3;
    CopyName(channel.target, name, sizeof channel.target);
    channel.lost = false;
    // A client task already running is kept and only its present connection is ended, so a change
    // of station makes no second task or end point.
    if (channel.client_task > 0) {
        int cep = channel.client.cep;
        tcp_can_cep(cep, kCancelAll);
        tcp_cls_cep(cep, 50);
        return 0;
    }
    if (!CreateRings(channel, kind)) return -1;
    int cep = tcp_vcre_cep();
    if (cep < 0) return -1;
    channel.client.address = TargetAddress<Which>;
    channel.client.port = TargetPort<Which>;
    channel.client.mode = 0;
    channel.client.handlers = kClientHandlers<Which>;
    channel.client.handler_count = 1;
    channel.client.receive_timeout = kKeepAlive;
    // Only channels whose master is elected react to a lost connection by resetting the group.
    channel.client.on_close = kind.negotiates ? ClientClosed<Which> : nullptr;
    channel.client.cep = cep;
    channel.client_task = StartClientTask(channel.client, kind.client_task);
    if (channel.client_task < 0) {
        // The end point is given back here, as no task exists that would do it, and the zeros let
        // a later call start afresh.
        tcp_del_cep(cep);
        channel.client_task = 0;
        channel.client.cep = 0;
        return -1;
    }
    channel.set_up = true;
    return 0;
}

// As server the text goes to the nine client slots, otherwise once to the serving station. The
// terminator is not sent, and a null text sends nothing and gives 0.
int SendToAll(int which, const char* text) {
    if (!text) return 0;
    auto bytes = reinterpret_cast<const uint8_t*>(text);
    int length = static_cast<int>(std::strlen(text));
    if (IsServer(which)) return SendOnSlots(kKinds[which].code, 9, bytes, length, 100);
    return SendOnConnection(Channel(which).client.cep, bytes, length, 100);
}

// The slot counts only while this station serves; a client has one connection and sends there
// whatever the slot.
int SendToSlot(int which, int slot, const char* text) {
    if (!text) return 0;
    auto bytes = reinterpret_cast<const uint8_t*>(text);
    int length = static_cast<int>(std::strlen(text));
    if (IsServer(which)) return SendOnSlot(kKinds[which].code, slot, bytes, length, 100);
    return SendOnConnection(Channel(which).client.cep, bytes, length, 100);
}

// Gives the number of bytes read. A bad ring, a null buffer and a failed read all give 0, just as
// an empty ring does.
int Read(int which, int ring, uint8_t* buffer, int length) {
    if (!buffer || ring < 0 || ring >= kKinds[which].ring_count) return 0;
    int got = RingRead(Channel(which).rings[ring], buffer, length);
    return got < 0 ? 0 : got;
}

// Says that the client side has found its server's address and port; a serving station's own
// clients do not count here.
int ConnectionStatus(int which) {
    return Channel(which).address && Channel(which).port ? 1 : 0;
}

int FunctionCode(int which, int* code) {
    if (code) *code = kKinds[which].code;
    return 0;
}

}  // namespace

void EndCommandChannels() {
    EndEtrChannel();
    for (int which : {kSettings, kDatabase, kSystem, kKey}) EndChannel(Channel(which), kKinds[which]);
}

// Acts for the database and settings codes and does nothing for others.
void ConnectCommandChannel(int code, const char* name) {
    if (code == kCodeDatabase) Connect<kDatabase>(name);
    if (code == kCodeSettings) Connect<kSettings>(name);
}

}  // namespace vaxlink

using namespace vaxlink;

int NcInitialSystemServer(int) {
    return InitialServer<kSystem>();
}
int NcGetSystemFunctionCode(int* code) {
    return FunctionCode(kSystem, code);
}
int NcGetSystemServer() {
    return IsServer(kSystem) ? 1 : 0;
}
int NcGetSystemConnectionStatus() {
    return ConnectionStatus(kSystem);
}
int NcSendSystemCommand(const char* text) {
    return SendToAll(kSystem, text);
}
int NcConnectSystemServer(const char* name) {
    return Connect<kSystem>(name);
}
// On a serving station the ring is the client's slot, 0 to 8; on a client the data is in ring 0.
int NcReadSystemData(int ring, uint8_t* buffer, int length) {
    return Read(kSystem, ring, buffer, length);
}

int NcInitialDataBaseServer(int) {
    return InitialServer<kDatabase>();
}
int NcGetDataBaseFunctionCode(int* code) {
    return FunctionCode(kDatabase, code);
}
int NcGetDataBaseServer() {
    return IsServer(kDatabase) ? 1 : 0;
}
int NcGetDataBaseConnectionStatus() {
    return ConnectionStatus(kDatabase);
}
int NcSendDataBaseCommand(const char* text) {
    return SendToAll(kDatabase, text);
}
// On a client the slot has no effect and the text goes to the server.
int NcSendDataBaseCommandSingle(int slot, const char* text) {
    return SendToSlot(kDatabase, slot, text);
}
int NcConnectDataBaseServer(const char* name) {
    return Connect<kDatabase>(name);
}
int NcReadDatabaseData(int ring, uint8_t* buffer, int length) {
    return Read(kDatabase, ring, buffer, length);
}

int NcInitialSettingsServer(int) {
    return InitialServer<kSettings>();
}
int NcGetSettingsFunctionCode(int* code) {
    return FunctionCode(kSettings, code);
}
int NcGetSettingsServer() {
    return IsServer(kSettings) ? 1 : 0;
}
int NcGetSettingsConnectionStatus() {
    return ConnectionStatus(kSettings);
}
int NcSendSettingsCommand(const char* text) {
    return SendToAll(kSettings, text);
}
int NcSendSettingsCommandSingle(int slot, const char* text) {
    return SendToSlot(kSettings, slot, text);
}
int NcConnectSettingsServer(const char* name) {
    return Connect<kSettings>(name);
}
int NcReadSettingsData(int ring, uint8_t* buffer, int length) {
    return Read(kSettings, ring, buffer, length);
}

int NcInitialKeyServer(int) {
    return InitialServer<kKey>();
}
int NcGetKeyFunctionCode(int* code) {
    return FunctionCode(kKey, code);
}
// Points into the channel itself, so the text changes with the next NcConnectKeyServer; copy it to
// keep it.
const char* NcGetKeySourceName() {
    return Channel(kKey).target;
}
int NcGetKeyServer() {
    return IsServer(kKey) ? 1 : 0;
}
int NcSendKeyCommand(int slot, const char* text) {
    return SendToSlot(kKey, slot, text);
}
int NcConnectKeyServer(const char* name) {
    return Connect<kKey>(name);
}
// The key channel has two rings, so a ring of 2 or more gives 0.
int NcReadKeyData(int ring, uint8_t* buffer, int length) {
    return Read(kKey, ring, buffer, length);
}
