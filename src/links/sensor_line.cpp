#include "links/sensor_line.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <algorithm>

#include "core/settings/settings.h"
#include "nmea/ports/network_buffers.h"

namespace kestrova {
namespace {

constexpr qint64 kLineLimit = 65536;
constexpr qsizetype kShortestData = 9;
constexpr qint64 kLongestDatagram = 2176;
constexpr int kDatagramsPerTurn = 1000;  // Then the event loop gets its turn, however hard the port is flooded.
constexpr int kSounderPort = 4040;
constexpr qsizetype kShortestSwath = 376;
constexpr char kKeepAlive[] = "<<>>";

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
        // Broadcasts only reach a socket that is bound to no address; other consoles on this machine share the port.
        listener_.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    } else if (connection_.bind(QHostAddress(settings_.sorvik_net_own_ip))) {
        connection_.connectToHost(server, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    }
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

void SensorLine::Append(int buffer, const QByteArray& data) {
    QByteArray& text = buffers_.TcpInputBuffers[buffer];
    if (data.size() < kShortestData || text.size() > NetworkBuffers::kLimit) return;
    const auto start = std::find_if(data.begin(), data.end(), [](char c) { return c == '$' || c == '!'; });
    text.append(start, data.end() - start);
}

}  // namespace kestrova
