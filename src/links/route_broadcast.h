/// The UDP broadcast by which the radars learn the route.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>
#include <atomic>
#include <optional>

#include "links/socket_errors.h"
#include "platform/hand_off.h"

namespace kestrova {

class RouteBroadcast {
public:
    /// On any other port the radars expect a header before each sentence, and a pause after it.
    static constexpr quint16 kPlainTextPort = 15003;

    /// A socket error closes it until the next `Open`, and `errors` tells of it.
    explicit RouteBroadcast(std::optional<SocketErrors> errors = std::nullopt);
    ~RouteBroadcast() { Close(); }

    /// Does nothing while it is open.
    void Open(const QHostAddress& own_address, quint16 port, const QHostAddress& destination = QHostAddress::Broadcast);
    void Close() { socket_.abort(); }

    /// Any thread; never waits. Nothing is sent while it is closed.
    void Send(const QByteArray& sentence);
    /// For the output thread: also waits as long as the radars need between two datagrams.
    void SendPaced(const QByteArray& sentence);

private:
    QUdpSocket socket_;
    const std::optional<SocketErrors> errors_;
    HandOff hand_off_;
    QHostAddress destination_;
    std::atomic<quint16> port_ = kPlainTextPort;
};

}  // namespace kestrova
