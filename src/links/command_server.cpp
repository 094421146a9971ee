#include "links/command_server.h"

#include <QBuffer>
#include <QNetworkProxy>
#include <QPainter>
#include <QTcpSocket>
#include <QTimer>
#include <utility>

#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr QSize kFirstSize(97, 97);
constexpr int kPatienceSeconds = 10;
constexpr char kPeerProperty[] = "peer";
constexpr qint64 kMostUnsentBytes = 4 << 20;
// A flood of requests gets the same picture, so that it cannot keep the watch busy.
constexpr qint64 kDumpLifeMs = 500;
constexpr char kErrorTitle[] = "TCP/IP error ServerSocket3!";

QByteArray ToJpeg(const QImage& image) {
    QBuffer buffer;
    return image.save(&buffer, "JPEG") ? buffer.data() : QByteArray();
}

/// A client that does not read misses whole pictures.
bool CanTake(const QTcpSocket& client) {
    return client.state() == QAbstractSocket::ConnectedState && client.bytesToWrite() < kMostUnsentBytes;
}

}  // namespace

CommandServer::CommandServer(ProgramFolder folder, Sources sources, Requests& requests, SocketErrors errors)
    : folder_(std::move(folder)), sources_(std::move(sources)), requests_(requests), errors_(errors) {
    ServerChartView.SetSize(kFirstSize);
    ServerChartView.SetOwnPalette(ColourScheme::kDay);
    server_.setProxy(QNetworkProxy::NoProxy);
    connect(&server_, &QTcpServer::newConnection, this, &CommandServer::Accept);
    connect(&server_, &QTcpServer::acceptError, this, [this](auto error) { errors_.Report(error, kErrorTitle); });
    connect(&ServerChartView, &MapView::PictureReady, this, [this] { requests_.ServerViewRequest.Set(); });
}

bool CommandServer::Listen(const QHostAddress& own_address) {
    return server_.listen(own_address, kPort);
}

void CommandServer::Close() {
    server_.close();
    for (QTcpSocket* const client : server_.findChildren<QTcpSocket*>()) client->abort();
}

std::vector<QTcpSocket*> CommandServer::Clients() const {
    std::vector<QTcpSocket*> clients;
    for (QTcpSocket* const client : server_.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        if (client->state() == QAbstractSocket::ConnectedState) clients.push_back(client);
    }
    return clients;
}

bool CommandServer::IsAdmitted(const QHostAddress& address, bool is_peer) const {
    if (is_peer || address.isEqual(QHostAddress::LocalHost) || address.isEqual(QHostAddress::LocalHostIPv6) ||
        address.isEqual(server_.serverAddress())) {
        return true;
    }
    return std::ranges::any_of(admission_.viewers, [&](const QHostAddress& viewer) { return viewer.isEqual(address); });
}

bool CommandServer::MakeRoom(const QTcpSocket& newcomer, bool is_peer) {
    std::vector<QTcpSocket*> clients = Clients();
    std::erase(clients, &newcomer);
    const QHostAddress address = newcomer.peerAddress();
    const auto same =
        std::ranges::count_if(clients, [&](QTcpSocket* client) { return client->peerAddress().isEqual(address); });
    if (same >= kMostPerAddress) return false;
    if (std::ssize(clients) < kMostClients) return true;
    if (!is_peer) return false;
    const auto other =
        std::ranges::find_if(clients, [](QTcpSocket* client) { return !client->property(kPeerProperty).toBool(); });
    if (other == clients.end()) return false;
    (*other)->abort();
    return true;
}

void CommandServer::Accept() {
    while (QTcpSocket* const client = server_.nextPendingConnection()) {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        const QHostAddress from = client->peerAddress();
        const bool is_peer = admission_.is_peer && admission_.is_peer(from);
        // The refused get no word: a stranger learns nothing of the port, and takes none of its room.
        if (!IsAdmitted(from, is_peer) || !MakeRoom(*client, is_peer)) {
            client->abort();
            client->deleteLater();
            continue;
        }
        client->setProperty(kPeerProperty, is_peer);
        auto* const idle = new QTimer(client);
        idle->setSingleShot(true);
        idle->setInterval(is_peer ? kPeerIdleLimit : kIdleLimit);
        connect(idle, &QTimer::timeout, client, &QTcpSocket::abort);
        connect(client, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
        connect(client, &QTcpSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError error) { ServerSocket3ClientError(error); });
        connect(client, &QTcpSocket::readyRead, this, [this, client, idle] {
            idle->start();
            ServerSocket3ClientRead(*client);
        });
        idle->start();
    }
}

void CommandServer::ServerSocket3ClientError(QAbstractSocket::SocketError error) const {
    // A viewer that hangs up has ended its session; that is no fault of the line.
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    errors_.Report(error, kErrorTitle);
}

void CommandServer::ServerSocket3ClientRead(QTcpSocket& client) {
    const QByteArray chunk = client.readAll();
    if (const auto acknowledged = ParseRouteAcknowledgements(chunk); !acknowledged.empty()) {
        for (const RouteAcknowledgement& acknowledgement : acknowledged)
            Q_EMIT RouteAcknowledged(client.peerAddress(), acknowledgement);
        return;
    }
    const std::optional<ViewCommand> command = ParseViewCommand(chunk);
    if (!command) return;
    std::holds_alternative<ScreenDumpCommand>(*command) ? SendScreenDump(client) : Steer(*command);
}

void CommandServer::SendScreenDump(QTcpSocket& client) {
    if (client.state() != QAbstractSocket::ConnectedState) return;
    if (!since_dump_.isValid() || since_dump_.hasExpired(kDumpLifeMs)) {
        dump_ = ToJpeg(sources_.screen());
        since_dump_.start();
    }
    // A screen that could not be taken is answered with nothing.
    if (dump_.isEmpty()) return;
    LastCommandReply = FormatBytes("$SCDMP,%d\r\n", dump_.size());
    if (CanTake(client)) client.write(LastCommandReply + dump_);
}

void CommandServer::Steer(const ViewCommand& command) {
    MapView& view = ServerChartView;
    requests_.IpRequestCountdown.Arm(kPatienceSeconds);
    requests_.ServerViewRequest.Clear();
    const MapView::Batch batch(view);
    // A viewer that names no place would get the empty sea of the start-up position.
    if (!std::exchange(steered_, true)) view.SetCentre(sources_.main_view.GetViewState().centre);

    if (const auto* centre = std::get_if<CentreCommand>(&command)) {
        using On = CentreCommand::On;
        view.SetCentre(centre->on == On::kOwnShip     ? sources_.ship.OwnShipGeo
                       : centre->on == On::kMainChart ? sources_.main_view.GetViewState().centre
                                                      : centre->position);
    } else if (const auto* format = std::get_if<FormatCommand>(&command)) {
        view.SetSize(format->size);
        view.SetPresentation(format->presentation);
        view.SetOwnPalette(format->palette);
        view.SetScale(format->scale);
        view.SetAngle(format->angle);
    } else if (const auto* mariner = std::get_if<MarinerCommand>(&command)) {
        view.SetDisplayCategory(DisplayCategory::kAll);
        view.SetMarinerSettings(mariner->settings);
        view.SetObjectClassFlags(mariner->classes);
    } else if (const auto* point = std::get_if<PointCommand>(&command)) {
        view.CentreOnPoint(point->pixel);
        if (point->scale) view.SetScale(*point->scale);
    }
}

void CommandServer::SendServerView() {
    if (ServerChartView.IsDrawing() || !requests_.ServerViewRequest.Take()) return;
    if (!requests_.IpRequestCountdown.IsRunning()) return;
    requests_.IpRequestCountdown.Cancel();

    QImage picture(ServerChartView.ShownViewport().size, QImage::Format_RGB32);
    QPainter painter(&picture);
    ServerChartView.Paint(painter);
    painter.end();
    const QByteArray jpeg = ToJpeg(picture);
    for (QTcpSocket* const client : Clients()) {
        if (CanTake(*client)) client->write(jpeg);
    }
    if (!SaveFile(folder_.Path("Screens/server.jpg"), jpeg)) qWarning("server.jpg could not be saved");
}

}  // namespace kestrova
