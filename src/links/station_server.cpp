/*
 * Listens for TCP clients, greets up to two of them and passes them the sentences given to
 * SendToClients. Accept fills the client list and Forget empties it as clients disconnect. An
 * atomic flag lets SendToClients return early without touching that list, which is only walked in
 * the handed-off task.
 */
#include "links/station_server.h"

#include <QNetworkProxy>
#include <QTcpSocket>

#include "core/settings/settings.h"

namespace kestrova {
namespace {

constexpr std::size_t kMaxClients = 2;
// Checked before a write, so one client's backlog can pass this by a single batch.
constexpr qint64 kMostUnsentBytes = 65536;

}  // namespace

StationServer::StationServer(const Settings& settings, SocketErrors errors) : settings_(settings), errors_(errors) {
    server_.setProxy(QNetworkProxy::NoProxy);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { Accept(); });
    QObject::connect(&server_, &QTcpServer::acceptError,
                     [this](QAbstractSocket::SocketError error) { ServerFailed(error); });
}

void StationServer::Listen(const QHostAddress& own_address, quint16 port) {
    if (server_.isListening()) {
        server_.resumeAccepting();  // An accept error pauses it.
    } else {
        server_.listen(own_address, port);
    }
}

void StationServer::Close() {
    server_.close();
    // The list is emptied first because abort emits disconnected, and Forget would otherwise erase
    // from the vector being walked.
    for (QTcpSocket* const client : std::exchange(clients_, {})) client->abort();
    has_clients_ = false;
}

void StationServer::ServerFailed(QAbstractSocket::SocketError error) {
    has_clients_ = false;
    errors_.Report(error, server_.errorString());
}

void StationServer::Accept() {
    while (QTcpSocket* const client = server_.nextPendingConnection()) {
        // Connected ahead of the limit check, so that a refused client is deleted too.
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        if (clients_.size() >= kMaxClients) {
            client->write("Sorry, too many clients\r\n");
            client->disconnectFromHost();
            continue;
        }
        // Input is read and dropped, so it can't pile up in the socket's buffer.
        QObject::connect(client, &QTcpSocket::readyRead, [client] { client->readAll(); });
        QObject::connect(client, &QTcpSocket::disconnected, [this, client] { Forget(client); });
        clients_.push_back(client);
        // A client is greeted either way, and fed only while the setting is on.
        if (settings_.conning_ip) has_clients_ = true;
        client->write("Welcome to TcpSrv\r\n");
    }
}

void StationServer::Forget(QTcpSocket* client) {
    std::erase(clients_, client);
    if (clients_.empty()) has_clients_ = false;
}

void StationServer::SendToClients(const QByteArray& sentences) {
    if (!has_clients_) return;
    // The lambda holds its own copy of the sentences, as it may run after the caller has returned.
    hand_off_.Post([this, sentences] {
        for (QTcpSocket* const client : clients_) {
            if (client->bytesToWrite() < kMostUnsentBytes) client->write(sentences);
        }
    });
}

}  // namespace kestrova
