/*
 * Sends each sentence as one UDP datagram: `Open` binds the socket and fixes the target, and
 * `Send` posts the write through `hand_off_`, so that callers on other threads leave the socket
 * alone.
 */
#include "links/route_broadcast.h"

#include <QNetworkProxy>
#include <thread>

namespace kestrova {

RouteBroadcast::RouteBroadcast(std::optional<SocketErrors> errors) : errors_(errors) {
    QObject::connect(&socket_, &QUdpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
        // A full send buffer loses that datagram only.
        if (error == QAbstractSocket::TemporaryError) return;
        if (errors_) errors_->Report(error, socket_.errorString());
        // Not inside the socket's own call that failed.
        QMetaObject::invokeMethod(
            &socket_, [this] { socket_.abort(); }, Qt::QueuedConnection);
    });
}

void RouteBroadcast::Open(const QHostAddress& own_address, quint16 port, const QHostAddress& destination) {
    // A new port or destination takes effect only after `Close`.
    if (socket_.state() == QAbstractSocket::BoundState) return;
    destination_ = destination;
    port_ = port;
    socket_.setProxy(QNetworkProxy::NoProxy);
    // Without a port number the system picks the source port.
    socket_.bind(own_address);
}

void RouteBroadcast::Send(const QByteArray& sentence) {
    hand_off_.Post([this, sentence] {
        constexpr qsizetype kHeaderLength = 8;
        // Tested when the posted work runs: a sentence still queued when the socket closes is
        // dropped.
        if (socket_.state() != QAbstractSocket::BoundState) return;
        // A 20-byte sentence goes out as 28 bytes, eight zeros first; on port 15003 as 20.
        const QByteArray header(port_ == kPlainTextPort ? 0 : kHeaderLength, '\0');
        socket_.writeDatagram(header + sentence, destination_, port_);
    });
}

void RouteBroadcast::SendPaced(const QByteArray& sentence) {
    constexpr std::chrono::milliseconds kPause{10};
    Send(sentence);
    // Blocks the calling thread, which is why `port_` is atomic.
    if (port_ != kPlainTextPort) std::this_thread::sleep_for(kPause);
}

}  // namespace kestrova
