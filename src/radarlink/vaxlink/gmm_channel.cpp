// The GMM channel (code 18), whose packets travel framed by 0x7E with 0x7D escapes, and two plain TCP links to an
// address and port given as text.
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "radarlink/vaxlink/link.h"
#include "radarlink/vaxlink/wire.h"

namespace vaxlink {

namespace {

// Carries GMM packets between a server with several client slots and a client with one server, and
// runs two TCP links that connect on first use. Received GMM bytes pass through an Unframer, and
// each complete packet goes to the application's hook. The plain links carry bare bytes, and their
// calls share a small state kept under each link's mutex. EndGmm takes down both halves.
constexpr uint8_t kFlag = 0x7E;

struct Gmm {
    // The client task takes this in ServerName, so it must not be held while that task is being
    // stopped.
    std::mutex mutex;
    std::atomic<bool> server_set_up{false};
    ServerChannelSpec server;
    int server_task = 0;
    std::array<int, kClientSlots> server_rings{};
    // One for each slot, since a packet may be spread over several receives and the bytes of
    // different clients must not mix.
    std::array<Unframer, kClientSlots> server_frames;
    std::atomic<NcPacketFunc> server_hook{nullptr};

    std::vector<int> client_rings;
    ClientChannelSpec client;
    int client_task = 0;
    char server_name[10] = {};
    std::atomic<uint32_t> server_address{0};
    std::atomic<uint16_t> server_port{0};
    Unframer client_frame;
    std::atomic<NcPacketFunc> client_hook{nullptr};
    std::atomic<bool> running{false};
};

Gmm& TheGmm() {
    static auto* gmm = [] {
        auto* made = new Gmm;
        made->server_rings.fill(kNoRing);
        return made;
    }();
    return *gmm;
}

// A receive may stop inside a packet or hold several. The slot's Unframer keeps an unfinished one
// for the next call; a receive with the end of one packet and the whole of another calls the hook
// twice.
void ServerBytes(int, const uint8_t* bytes, int n, intptr_t slot) {
    if (slot < 0 || slot >= kClientSlots) return;
    Unframer& frames = TheGmm().server_frames[slot];
    for (int i = 0; i < n; ++i) {
        if (!frames.Take(bytes[i])) continue;
        if (auto hook = TheGmm().server_hook.load()) hook(static_cast<int>(slot), frames.Packet(), frames.Length());
    }
}

void ClientBytes(int, const uint8_t* bytes, int n, intptr_t) {
    Unframer& frames = TheGmm().client_frame;
    for (int i = 0; i < n; ++i) {
        if (!frames.Take(bytes[i])) continue;
        // The hook is given index 0, the only one that the client's connect and write accept.
        if (auto hook = TheGmm().client_hook.load()) hook(0, frames.Packet(), frames.Length());
    }
}

const ChannelHandler kServerHandlers[1] = {ServerBytes};
const ChannelHandler kClientHandlers[1] = {ClientBytes};

// Returns a copy, so that the lookups run without holding the lock.
std::string ServerName() {
    std::lock_guard lock(TheGmm().mutex);
    return TheGmm().server_name;
}

uint32_t ServerAddress(intptr_t) {
    uint32_t address = NcHostNameToIpAddr(ServerName().c_str());
    TheGmm().server_address = address;
    return address;
}

uint16_t ServerPort(intptr_t) {
    uint16_t port = PortQuery(ServerName().c_str(), kCodeGmm);
    TheGmm().server_port = port;
    return port;
}

// ---- Plain TCP links ---------------------------------------------------------------------------------------------

struct TcpLink {
    // Held for a whole read or write, connecting included, so a second call on the same link
    // waits.
    std::mutex mutex;
    int cep = 0;
    uint32_t address = 0;
    uint16_t port = 0;
    int state = 0;  // 0 closed, 1 opened, 2 connected
    std::unique_ptr<StreamReader> reader;
    std::atomic<NcFlagFunc> status_hook{nullptr};
};

struct TcpLinks {
    std::mutex mutex;
    // The end points are made at the first open and survive a close; EndGmm clears this so that
    // they are made anew.
    bool made = false;
    TcpLink links[2];
};

TcpLinks& Links() {
    static auto* links = new TcpLinks;
    return *links;
}

/// Connects an opened link; false when it is not connected afterwards.
bool EnsureConnected(TcpLink& link) {
    // The caller holds the link's mutex, and the status hook is called under it too, so a hook
    // must not call read, write, open or close on these links.
    if (link.state == 2) return true;
    if (link.state != 1) return false;
    if (tcp_con_cep(link.cep, Endpoint(OwnAddress(), 0), Endpoint(link.address, link.port), 500) != kOk) {
        // The state stays 1, so the next read or write tries again. The hook is not told of a
        // failed attempt.
        tcp_cls_cep(link.cep, 0);
        return false;
    }
    link.state = 2;
    link.reader = std::make_unique<StreamReader>(link.cep, 500);
    if (auto hook = link.status_hook.load()) hook(1);
    return true;
}

/// After a failure: close, tell, and open again so that the next call reconnects.
void Reopen(TcpLink& link) {
    tcp_cls_cep(link.cep, 50);
    // The reader belongs to the connection that failed; EnsureConnected makes another for the next
    // one.
    link.reader.reset();
    if (auto hook = link.status_hook.load()) hook(0);
    dly_tsk(100);
    link.state = 1;
}

}  // namespace

void EndGmm() {
    Gmm& gmm = TheGmm();
    int server, client, cep;
    {
        // The ids are taken out under the lock, but the tasks are stopped without it, because the
        // client task may be waiting for it in ServerName.
        std::lock_guard lock(gmm.mutex);
        server = std::exchange(gmm.server_task, 0);
        client = std::exchange(gmm.client_task, 0);
        cep = gmm.client.cep.exchange(0);
    }
    StopServerTask(server, kCodeGmm);
    StopTask(client);
    if (cep > 0) tcp_del_cep(cep);
    std::lock_guard lock(gmm.mutex);
    for (int& ring : gmm.server_rings) RingDelete(ring);
    for (int& ring : gmm.client_rings) RingDelete(ring);
    gmm.client_rings.clear();
    gmm.server_set_up = false;
    gmm.server_name[0] = '\0';
    // The common end has deleted every end point, the plain links' too.
    std::lock_guard links(Links().mutex);
    // Locks are taken in the order GMM, both links, single link; NcOpenTcpIp keeps the same order
    // for the last two.
    Links().made = false;
    for (auto& link : Links().links) {
        std::lock_guard link_lock(link.mutex);
        link.state = 0;
        link.cep = 0;
        link.reader.reset();
    }
}

}  // namespace vaxlink

using namespace vaxlink;

int NcGmmGetFunctionCode(int* code) {
    if (!code) return -1;
    *code = kCodeGmm;
    return 0;
}

int NcGmmServerInitialize() {
    Gmm& gmm = TheGmm();
    std::lock_guard lock(gmm.mutex);
    if (gmm.server_set_up) return -3;
    gmm.server.code = kCodeGmm;
    gmm.server.mode = 0;
    gmm.server.handlers = kServerHandlers;
    gmm.server.handler_count = 1;
    gmm.server.receive_timeout = kKeepAlive;
    gmm.server.task_name = "VaxlinkGmmServer";
    gmm.server.stack_size = 3092;
    gmm.server.port_offset = AllocatePortOffset();
    // Registered before the server task starts, so that clients can ask for the port by then.
    RegisterPort(kCodeGmm, gmm.server.port_offset);
    for (int& ring : gmm.server_rings) ring = RingCreate(1024);
    gmm.server_task = StartServerTask(gmm.server);
    if (gmm.server_task < 0) {
        gmm.server_task = 0;
        LogStop();
    }
    gmm.server_set_up = true;
    return 0;
}

int NcGmmServerEntryFunctionReceivePacket(NcPacketFunc function) {
    TheGmm().server_hook = function;
    return 0;
}

// Types 0 and 1 send the data as it stands, without framing it. Types 3 and 5 send a single 0x7E
// instead, though data must still not be null. Other types send nothing, and a failed send also
// returns 0.
int NcGmmServerWrite(int slot, const uint8_t* data, int length, int type) {
    if (!data || slot < 0 || slot >= kClientSlots) return -1;
    static constexpr uint8_t kFlagByte[1] = {kFlag};
    const uint8_t* bytes = data;
    int n = length;
    if (type == 3 || type == 5) {
        bytes = kFlagByte;
        n = 1;
    } else if (type != 0 && type != 1) {
        return 0;
    }
    int sent = SendOnSlot(kCodeGmm, slot, bytes, n, 100);
    return sent > 0 ? sent : 0;
}

int NcGmmClientInitialize() {
    int ring = RingCreate(1024);
    std::lock_guard lock(TheGmm().mutex);
    if (ring != kNoRing) TheGmm().client_rings.push_back(ring);
    return 0;
}

int NcGmmClientConnectServer(const char* name, int index) {
    // The own name is refused, so a station cannot be its own GMM client.
    if (!name || index != 0 || SameName(name, OwnName().c_str())) return -1;
    if (std::strlen(name) > 9) return -4;
    Gmm& gmm = TheGmm();
    std::lock_guard lock(gmm.mutex);
    CopyName(gmm.server_name, name, sizeof gmm.server_name);
    // With the task already there, breaking the connection is enough: its callbacks read the new
    // name when it next asks for address and port.
    if (gmm.client_task > 0) {
        int cep = gmm.client.cep;
        tcp_can_cep(cep, kCancelAll);
        tcp_cls_cep(cep, 50);
        return 0;
    }
    int cep = tcp_vcre_cep();
    if (cep < 0) return -1;
    gmm.client.address = ServerAddress;
    gmm.client.port = ServerPort;
    gmm.client.mode = 0;
    gmm.client.handlers = kClientHandlers;
    gmm.client.handler_count = 1;
    gmm.client.receive_timeout = kKeepAlive;
    gmm.client.cep = cep;
    gmm.client_task = StartClientTask(gmm.client, "VaxlinkGmmClient", 7168);
    if (gmm.client_task < 0) {
        gmm.client_task = 0;
        LogStop();
    }
    return 0;
}

int NcGmmClientEntryFunctionReceivePacket(NcPacketFunc function) {
    TheGmm().client_hook = function;
    return 0;
}

// Unlike the server's write, this frames the data itself, and the count returned is of framed
// bytes, so it is larger than length. With hold set, the data is checked and framed but not sent.
int NcGmmClientWrite(int index, const uint8_t* data, int length, int hold) {
    if (!data || index != 0 || length < 0) return -1;
    std::vector<uint8_t> frame = Frame(data, length);
    if (frame.empty()) return -1;
    if (hold) return 0;
    int cep = TheGmm().client_task > 0 ? TheGmm().client.cep.load() : 0;
    if (cep <= 0) return 0;
    int sent = SendWithLock(cep, frame.data(), static_cast<int>(frame.size()), 100);
    return sent > 0 ? sent : 0;
}

int NcOpenTcpIp(const char* text, int, int) {
    if (!text || !*text) return -1;
    int port = 0;
    char address[64] = {};
    // The first character is skipped, then come the port, a colon and the address: "x4001:"
    // followed by an address gives port 4001.
    if (std::sscanf(text + 1, "%d:%63s", &port, address) != 2 || port < 0 || port > 65535) return -1;
    TcpLinks& links = Links();
    std::lock_guard lock(links.mutex);
    if (!links.made) {
        for (auto& link : links.links) link.cep = tcp_vcre_cep();
        links.made = true;
    }
    // Link 1 is handed out first, then link 0; a third open without a close gets -1. Nothing is
    // connected yet, so 0 or 1 says only that the link is reserved.
    for (int number = 1; number >= 0; --number) {
        TcpLink& link = links.links[number];
        std::lock_guard link_lock(link.mutex);
        if (link.state != 0) continue;
        link.address = DottedAddress(address);
        link.port = static_cast<uint16_t>(port);
        link.state = 1;
        return number;
    }
    return -1;
}

// Ends the connection but keeps the end point for the next open. The status hook is not called.
int NcCloseTcpIp(int link_number) {
    if (link_number < 0 || link_number > 1) return -1;
    TcpLink& link = Links().links[link_number];
    std::lock_guard lock(link.mutex);
    if (link.state != 0) {
        tcp_cls_cep(link.cep, 50);
        link.reader.reset();
        link.state = 0;
    }
    return 0;
}

// Gives the full length or no success: a timeout returns 0 and leaves the connection up. If 100
// bytes are asked for and 40 come before any other end, the link is reopened and kErrClosed
// returned.
int NcReadTcpIp(int link_number, uint8_t* buffer, int length) {
    if (link_number < 0 || link_number > 1 || !buffer || length <= 0) return -1;
    TcpLink& link = Links().links[link_number];
    std::lock_guard lock(link.mutex);
    if (!EnsureConnected(link)) return -1;
    int got = link.reader->Exact(buffer, length);
    if (got == length) return length;
    if (got == kErrTimeout) return 0;
    Reopen(link);
    return got < 0 ? got : kErrClosed;
}

int NcWriteTcpIp(int link_number, const uint8_t* data, int length) {
    if (link_number < 0 || link_number > 1 || !data) return -1;
    TcpLink& link = Links().links[link_number];
    std::lock_guard lock(link.mutex);
    if (!EnsureConnected(link)) return -1;
    int sent = SendWithLock(link.cep, data, length, 100);
    // The failed data is not sent again; the next call reconnects, and the caller decides whether
    // to repeat it.
    if (sent < 0) Reopen(link);
    return sent;
}

int NcSetTcpIpStatus(int link_number, int what, NcFlagFunc function) {
    if (link_number < 0 || link_number > 1) return -1;
    // Any other value of what is ignored, still with 0 as the result.
    if (what == 5) Links().links[link_number].status_hook = function;
    return 0;
}

int NcGetTcpIpStatus(int link_number, int what, int* out) {
    if (link_number < 0 || link_number > 1) return -1;
    // The output is written only for 5, so callers should preset it. It reads 1 when connected,
    // and 0 for a link that is merely open.
    if (what == 5 && out) {
        TcpLink& link = Links().links[link_number];
        std::lock_guard lock(link.mutex);
        *out = link.state == 2 ? 1 : 0;
    }
    return 0;
}
