/*
 * Runs a single-threaded loop that plays the radar's end of the link. Open binds the sockets. Run
 * then works out the active fault, announces, waits briefly for traffic, accepts and serves
 * connections, and ticks the picture senders, whose datagrams come back through SendEcho and
 * SendArpa. Command lines change transmit_state_, which reaches the senders through Setup. Many
 * methods act on last_fault_, so Run brings it up to date before it calls them. A peer whose
 * connection ends is marked with fd -1, and Run erases it at the end of the pass.
 */
#include "radarsim/link_side.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "geo/geodesy.h"
#include "geo/units.h"

namespace radarsim {

namespace {

// The link's own default; every station of one network uses the same text.
constexpr char kDefaultHandshake[] = "Kestrova radar link port query handshake 01";
// The leading zero byte is what ServeRadarClient tells a keep-alive from a text line by.
constexpr uint8_t kKeepAlive[8] = {0, 0, 0, 8, 0, 0, 0, 0};
constexpr size_t kMaxClients = 10;
// Bounds the unfinished line kept for a client that sends no line feed.
constexpr size_t kMaxLine = 4096;

// The copy keeps the octets in memory order, which is network order, so the value goes into s_addr
// without htonl, and masks can be applied to it bit by bit.
uint32_t Packed(const std::array<uint8_t, 4>& octets) {
    uint32_t value;
    std::memcpy(&value, octets.data(), 4);
    return value;
}

sockaddr_in At(uint32_t packed, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = packed;
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Non-blocking, because one thread serves all the sockets and must not hang in accept, recv or
// send. SO_REUSEADDR lets a new run bind its ports while connections of the last one are still in
// TIME_WAIT.
int Socket(int type) {
    int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int on = 1;
    if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    return fd;
}

bool Bind(int fd, uint32_t packed, int port) {
    sockaddr_in address = At(packed, port);
    return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

// Keeps empty fields, so positions hold: "a,,b" gives three fields, and an empty line gives one
// empty field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        // Without a further comma the count is npos less start, still far more than is left, and
        // substr cuts it to the rest of the line.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

}  // namespace

LinkSide::LinkSide(const SimOptions& options) : options_(options), start_(Clock::now()) {
    // Padded with zero bytes to the 44 that a query carries, since ServeQuery compares all 44. The
    // default text has 43 characters, so one zero byte follows it.
    handshake_.assign(44, '\0');
    const std::string& text = options.handshake.empty() ? std::string(kDefaultHandshake) : options.handshake;
    std::copy_n(text.begin(), std::min<size_t>(text.size(), 44), handshake_.begin());
    // 1 is stand-by and 2 is transmitting, the same digits that the $N69 line reports.
    transmit_state_ = options.standby ? 1 : 2;
}

LinkSide::~LinkSide() {
    for (auto* peers : {&queries_, &clients_}) {
        for (auto& peer : *peers) ::close(peer.fd);
    }
    for (int fd : {udp_, twin_, query_listener_, radar_listener_}) {
        if (fd >= 0) ::close(fd);
    }
    // Standard output was not opened here, so it is not closed here either.
    if (log_ && log_ != stdout) std::fclose(log_);
}

// Sockets opened before a failure stay in their members, and the destructor closes them.
bool LinkSide::Open(std::string& error) {
    uint32_t own = Packed(options_.address);
    udp_ = Socket(SOCK_DGRAM);
    int on = 1;
    // Port 0 lets the system pick the source port, while the bound address makes datagrams come
    // from the radar's own address. Without SO_BROADCAST, sending to a broadcast address is
    // refused.
    if (udp_ < 0 || !Bind(udp_, own, 0) || ::setsockopt(udp_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        error = std::string("no datagram socket: ") + std::strerror(errno);
        return false;
    }
    query_listener_ = Socket(SOCK_STREAM);
    if (query_listener_ < 0 || !Bind(query_listener_, own, options_.base_port + 10) ||
        ::listen(query_listener_, 8) != 0) {
        error = "cannot listen for port queries on port " + std::to_string(options_.base_port + 10) + ": " +
                std::strerror(errno);
        return false;
    }
    radar_listener_ = Socket(SOCK_STREAM);
    // An offset of 0 turns port query answers off, but the channel still needs a port, so it then
    // listens on base port + 1. The options allow at most 65000 + 300, which still fits a port
    // number.
    int radar_port = options_.base_port + std::max(options_.port_offset, 1);
    if (radar_listener_ < 0 || !Bind(radar_listener_, own, radar_port) || ::listen(radar_listener_, 8) != 0) {
        error =
            "cannot listen for the radar channel on port " + std::to_string(radar_port) + ": " + std::strerror(errno);
        return false;
    }
    // The twin needs a socket of its own, because receivers tell it from the radar by the source
    // address alone.
    if (options_.fault == Fault::Twin) {
        twin_ = Socket(SOCK_DGRAM);
        if (twin_ < 0 || !Bind(twin_, Packed(options_.twin_address), 0) ||
            ::setsockopt(twin_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
            error = std::string("no datagram socket for the twin: ") + std::strerror(errno);
            return false;
        }
    }
    log_ = options_.log_path.empty() ? stdout : std::fopen(options_.log_path.c_str(), "w");
    if (!log_) {
        error = "cannot write " + options_.log_path;
        return false;
    }
    return true;
}

// The window includes its start but not its end: with a start of 5 and a length of 10, the fault
// is active from 5 s up to just before 15 s after construction.
Fault LinkSide::ActiveFault(Clock::time_point now) const {
    double since = std::chrono::duration<double>(now - start_).count();
    bool within = since >= options_.fault_at && since < options_.fault_at + options_.fault_for;
    return within ? options_.fault : Fault::None;
}

uint32_t LinkSide::Destination(const std::optional<std::array<uint8_t, 4>>& chosen) const {
    if (chosen) return Packed(*chosen);
    return Packed(options_.address) | ~Packed(options_.mask);
}

void LinkSide::Follow(Clock::time_point now) {
    if (options_.follow_path.empty() || now - last_followed_ < std::chrono::milliseconds(500)) return;
    // Set before the file is opened, so a missing file is also tried again only after half a
    // second.
    last_followed_ = now;
    std::FILE* file = std::fopen(options_.follow_path.c_str(), "r");
    if (!file) return;
    double lat = 0, lon = 0, heading = 0;
    // Fewer than three numbers, or a position out of range, leave the last good position and
    // heading in place. All three values are taken together or not at all.
    if (std::fscanf(file, "%lf %lf %lf", &lat, &lon, &heading) == 3 && std::abs(lat) <= 90 && std::abs(lon) <= 180) {
        options_.lat = lat;
        options_.lon = lon;
        options_.heading = heading;
    }
    std::fclose(file);
}

kestrova::LatLon LinkSide::AntennaPosition() const {
    const kestrova::LatLon given{.lat = options_.lat, .lon = options_.lon};
    const double ahead = options_.antenna_ahead, starboard = options_.antenna_starboard;
    if (ahead == 0 && starboard == 0) return given;
    // atan2 gives the angle from the bow, positive to starboard. With 30 m ahead and 40 m to
    // starboard, the antenna lies 50 m away, about 53.1 degrees to the right of the heading.
    const double bearing = options_.heading + std::atan2(starboard, ahead) * 180 / std::numbers::pi;
    return kestrova::RL_DirPosComputation(given, std::hypot(ahead, starboard) / kestrova::kMetresPerNm, bearing);
}

// Built anew for each round of ticks, so a followed position, a command line or a fault shows in
// the senders' next tick.
RadarSetup LinkSide::Setup() const {
    const kestrova::LatLon antenna = AntennaPosition();
    return RadarSetup{.lat = antenna.lat,
                      .lon = antenna.lon,
                      .heading = options_.heading,
                      .range_index = options_.range_index,
                      .encoding = options_.encoding,
                      .transmitting = transmit_state_ == 2,
                      .faulty_lengths = last_fault_ == Fault::BadLengths,
                      .copies_across = options_.copies_across || options_.copies_always,
                      .copies_always = options_.copies_always,
                      .foreign_sweep = foreign_pending_};
}

// The time limit counts from construction, not from this call. The stop flag is looked at once a
// pass, and the 5 ms limit on poll keeps an idle pass short.
void LinkSide::Run(const std::vector<std::unique_ptr<PictureSender>>& senders, const std::atomic<bool>& stop) {
    auto end = start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.seconds));
    while (!stop && Clock::now() < end) {
        auto now = Clock::now();
        Fault fault = ActiveFault(now);
        // What happens once at a fault's start is done on this change; lasting effects test the
        // current fault or last_fault_ later.
        if (fault != last_fault_) {
            std::fprintf(stderr, "radarsim: fault %s\n", fault == Fault::None ? "over" : "begins");
            last_fault_ = fault;
            if (fault == Fault::DropsLink) {
                for (auto& client : clients_) ::close(client.fd);
                clients_.clear();
            }
            // SendEcho counts this down, so one echo datagram vanishes.
            if (fault == Fault::LosesOne) echoes_to_lose_ = 1;
            if (fault == Fault::Foreign) foreign_pending_ = true;
            if (fault == Fault::BadLengths) {
                // A line far over the 255 characters a reply may have, then a sound one.
                SendToAll("$N" + std::string(400, 'A') + "\r\n");
            }
        }
        bool silent = fault == Fault::Silent;
        if (!silent) Announce(now);

        // The listeners come first because their results are read by index below. The peers are
        // listed just to end the wait early; they are served on each pass whatever poll says of
        // them.
        std::vector<pollfd> watched = {{query_listener_, POLLIN, 0}, {radar_listener_, POLLIN, 0}};
        for (const auto& peer : queries_) watched.push_back({peer.fd, POLLIN, 0});
        for (const auto& peer : clients_) watched.push_back({peer.fd, POLLIN, 0});
        ::poll(watched.data(), watched.size(), 5);
        // Read again after the wait, so that new peers and the senders get the current time.
        now = Clock::now();
        if (watched[0].revents) AcceptAll(query_listener_, queries_, 16, now);
        if (watched[1].revents) {
            AcceptAll(radar_listener_, clients_, kMaxClients, now);
            if (fault == Fault::DropsLink) {
                // While this fault lasts, clients that connect again are dropped in the pass that
                // accepts them.
                for (auto& client : clients_) ::close(client.fd);
                clients_.clear();
            }
        }
        if (!silent) {
            for (auto& peer : queries_) ServeQuery(peer);
            Follow(now);
        }
        // Mute, the radar is there for the network but its connections carry nothing.
        if (!silent && fault != Fault::Mute) {
            for (auto& peer : clients_) ServeRadarClient(peer);
            KeepAlive(now);
            RadarSetup setup = Setup();
            for (const auto& sender : senders) sender->Tick(now, setup, *this);
            // Cleared after the ticks, so the request stands in the setup of a single pass.
            foreign_pending_ = false;
        }
        // A query connection lives at most about 5 s from its acceptance, however busy it is;
        // radar clients have no such limit.
        auto dead = [now](const Peer& peer) { return peer.fd < 0 || now - peer.since > std::chrono::seconds(5); };
        for (auto& peer : queries_) {
            if (dead(peer) && peer.fd >= 0) ::close(peer.fd);
        }
        // Erasing a Peer does not close its descriptor, hence the loop before this.
        std::erase_if(queries_, dead);
        std::erase_if(clients_, [](const Peer& peer) { return peer.fd < 0; });
    }
}

void LinkSide::Announce(Clock::time_point now) {
    // The count lets the first announcement go out at once; later ones keep 1.5 s apart.
    if (announcements_ > 0 && now - last_announcement_ < std::chrono::milliseconds(1500)) return;
    last_announcement_ = now;
    uint8_t datagram[30] = {1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0x16, 1, 0, 0, 0};
    // The name fills bytes 16 to 23. A shorter one is followed by the zeros the array was
    // initialised with.
    std::memcpy(datagram + 16, options_.name.data(), std::min<size_t>(options_.name.size(), 8));
    datagram[24] = announcements_ == 0 ? 0 : 1;  // just started, then running
    datagram[25] = 1;
    datagram[26] = 0;
    datagram[27] = 1;  // one function code: the radar
    datagram[28] = 0;
    datagram[29] = 1;
    sockaddr_in to = At(Destination(options_.announce_to), options_.base_port + 10);
    // The malformed datagrams go out ahead of the sound one, which is still sent.
    if (last_fault_ == Fault::BadLengths) {
        uint8_t broken[30];
        std::memcpy(broken, datagram, 30);
        broken[27] = 200;  // more codes than the datagram holds
        ::sendto(udp_, broken, 30, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        broken[27] = 1;
        broken[10] = broken[11] = 0;  // an inner length that cannot hold its header
        ::sendto(udp_, broken, 30, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        ::sendto(udp_, broken, 5, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    ::sendto(udp_, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ++announcements_;
    if (last_fault_ == Fault::Twin) {
        // Another host of the same name, just started at first, then running.
        datagram[24] = twin_announcements_++ == 0 ? 0 : 1;
        ::sendto(twin_, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
}

// Empties the listener's backlog, until accept4 has nothing more to give.
void LinkSide::AcceptAll(int listener, std::vector<Peer>& peers, size_t limit, Clock::time_point now) {
    for (;;) {
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        // A connection over the limit is accepted and closed, so that its client sees an end
        // instead of waiting in the backlog.
        if (peers.size() >= limit) {
            ::close(fd);
            continue;
        }
        peers.push_back(Peer{fd, {}, now, now});
        // A new connection is told whether the radar transmits, even by a mute one, which then falls silent on it.
        if (&peers == &clients_) {
            SendLine(peers.back(), "$N69," + std::to_string(transmit_state_) + ",0,0,0,0,0\r\n");
        }
    }
}

// Reads until the socket would block and appends to peer.in, where an incomplete message waits for
// a later pass. On an end or an error it closes the descriptor and sets it to -1, so callers must
// stop using the peer.
bool LinkSide::ReadAvailable(Peer& peer) {
    char buffer[4096];
    for (;;) {
        ssize_t got = ::recv(peer.fd, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            ::close(peer.fd);
            peer.fd = -1;
            return false;
        }
        if (got < 0) return true;
        peer.in.append(buffer, static_cast<size_t>(got));
    }
}

void LinkSide::ServeQuery(Peer& peer) {
    if (!ReadAvailable(peer)) return;
    while (peer.in.size() >= 8) {
        auto header = reinterpret_cast<const uint8_t*>(peer.in.data());
        // The length is big-endian and counts the 8 header bytes. A smaller value could never
        // advance the buffer, so the connection is closed.
        size_t length = static_cast<size_t>(header[2] << 8 | header[3]);
        if (length < 8) {
            ::close(peer.fd);
            peer.fd = -1;
            return;
        }
        // The rest of the message has yet to arrive; what is there stays buffered.
        if (peer.in.size() < length) return;
        // The handshake starts at byte 12, and 12 + 44 makes the 56 bytes asked for here. Other
        // messages of valid length are skipped without an answer.
        bool query = header[0] == 8 && length == 56;
        std::string compared = handshake_;
        // Flips one bit of the expected text, turning K into k, so a query with the right
        // handshake gets no answer.
        if (last_fault_ == Fault::WrongHandshake) compared[0] ^= 0x20;
        if (query && peer.in.compare(12, 44, compared) == 0 && options_.port_offset > 0) {
            // The last four bytes begin with the port offset, high byte first: 100 goes out as 0,
            // 100 and 300 as 1, 44.
            uint8_t reply[12] = {9,
                                 1,
                                 0,
                                 12,
                                 1,
                                 0,
                                 0,
                                 0,
                                 static_cast<uint8_t>(options_.port_offset >> 8),
                                 static_cast<uint8_t>(options_.port_offset),
                                 0,
                                 0};
            if (last_fault_ == Fault::BadLengths) reply[3] = 4;  // a reply whose length cannot hold its header
            ::send(peer.fd, reply, sizeof reply, MSG_NOSIGNAL);
        }
        peer.in.erase(0, length);
    }
}

void LinkSide::ServeRadarClient(Peer& peer) {
    if (!ReadAvailable(peer)) return;
    while (!peer.in.empty()) {
        if (peer.in[0] == '\0') {
            // A keep-alive between two lines, or a stray byte.
            if (peer.in.size() < 8) return;
            // Dropping a single byte when the eight do not match lets the reader find its place
            // again at the next line or keep-alive.
            peer.in.erase(0, std::memcmp(peer.in.data(), kKeepAlive, 8) == 0 ? 8 : 1);
            continue;
        }
        size_t end = peer.in.find('\n');
        if (end == std::string::npos) {
            if (peer.in.size() > kMaxLine) peer.in.clear();
            return;
        }
        std::string line = peer.in.substr(0, end);
        // Taken out of the buffer before it is handled, so each line is handled once.
        peer.in.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Log(line);
        HandleLine(line);
    }
}

// A line is a dollar sign, a kind letter, a two-character code and comma-separated values. Field 0
// holds all of "$S69", so values start at field 1.
void LinkSide::HandleLine(const std::string& line) {
    if (line.size() < 4 || line[0] != '$') return;
    char kind = line[1];
    std::string code = line.substr(2, 2);
    auto fields = Fields(line);
    const auto field = [&](size_t i, const char* absent) { return fields.size() > i ? fields[i] : absent; };
    if (code == "69") {
        // x1, A, x2, x3, x4, 0
        if (kind == 'S' && fields.size() > 1 && (fields[1] == "1" || fields[1] == "2")) {
            transmit_state_ = fields[1][0] - '0';
        }
        // A setting with a value other than 1 or 2 changes nothing but is still answered, with the
        // state as it is: in state 2, "$S69,7" brings "$N69,2,0,0,0,0,0".
        if (kind == 'S' || kind == 'R') {
            SendToAll("$N69," + std::to_string(transmit_state_) + "," + field(2, "0") + ",0,0,0,0\r\n");
        }
        return;
    }
    if (kind == 'R' && code == "62") {
        // Range index, range table, A.
        SendToAll("$N62," + std::to_string(options_.range_index) + ",0," + field(3, "0") + "\r\n");
        return;
    }
    if (code == "66" && (kind == 'R' || kind == 'S')) {
        // The picture as asked (100 and up on antenna 1), or the current one, 0; every value of ours is 0. A
        // setting carries only the picture, and the answer the values that we hold for it.
        std::string reply = "$N66," + field(1, "0");
        for (int i = 0; i < 26; ++i) reply += ",0";
        SendToAll(reply + "\r\n");
        return;
    }
    // A setting is taken as given and told to every client; the version texts end with a line feed alone.
    if (kind == 'S') SendToAll("$N" + line.substr(2) + (code == "96" ? "\n" : "\r\n"));
}

// Sends the whole line or gives up the client. It marks the peer instead of erasing it, because
// callers are looping over clients_ and hold references into it.
void LinkSide::SendLine(Peer& peer, const std::string& line) {
    if (peer.fd < 0) return;
    size_t sent = 0;
    // The limit covers the whole line. Nothing else is served during the wait, so a slow client
    // can hold up the loop by about this long.
    auto give_up = Clock::now() + std::chrono::milliseconds(200);
    while (sent < line.size()) {
        ssize_t moved = ::send(peer.fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (moved > 0) {
            sent += static_cast<size_t>(moved);
            continue;
        }
        if (moved < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        ::close(peer.fd);  // a client that does not read is let go
        peer.fd = -1;
        return;
    }
    // Any line sent puts off the next keep-alive, which is due after 2 s without one.
    peer.last_sent = Clock::now();
}

void LinkSide::SendToAll(const std::string& line) {
    for (auto& client : clients_) SendLine(client, line);
}

void LinkSide::KeepAlive(Clock::time_point now) {
    for (auto& client : clients_) {
        if (client.fd < 0 || now - client.last_sent < std::chrono::seconds(2)) continue;
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end.
        SendLine(client, std::string(reinterpret_cast<const char*>(kKeepAlive), 8));
    }
}

void LinkSide::Log(const std::string& line) {
    std::fprintf(log_, "%s\n", line.c_str());
    // Flushed line by line, so that the log can be read while the simulator runs.
    std::fflush(log_);
}

void LinkSide::SendEcho(std::span<const uint8_t> datagram) {
    if (last_fault_ == Fault::Silent) return;
    // EchoSender has already counted its sequence number on, so the lost datagram leaves a gap in
    // the numbering.
    if (echoes_to_lose_ > 0) {
        --echoes_to_lose_;
        return;
    }
    sockaddr_in to = At(Packed(options_.echo_to), options_.base_port + 24);
    ::sendto(udp_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

// Unlike echoes, which go to one address, these go to the subnet's broadcast unless an address was
// chosen.
void LinkSide::SendArpa(std::span<const uint8_t> datagram) {
    if (last_fault_ == Fault::Silent) return;
    sockaddr_in to = At(Destination(options_.arpa_to), options_.base_port + 34);
    ::sendto(udp_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

}  // namespace radarsim
