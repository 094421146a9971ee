/*
 * Carries framed messages between programs of one user over local sockets and brings back an
 * integer answer for each. ChannelEndpoint listens under a name and wraps each accepted socket in
 * a ChannelConnection; ChannelPeer connects to such a name on demand and queues what is sent
 * before the link stands. Both ends then run the same ChannelConnection, which matches answers to
 * messages by serial. An answer callback gets the integer, or nullopt when the link fails or time
 * runs out. All of it is driven by the Qt event loop.
 */
#include "platform/program_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {
namespace {

// On the wire: kind (1 byte), serial, id and size (4 bytes each, little-endian), then the bytes. An answer has the
// serial of the frame it answers, id 0 and the integer as its 4 bytes.
enum class Kind : std::uint8_t { kMessage = 1, kAnswer = 2 };
// One byte and three words, 1 + 3 * 4. Read relies on the offsets that follow from it: serial at
// 1, id at 5, size at 9.
constexpr qsizetype kHeaderSize = 13;

void PutWord(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((value >> shift) & 0xFF));
}

// Needs four bytes from `at` on. It starts with the highest, so 2C 01 00 00 gives 0x12C, or 300;
// the cast keeps bytes above 0x7F from being sign-extended.
std::uint32_t WordAt(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index) value = value << 8 | static_cast<std::uint8_t>(bytes[at + index]);
    return value;
}

QByteArray Encode(Kind kind, std::uint32_t serial, std::uint32_t id, const QByteArray& bytes) {
    QByteArray out;
    out.reserve(kHeaderSize + bytes.size());
    out.append(static_cast<char>(kind));
    PutWord(out, serial);
    PutWord(out, id);
    PutWord(out, static_cast<std::uint32_t>(bytes.size()));
    return out + bytes;
}

/// A program of another user must not steer this one, nor pose as the program it waits for.
bool IsSameUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    const int descriptor = static_cast<int>(socket.socketDescriptor());
    // Where the system cannot name the peer's user, the peer counts as a stranger.
    if (descriptor < 0 || getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == getuid();
}

}  // namespace

QString ChannelFolder() {
    // Both programs must arrive at the same folder, so they need the same values of these
    // variables. The user id in the last choice keeps users apart in the shared /tmp.
    QString chosen = qEnvironmentVariable("KESTROVA_CHANNELS");
    if (!chosen.isEmpty()) return chosen;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString("/tmp/kestrova-%1").arg(getuid()) : runtime + "/kestrova";
}

QString ChannelPath(const QString& name) {
    static const QRegularExpression kNotPlain("[^a-z0-9]+");
    // Lower case comes first, as the pattern would turn capitals into dashes. "Holmvik Setup"
    // becomes "holmvik-setup", and names that differ only in case or punctuation share one socket.
    return ChannelFolder() + "/" + name.toLower().replace(kNotPlain, "-");
}

ChannelConnection::ChannelConnection(QLocalSocket* socket, ChannelHandler handler,
                                     std::chrono::milliseconds reply_time_out, QObject* parent)
    : QObject(parent), socket_(socket), handler_(std::move(handler)), time_out_(reply_time_out) {
    // From here on the connection owns the socket and deletes it with itself.
    socket_->setParent(this);
    connect(socket_, &QLocalSocket::readyRead, this, &ChannelConnection::Read);
    connect(socket_, &QLocalSocket::disconnected, this, [this] {
        // Waiting senders hear of the failure before Closed goes out, because its receivers give
        // up the connection.
        FailAll();
        Q_EMIT Closed();
    });
    // Deadlines are checked ten times per time-out, but no more often than every 10 ms. With 5000
    // ms that is every 500 ms, so a time-out may be reported about that much late.
    expiry_.setInterval(std::max<std::chrono::milliseconds>(time_out_ / 10, std::chrono::milliseconds(10)));
    connect(&expiry_, &QTimer::timeout, this, &ChannelConnection::Expire);
}

ChannelConnection::~ChannelConnection() {
    // What was sent last, such as a farewell on the way out, must not stay in the buffer.
    if (IsOpen()) socket_->flush();
    // The socket is a child and is destroyed after this object's members, so its signals must no
    // longer lead here.
    disconnect(socket_, nullptr, this, nullptr);
    FailAll();
}

bool ChannelConnection::IsOpen() const {
    return socket_->state() == QLocalSocket::ConnectedState;
}

void ChannelConnection::Close() {
    socket_->abort();
}

// The callback runs once at most, and on a closed link it runs before Send returns.
void ChannelConnection::Send(const ChannelFrame& frame, ChannelAnswer answered) {
    if (!IsOpen()) {
        if (answered) answered(std::nullopt);
        return;
    }
    const std::uint32_t serial = next_serial_++;
    socket_->write(Encode(Kind::kMessage, serial, frame.id, frame.bytes));
    // One time-out holds for all entries, so the queue is ordered by deadline, which Expire relies
    // on. The steady clock does not jump when the system time is set.
    waiting_.push_back({serial, std::chrono::steady_clock::now() + time_out_, std::move(answered)});
    if (!expiry_.isActive()) expiry_.start();
}

void ChannelConnection::Read() {
    buffer_ += socket_->readAll();
    while (buffer_.size() >= kHeaderSize) {
        // Checked as soon as the header is there, so that a senseless size does not leave the
        // buffer growing towards it.
        const std::uint32_t size = WordAt(buffer_, 9);
        if (size > kLongestFrame) {
            // Whatever sends that does not speak this link.
            Close();
            return;
        }
        if (buffer_.size() < kHeaderSize + static_cast<qsizetype>(size)) return;
        const auto kind = static_cast<std::uint8_t>(buffer_[0]);
        const std::uint32_t serial = WordAt(buffer_, 1);
        const std::uint32_t id = WordAt(buffer_, 5);
        QByteArray bytes = buffer_.mid(kHeaderSize, size);
        // The next frame now starts at offset 0, where the loop expects it. One read may bring
        // several frames, or only part of one.
        buffer_.remove(0, kHeaderSize + size);
        Take(kind, serial, id, std::move(bytes));
    }
}

void ChannelConnection::Take(std::uint8_t kind, std::uint32_t serial, std::uint32_t id, QByteArray bytes) {
    if (kind == static_cast<std::uint8_t>(Kind::kMessage)) {
        // Without a handler the answer is 0, so the sender still does not have to wait for its
        // time-out.
        const std::int32_t answer = handler_ ? handler_({id, std::move(bytes)}) : 0;
        QByteArray value;
        // A negative answer survives the trip: -1 travels as FF FF FF FF and is cast back to -1 on
        // the other side.
        PutWord(value, static_cast<std::uint32_t>(answer));
        // The handler may have closed the link.
        if (IsOpen()) socket_->write(Encode(Kind::kAnswer, serial, 0, value));
        return;
    }
    if (kind != static_cast<std::uint8_t>(Kind::kAnswer) || bytes.size() != 4) return;
    // A late answer, after its time-out, finds nobody waiting.
    const auto found = std::ranges::find(waiting_, serial, &Waiting::serial);
    if (found == waiting_.end()) return;
    // Taken out of the queue before it is called, since the callback may Send again and so change
    // waiting_, which would invalidate `found`.
    const ChannelAnswer answered = std::move(found->answered);
    waiting_.erase(found);
    if (answered) answered(static_cast<std::int32_t>(WordAt(bytes, 0)));
}

void ChannelConnection::Expire() {
    const auto now = std::chrono::steady_clock::now();
    while (!waiting_.empty() && waiting_.front().deadline <= now) {
        const ChannelAnswer answered = std::move(waiting_.front().answered);
        waiting_.pop_front();
        if (answered) answered(std::nullopt);
    }
    if (waiting_.empty()) expiry_.stop();
}

void ChannelConnection::FailAll() {
    expiry_.stop();
    // Emptied first, so that a callback that calls Send does not alter the list being walked.
    std::deque<Waiting> waiting = std::exchange(waiting_, {});
    for (Waiting& entry : waiting) {
        if (entry.answered) entry.answered(std::nullopt);
    }
}

ChannelEndpoint::ChannelEndpoint(QString name, ChannelHandler handler, std::chrono::milliseconds reply_time_out)
    : name_(std::move(name)), handler_(std::move(handler)), time_out_(reply_time_out) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &ChannelEndpoint::Accept);
}

ChannelEndpoint::~ChannelEndpoint() {
    // The connections are children and are destroyed after connections_, so a late Closed must not
    // reach the handler that edits that list.
    for (ChannelConnection* connection : connections_) disconnect(connection, nullptr, this, nullptr);
}

bool ChannelEndpoint::Listen() {
    const QString folder = ChannelFolder();
    if (!QDir().mkpath(folder)) return false;
    ::chmod(folder.toLocal8Bit().constData(), S_IRWXU);
    const QString path = ChannelPath(name_);
    // If somebody answers, the name is taken. Otherwise a socket file found here was left behind
    // by a program that ended without removing it, and listen would fail on it.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(100)) return false;
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

// The callback runs once for each connection, and not at all when there is none.
void ChannelEndpoint::SendToAll(const ChannelFrame& frame, const ChannelAnswer& answered) {
    for (ChannelConnection* connection : connections_) connection->Send(frame, answered);
}

void ChannelEndpoint::Accept() {
    // One signal may stand for several waiting sockets, so the loop runs until none is left.
    while (QLocalSocket* const socket = server_.nextPendingConnection()) {
        if (!IsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            Q_EMIT PeerRefused();
            continue;
        }
        auto* const connection = new ChannelConnection(socket, handler_, time_out_, this);
        connections_.push_back(connection);
        connect(connection, &ChannelConnection::Closed, this, [this, connection] {
            std::erase(connections_, connection);
            // Not deleted at once, because the connection is still emitting Closed.
            connection->deleteLater();
        });
        Q_EMIT PeerConnected();
    }
}

ChannelPeer::ChannelPeer(QString name, ChannelHandler handler, std::chrono::milliseconds reply_time_out)
    : name_(std::move(name)), handler_(std::move(handler)), time_out_(reply_time_out) {}

bool ChannelPeer::IsOffered() const {
    // The file may outlast its program, so this is only a hint; Connect finds out whether anybody
    // listens.
    return QFileInfo::exists(ChannelPath(name_));
}

void ChannelPeer::Send(const ChannelFrame& frame, ChannelAnswer answered) {
    if (IsConnected()) {
        connection_->Send(frame, std::move(answered));
        return;
    }
    queued_.emplace_back(frame, std::move(answered));
    // A socket that is already there means an attempt is under way, and Flush will send this entry
    // with the others.
    if (socket_ == nullptr) Connect();
}

void ChannelPeer::Reach() {
    if (socket_ == nullptr && IsOffered()) Connect();
}

void ChannelPeer::Connect() {
    socket_ = new QLocalSocket(this);
    connect(socket_, &QLocalSocket::connected, this, [this] {
        if (!IsSameUser(*socket_)) {
            Drop();
            return;
        }
        // The socket now belongs to the connection, which is why the handler of Closed only
        // forgets socket_ and does not delete it.
        connection_ = new ChannelConnection(socket_, handler_, time_out_, this);
        connect(connection_, &ChannelConnection::Closed, this, [this] {
            connection_->deleteLater();
            connection_ = nullptr;
            socket_ = nullptr;
        });
        Flush();
    });
    connect(socket_, &QLocalSocket::errorOccurred, this, [this] {
        // Once the link stands, its end is reported through Closed, and the socket is no longer
        // this object's to delete.
        if (connection_ == nullptr) Drop();
    });
    socket_->connectToServer(ChannelPath(name_));
}

void ChannelPeer::Drop() {
    // Done before abort(), whose signals would otherwise lead back here.
    disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    // Answered on the next turn of the event loop, never inside Send.
    QTimer::singleShot(0, this, &ChannelPeer::FailQueued);
}

void ChannelPeer::Flush() {
    auto queued = std::exchange(queued_, {});
    // Sent in the order in which they were queued; the time-out of each starts only now.
    for (auto& [frame, answered] : queued) connection_->Send(frame, std::move(answered));
}

void ChannelPeer::FailQueued() {
    auto queued = std::exchange(queued_, {});
    for (auto& entry : queued) {
        if (entry.second) entry.second(std::nullopt);
    }
}

}  // namespace kestrova
