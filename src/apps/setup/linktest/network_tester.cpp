/*
 * Connects to a sensor line's TCP address or listens for its UDP broadcasts, and passes what
 * arrives to the test parser. Toggle opens or closes the sockets; their signals then drive the
 * lamp, the state names and the error texts. Incoming blocks gather in one buffer until
 * FeedNetworkInput, called regularly from outside, empties it into the parser under the port
 * selected at that moment.
 */
#include "apps/setup/linktest/network_tester.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>

#include "apps/setup/linktest/test_parser.h"
#include "apps/setup/model/sensor_rows.h"
#include "core/text/error_texts.h"
#include "platform/host_address.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// More unread bytes than this without a line end are thrown away.
constexpr int kLineLimit = 65536;
constexpr int kLongestBlock = 1024;
// A block of 8 bytes, line end included, is dropped; one of 9 is looked at.
constexpr int kShortestBlock = 9;
// Tested before a block is added, so the buffer may overshoot by one block: with 8191 bytes
// waiting, another is still taken.
constexpr int kMostPerTick = 8192;
constexpr int kDatagramsPerTurn = 1000;
/// What the parser takes at once, as from one read of a serial port.
constexpr int kLongestPiece = 1023;

// Keyed by the Winsock numbers. An error that is not listed is shown by its number alone, as
// "Error 10054".
constexpr std::pair<int, const char*> kErrorSuffixes[] = {
    {10013, "Permission denied"},
    {10014, "Bad address"},
    {10048, "Address already in use"},
    {10049, "Cannot assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10053, "Software caused connection abort"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10064, "Host is down"},
    {10065, "No route to host"},
};

}  // namespace

NetworkTester::NetworkTester(const Settings& settings, TestParser& parser) : settings_(settings), parser_(parser) {
    connection_.setProxy(QNetworkProxy::NoProxy);
    listener_.setProxy(QNetworkProxy::NoProxy);
    // Twice the limit, because a buffer capped at the limit itself could never exceed it, and a
    // stream without line ends would fill it and stall.
    connection_.setReadBufferSize(2 * qint64{kLineLimit});
    connect(&connection_, &QTcpSocket::readyRead, this, &NetworkTester::WSocket1DataAvailable);
    connect(&listener_, &QUdpSocket::readyRead, this, &NetworkTester::WSocket1DataAvailable);
    for (QAbstractSocket* socket : std::initializer_list<QAbstractSocket*>{&connection_, &listener_}) {
        connect(socket, &QAbstractSocket::stateChanged, this, &NetworkTester::WSocket1ChangeState);
        connect(socket, &QAbstractSocket::errorOccurred, this, &NetworkTester::WSocket1SessionConnected);
    }
}

// The sockets are destroyed after this body and may still signal a change of state while closing.
// Without the disconnects that would call slots of an object already half destroyed.
NetworkTester::~NetworkTester() {
    connection_.disconnect(this);
    listener_.disconnect(this);
}

NetworkTester::Toggled NetworkTester::Toggle() {
    if (!IsNetworkPort(parser_.Selected())) return Toggled::kNothing;
    const int line = NetworkLineOf(parser_.Selected());
    const int port = settings_.tcp_port[line];
    if (port <= 0 || port > UINT16_MAX) return Toggled::kNothing;
    received_.clear();
    if (connection_.state() == QAbstractSocket::ConnectedState) {
        Close();
        return Toggled::kStopped;
    }
    // Both sockets must be idle. During a lookup or a connection attempt, or while the listener is
    // bound, nothing is started or stopped. kStarted tells only of the attempt; its failure comes
    // through Failed.
    if (connection_.state() == QAbstractSocket::UnconnectedState &&
        listener_.state() == QAbstractSocket::UnconnectedState) {
        Open(settings_.tcp_adr[line], static_cast<quint16>(port));
        return Toggled::kStarted;
    }
    return Toggled::kNothing;
}

void NetworkTester::Open(const QString& address, quint16 port) {
    // Set before the sockets are used, so that an error signalled during the calls below can still
    // turn the lamp to kFault.
    lamp_ = LinkLamp::kOpen;
    if (address == kUdpAddress) {
        // Broadcasts only reach a socket that is bound to no address.
        listener_.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    } else if (connection_.bind(ReadHostAddress(settings_.sorvik_net_own_ip))) {
        // As the sensor line reads it: a padded address is decimal, anything else a host name.
        const QString plain = PlainHostAddress(address);
        connection_.connectToHost(plain.isEmpty() ? address : plain, port, QIODevice::ReadWrite,
                                  QAbstractSocket::IPv4Protocol);
    }
}

void NetworkTester::Close() {
    connection_.abort();
    listener_.abort();
    received_.clear();
    // Comes after the aborts, since the state handler keeps a kFault lamp; only this line clears
    // it.
    lamp_ = LinkLamp::kClosed;
}

void NetworkTester::WSocket1ChangeState(QAbstractSocket::SocketState state) {
    switch (state) {
        case QAbstractSocket::BoundState:
            // Both sockets share this slot. The TCP socket is also bound, to the console's own
            // address, before it connects, so only the sender tells the two cases apart.
            Q_EMIT StateChanged(sender() == &listener_ ? "wsListening" : "wsBound");
            break;
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState: Q_EMIT StateChanged("wsConnecting"); break;
        case QAbstractSocket::ConnectedState: Q_EMIT StateChanged("wsConnected"); break;
        case QAbstractSocket::UnconnectedState:
            // An error and the closing belong together; in either order the lamp ends as kFault.
            if (lamp_ != LinkLamp::kFault) lamp_ = LinkLamp::kClosed;
            Q_EMIT StateChanged("wsClosed");
            break;
        default: break;
    }
}

void NetworkTester::WSocket1SessionConnected(QAbstractSocket::SocketError error) {
    // The other side ending the connection is no fault; the change of state reports it as
    // "wsClosed".
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    const int number = SocketErrorNumber(error);
    QString text = Format("Error %d", number);
    for (const auto& [known, suffix] : kErrorSuffixes) {
        if (known == number) text += QString(" - ") + suffix;
    }
    lamp_ = LinkLamp::kFault;
    Q_EMIT Failed(text);
}

void NetworkTester::WSocket1DataAvailable() {
    while (connection_.canReadLine()) Accept(connection_.readLine(kLongestBlock + 1));
    // All whole lines are taken by now, so what remains is one unfinished line.
    if (connection_.bytesAvailable() > kLineLimit) connection_.readAll();
    // The bound keeps a flood of datagrams from holding the event loop in this call. What a
    // datagram holds beyond 1024 bytes is lost.
    for (int i = 0; i < kDatagramsPerTurn && listener_.hasPendingDatagrams(); ++i) {
        Accept(listener_.receiveDatagram(kLongestBlock).data());
    }
}

// Keeps a block from its first "$" or "!" on: "xx$GPGGA,..." is stored as "$GPGGA,...". The rest
// of an overlong line usually has neither sign and is dropped. The line end stays, because the
// parser ends a sentence at "\r". Each stored block flips the lamp between kData and kOpen, so it
// blinks with the traffic.
void NetworkTester::Accept(const QByteArray& block) {
    if (block.size() < kShortestBlock || received_.size() >= kMostPerTick) return;
    const auto* start = std::ranges::find_if(block, [](char c) { return c == '$' || c == '!'; });
    if (start == block.end()) return;
    received_.append(start, block.end() - start);
    lamp_ = lamp_ == LinkLamp::kData ? LinkLamp::kOpen : LinkLamp::kData;
}

void NetworkTester::FeedNetworkInput() {
    const QByteArray text = std::exchange(received_, {});
    if (!IsNetworkPort(parser_.Selected())) return;
    // 2500 bytes go out as pieces of 1023, 1023 and 454; the parser joins a sentence that is cut
    // between two pieces.
    for (qsizetype at = 0; at < text.size(); at += kLongestPiece) {
        parser_.ParseTestInput(parser_.Selected(), text.mid(at, kLongestPiece));
    }
}

}  // namespace kestrova
