#include "links/station_link.h"

#include <QNetworkProxy>

#include "alerts/alarm_manager.h"
#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/startup/program_state.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "platform/host_address.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr std::size_t kFirstPeerAddress = 5;   // tcp_adr_6
constexpr std::size_t kSecondPeerAddress = 4;  // tcp_adr_5
constexpr qsizetype kShortestAddress = 10;
constexpr char kReplicationMarker[] = "SetRtReplicateActive.txt";

QString PeerAt(const Settings& settings, std::size_t index) {
    const QString& address = settings.tcp_adr[index];
    return address.size() < kShortestAddress ? QString() : PlainHostAddress(address);
}

}  // namespace

StationLink::StationLink(Context context)
    : context_(context),
      server_({.folder = context.folder.Path("Data"),
               .login = {context.network.ftp_user, context.network.ftp_password},
               .is_peer = [this](const QHostAddress& address) { return IsPeer(address); }}) {
    WSocket6.setProxy(QNetworkProxy::NoProxy);
    connect(&client_, &FtpClient::FtpClient1RequestDone, this, &StationLink::FtpClient1RequestDone);
    connect(&server_, &FtpServer::ArchiveAnnounced, this, &StationLink::ConnectPeerLink);
    connect(&server_, &FtpServer::FtpServer1StorSessionClosed, this, [this] {
        context_.alerts.ClearAlert(SingleAlertId(AlertCode::kLostBackupLink), AlertCode::kLostBackupLink);
    });
    connect(&server_, &FtpServer::ArchiveReceived, this, &StationLink::FtpServer1ClientDisconnect);
    connect(&WSocket6, &QTcpSocket::stateChanged, this, &StationLink::WSocket6ChangeState);
    connect(&WSocket6, &QTcpSocket::errorOccurred, this, [this] {
        peer_link_idle_countdown_ = 0;
        WSocket6.abort();
    });
    // Changed routes rest for five minutes, so that a route being edited goes over once.
    connect(&context_.database, &UserDatabase::RouteMarkedForTransfer, this,
            [this] { context_.requests.RouteTransferCountdown.Arm(kChangedRouteBeats); });
}

void StationLink::Listen() {
    // Without another console there is nobody whose uploads it would take.
    if (FirstPeer().isEmpty() && SecondPeer().isEmpty()) return;
    if (!server_.Listen(OwnAddress(), context_.network.ftp_port))
        qWarning("The FTP server for the other consoles could not listen on port %d", context_.network.ftp_port);
    if (context_.network.ftp_login_built_in) {
        qWarning("%s", kBuiltInFtpLoginNotice);
        context_.prompts.Tell(PromptIcon::Warning, "FTP login", kBuiltInFtpLoginNotice);
    }
    // Routes still marked from the last run have not reached the peer: they go at the next beat.
    const auto routes = context_.database.Objects(ObjectKind::kRoute).value_or(std::vector<UserObjectRecord>());
    const bool marked =
        std::ranges::any_of(routes, [](const auto& route) { return route.type == route_type::kToTransfer; });
    if (context_.program.RouteReplicationActive && marked) context_.requests.RouteTransferCountdown.Arm(1);
}

void StationLink::Close() {
    server_.Close();
    client_.Quit();
    WSocket6.abort();
}

QString StationLink::FirstPeer() const {
    return PeerAt(context_.settings, kFirstPeerAddress);
}

QString StationLink::SecondPeer() const {
    return PeerAt(context_.settings, kSecondPeerAddress);
}

QHostAddress StationLink::OwnAddress() const {
    return ReadHostAddress(context_.settings.sorvik_net_own_ip);
}

bool StationLink::IsPeer(const QHostAddress& address) const {
    const auto is = [&](const QString& peer) { return !peer.isEmpty() && ReadHostAddress(peer).isEqual(address); };
    return is(FirstPeer()) || is(SecondPeer());
}

void StationLink::CheckRouteReplication() {
    ProgramState& program = context_.program;
    if (context_.settings.unit_3) {
        program.RouteReplicationActive = false;
    } else if (context_.folder.Exists(kReplicationMarker)) {
        program.RouteReplicationActive = true;
    }
    program.ServiceMode = context_.settings.service_mode;
    context_.database.ShareRoutes(program.RouteReplicationActive ? std::optional(program.RouteIdBase) : std::nullopt);
}

bool StationLink::StartFtpTransfer(bool to_second_peer) {
    const QString peer = to_second_peer ? SecondPeer() : FirstPeer();
    if (peer.isEmpty()) return false;
    if (transfer_countdown_ > 0 || client_.IsRunning()) {
        if (IsSendingFromDataPage())
            context_.prompts.Tell(PromptIcon::Warning, "Waiting for IP responce",
                                  context_.texts[MessageText::kPeerDoesNotAnswer]);
        return false;
    }
    const bool started = client_.Start({.host = peer,
                                        .port = context_.network.ftp_port,
                                        .local_address = OwnAddress().toString(),
                                        .login = {context_.network.ftp_user, context_.network.ftp_password},
                                        .path = TransferFileName});
    if (!started) return false;
    transfer_countdown_ = kTransferSeconds;
    const std::vector<std::int32_t> routes = ArchivedRouteIds(TransferFileName);
    upload_ = Upload{.peer = peer, .routes = {routes.begin(), routes.end()}, .early = {}};
    return true;
}

bool StationLink::IsSendingFromDataPage() const {
    return context_.settings.data_operation == DataOperation::kSend;
}

bool StationLink::SendTransferDataZip(bool current_route_only) {
    if (FirstPeer().isEmpty()) return false;
    TransferFileName = context_.folder.Path(QString("Temp/") + kTransferArchiveName);
    std::optional<std::int32_t> only;
    if (current_route_only) {
        only = context_.routes.Route(context_.routes.current).id;
        if (*only == 0) return false;
    }
    if (!WriteTransferArchive(context_.database, TransferFileName, only)) return false;
    return StartFtpTransfer();
}

void StationLink::FtpClient1RequestDone(int error, const QString& message) {
    const std::optional<Upload> upload = std::exchange(upload_, std::nullopt);
    if (error == 0) {
        transfer_countdown_ = 0;
        Q_EMIT UploadCompleted();
        // The peer kept the archive: each of its routes may now be acknowledged, once.
        if (!upload) return;
        for (const std::int32_t id : upload->routes) {
            if (!upload->early.contains(id)) unacknowledged_[upload->peer].insert(id);
        }
        for (const std::int32_t id : upload->early) MarkAcknowledged(upload->peer, id);
        return;
    }
    if (transfer_countdown_ <= 0) return;
    transfer_countdown_ = 0;
    if (context_.program.ServiceMode)
        context_.prompts.Tell(PromptIcon::Warning, context_.texts[MessageText::kPeerDoesNotAnswer], message);
}

void StationLink::CountDown() {
    if (transfer_countdown_ > 0 && --transfer_countdown_ == 0) {
        client_.Quit();
        if (IsSendingFromDataPage())
            context_.prompts.Tell(PromptIcon::Warning, "Warning !", context_.texts[MessageText::kPeerDoesNotAnswer]);
    }
    if (peer_link_idle_countdown_ > 0 && --peer_link_idle_countdown_ == 0) WSocket6.abort();
}

void StationLink::ServeRouteReplication() {
    if (transfer_countdown_ > 0 || client_.IsRunning()) return;
    if (context_.requests.RouteTransferCountdown.Tick() && context_.program.RouteReplicationActive)
        SendTransferDataZip(false);
}

void StationLink::ConnectPeerLink() {
    if (WSocket6.state() != QAbstractSocket::UnconnectedState || !context_.program.RouteReplicationActive) return;
    const QString peer = FirstPeer();
    if (peer.isEmpty()) return;
    const QHostAddress own = OwnAddress();
    if (!own.isNull() && !own.isEqual(QHostAddress::AnyIPv4)) WSocket6.bind(own);
    WSocket6.connectToHost(peer, kCommandPort);
}

void StationLink::WSocket6ChangeState() {
    peer_link_idle_countdown_ = kPeerLinkIdleSeconds;
}

void StationLink::FtpServer1ClientDisconnect(const QHostAddress& from, const QString& path) {
    ForeignTransfer = context_.settings.unit_3 || !ReadHostAddress(FirstPeer()).isEqual(from);
    ExchangeFilePath = path;
    const TransferReception reception{.foreign = ForeignTransfer,
                                      .primary_route_id = context_.routes.PrimaryRoute.id,
                                      .secondary_route_id = context_.routes.SecondaryRoute.id};
    const TransferReport report = ReadTransferArchive(context_.database, ExchangeFilePath, reception,
                                                      [this](std::int32_t id) { AcknowledgeRoute(id); });
    // What came from the second peer travels on to the first.
    if (ForeignTransfer && report.routes > 0 && context_.program.RouteReplicationActive)
        context_.requests.RouteTransferCountdown.Arm(kRelayBeats);
    if (report.code != ImportResultCode::kNone) Q_EMIT ImportReported(report.code);
    context_.requests.RedrawPending.Set();
}

void StationLink::AcknowledgeRoute(std::int32_t route_id) {
    // The sender may have closed an idle link during a long upload. What is written while it still connects goes
    // after.
    if (WSocket6.state() == QAbstractSocket::UnconnectedState) ConnectPeerLink();
    if (WSocket6.state() != QAbstractSocket::ConnectedState && WSocket6.state() != QAbstractSocket::ConnectingState)
        return;
    if (WSocket6.write(FormatBytes("$PZWQZ,8,%d\r\n", route_id)) < 0) WSocket6.abort();
}

void StationLink::ApplyRouteAcknowledgement(const QHostAddress& from, std::int32_t route_id) {
    if (!IsPeer(from) || !context_.program.RouteReplicationActive) return;
    const QString peer = PlainHostAddress(from);
    // Only a route that went to that peer in an upload it completed counts, and only once.
    if (upload_ && upload_->peer == peer && upload_->routes.contains(route_id)) {
        upload_->early.insert(route_id);
        return;
    }
    const auto waiting = unacknowledged_.find(peer);
    if (waiting == unacknowledged_.end() || waiting->second.erase(route_id) == 0) {
        qWarning("An acknowledgement of route %d from %s was ignored: no upload to it holds that route", route_id,
                 qPrintable(peer));
        return;
    }
    MarkAcknowledged(peer, route_id);
}

void StationLink::MarkAcknowledged(const QString& peer, std::int32_t route_id) {
    // The route being edited has changed again since it was sent: the next transfer carries it.
    const bool edited = route_id == context_.routes.Route(context_.routes.current).id;
    if (edited && context_.requests.RouteTransferCountdown.IsRunning()) return;
    UserDatabase& database = context_.database;
    std::optional<UserObjectRecord> route = database.Object(ObjectKind::kRoute, route_id);
    if (!route || route->id != route_id || route->type != route_type::kToTransfer) return;
    route->type = route_type::kTransferred;
    if (database.TransactUnmarked([&] { database.UpdateObject(*route); }) == RecordResult::kOk)
        qInfo("Route %d was acknowledged by %s", route_id, qPrintable(peer));
}

}  // namespace kestrova
