// TCP and UDP end points of the emulation layer, on non-blocking POSIX sockets. Every wait polls the socket together
// with a wake-up descriptor of its own, which cancelling, deleting and stopping the waiting task write to.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "radarlink/itron/itron.h"
#include "radarlink/itron/layer_state.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A descriptor that is closed when the last user lets go of it, so that closing never races a poll.
struct Socket {
    explicit Socket(int descriptor) : fd(descriptor) {}
    ~Socket() { ::close(fd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    const int fd;
};

/// One direction of waiting on an object: an event descriptor and a count of cancellations.
struct Waker {
    Waker() : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~Waker() { ::close(fd); }
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;
    void Wake() const {
        uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(fd, &one, sizeof one);
    }
    void Drain() const {
        uint64_t count;
        [[maybe_unused]] auto taken = ::read(fd, &count, sizeof count);
    }
    void Cancel() {
        ++cancels;
        Wake();
    }
    const int fd;
    std::atomic<uint32_t> cancels{0};
};

struct TcpRep {
    std::shared_ptr<Socket> socket;
    Waker waker;
    std::atomic<bool> deleted{false};
};

struct TcpCep {
    std::mutex mutex;
    std::shared_ptr<Socket> connection;  // null while unconnected
    Waker sender;
    Waker receiver;  // also for accepting and connecting
    std::atomic<bool> deleted{false};
};

struct UdpCep {
    std::shared_ptr<Socket> socket;
    Waker waker;
    UdpCallback callback = nullptr;
    int task = 0;
    std::atomic<bool> deleted{false};
    std::mutex mutex;
    in_addr source{};  // the address that sends, for an end point bound to any
    bool has_source = false;
};

template <typename T>
struct Table {
    std::mutex mutex;
    std::map<int, std::shared_ptr<T>> items;

    int Add(std::shared_ptr<T> item) {
        std::lock_guard lock(mutex);
        for (int id = 1; id <= kMaxEndpointId; ++id) {
            if (!items.contains(id)) {
                items[id] = std::move(item);
                return id;
            }
        }
        return kErrNoMemory;
    }
    std::shared_ptr<T> Find(int id) {
        std::lock_guard lock(mutex);
        auto found = items.find(id);
        return found == items.end() ? nullptr : found->second;
    }
    std::shared_ptr<T> Take(int id) {
        std::lock_guard lock(mutex);
        auto found = items.find(id);
        if (found == items.end()) return nullptr;
        auto item = found->second;
        items.erase(found);
        return item;
    }
};

Table<TcpRep>& Reps() {
    static auto* table = new Table<TcpRep>;
    return *table;
}
Table<TcpCep>& TcpCeps() {
    static auto* table = new Table<TcpCep>;
    return *table;
}
Table<UdpCep>& UdpCeps() {
    static auto* table = new Table<UdpCep>;
    return *table;
}

sockaddr_in ToSockaddr(const IpEndpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    std::memcpy(&address.sin_addr, endpoint.address, 4);
    address.sin_port = htons(endpoint.port);
    return address;
}

IpEndpoint FromSockaddr(const sockaddr_in& address) {
    IpEndpoint endpoint;
    std::memcpy(endpoint.address, &address.sin_addr, 4);
    endpoint.port = ntohs(address.sin_port);
    return endpoint;
}

bool IsAny(const IpEndpoint& endpoint) {
    return endpoint.address[0] == 0 && endpoint.address[1] == 0 && endpoint.address[2] == 0 && endpoint.address[3] == 0;
}

std::shared_ptr<Socket> NewSocket(int type) {
    int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    return std::make_shared<Socket>(fd);
}

bool Bind(const Socket& socket, const IpEndpoint& own) {
    sockaddr_in address = ToSockaddr(own);
    return ::bind(socket.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

/// Waits until `fd` is ready for `events`. Returns 0 when ready, else the reason the wait ended.
int WaitReady(int fd, short events, Waker& waker, uint32_t cancels_at_start, const std::atomic<bool>& deleted,
              int timeout_ms) {
    std::stop_token stop = itron_layer::CurrentStop();
    std::stop_callback wake_on_stop(stop, [&waker] { waker.Wake(); });
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (stop.stop_requested()) return kErrReleased;
        if (deleted) return kErrDeleted;
        if (waker.cancels != cancels_at_start) return kErrReleased;
        int wait = -1;
        if (timeout_ms >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            wait = static_cast<int>(std::max<long long>(left, 0));
        }
        pollfd watched[2] = {{fd, events, 0}, {waker.fd, POLLIN, 0}};
        int ready = ::poll(watched, 2, wait);
        if (ready < 0 && errno != EINTR) return kErrSystem;
        if (watched[1].revents) waker.Drain();
        if (watched[0].revents) return kOk;
        if (ready == 0 && timeout_ms >= 0) return kErrTimeout;
    }
}

std::shared_ptr<Socket> Connection(TcpCep& cep) {
    std::lock_guard lock(cep.mutex);
    return cep.connection;
}

}  // namespace

int tcp_vcre_rep(const IpEndpoint& own) {
    auto rep = std::make_shared<TcpRep>();
    rep->socket = NewSocket(SOCK_STREAM);
    if (!rep->socket) return kErrSystem;
    if (!Bind(*rep->socket, own) || ::listen(rep->socket->fd, 16) != 0) return kErrObject;
    return Reps().Add(rep);
}

int tcp_del_rep(int rep_id) {
    auto rep = Reps().Take(rep_id);
    if (!rep) return kErrNoExist;
    rep->deleted = true;
    rep->waker.Wake();
    return kOk;
}

int tcp_vcre_cep() {
    return TcpCeps().Add(std::make_shared<TcpCep>());
}

int tcp_del_cep(int cep_id) {
    auto cep = TcpCeps().Take(cep_id);
    if (!cep) return kErrNoExist;
    cep->deleted = true;
    {
        std::lock_guard lock(cep->mutex);
        if (cep->connection) ::shutdown(cep->connection->fd, SHUT_RDWR);
        cep->connection.reset();
    }
    cep->sender.Wake();
    cep->receiver.Wake();
    return kOk;
}

int tcp_acp_cep(int cep_id, int rep_id, IpEndpoint* peer, int timeout_ms) {
    auto cep = TcpCeps().Find(cep_id);
    auto rep = Reps().Find(rep_id);
    if (!cep || !rep) return kErrNoExist;
    if (Connection(*cep)) return kErrObject;
    uint32_t cancels = cep->receiver.cancels;
    std::stop_token stop = itron_layer::CurrentStop();
    std::stop_callback wake_on_stop(stop, [&rep] { rep->waker.Wake(); });
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (stop.stop_requested() || cep->receiver.cancels != cancels) return kErrReleased;
        if (rep->deleted || cep->deleted) return kErrDeleted;
        sockaddr_in address{};
        socklen_t size = sizeof address;
        int fd = ::accept4(rep->socket->fd, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            std::lock_guard lock(cep->mutex);
            cep->connection = std::make_shared<Socket>(fd);
            if (peer) *peer = FromSockaddr(address);
            return kOk;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) return kErrSystem;
        int wait = -1;
        if (timeout_ms >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return kErrTimeout;
            wait = static_cast<int>(left);
        }
        pollfd watched[3] = {{rep->socket->fd, POLLIN, 0}, {rep->waker.fd, POLLIN, 0}, {cep->receiver.fd, POLLIN, 0}};
        ::poll(watched, 3, wait);
        if (watched[1].revents) rep->waker.Drain();
        if (watched[2].revents) cep->receiver.Drain();
    }
}

int tcp_con_cep(int cep_id, const IpEndpoint& own, const IpEndpoint& peer, int timeout_ms) {
    auto cep = TcpCeps().Find(cep_id);
    if (!cep) return kErrNoExist;
    if (Connection(*cep)) return kErrObject;
    uint32_t cancels = cep->receiver.cancels;
    auto socket = NewSocket(SOCK_STREAM);
    if (!socket) return kErrSystem;
    if ((!IsAny(own) || own.port != 0) && !Bind(*socket, own)) return kErrParameter;
    sockaddr_in address = ToSockaddr(peer);
    if (::connect(socket->fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS) return errno == ECONNREFUSED ? kErrRefused : kErrSystem;
        int waited = WaitReady(socket->fd, POLLOUT, cep->receiver, cancels, cep->deleted, timeout_ms);
        if (waited != kOk) return waited;
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(socket->fd, SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) return error == ECONNREFUSED ? kErrRefused : kErrSystem;
    }
    std::lock_guard lock(cep->mutex);
    if (cep->deleted) return kErrDeleted;
    cep->connection = socket;
    return kOk;
}

int tcp_snd_dat(int cep_id, const void* data, int length, int timeout_ms) {
    auto cep = TcpCeps().Find(cep_id);
    if (!cep) return kErrNoExist;
    if (length < 0 || (!data && length > 0)) return kErrParameter;
    uint32_t cancels = cep->sender.cancels;
    auto socket = Connection(*cep);
    if (!socket) return kErrClosed;
    for (;;) {
        ssize_t sent = ::send(socket->fd, data, static_cast<size_t>(length), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) return static_cast<int>(sent);
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return kErrClosed;
        int waited = WaitReady(socket->fd, POLLOUT, cep->sender, cancels, cep->deleted, timeout_ms);
        if (waited != kOk) return waited;
    }
}

int tcp_rcv_dat(int cep_id, void* buffer, int length, int timeout_ms) {
    auto cep = TcpCeps().Find(cep_id);
    if (!cep) return kErrNoExist;
    if (length <= 0 || !buffer) return kErrParameter;
    uint32_t cancels = cep->receiver.cancels;
    auto socket = Connection(*cep);
    if (!socket) return kErrClosed;
    for (;;) {
        ssize_t got = ::recv(socket->fd, buffer, static_cast<size_t>(length), MSG_DONTWAIT);
        if (got >= 0) return static_cast<int>(got);
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return kErrClosed;
        int waited = WaitReady(socket->fd, POLLIN, cep->receiver, cancels, cep->deleted, timeout_ms);
        if (waited != kOk) return waited;
    }
}

int tcp_cls_cep(int cep_id, int /*timeout_ms*/) {
    auto cep = TcpCeps().Find(cep_id);
    if (!cep) return kErrNoExist;
    std::lock_guard lock(cep->mutex);
    if (!cep->connection) return kOk;
    // Shutting down wakes any poll on it; the descriptor closes when its last user lets go.
    ::shutdown(cep->connection->fd, SHUT_RDWR);
    cep->connection.reset();
    return kOk;
}

int tcp_can_cep(int cep_id, int which) {
    auto cep = TcpCeps().Find(cep_id);
    if (!cep) return kErrNoExist;
    if (which != kCancelAll && which != kCancelSend && which != kCancelReceive) return kErrParameter;
    if (which != kCancelReceive) cep->sender.Cancel();
    if (which != kCancelSend) cep->receiver.Cancel();
    return kOk;
}

namespace {

/// The body of an end point's watching task: one call of the callback for each datagram that waits.
void WatchUdp(intptr_t cep_id) {
    auto cep = UdpCeps().Find(static_cast<int>(cep_id));
    if (!cep) return;
    std::stop_token stop = itron_layer::CurrentStop();
    std::stop_callback wake_on_stop(stop, [&cep] { cep->waker.Wake(); });
    while (!stop.stop_requested() && !cep->deleted) {
        pollfd watched[2] = {{cep->socket->fd, POLLIN, 0}, {cep->waker.fd, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
        if (watched[1].revents) cep->waker.Drain();
        if (stop.stop_requested() || cep->deleted) return;
        if (watched[0].revents & POLLIN) cep->callback(static_cast<int>(cep_id), kUdpEventReceived, nullptr);
    }
}

}  // namespace

int udp_vcre_cep(const IpEndpoint& own, UdpCallback callback) {
    auto cep = std::make_shared<UdpCep>();
    cep->socket = NewSocket(SOCK_DGRAM);
    if (!cep->socket) return kErrSystem;
    if (!Bind(*cep->socket, own)) return kErrObject;
    cep->callback = callback;
    int id = UdpCeps().Add(cep);
    if (id < 0 || !callback) return id;
    TaskSpec description{.entry = WatchUdp, .priority = 3, .stack_size = 2048, .name = "UdpReceive"};
    cep->task = acre_tsk(description);
    if (cep->task < 0 || sta_tsk(cep->task, id) != kOk) {
        UdpCeps().Take(id);
        return kErrSystem;
    }
    return id;
}

int udp_del_cep(int cep_id) {
    auto cep = UdpCeps().Take(cep_id);
    if (!cep) return kErrNoExist;
    cep->deleted = true;
    cep->waker.Wake();
    // From inside its own callback the task ends by itself once the callback returns.
    if (cep->task > 0 && cep->task != vget_tid()) ter_tsk(cep->task);
    return kOk;
}

int udp_snd_dat(int cep_id, const IpEndpoint& peer, const void* data, int length, int timeout_ms) {
    auto cep = UdpCeps().Find(cep_id);
    if (!cep) return kErrNoExist;
    if (length < 0 || (!data && length > 0)) return kErrParameter;
    sockaddr_in address = ToSockaddr(peer);
    iovec piece{const_cast<void*>(data), static_cast<size_t>(length)};
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &piece;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    {
        std::lock_guard lock(cep->mutex);
        if (cep->has_source) {
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            cmsghdr* header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = IPPROTO_IP;
            header->cmsg_type = IP_PKTINFO;
            header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
            in_pktinfo info{};
            info.ipi_spec_dst = cep->source;
            std::memcpy(CMSG_DATA(header), &info, sizeof info);
        }
    }
    uint32_t cancels = cep->waker.cancels;
    for (;;) {
        ssize_t sent = ::sendmsg(cep->socket->fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) return static_cast<int>(sent);
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return kErrSystem;
        int waited = WaitReady(cep->socket->fd, POLLOUT, cep->waker, cancels, cep->deleted, timeout_ms);
        if (waited != kOk) return waited;
    }
}

int udp_rcv_dat(int cep_id, IpEndpoint* peer, void* buffer, int length, int timeout_ms) {
    auto cep = UdpCeps().Find(cep_id);
    if (!cep) return kErrNoExist;
    if (length <= 0 || !buffer) return kErrParameter;
    uint32_t cancels = cep->waker.cancels;
    for (;;) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        ssize_t got = ::recvfrom(cep->socket->fd, buffer, static_cast<size_t>(length), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&address), &size);
        if (got >= 0) {
            if (peer) *peer = FromSockaddr(address);
            return static_cast<int>(got);
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return kErrSystem;
        if (timeout_ms == 0) return kErrTimeout;
        int waited = WaitReady(cep->socket->fd, POLLIN, cep->waker, cancels, cep->deleted, timeout_ms);
        if (waited != kOk) return waited;
    }
}

int udp_set_opt(int cep_id, int option, const void* value, int size) {
    auto cep = UdpCeps().Find(cep_id);
    if (!cep) return kErrNoExist;
    if (!value || size != 4) return kErrParameter;
    switch (option) {
        case kUdpOptionBroadcast: {
            int on = *static_cast<const uint32_t*>(value) != 0;
            return ::setsockopt(cep->socket->fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 ? kOk : kErrSystem;
        }
        case kUdpOptionJoinGroup: {
            ip_mreq request{};
            std::memcpy(&request.imr_multiaddr, value, 4);
            {
                std::lock_guard lock(cep->mutex);
                if (cep->has_source) request.imr_interface = cep->source;
            }
            if (!IN_MULTICAST(ntohl(request.imr_multiaddr.s_addr))) return kErrParameter;
            return ::setsockopt(cep->socket->fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0
                       ? kOk
                       : kErrSystem;
        }
        case kUdpOptionSource: {
            std::lock_guard lock(cep->mutex);
            std::memcpy(&cep->source, value, 4);
            cep->has_source = cep->source.s_addr != 0;
            return kOk;
        }
        default: return kErrParameter;
    }
}
