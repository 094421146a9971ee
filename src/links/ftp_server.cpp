#include "links/ftp_server.h"

#include <QDir>
#include <QNetworkProxy>
#include <QTimer>

#include "platform/files.h"
#include "platform/host_address.h"
#include "userdata/exchange/transfer_archive.h"

namespace kestrova {
namespace {

constexpr qsizetype kLongestLine = 1024;
constexpr qsizetype kLongestName = 255;
constexpr int kMostLoginTries = 3;
constexpr int kSettleMs = 200;
constexpr char kReceivedPrefix[] = "Received";
/// The route files that a console uploads, under the names that they are kept by.
constexpr const char* kRouteFileNames[] = {"ReceivedPrimaryRoute.lst", "ReceivedSecondaryRoute.lst"};
constexpr char kOtherUploads[] = "other";

/// One client's control connection, with at most one data connection at a time.
class FtpSession : public QObject {
public:
    FtpSession(QTcpSocket* control, const FtpServer::Config& config, FtpServer& server)
        : QObject(control), control_(control), peer_(control->peerAddress()), config_(config), server_(server) {
        data_server_.setProxy(QNetworkProxy::NoProxy);
        connect(control_, &QTcpSocket::readyRead, this, &FtpSession::Read);
        connect(&data_server_, &QTcpServer::newConnection, this, &FtpSession::AcceptData);
        connect(control_, &QTcpSocket::disconnected, this, &FtpSession::FtpServer1ClientDisconnect);
        idle_.setSingleShot(true);
        idle_.setInterval(config_.idle_limit);
        connect(&idle_, &QTimer::timeout, this, [this] {
            Discard();
            qWarning("An FTP client at %s was closed: it sent nothing for %lld ms", qPrintable(PlainHostAddress(peer_)),
                     static_cast<long long>(config_.idle_limit.count()));
            Drop("421 Timeout.");
        });
        // FtpServer1ClientConnect: nothing has been received over this connection yet.
        Reply("220 ICS Holmvik FTP Server ready.");
    }

private:
    void Reply(const char* text) { Write(QByteArray(text) + "\r\n"); }

    /// Every answer, like every byte that comes in, starts the idle time again: a client waiting on us is not idle.
    void Write(const QByteArray& reply) {
        if (control_->state() != QAbstractSocket::ConnectedState) return;
        control_->write(reply);
        idle_.start();
    }

    void Read() {
        idle_.start();
        line_ += control_->readAll();
        PerformLines();
    }

    /// While the answer to a failed login waits, what the client sends meanwhile waits too.
    void PerformLines() {
        for (qsizetype end = line_.indexOf('\n'); end >= 0 && !waiting_; end = line_.indexOf('\n')) {
            const QByteArray line = line_.left(end).trimmed();
            line_.remove(0, end + 1);
            Perform(line);
            if (control_->state() != QAbstractSocket::ConnectedState) return;
        }
        if (line_.size() > kLongestLine) Drop("500 Line too long.");
    }

    void Drop(const char* text) {
        Reply(text);
        control_->disconnectFromHost();
    }

    void Perform(const QByteArray& line) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray command = (blank < 0 ? line : line.left(blank)).toUpper();
        const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);

        if (command == "QUIT") return Drop("221 Goodbye.");
        if (command == "NOOP") return Reply("200 NOOP command successful.");
        if (command == "USER") {
            user_ = QString::fromUtf8(argument);
            logged_in_ = false;
            return Reply("331 Password required.");
        }
        if (command == "PASS") return FtpServer1Authenticate(QString::fromUtf8(argument));
        if (!logged_in_) return Reply("530 Please login with USER and PASS.");
        if (command == "TYPE") return Reply("200 Type set.");
        if (command == "PASV" || command == "EPSV") return OpenPassive(command == "EPSV");
        if (command == "STOR") return Store(argument);
        // Nothing may be read, listed, removed or created; a client that gives up its upload loses it.
        if (command == "ABOR") Discard();
        Reply("550 Permission denied.");
    }

    void FtpServer1Authenticate(const QString& password) {
        LoginGuard& logins = server_.Logins();
        if (logins.IsLockedOut(peer_)) return Drop("421 Too many failed logins; try again later.");
        // Both are compared whole, so that neither can be guessed a character at a time.
        const bool user_right = user_ == config_.login.user;
        const bool password_right = password == config_.login.password;
        if (user_right && password_right) {
            logins.Succeeded(peer_);
            logged_in_ = true;
            return Reply("230 User logged in.");
        }
        const bool last_try = ++failed_logins_ >= kMostLoginTries;
        waiting_ = true;
        QTimer::singleShot(logins.Failed(peer_), this, [this, last_try] {
            waiting_ = false;
            if (last_try) return Drop("530 Login incorrect.");
            Reply("530 Login incorrect.");
            PerformLines();
        });
    }

    void OpenPassive(bool extended) {
        Discard();
        data_server_.close();
        if (!data_server_.listen(control_->localAddress(), 0)) return Reply("425 Cannot open data connection.");
        const quint16 port = data_server_.serverPort();
        if (extended) {
            Write(QString("229 Entering Extended Passive Mode (|||%1|)\r\n").arg(port).toLatin1());
            return;
        }
        const quint32 address = control_->localAddress().toIPv4Address();
        Write(QString("227 Entering Passive Mode (%1,%2,%3,%4,%5,%6).\r\n")
                  .arg(address >> 24)
                  .arg(address >> 16 & 0xFF)
                  .arg(address >> 8 & 0xFF)
                  .arg(address & 0xFF)
                  .arg(port >> 8)
                  .arg(port & 0xFF)
                  .toLatin1());
    }

    void AcceptData() {
        while (QTcpSocket* const socket = data_server_.nextPendingConnection()) {
            // The data must come from the client that asked for the port.
            if (data_ != nullptr || socket->peerAddress() != peer_) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            data_ = socket;
            data_server_.close();
            connect(data_, &QTcpSocket::readyRead, this, &FtpSession::ReadData);
            connect(data_, &QTcpSocket::disconnected, this, &FtpSession::DataEnded);
        }
    }

    void Store(const QByteArray& argument) {
        const std::optional<QString> kept = FtpServer::FtpServer1BuildFilePath(QString::fromUtf8(argument));
        if (!kept) return Reply("553 File name not allowed.");
        if (data_ == nullptr && !data_server_.isListening()) return Reply("425 Use PASV or EPSV first.");
        room_ = server_.RoomFor(*kept);
        if (room_ <= 0) {
            Discard();
            data_server_.close();
            RefuseForRoom(QString("An upload of %1 from %2 was refused: the uploads kept in the Data folder leave no "
                                  "room for it")
                              .arg(*kept, PlainHostAddress(peer_)));
            return Reply("552 Storage allocation exceeded.");
        }
        target_ = *kept;
        if (target_ == kTransferArchiveName) Q_EMIT server_.ArchiveAnnounced(peer_);
        Reply("150 Opening BINARY mode data connection.");
        if (data_ != nullptr && data_->state() != QAbstractSocket::ConnectedState) DataEnded();
    }

    void ReadData() {
        idle_.start();
        upload_ += data_->readAll();
        // Bytes that come before the STOR are held to the largest upload.
        const qint64 room = target_.isEmpty() ? FtpServer::kLargestUpload : room_;
        if (upload_.size() <= room) return;
        const QString name = target_.isEmpty() ? QString("a file") : target_;
        Discard();
        RefuseForRoom(QString("An upload of %1 from %2 was refused: it is larger than the %3 bytes left for it")
                          .arg(name, PlainHostAddress(peer_))
                          .arg(room));
        Reply("552 Upload too large.");
    }

    void RefuseForRoom(const QString& why) {
        qWarning("%s", qPrintable(why));
        Q_EMIT server_.UploadRefused(why);
    }

    /// The client closes the data connection at the end of the file. An upload is kept only once its STOR was given
    /// and, a moment later, the client is still there to hear that it arrived: one that vanishes in the middle of its
    /// upload closes both connections.
    void DataEnded() {
        if (data_ == nullptr || target_.isEmpty()) return;
        upload_ += data_->readAll();
        data_->disconnect(this);
        data_->deleteLater();
        data_ = nullptr;
        QTimer::singleShot(kSettleMs, this, &FtpSession::Keep);
    }

    void Keep() {
        const QString target = std::exchange(target_, {});
        const QByteArray bytes = std::exchange(upload_, {});
        if (target.isEmpty() || control_->state() != QAbstractSocket::ConnectedState) return;
        // Another client may have filled the folder meanwhile.
        if (const qint64 room = std::min(room_, server_.RoomFor(target)); bytes.size() > room) {
            RefuseForRoom(QString("An upload of %1 from %2 was refused: it is larger than the %3 bytes left for it")
                              .arg(target, PlainHostAddress(peer_))
                              .arg(std::max<qint64>(room, 0)));
            return Reply("552 Upload too large.");
        }
        if (!SaveFile(config_.folder + "/" + target, bytes)) return Reply("451 The file could not be kept.");
        server_.RemoveOthersOfKind(target);
        if (target == kTransferArchiveName) archive_complete_ = true;
        Reply("226 Transfer complete.");
        Q_EMIT server_.FtpServer1StorSessionClosed();
    }

    void Discard() {
        target_.clear();
        upload_.clear();
        if (data_ != nullptr) {
            data_->disconnect(this);
            data_->abort();
            data_->deleteLater();
            data_ = nullptr;
        }
    }

    void FtpServer1ClientDisconnect() {
        Discard();
        data_server_.close();
        if (archive_complete_) {
            Q_EMIT server_.ArchiveReceived(peer_, config_.folder + "/" + kTransferArchiveName);
        }
        control_->deleteLater();
    }

    QTcpSocket* const control_;
    const QHostAddress peer_;
    const FtpServer::Config& config_;
    FtpServer& server_;
    QByteArray line_;
    QString user_;
    bool logged_in_ = false;
    int failed_logins_ = 0;
    bool waiting_ = false;
    /// What the upload under way may bring.
    qint64 room_ = 0;
    QTimer idle_;
    QTcpServer data_server_;
    QTcpSocket* data_ = nullptr;
    QString target_;
    QByteArray upload_;
    /// TransferArchiveReceived, for this client only.
    bool archive_complete_ = false;
};

}  // namespace

FtpServer::FtpServer(Config config) : config_(std::move(config)), logins_(config_.clock, config_.is_peer) {
    server_.setProxy(QNetworkProxy::NoProxy);
    server_.setMaxPendingConnections(kMostClients);
    connect(&server_, &QTcpServer::newConnection, this, &FtpServer::FtpServer1ClientConnect);
}

bool FtpServer::Listen(const QHostAddress& address, quint16 port) {
    return server_.listen(address, port);
}

void FtpServer::Close() {
    server_.close();
    for (QTcpSocket* const client : server_.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) client->abort();
}

std::optional<QString> FtpServer::FtpServer1BuildFilePath(const QString& name) {
    if (name.size() > kLongestName || !IsPlainFileName(name)) return std::nullopt;
    return name == kTransferArchiveName ? name : kReceivedPrefix + name;
}

QString FtpServer::KindOf(const QString& kept_name) {
    if (kept_name == kTransferArchiveName) return kept_name;
    for (const char* route_file : kRouteFileNames) {
        if (kept_name.compare(route_file, Qt::CaseInsensitive) == 0) return route_file;
    }
    return kOtherUploads;
}

namespace {

/// What the server has left in the folder: the transfer archive and the received files.
QFileInfoList KeptFiles(const QString& folder) {
    QFileInfoList kept;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.fileName() == kTransferArchiveName || file.fileName().startsWith(kReceivedPrefix)) kept << file;
    }
    return kept;
}

}  // namespace

qint64 FtpServer::KeptBytes(const QString& leaving_out) const {
    qint64 bytes = 0;
    for (const QFileInfo& file : KeptFiles(config_.folder)) {
        if (file.fileName() != leaving_out) bytes += file.size();
    }
    return bytes;
}

qint64 FtpServer::RoomFor(const QString& kept_name) const {
    qint64 others = 0;
    for (const QFileInfo& file : KeptFiles(config_.folder)) {
        if (file.fileName() != kept_name && KindOf(file.fileName()) != kTransferArchiveName) others += file.size();
    }
    const qint64 budget = kept_name == kTransferArchiveName ? kFolderBudget : kOtherUploadsBudget;
    return std::min(kLargestUpload, budget - others);
}

void FtpServer::RemoveOthersOfKind(const QString& kept_name) const {
    const QString kind = KindOf(kept_name);
    for (const QFileInfo& file : KeptFiles(config_.folder)) {
        if (file.fileName() != kept_name && KindOf(file.fileName()) == kind) QFile::remove(file.filePath());
    }
}

Milliseconds LoginGuard::Failed(const QHostAddress& from) {
    const Milliseconds now = clock_.Monotonic();
    Forget(now);
    const QString address = PlainHostAddress(from);
    Record& record = records_[address];
    // A lock-out that has run its course starts the count again.
    if (record.locked_until && *record.locked_until <= now) record = {};
    ++record.failures;
    record.last = now;
    qWarning("A login to the FTP server from %s was refused (%d failed)", qPrintable(address), record.failures);
    if (record.failures >= kBurst && !record.locked_until) {
        const bool peer = is_peer_ && is_peer_(from);
        const Milliseconds lock_out = peer ? kPeerLockOut : kLockOut;
        record.locked_until = now + lock_out;
        const auto minutes = static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(lock_out).count());
        qWarning("Logins to the FTP server from %s are refused for %d minute%s", qPrintable(address), minutes,
                 minutes == 1 ? "" : "s");
    }
    const int doublings = std::min(record.failures - 1, 16);
    return std::min(kFirstDelay * (1 << doublings), kLongestDelay);
}

void LoginGuard::Succeeded(const QHostAddress& from) {
    records_.erase(PlainHostAddress(from));
}

bool LoginGuard::IsLockedOut(const QHostAddress& from) const {
    const auto found = records_.find(PlainHostAddress(from));
    return found != records_.end() && found->second.locked_until && *found->second.locked_until > clock_.Monotonic();
}

void LoginGuard::Forget(Milliseconds now) {
    std::erase_if(records_, [now](const auto& entry) {
        const Record& record = entry.second;
        return (!record.locked_until || *record.locked_until <= now) && now - record.last > kMemory;
    });
}

void FtpServer::FtpServer1ClientConnect() {
    while (QTcpSocket* const client = server_.nextPendingConnection()) {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        const auto clients = server_.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly).size();
        if (!config_.is_peer(client->peerAddress())) {
            client->write("421 Service not available.\r\n");
            client->disconnectFromHost();
        } else if (logins_.IsLockedOut(client->peerAddress())) {
            client->write("421 Too many failed logins; try again later.\r\n");
            client->disconnectFromHost();
        } else if (clients > kMostClients) {
            client->write("421 Too many users.\r\n");
            client->disconnectFromHost();
        } else {
            new FtpSession(client, config_, *this);
        }
    }
}

}  // namespace kestrova
