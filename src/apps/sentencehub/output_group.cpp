#include "apps/sentencehub/output_group.h"

#include <QTcpSocket>
#include <algorithm>

namespace kestrova {

OutputGroup::OutputGroup(quint16 tcp_port, quint16 udp_port, const QHostAddress& broadcast, QObject* parent)
    : QObject(parent), tcp_port_(tcp_port), udp_port_(udp_port), broadcast_(broadcast) {
    connect(&server_, &QTcpServer::newConnection, this, &OutputGroup::TakeClients);
    // A socket that fails is closed; the periodic restart opens it again.
    connect(&udp_, &QUdpSocket::errorOccurred, this, [this] { udp_.close(); });
}

OutputGroup::~OutputGroup() {
    // The clients are our children and go after our members: a client that disconnects as it goes must not reach
    // Drop, and the list that it would search, any more.
    for (QTcpSocket* client : clients_) client->disconnect(this);
}

void OutputGroup::StartTcp(const QHostAddress& own_address) {
    if (server_.isListening()) return;
    if (!server_.listen(own_address, tcp_port_)) {
        qWarning("Port %u: %s", tcp_port_, qPrintable(server_.errorString()));
    }
}

void OutputGroup::StartUdp(const QHostAddress& own_address) {
    if (udp_.state() != QAbstractSocket::UnconnectedState) return;
    if (!udp_.bind(own_address, 0)) qWarning("UDP %u: %s", udp_port_, qPrintable(udp_.errorString()));
}

void OutputGroup::SendTcp(const QByteArray& line) {
    for (QTcpSocket* client : std::vector(clients_)) {
        if (client->state() != QAbstractSocket::ConnectedState) continue;
        // A client that reads nothing must not make us hold ever more for it.
        if (client->bytesToWrite() + line.size() > kClientQueueLimit) {
            Drop(client);
            continue;
        }
        client->write(line);
    }
}

void OutputGroup::SendUdp(const QByteArray& line) {
    if (IsUdpOpen()) udp_.writeDatagram(line, broadcast_, udp_port_);
}

qint64 OutputGroup::LongestQueue() const {
    qint64 longest = 0;
    for (const QTcpSocket* client : clients_) longest = std::max(longest, client->bytesToWrite());
    return longest;
}

void OutputGroup::TakeClients() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        clients_.push_back(client);
        // Clients only listen: whatever they send is read and thrown away.
        connect(client, &QTcpSocket::readyRead, client, [client] { client->readAll(); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { Drop(client); });
        connect(client, &QTcpSocket::errorOccurred, this, [this, client] { Drop(client); });
    }
}

void OutputGroup::Drop(QTcpSocket* client) {
    const auto found = std::ranges::find(clients_, client);
    if (found == clients_.end()) return;
    clients_.erase(found);
    client->disconnect(this);
    client->abort();
    client->deleteLater();
}

}  // namespace kestrova
