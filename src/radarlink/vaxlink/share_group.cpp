// The share group's master election among the stations that offer the system, database or settings channels, and
// the relay (code 15) by which two stations agree on one connection and pass bytes over it.
#include <algorithm>
#include <cstring>

#include "radarlink/vaxlink/link.h"
#include "radarlink/vaxlink/wire.h"

namespace vaxlink {

namespace {

// The state of another station as this one sees it. Unknown means that nothing is settled, and it
// is what makes an announcement start a negotiation.
enum Negotiation : uint8_t { kUnknown = 0, kNotMaster = 1, kMaster = 2 };

struct ShareEntry {
    bool in_use = false;
    uint32_t address = 0;
    char name[9] = {};
    uint8_t state = kUnknown;
    int group = 0;
};

// The mutex is recursive because MasterKnown locks it again while OnShareGroupMessage already
// holds it.
struct ShareGroupTable {
    std::recursive_mutex mutex;
    std::array<ShareEntry, 128> entries;
};

ShareGroupTable& Groups() {
    static auto* groups = new ShareGroupTable;
    return *groups;
}

void PutBe32(uint8_t* out, uint32_t value) {
    // The shifts run 24, 16, 8, 0, so 0x01020304 is written as the bytes 1, 2, 3, 4 on any
    // machine.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A name that does not resolve gives address 0 and counts as not announcing, without asking about
// host 0.
bool Announces(const char* name, int code) {
    uint32_t address = NcHostNameToIpAddr(name);
    return address && HostAnnounces(address, code);
}

/// One share-group message about `address` and `name` to a host.
void SendShareMessage(const char* to, int reply, int sub_code, uint32_t address, const char* name) {
    // After the 8-byte header come reply, sub code, four bytes of clock, four of address, eight of
    // name and one of group. That makes 27, and the last byte stays zero.
    uint8_t message[28] = {};
    LinkHeader::Put(message, 19, 28);
    message[8] = static_cast<uint8_t>(reply);
    message[9] = static_cast<uint8_t>(sub_code);
    PutBe32(message + 10, NowMs());
    PutBe32(message + 14, address);
    // At most eight characters are copied and the buffer starts as zeros, so a shorter name is
    // padded and one of eight has no terminator.
    std::memcpy(message + 18, name, strnlen(name, 8));
    message[26] = static_cast<uint8_t>(Here().share_group);
    SendToCommonServer(to, message, 28);
}

// Replies with this station's own address and name. Sub code 1 claims to be master; 0 makes no
// such claim.
void Answer(const char* to, int sub_code) {
    SendShareMessage(to, 1, sub_code, OwnAddress(), OwnName().c_str());
}

// Opens only those channels that the master really announces, so a master without a settings
// channel gets no settings connection.
void ConnectToMaster(const char* name) {
    if (Announces(name, kCodeDatabase)) ConnectCommandChannel(kCodeDatabase, name);
    if (Announces(name, kCodeSettings)) ConnectCommandChannel(kCodeSettings, name);
}

/// Tells every station known not to be master that `name` is.
void AnnounceMaster(uint32_t address, const char* name) {
    // The names are copied under the lock and the messages sent after it is released, because each
    // send is followed by a pause: twenty stations mean at least 200 ms, during which the table
    // must stay usable.
    std::vector<std::string> told;
    {
        std::lock_guard lock(Groups().mutex);
        for (const auto& entry : Groups().entries) {
            if (entry.in_use && entry.state == kNotMaster) told.emplace_back(entry.name);
        }
    }
    for (const auto& station : told) {
        SendShareMessage(station.c_str(), 0, 2, address, name);
        dly_tsk(10);
    }
}

// The caller must hold the table's mutex, and must not use the pointer after releasing it, as the
// entry may then be cleared or reused.
ShareEntry* FindEntry(uint32_t address) {
    for (auto& entry : Groups().entries) {
        if (entry.in_use && entry.address == address) return &entry;
    }
    return nullptr;
}

// ---- Relay ------------------------------------------------------------------------------------------------------

struct Relay {
    std::recursive_mutex mutex;
    bool in_use = false;
    uint8_t key[8] = {};
    char peer[9] = {};
    // The first two bytes of the key, handed to the hooks as numbers, or -1 while no record is
    // held.
    std::atomic<int> id1{-1};
    std::atomic<int> id2{-1};
    struct Pending {
        int state = 0;  // 0 none, 1 pending, 2 being answered
        char host[9] = {};
        int command = 0;
        uint8_t key[8] = {};
    } pending;
    char target[10] = {};
    bool target_is_own = false;
    std::atomic<uint32_t> target_address{0};
    std::atomic<uint16_t> target_port{0};
    ServerChannelSpec server;
    int server_task = 0;
    bool server_set_up = false;
    ClientChannelSpec client;
    int client_task = 0;
    std::atomic<NcTextFunc> connect_hook{nullptr};
    std::atomic<NcRelayStartFunc> start_hook{nullptr};
    std::atomic<NcRelayDataFunc> data_hook{nullptr};
};

Relay& TheRelay() {
    static auto* relay = new Relay;
    return *relay;
}

// Serves the relay server and the relay client alike, so bytes from either connection reach the
// same hook under the same id.
void RelayBytes(int, const uint8_t* bytes, int n, intptr_t) {
    if (auto hook = TheRelay().data_hook.load()) hook(TheRelay().id2, bytes, n);
}

const ChannelHandler kRelayHandlers[1] = {RelayBytes};

// Returns a copy, so the lookups that use it run without the relay's lock.
std::string RelayTarget() {
    std::lock_guard lock(TheRelay().mutex);
    return TheRelay().target;
}

// The stored address, together with the port from RelayPort, is what NcGetRelayConnectionStatus
// looks at.
uint32_t RelayAddress(intptr_t) {
    uint32_t address = NcHostNameToIpAddr(RelayTarget().c_str());
    TheRelay().target_address = address;
    return address;
}

uint16_t RelayPort(intptr_t) {
    uint16_t port = PortQuery(RelayTarget().c_str(), kCodeRelay);
    TheRelay().target_port = port;
    return port;
}

void ResetRelay() {
    Relay& relay = TheRelay();
    std::lock_guard lock(relay.mutex);
    // Forgetting the target lets ConnectRelayClient accept the same name again; otherwise it would
    // answer -3 and not connect.
    if (relay.client_task > 0) relay.target[0] = '\0';
    if (relay.pending.state == 2) relay.pending.state = 1;
}

void RelayClosed() {
    ResetRelay();
}

bool SendRelayMessage(const char* to, int command, const uint8_t* key) {
    // The message is an 8-byte header, the command, a fixed 0xFF, eight bytes of key and eight of
    // name: 26 in all.
    uint8_t message[26] = {};
    LinkHeader::Put(message, 17, 26);
    message[8] = static_cast<uint8_t>(command);
    message[9] = 0xFF;
    std::memcpy(message + 10, key, 8);
    std::string own = OwnName();
    std::copy_n(own.data(), std::min<size_t>(own.size(), 8), message + 18);  // a field of eight, padded with zeros
    return SendToCommonServer(to, message, 26);
}

/// Takes the relay record for a key and a peer; sets the relay server up on first use.
void TakeRecord(const uint8_t* key, const char* peer, bool tell) {
    Relay& relay = TheRelay();
    {
        std::lock_guard lock(relay.mutex);
        // There is a single record. While it is held a further call changes nothing and does not
        // reach the start hook, even with the same key.
        if (relay.in_use) return;
        relay.in_use = true;
        std::memcpy(relay.key, key, 8);
        CopyName(relay.peer, peer, sizeof relay.peer);
        relay.id1 = key[0];
        relay.id2 = key[1];
        // The server is kept when the record is freed, so later relays use it again. If the start
        // failed, the flag stays false and the next record tries once more.
        if (!relay.server_set_up) {
            relay.server.code = kCodeRelay;
            relay.server.mode = 0;
            relay.server.handlers = kRelayHandlers;
            relay.server.handler_count = 1;
            relay.server.receive_timeout = kKeepAlive;
            relay.server.task_name = "RelayTcpServerRxTask";
            relay.server.port_offset = AllocatePortOffset();
            RegisterPort(kCodeRelay, relay.server.port_offset);
            relay.server_task = StartServerTask(relay.server);
            relay.server_set_up = relay.server_task > 0;
        }
    }
    // The hook is called with the lock released, so other threads can use the relay while it runs.
    // Only the station that was asked gets this call; the one that asked passes false.
    if (tell) {
        if (auto hook = relay.start_hook.load()) hook(0, relay.id1.load(), relay.id2.load());
    }
}

// Key and peer must both match, so a message about some other relay leaves the current record
// alone.
bool HoldsRecord(const uint8_t* key, const char* peer) {
    Relay& relay = TheRelay();
    std::lock_guard lock(relay.mutex);
    return relay.in_use && std::memcmp(relay.key, key, 8) == 0 && SameName(relay.peer, peer);
}

// With id2 at -1, NcSendRelayData refuses to send even if the client task is still there.
void FreeRecord() {
    Relay& relay = TheRelay();
    std::lock_guard lock(relay.mutex);
    relay.in_use = false;
    relay.id1 = -1;
    relay.id2 = -1;
}

// Returns 0 when the connection is under way, -4 for a missing or overlong name, -3 when that name
// is already the target and -1 when the endpoint or task could not be created.
int ConnectRelayClient(const char* name) {
    if (!name || std::strlen(name) > 9) return -4;
    Relay& relay = TheRelay();
    {
        std::lock_guard lock(relay.mutex);
        if (SameName(relay.target, name)) return -3;
        CopyName(relay.target, name, sizeof relay.target);
        relay.target_is_own = SameName(name, OwnName().c_str());
        // An existing task is kept. Its connection is closed, and RelayAddress and RelayPort give
        // the new target the next time they are asked.
        if (relay.client_task > 0) {
            int cep = relay.client.cep;
            tcp_can_cep(cep, kCancelAll);
            tcp_cls_cep(cep, 50);
        } else {
            int cep = tcp_vcre_cep();
            if (cep < 0) return -1;
            relay.client.address = RelayAddress;
            relay.client.port = RelayPort;
            relay.client.mode = 0;
            relay.client.handlers = kRelayHandlers;
            relay.client.handler_count = 1;
            relay.client.receive_timeout = kKeepAlive;
            relay.client.on_close = RelayClosed;
            relay.client.cep = cep;
            relay.client_task = StartClientTask(relay.client, "RelayTcpClientRxTask");
            if (relay.client_task < 0) {
                tcp_del_cep(cep);
                relay.client_task = 0;
                return -1;
            }
        }
    }
    // Reached only on success, and outside the lock; a target that was already set returns earlier
    // and is not reported again.
    if (auto hook = relay.connect_hook.load()) hook(name);
    return 0;
}

}  // namespace

bool MasterKnown(int group) {
    std::lock_guard lock(Groups().mutex);
    return std::any_of(Groups().entries.begin(), Groups().entries.end(), [group](const ShareEntry& entry) {
        return entry.in_use && entry.group == group && entry.state == kMaster;
    });
}

// Setting the entries back to unknown lets the next announcements start the election over. The own
// announcement goes out once the lock is released.
void ResetShareGroup(int group) {
    {
        std::lock_guard lock(Groups().mutex);
        for (auto& entry : Groups().entries) {
            if (entry.in_use && entry.group == group) entry.state = kUnknown;
        }
    }
    SendOwnAnnouncement();
}

void ClearShareGroupEntries(uint32_t address, const char* name, bool by_name) {
    std::lock_guard lock(Groups().mutex);
    for (auto& entry : Groups().entries) {
        // Address 0 without by_name clears the whole table. With by_name the address is ignored,
        // so 0 together with a name clears only the entries of that name.
        bool all = !by_name && address == 0;
        if (all || (by_name ? SameName(entry.name, name) : entry.address == address)) entry = ShareEntry{};
    }
}

// Starts the election when a station is heard that offers one of the shared channels, has no
// settled state and whose announcement finds this station's group without a master. It also
// resends a waiting relay request.
void OnAnnouncementForShareGroup(uint32_t sender, const char* name, int state, const uint16_t* codes, int count) {
    auto announces = [&](int code) { return std::find(codes, codes + count, code) != codes + count; };
    bool unknown;
    {
        std::lock_guard lock(Groups().mutex);
        ShareEntry* entry = FindEntry(sender);
        unknown = !entry || entry->state == kUnknown;
    }
    bool offers = announces(kCodeSystem) || announces(kCodeDatabase) || announces(kCodeSettings);
    if (unknown && offers && !MasterKnown(Here().share_group)) {
        // The other station opens channels only to hosts whose announcement it has, so this
        // station's own goes first, with a short wait for it to arrive.
        if (state == 0) {
            SendOwnAnnouncement();
            dly_tsk(50);
        }
        // Sub code 0 leaves the decision to the other station, which may claim to be master in its
        // reply. Sub code 1 lets the clocks decide. A station with only the settings channel and
        // no radar is sent neither.
        if (announces(kCodeSystem) || announces(kCodeDatabase)) {
            SendShareMessage(name, 0, 0, OwnAddress(), OwnName().c_str());
        } else if (announces(kCodeRadar)) {
            SendShareMessage(name, 0, 1, OwnAddress(), OwnName().c_str());
            dly_tsk(10);
        }
    }
    // A relay request that could not be sent goes again once its host is heard.
    Relay::Pending pending;
    {
        std::lock_guard lock(TheRelay().mutex);
        // Copied so that the send happens without the lock.
        pending = TheRelay().pending;
    }
    if (pending.state == 1 && SameName(pending.host, name)) SendRelayMessage(name, pending.command, pending.key);
}

// Handles both sides of the election: requests (reply 0) with sub code 0, 1 or 2, and the replies
// to them. The lock is released before a message is sent or a channel connected, and from there on
// only the parsed message is used, not the table entry.
void OnShareGroupMessage(int, const uint8_t* body, int n, intptr_t) {
    auto message = ParseShareMessage(body, n);
    if (!message) return;
    int reply = message->reply, sub_code = message->sub_code, group = message->group;
    uint32_t their_clock = message->clock, address = message->address;
    const char* name = message->name;
    std::unique_lock lock(Groups().mutex);
    ShareEntry* entry = FindEntry(address);
    if (!entry) {
        auto free = std::find_if(Groups().entries.begin(), Groups().entries.end(),
                                 [](const ShareEntry& e) { return !e.in_use; });
        if (free == Groups().entries.end()) return;  // a full table ignores new stations
        *free = ShareEntry{true, address, {}, kUnknown, group};
        CopyName(free->name, name, sizeof free->name);
        entry = &*free;
    }
    // Taken before this message changes a state, so it tells what was known until now.
    bool master_known = MasterKnown(group);
    uint32_t own_clock = NowMs();
    // A station of another group is taken as the master there, without an election, and only its
    // database channel is connected.
    if (group != Here().share_group) {
        entry->state = kMaster;
        lock.unlock();
        Answer(name, 0);
        if (Announces(name, kCodeDatabase)) ConnectCommandChannel(kCodeDatabase, name);
        return;
    }
    // The higher clock wins. With 5000 here and 3000 there, the sender is marked as not master and
    // told so with sub code 1. With 3000 here and 5000 there, or with equal clocks, the sender
    // becomes master and the others are told.
    if (reply == 0 && sub_code == 1) {
        if (master_known) {
            lock.unlock();
            Answer(name, 0);
        } else if (own_clock > their_clock) {
            entry->state = kNotMaster;
            lock.unlock();
            Answer(name, 1);
        } else {
            entry->state = kMaster;
            lock.unlock();
            Answer(name, 0);
            AnnounceMaster(address, name);
            ConnectToMaster(name);
        }
        return;
    }
    if (reply == 0 && sub_code == 2) {
        // Former masters are demoted first, in whatever group, and the named station is raised
        // after that. In the other order the loop would demote it too.
        for (auto& other : Groups().entries) {
            if (other.in_use && other.state == kMaster) other.state = kNotMaster;
        }
        entry->state = kMaster;
        lock.unlock();
        ConnectToMaster(name);
        return;
    }
    if (reply == 0) {
        // The sender is marked before the table is asked, so a station that had been master itself
        // no longer counts. If no other master remains, this station claims the role with sub code
        // 1.
        entry->state = kNotMaster;
        bool known = MasterKnown(Here().share_group);
        lock.unlock();
        Answer(name, known ? 0 : 1);
        return;
    }
    if (sub_code == 1) {
        // The sender was already held not to be master, yet claims the role, so the addresses
        // decide: a higher one than the own is ignored, a lower one wins.
        if (entry->state == kNotMaster) {
            if (address > OwnAddress()) return;
            entry->state = kMaster;
        } else if (entry->state == kUnknown && !master_known) {
            entry->state = kMaster;
        } else {
            return;
        }
        lock.unlock();
        AnnounceMaster(address, name);
        ConnectToMaster(name);
        return;
    }
    bool any_master = std::any_of(Groups().entries.begin(), Groups().entries.end(),
                                  [](const ShareEntry& e) { return e.in_use && e.state == kMaster; });
    // A reply without a claim settles the sender as not master, but only as long as no master is
    // known in any group.
    if (!any_master) entry->state = kNotMaster;
}

// Runs the agreement between two stations. The asking one sends 0; the other takes the record,
// connects back and answers 2; on that the first takes the record and connects too, so each has a
// client connection to the other. Command 1 ends the relay and 3 refuses or confirms the end.
void OnRelayMessage(int, const uint8_t* body, int n, intptr_t) {
    auto message = ParseRelayMessage(body, n);
    if (!message) return;
    int command = message->command;
    const uint8_t* key = message->key;
    const char* sender = message->sender;
    Relay& relay = TheRelay();
    {
        std::lock_guard lock(relay.mutex);
        relay.pending.state = 2;
    }
    switch (command) {
        case 0: {
            bool other_key;
            {
                std::lock_guard lock(relay.mutex);
                other_key = relay.in_use && std::memcmp(relay.key, key, 8) != 0;
            }
            // Only a different key is refused. If the same request comes twice, the record and the
            // connection stay as they are and 2 is sent again.
            if (other_key) {
                SendRelayMessage(sender, 3, key);
                return;
            }
            TakeRecord(key, sender, true);
            ConnectRelayClient(sender);
            SendRelayMessage(sender, 2, key);
            return;
        }
        case 1:
            if (HoldsRecord(key, sender)) {
                FreeRecord();
                ResetRelay();
            }
            // Answered even when no record matched, so the station that asked for the end always
            // gets its confirmation.
            SendRelayMessage(sender, 3, key);
            return;
        case 2:
            // This station asked for the relay itself, so the start hook is not called; it learns
            // of the connection through its connect hook.
            TakeRecord(key, sender, false);
            ConnectRelayClient(sender);
            return;
        default:
            if (HoldsRecord(key, sender)) FreeRecord();
            ResetRelay();
            return;
    }
}

// The numbers are taken and zeroed under the lock but the tasks stopped outside it, since the
// client task may need that lock in RelayTarget before it can end. The endpoint is deleted once
// the task that uses it has stopped.
void EndRelay() {
    Relay& relay = TheRelay();
    int server = 0, client = 0, cep = 0;
    {
        std::lock_guard lock(relay.mutex);
        server = relay.server_task;
        client = relay.client_task;
        cep = relay.client.cep;
        relay.server_task = relay.client_task = 0;
        relay.server_set_up = false;
        relay.in_use = false;
        relay.target[0] = '\0';
        relay.pending = {};
    }
    StopServerTask(server, kCodeRelay);
    StopTask(client);
    if (cep > 0) tcp_del_cep(cep);
    relay.client.cep = 0;
}

}  // namespace vaxlink

using namespace vaxlink;

int NcSetShareGroup(int group) {
    Here().share_group = group;
    return 0;
}

// The buffer must hold nine bytes, for eight characters and the terminator. The result is -1 only
// for a null buffer.
int NcGetMasterEx(char* buffer, int group) {
    if (!buffer) return -1;
    std::lock_guard lock(Groups().mutex);
    for (const auto& entry : Groups().entries) {
        if (entry.in_use && entry.group == group && entry.state == kMaster) {
            CopyName(buffer, entry.name, 9);
            return 0;
        }
    }
    CopyName(buffer, OwnName().c_str(), 9);  // no master heard: this station is its own
    return 0;
}

int NcGetMaster(char* buffer) {
    return NcGetMasterEx(buffer, Here().share_group);
}

int NcStartRelayConnection(const char* name, const uint8_t* key, NcTextFunc connect_hook) {
    if (!name || !key) return -4;
    // Set before the request goes out, because the answer may arrive on another thread and connect
    // at once.
    TheRelay().connect_hook = connect_hook;
    if (!SendRelayMessage(name, 0, key)) {
        // A failed send is not reported: the request is kept, 0 is returned, and
        // OnAnnouncementForShareGroup sends it when the host is next heard.
        std::lock_guard lock(TheRelay().mutex);
        auto& pending = TheRelay().pending;
        pending.state = 1;
        CopyName(pending.host, name, sizeof pending.host);
        pending.command = 0;
        std::memcpy(pending.key, key, 8);
    }
    return 0;
}

int NcStopRelayConnection(const char* name, const uint8_t* key) {
    if (!name || !key) return 0;
    {
        std::lock_guard lock(TheRelay().mutex);
        // Drops a request still waiting, which would otherwise start the relay after it was
        // stopped. The record itself is freed when the peer answers with 3.
        TheRelay().pending = {};
    }
    return SendRelayMessage(name, 1, key) ? 1 : 0;
}

int NcInitRelay(NcRelayStartFunc function) {
    TheRelay().start_hook = function;
    return 0;
}

int NcEntryTxFunc(NcRelayDataFunc function) {
    TheRelay().data_hook = function;
    return 0;
}

// Sends over the client connection and ignores the first argument. Without a client task, a held
// record or data the result is -1.
int NcSendRelayData(int, const uint8_t* bytes, int length) {
    Relay& relay = TheRelay();
    int cep, id2;
    {
        std::lock_guard lock(relay.mutex);
        cep = relay.client_task > 0 ? relay.client.cep.load() : 0;
        id2 = relay.id2;
    }
    if (cep <= 0 || id2 == -1 || !bytes) return -1;
    return SendWithLock(cep, bytes, length, 100);
}

int NcGetRelayServer() {
    std::lock_guard lock(TheRelay().mutex);
    return TheRelay().target_is_own ? 1 : 0;
}

// Gives -1 once the last lookups found both an address and a port for the target, and 0 otherwise.
int NcGetRelayConnectionStatus() {
    return TheRelay().target_address && TheRelay().target_port ? -1 : 0;
}

int NcGetRelayFunctionCode(int* code) {
    if (code) *code = kCodeRelay;
    return 0;
}
