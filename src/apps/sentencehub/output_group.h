/// One of the four outputs of the network server: a TCP server that copies every line to all its clients, or a UDP
/// socket that broadcasts each line.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QUdpSocket>
#include <vector>

namespace kestrova {

class OutputGroup : public QObject {
    Q_OBJECT

public:
    /// A client that takes no more than this is behind by so much that it is let go.
    static constexpr qint64 kClientQueueLimit = qint64{64} * 1024;

    OutputGroup(quint16 tcp_port, quint16 udp_port, const QHostAddress& broadcast, QObject* parent = nullptr);
    ~OutputGroup() override;

    /// Each starts what is closed and leaves what runs alone.
    void StartTcp(const QHostAddress& own_address);
    void StartUdp(const QHostAddress& own_address);
    /// One send call per client, or one datagram.
    void SendTcp(const QByteArray& line);
    void SendUdp(const QByteArray& line);

    bool IsListening() const { return server_.isListening(); }
    quint16 TcpPort() const { return server_.serverPort(); }
    bool IsUdpOpen() const { return udp_.state() == QAbstractSocket::BoundState; }
    int ClientCount() const { return static_cast<int>(clients_.size()); }
    /// The most that any client still has to take.
    qint64 LongestQueue() const;

private:
    void TakeClients();
    void Drop(QTcpSocket* client);

    quint16 tcp_port_;
    quint16 udp_port_;
    QHostAddress broadcast_;
    QTcpServer server_;
    QUdpSocket udp_;
    std::vector<QTcpSocket*> clients_;
};

}  // namespace kestrova
