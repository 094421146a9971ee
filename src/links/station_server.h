/// The TCP server from which conning displays and other consoles get this console's status sentences.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <atomic>
#include <vector>

#include "links/socket_errors.h"
#include "platform/hand_off.h"

class QTcpSocket;

namespace kestrova {

struct Settings;

class StationServer {
public:
    static constexpr quint16 kPort = 2000;

    /// The feed follows `conning_ip`.
    StationServer(const Settings& settings, SocketErrors errors);
    ~StationServer() { Close(); }

    /// Does nothing while it is listening.
    void Listen(const QHostAddress& own_address, quint16 port = kPort);
    void Close();
    quint16 Port() const { return server_.serverPort(); }

    /// Any thread. Set by a client's coming while `conning_ip` is on, cleared when the last goes or the server fails.
    bool HasClients() const { return has_clients_; }
    /// Any thread; never waits. A client that has fallen far behind misses the sentences.
    void SendToClients(const QByteArray& sentences);
    /// The listening socket has failed. The feed stops, the clients staying connected, until a client connects
    /// again; a service engineer is told.
    void ServerFailed(QAbstractSocket::SocketError error);

private:
    void Accept();
    void Forget(QTcpSocket* client);

    const Settings& settings_;
    const SocketErrors errors_;
    QTcpServer server_;
    HandOff hand_off_;
    std::vector<QTcpSocket*> clients_;  ///< Children of the server.
    std::atomic<bool> has_clients_ = false;
};

}  // namespace kestrova
