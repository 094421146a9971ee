/// One network sensor line: a TCP connection to a sentence server, or a UDP port that is listened on.
///
/// A UDP port is shared with other programs on this computer only for what is sent to all: a broadcast or multicast
/// feed reaches each of them. Sentences sent to this computer alone reach one socket only, the one bound last; so a
/// line that finds its port held already, and then receives such a datagram, gives the port back to the program that
/// held it, tells the officer, and waits until the port is free.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUdpSocket>

#include "links/socket_errors.h"

namespace kestrova {

struct NetworkBuffers;
struct Settings;

class SensorLine {
public:
    /// `line` is 0 to 3.
    SensorLine(int line, const Settings& settings, NetworkBuffers& buffers, SocketErrors errors);
    ~SensorLine() { Close(); }

    /// Opens the line when it is in use and closed, and sends the keep-alive on a connection.
    void Supervise();
    void Close();
    /// False unless it is a connection that is established. One that fails is closed.
    bool Send(const QByteArray& sentences);

private:
    void Open();
    void Listen(quint16 port);
    void YieldPort();
    bool IsForAll(const QHostAddress& destination) const;
    void ReadLines();
    void ReadDatagrams();
    void RouteDatagram(const QByteArray& datagram, const QHostAddress& sender);
    void Append(int buffer, const QByteArray& data);
    void OnConnectionError(QAbstractSocket::SocketError error);

    const int line_;
    const Settings& settings_;
    NetworkBuffers& buffers_;
    const SocketErrors errors_;
    bool established_ = false;
    bool sharing_ = false;       ///< The port was held by another program when it was bound.
    quint16 yielded_port_ = 0;   ///< Left to the program that holds it; taken again once it is free.
    quint16 reported_port_ = 0;  ///< The officer has been told that it is held.
    QList<QHostAddress> broadcast_addresses_;
    QTcpSocket connection_;
    QUdpSocket listener_;
};

}  // namespace kestrova
