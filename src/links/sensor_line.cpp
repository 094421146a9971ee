#include "links/sensor_line.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <algorithm>

#include "core/settings/settings.h"
#include "nmea/input/sentence_framer.h"
#include "nmea/ports/network_buffers.h"
#include "platform/host_address.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr qint64 kLineLimit = 65536;
constexpr qint64 kLongestDatagram = 2176;
constexpr int kDatagramsPerTurn = 1000;  // Then the event loop gets its turn, however hard the port is flooded.
constexpr int kSounderPort = 4040;
constexpr qsizetype kShortestSwath = 376;
constexpr char kKeepAlive[] = "<<>>";
constexpr int kReceiveBufferBytes = 1 << 20;  // A flood is read in turns; the sentences in it must not be lost before.
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));

/// Binding alone fails while any other socket holds the port, whether it shares it or not.
bool IsPortFree(quint16 port) {
    QUdpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

struct RadarAddress {
    const char* address;
    int radar;
};
constexpr RadarAddress kRadarAddresses[] = {
    {"172.31.3.6", 0}, {"192.168.31.101", 0}, {"172.31.3.7", 1}, {"192.168.31.102", 1}};

}  // namespace

SensorLine::SensorLine(int line, const Settings& settings, NetworkBuffers& buffers, SocketErrors errors)
    : line_(line), settings_(settings), buffers_(buffers), errors_(errors) {
    connection_.setProxy(QNetworkProxy::NoProxy);
    listener_.setProxy(QNetworkProxy::NoProxy);
    connection_.setReadBufferSize(2 * kLineLimit);
    QObject::connect(&connection_, &QTcpSocket::connected, [this] { established_ = true; });
    QObject::connect(&connection_, &QTcpSocket::readyRead, [this] { ReadLines(); });
    QObject::connect(&connection_, &QTcpSocket::errorOccurred, [this](auto error) { OnConnectionError(error); });
    QObject::connect(&listener_, &QUdpSocket::readyRead, [this] { ReadDatagrams(); });
}

void SensorLine::Supervise() {
    if (!settings_.port_active[kSerialPortCount + line_]) return;
    if (connection_.state() == QAbstractSocket::ConnectedState) {
        connection_.write(kKeepAlive);
    } else if (connection_.state() == QAbstractSocket::UnconnectedState &&
               listener_.state() == QAbstractSocket::UnconnectedState) {
        Open();
    }
}

void SensorLine::Open() {
    const QString& server = settings_.tcp_adr[line_];
    const auto port = static_cast<quint16>(settings_.tcp_port[line_]);
    if (server == u"0.0.0.0") {
        Listen(port);
    } else if (connection_.bind(ReadHostAddress(settings_.sorvik_net_own_ip))) {
        // A padded address is decimal: Qt would read "010" as octal. Anything else is a host name.
        const QString plain = PlainHostAddress(server);
        connection_.connectToHost(plain.isEmpty() ? server : plain, port, QIODevice::ReadWrite,
                                  QAbstractSocket::IPv4Protocol);
    }
}

/// Broadcasts only reach a socket that is bound to no address, and one that shares its port.
void SensorLine::Listen(quint16 port) {
    const bool held = !IsPortFree(port);
    if (held && port == yielded_port_) return;
    const auto shared = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    if (!listener_.bind(QHostAddress::AnyIPv4, port, shared)) {
        if (std::exchange(reported_port_, port) != port) errors_.ReportPortHeld(line_, port);
        return;
    }
    listener_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    sharing_ = held;
    yielded_port_ = 0;
    if (!held) reported_port_ = 0;
    broadcast_addresses_ = {kLoopbackBroadcast};
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (!entry.broadcast().isNull()) broadcast_addresses_ << entry.broadcast();
        }
    }
}

/// A datagram whose destination is not known is taken as one for all.
bool SensorLine::IsForAll(const QHostAddress& destination) const {
    return destination.isNull() || destination.isBroadcast() || destination.isMulticast() ||
           broadcast_addresses_.contains(destination);
}

void SensorLine::YieldPort() {
    yielded_port_ = listener_.localPort();
    listener_.abort();
    if (std::exchange(reported_port_, yielded_port_) != yielded_port_) errors_.ReportPortHeld(line_, yielded_port_);
}

bool SensorLine::Send(const QByteArray& sentences) {
    if (connection_.state() != QAbstractSocket::ConnectedState) return false;
    if (connection_.write(sentences) == sentences.size()) return true;
    Close();
    return false;
}

void SensorLine::Close() {
    established_ = false;
    connection_.abort();
    listener_.abort();
}

/// A server that is down, or that hangs up, is no fault: the next supervision tries again.
void SensorLine::OnConnectionError(QAbstractSocket::SocketError error) {
    if (std::exchange(established_, false) && error != QAbstractSocket::RemoteHostClosedError) {
        errors_.Report(error, connection_.errorString());
        connection_.abort();
    }
}

void SensorLine::ReadLines() {
    while (connection_.canReadLine()) Append(line_, connection_.readLine());
    if (connection_.bytesAvailable() > kLineLimit) Close();
}

void SensorLine::ReadDatagrams() {
    for (int i = 0; i < kDatagramsPerTurn && listener_.hasPendingDatagrams(); ++i) {
        const QNetworkDatagram datagram = listener_.receiveDatagram(kLongestDatagram);
        if (sharing_ && !IsForAll(datagram.destinationAddress())) {
            YieldPort();
            return;
        }
        RouteDatagram(datagram.data(), datagram.senderAddress());
    }
}

void SensorLine::RouteDatagram(const QByteArray& datagram, const QHostAddress& sender) {
    const int port = settings_.tcp_port[line_];
    if (port == kSounderPort) {
        if (!buffers_.swath && datagram.startsWith("83P") && datagram.size() >= kShortestSwath)
            buffers_.swath = datagram;
        return;
    }
    int buffer = line_;
    if (port == settings_.udp_from_radar_port) {
        for (const RadarAddress& known : kRadarAddresses) {
            if (sender == QHostAddress(known.address)) buffer = NetworkBuffers::kLines + known.radar;
        }
    }
    Append(buffer, datagram);
}

/// Only whole sentences are kept, so that a line flooded with anything else still brings its sentences through.
void SensorLine::Append(int buffer, const QByteArray& data) {
    QByteArray& text = buffers_.TcpInputBuffers[buffer];
    if (text.size() > NetworkBuffers::kLimit) return;
    text += WholeSentences(AsView(data));
}

}  // namespace kestrova
