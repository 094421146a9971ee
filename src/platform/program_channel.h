/// Messages between the programs of one user on this machine: frames of an id and bytes, each answered by an integer.
///
/// An outside program offers a `ChannelEndpoint` under its name; the main program reaches it through a `ChannelPeer`
/// of the same name. Either side may send on the connection, and every frame is answered. Both ends check that the
/// other runs as the same user, and nothing ever waits: a peer that hangs only makes its answers time out.
#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace kestrova {

struct ChannelFrame {
    std::uint32_t id = 0;
    QByteArray bytes;
};

/// What a side answers to a frame it was sent.
using ChannelHandler = std::function<std::int32_t(const ChannelFrame&)>;
/// The peer's answer, or nothing when there was no peer or no answer in time.
using ChannelAnswer = std::function<void(std::optional<std::int32_t>)>;

/// The folder of the endpoints: KESTROVA_CHANNELS when set, else a folder of the user's own below XDG_RUNTIME_DIR
/// (or /tmp), which others may not enter.
QString ChannelFolder();
/// "Lodex Synchronizer" lives in "lodex-synchronizer".
QString ChannelPath(const QString& name);

/// One connection, from either end.
class ChannelConnection : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kLongestFrame = 1 << 20;

    ChannelConnection(QLocalSocket* socket, ChannelHandler handler, std::chrono::milliseconds reply_time_out,
                      QObject* parent);
    ~ChannelConnection() override;

    void Send(const ChannelFrame& frame, ChannelAnswer answered);
    bool IsOpen() const;
    void Close();

Q_SIGNALS:
    void Closed();

private:
    struct Waiting {
        std::uint32_t serial;
        std::chrono::steady_clock::time_point deadline;
        ChannelAnswer answered;
    };

    void Read();
    void Take(std::uint8_t kind, std::uint32_t serial, std::uint32_t id, QByteArray bytes);
    void Expire();
    void FailAll();

    QLocalSocket* socket_;
    ChannelHandler handler_;
    const std::chrono::milliseconds time_out_;
    QByteArray buffer_;
    std::uint32_t next_serial_ = 1;
    std::deque<Waiting> waiting_;
    QTimer expiry_;
};

/// The side of an outside program: listens under its name and answers what each peer sends.
class ChannelEndpoint : public QObject {
    Q_OBJECT

public:
    ChannelEndpoint(QString name, ChannelHandler handler,
                    std::chrono::milliseconds reply_time_out = std::chrono::seconds(5));
    ~ChannelEndpoint() override;

    /// Takes the name over from an endpoint that is gone. False when another program holds it.
    bool Listen();
    /// To every connected peer.
    void SendToAll(const ChannelFrame& frame, const ChannelAnswer& answered = {});
    int PeerCount() const { return static_cast<int>(connections_.size()); }

Q_SIGNALS:
    void PeerConnected();
    /// A program of another user tried to connect.
    void PeerRefused();

private:
    void Accept();

    const QString name_;
    ChannelHandler handler_;
    const std::chrono::milliseconds time_out_;
    QLocalServer server_;
    std::vector<ChannelConnection*> connections_;
};

/// The main program's side of one outside program: connects when it first sends, and again after the peer went.
class ChannelPeer : public QObject {
    Q_OBJECT

public:
    ChannelPeer(QString name, ChannelHandler handler, std::chrono::milliseconds reply_time_out);

    /// Never waits. Without a peer the answer is nothing, soon after.
    void Send(const ChannelFrame& frame, ChannelAnswer answered = {});
    /// Connects now, without sending, so that a peer that is there can send first. Never waits.
    void Reach();
    bool IsConnected() const { return connection_ != nullptr && connection_->IsOpen(); }
    /// Whether the peer's endpoint is there at all.
    bool IsOffered() const;

private:
    void Connect();
    void Drop();
    void Flush();
    void FailQueued();

    const QString name_;
    ChannelHandler handler_;
    const std::chrono::milliseconds time_out_;
    QLocalSocket* socket_ = nullptr;
    ChannelConnection* connection_ = nullptr;
    std::deque<std::pair<ChannelFrame, ChannelAnswer>> queued_;
};

}  // namespace kestrova
