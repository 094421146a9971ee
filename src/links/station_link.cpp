#include "links/station_link.h"

#include <QFileInfo>
#include <QNetworkProxy>
#include <QScopeGuard>

#include "alerts/alarm_manager.h"
#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/startup/program_state.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "links/socket_errors.h"
#include "platform/host_address.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr std::size_t kFirstPeerAddress = 5;   // tcp_adr_6
constexpr std::size_t kSecondPeerAddress = 4;  // tcp_adr_5
constexpr qsizetype kShortestAddress = 10;
constexpr char kReplicationMarker[] = "SetRtReplicateActive.txt";
/// The sequence numbers of the sealed archives: the last one sent, and by peer the last one taken.
constexpr char kSequenceFile[] = "Replication.ini";
constexpr char kSentSection[] = "Sent";
constexpr char kTakenSection[] = "Taken";
constexpr char kSequenceKey[] = "Sequence";
constexpr char kKeyTitle[] = "Replication key";

QString KeyMismatchNotice(const QString& peer, bool peer_has_key) {
    const QString which =
        peer_has_key ? "The console at %1 seals its transfer archives with a replication key, and this console "
                       "has none"
                     : "The console at %1 has no replication key, and this console has one";
    return which.arg(peer) +
           ": the two do not replicate, and the routes that each sends stay marked to be passed on. Give both the same "
           "ReplicationKey under [Network] in Platform.ini, or neither, and restart them.";
}

QString PeerSetting(const Settings& settings, std::size_t index) {
    const QString& address = settings.tcp_adr[index];
    return address.size() < kShortestAddress ? QString() : PlainHostAddress(address);
}

}  // namespace

StationLink::StationLink(Context context)
    : context_(context),
      server_({.folder = context.folder.Path("Data"),
               .login = {context.network.ftp_user, context.network.ftp_password},
               .is_peer = [this](const QHostAddress& address) { return IsPeer(address); },
               .clock = context.clock}) {
    connect(&client_, &FtpClient::FtpClient1RequestDone, this, &StationLink::FtpClient1RequestDone);
    // The link to the sender opens while its archive comes, so that the acknowledgements need not wait for it.
    connect(&server_, &FtpServer::ArchiveAnnounced, this, [this](const QHostAddress& from) {
        if (const auto index = PeerAt(from)) ConnectPeerLink(*index);
    });
    connect(&server_, &FtpServer::UploadRefused, this, [this](const QString& why) {
        if (context_.program.ServiceMode) context_.prompts.Tell(PromptIcon::Warning, "FTP server", why);
    });
    connect(&server_, &FtpServer::FtpServer1StorSessionClosed, this, [this] {
        context_.alerts.ClearAlert(SingleAlertId(AlertCode::kLostBackupLink), AlertCode::kLostBackupLink);
    });
    connect(&server_, &FtpServer::ArchiveReceived, this, &StationLink::FtpServer1ClientDisconnect);
    for (PeerLink& link : peer_links_) {
        link.socket.setProxy(QNetworkProxy::NoProxy);
        connect(&link.socket, &QTcpSocket::stateChanged, this, [&link] { link.idle_countdown = kPeerLinkIdleSeconds; });
        connect(&link.socket, &QTcpSocket::errorOccurred, this, [this, &link](QAbstractSocket::SocketError error) {
            link.idle_countdown = 0;
            const QString message = link.socket.errorString();
            link.socket.abort();
            // The peer closes a link that has been idle: that ends it, and is no fault.
            if (error != QAbstractSocket::RemoteHostClosedError)
                SocketErrors(context_.program, context_.prompts).Report(error, message);
        });
    }
    // Changed routes rest for five minutes, so that a route being edited goes over once.
    connect(&context_.database, &UserDatabase::RouteMarkedForTransfer, this,
            [this] { context_.requests.RouteTransferCountdown.Arm(kChangedRouteBeats); });
}

void StationLink::Listen() {
    // Without another console there is nobody whose uploads it would take.
    if (FirstPeer().isEmpty() && SecondPeer().isEmpty()) return;
    const auto tell = [this](const char* title, const char* notice) {
        qWarning("%s", notice);
        context_.prompts.Tell(PromptIcon::Warning, title, notice);
    };
    if (KeyRefused()) return tell(kKeyTitle, kShortReplicationKeyNotice);
    if (context_.network.replication_key_blank) tell(kKeyTitle, kBlankReplicationKeyNotice);
    if (!server_.Listen(OwnAddress(), context_.network.ftp_port))
        qWarning("The FTP server for the other consoles could not listen on port %d", context_.network.ftp_port);
    if (context_.network.ftp_login_built_in) tell("FTP login", kBuiltInFtpLoginNotice);
    // Routes still marked from the last run have not reached the peer: they go at the next beat.
    const auto routes = context_.database.Objects(ObjectKind::kRoute).value_or(std::vector<UserObjectRecord>());
    const bool marked =
        std::ranges::any_of(routes, [](const auto& route) { return route.type == route_type::kToTransfer; });
    if (context_.program.RouteReplicationActive && marked) context_.requests.RouteTransferCountdown.Arm(1);
}

void StationLink::Close() {
    server_.Close();
    client_.Quit();
    for (PeerLink& link : peer_links_) link.socket.abort();
}

QString StationLink::FirstPeer() const {
    return PeerSetting(context_.settings, kFirstPeerAddress);
}

QString StationLink::SecondPeer() const {
    return PeerSetting(context_.settings, kSecondPeerAddress);
}

QHostAddress StationLink::OwnAddress() const {
    return ReadHostAddress(context_.settings.sorvik_net_own_ip);
}

bool StationLink::IsPeer(const QHostAddress& address) const {
    return PeerAt(address).has_value();
}

std::optional<StationLink::PeerIndex> StationLink::PeerAt(const QHostAddress& address) const {
    const auto is = [&](const QString& peer) { return !peer.isEmpty() && ReadHostAddress(peer).isEqual(address); };
    if (is(FirstPeer())) return kFirst;
    if (is(SecondPeer())) return kSecond;
    return std::nullopt;
}

bool StationLink::KeyRefused() const {
    const QByteArray& key = context_.network.replication_key;
    return !key.isEmpty() && QString::fromUtf8(key).size() < kShortestReplicationKey;
}

void StationLink::TellKeyMismatch(const QString& peer, bool peer_has_key) {
    if (!told_key_mismatch_.insert(peer).second) return;
    const QString notice = KeyMismatchNotice(peer, peer_has_key);
    qWarning("%s", qPrintable(notice));
    if (context_.program.ServiceMode) context_.prompts.Tell(PromptIcon::Warning, kKeyTitle, notice);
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
    if (peer.isEmpty() || KeyRefused()) return false;
    if (transfer_countdown_ > 0 || client_.IsRunning()) {
        if (IsSendingFromDataPage())
            context_.prompts.Tell(PromptIcon::Warning, "Waiting for IP responce",
                                  context_.texts[MessageText::kPeerDoesNotAnswer]);
        return false;
    }
    // An archive carries the seal of the key; the route files go as they are, and nothing reads them on arrival.
    std::optional<TransferSeal> seal;
    if (HasKey() && QFileInfo(TransferFilePath).fileName() == kTransferArchiveName) {
        seal = SealUpload(peer);
        if (!seal) return false;
    }
    const bool started = client_.Start({.host = peer,
                                        .port = context_.network.ftp_port,
                                        .local_address = OwnAddress().toString(),
                                        .login = {context_.network.ftp_user, context_.network.ftp_password},
                                        .path = TransferFilePath});
    if (!started) return false;
    transfer_countdown_ = kTransferSeconds;
    const std::vector<std::int32_t> routes = ArchivedRouteIds(TransferFilePath);
    upload_ = Upload{.peer = peer, .routes = {routes.begin(), routes.end()}, .seal = seal, .early = {}};
    return true;
}

std::optional<TransferSeal> StationLink::SealUpload(const QString& receiver) {
    IniFile sequences(context_.folder.Path(kSequenceFile));
    // The time gives a console whose file was lost a number that its peer has not seen; the count, one that a clock
    // set back cannot repeat.
    const std::uint64_t last = sequences.ReadString(kSentSection, kSequenceKey).toULongLong();
    const auto now = static_cast<std::uint64_t>(std::max<std::int64_t>(0, context_.clock.SinceEpoch().count()));
    const TransferSeal seal{
        .sequence = std::max(last + 1, now), .sender = PlainHostAddress(OwnAddress()), .receiver = receiver};
    sequences.WriteString(kSentSection, kSequenceKey, QString::number(seal.sequence));
    if (!sequences.Save()) qWarning("The number of the last transfer archive could not be kept in %s", kSequenceFile);
    if (SealTransferArchive(TransferFilePath, context_.network.replication_key, seal)) return seal;
    qWarning("The transfer archive could not be sealed: it was not sent");
    return std::nullopt;
}

bool StationLink::IsSendingFromDataPage() const {
    return context_.settings.data_operation == DataOperation::kSend;
}

bool StationLink::SendTransferDataZip(bool current_route_only) {
    if (FirstPeer().isEmpty()) return false;
    TransferFilePath = context_.folder.Path(QString("Temp/") + kTransferArchiveName);
    std::optional<std::int32_t> only;
    if (current_route_only) {
        only = context_.routes.Route(context_.routes.current).id;
        if (*only == 0) return false;
    }
    if (!WriteTransferArchive(context_.database, TransferFilePath, only)) return false;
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
            if (!upload->early.contains(id)) unacknowledged_[upload->peer][id] = upload->seal;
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
    for (PeerLink& link : peer_links_) {
        if (link.idle_countdown > 0 && --link.idle_countdown == 0) link.socket.abort();
    }
}

void StationLink::ServeRouteReplication() {
    if (transfer_countdown_ > 0 || client_.IsRunning()) return;
    if (context_.requests.RouteTransferCountdown.Tick() && context_.program.RouteReplicationActive)
        SendTransferDataZip(false);
}

void StationLink::ConnectPeerLink(PeerIndex index) {
    QTcpSocket& socket = peer_links_[index].socket;
    if (socket.state() != QAbstractSocket::UnconnectedState || !context_.program.RouteReplicationActive) return;
    const QString peer = PeerAddress(index);
    if (peer.isEmpty()) return;
    const QHostAddress own = OwnAddress();
    if (!own.isNull() && !own.isEqual(QHostAddress::AnyIPv4)) socket.bind(own);
    socket.connectToHost(peer, kCommandPort);
}

std::optional<TransferSeal> StationLink::TakeSealed(const QHostAddress& from, const QString& path) {
    const QString peer = PlainHostAddress(from);
    const auto refuse = [&](const QString& why) {
        qWarning("A transfer archive from %s was refused: %s", qPrintable(peer), qPrintable(why));
        return std::nullopt;
    };
    const SealVerdict verdict = CheckTransferSeal(path, context_.network.replication_key);
    switch (verdict.check) {
        case SealCheck::kSound: break;
        case SealCheck::kUnreadable: return refuse("it cannot be read");
        case SealCheck::kUnsealed:
            // A peer without a key sends again at every start and at noon: that is said once.
            if (!unsealed_from_.insert(peer).second) return std::nullopt;
            refuse("it carries no seal, and this console has a replication key");
            TellKeyMismatch(peer, false);
            return std::nullopt;
        case SealCheck::kWrongSeal: return refuse("its seal was not made with this console's replication key");
    }
    const TransferSeal& seal = verdict.seal;
    // A console's own archive, sent back to it from a peer's address, carries its own address.
    if (!ReadHostAddress(seal.sender).isEqual(from)) return refuse("it was sealed by " + seal.sender);
    // One that a console sealed for another peer, handed on by a host at that peer's address. An older console names
    // no receiver.
    if (!seal.receiver.isEmpty() && !ReadHostAddress(seal.receiver).isEqual(OwnAddress()))
        return refuse("it was sealed for " + seal.receiver);
    const IniFile sequences(context_.folder.Path(kSequenceFile));
    const std::uint64_t last = sequences.ReadString(kTakenSection, peer).toULongLong();
    if (seal.sequence <= last) {
        return refuse(QString("it is no newer than the last one taken from that console (%1, the last %2)")
                          .arg(seal.sequence)
                          .arg(last));
    }
    return seal;
}

void StationLink::KeepTaken(const QHostAddress& from, const TransferSeal& seal) {
    // Kept only once the routes are: a stop before it leaves the archive one that is taken again when it comes again,
    // and it brings the routes that were stored.
    IniFile sequences(context_.folder.Path(kSequenceFile));
    sequences.WriteString(kTakenSection, PlainHostAddress(from), QString::number(seal.sequence));
    if (!sequences.Save()) qWarning("The number of the transfer archive could not be kept in %s", kSequenceFile);
}

void StationLink::FtpServer1ClientDisconnect(const QHostAddress& from, const QString& path) {
    // What was received is read once, taken or not, so that it never takes the room of the next one.
    const auto removed = qScopeGuard([&path] { QFile::remove(path); });
    std::optional<TransferSeal> seal;
    if (HasKey()) {
        seal = TakeSealed(from, path);
        if (!seal) return;
    } else if (CheckTransferSeal(path, {}).check == SealCheck::kWrongSeal) {
        // A sealed archive reads as any other without a key, but its sender waits in vain for a tag.
        TellKeyMismatch(PlainHostAddress(from), true);
    }
    ForeignTransfer = context_.settings.unit_3 || !ReadHostAddress(FirstPeer()).isEqual(from);
    TransferFileName = path;
    const TransferReception reception{.foreign = ForeignTransfer,
                                      .primary_route_id = context_.routes.PrimaryRoute.id,
                                      .secondary_route_id = context_.routes.SecondaryRoute.id};
    const TransferReport report =
        ReadTransferArchive(context_.database, TransferFileName, reception,
                            [this, &seal, &from](std::int32_t id) { AcknowledgeRoute(id, seal, from); });
    if (seal) KeepTaken(from, *seal);
    // What came from the second peer travels on to the first.
    if (ForeignTransfer && report.routes > 0 && context_.program.RouteReplicationActive)
        context_.requests.RouteTransferCountdown.Arm(kRelayBeats);
    if (report.code != ImportResultCode::kNone) Q_EMIT ImportReported(report.code);
    context_.requests.RedrawPending.Set();
}

void StationLink::AcknowledgeRoute(std::int32_t route_id, const std::optional<TransferSeal>& seal,
                                   const QHostAddress& to) {
    const std::optional<PeerIndex> index = to.isNull() ? std::optional(kFirst) : PeerAt(to);
    if (!index) return;
    QTcpSocket& socket = peer_links_[*index].socket;
    // The sender may have closed an idle link during a long upload. What is written while it still connects goes
    // after.
    if (socket.state() == QAbstractSocket::UnconnectedState) ConnectPeerLink(*index);
    if (socket.state() != QAbstractSocket::ConnectedState && socket.state() != QAbstractSocket::ConnectingState) return;
    QByteArray sentence = FormatBytes("$PZWQZ,8,%d", route_id);
    if (HasKey() && seal) sentence += ',' + AcknowledgementTag(context_.network.replication_key, *seal, route_id);
    if (socket.write(sentence + "\r\n") < 0) socket.abort();
}

void StationLink::ApplyRouteAcknowledgement(const QHostAddress& from, const RouteAcknowledgement& acknowledgement) {
    if (!IsPeer(from) || !context_.program.RouteReplicationActive) return;
    const QString peer = PlainHostAddress(from);
    const std::int32_t route_id = acknowledgement.route_id;
    const auto ignore = [&](const char* why) {
        qWarning("An acknowledgement of route %d from %s was ignored: %s", route_id, qPrintable(peer), why);
    };
    const auto unvouched = [&] {
        // A peer without a key acknowledges every route of every archive without a tag: that is said once.
        if (!acknowledgement.tag.isEmpty() || untagged_from_.insert(peer).second)
            ignore("it does not carry the tag of this console's replication key");
        if (acknowledgement.tag.isEmpty()) TellKeyMismatch(peer, false);
    };
    // Only a route that went to that peer in an upload it completed counts, and only once.
    if (upload_ && upload_->peer == peer && upload_->routes.contains(route_id)) {
        if (!Vouches(upload_->seal, acknowledgement)) return unvouched();
        upload_->early.insert(route_id);
        return;
    }
    const auto waiting = unacknowledged_.find(peer);
    if (waiting == unacknowledged_.end() || !waiting->second.contains(route_id))
        return ignore("no upload to it holds that route");
    const auto route = waiting->second.find(route_id);
    if (!Vouches(route->second, acknowledgement)) return unvouched();
    waiting->second.erase(route);
    MarkAcknowledged(peer, route_id);
}

bool StationLink::Vouches(const std::optional<TransferSeal>& seal, const RouteAcknowledgement& acknowledgement) const {
    if (!HasKey()) return true;
    return seal && AcknowledgementTagMatches(context_.network.replication_key, *seal, acknowledgement.route_id,
                                             acknowledgement.tag);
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
