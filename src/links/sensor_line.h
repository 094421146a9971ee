/// One network sensor line: a TCP connection to a sentence server, or a UDP port that is listened on.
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
    QTcpSocket connection_;
    QUdpSocket listener_;
};

}  // namespace kestrova
