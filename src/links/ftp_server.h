/// The FTP server through which the other consoles hand over their transfer archive and route files. It takes uploads
/// only, from the peer consoles only, and keeps a file only once it has arrived whole.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include "platform/clock.h"

namespace kestrova {

struct FtpLogin {
    QString user;
    QString password;
};

/// Failed logins by address. Each one is logged and makes the next answer to that address wait longer; a burst of
/// them locks the address out for a while.
class LoginGuard {
public:
    static constexpr Milliseconds kFirstDelay{500};
    static constexpr Milliseconds kLongestDelay{16'000};
    /// This many failures, each within `kMemory` of the one before, lock the address out.
    static constexpr int kBurst = 10;
    static constexpr std::chrono::minutes kMemory{10};
    static constexpr std::chrono::minutes kLockOut{15};
    /// For the address of a console that the settings name: a host that takes it while that console is off must not
    /// keep the console itself out for long once it is back.
    static constexpr std::chrono::minutes kPeerLockOut{1};

    LoginGuard(const Clock& clock, std::function<bool(const QHostAddress&)> is_peer)
        : clock_(clock), is_peer_(std::move(is_peer)) {}

    /// Counts and logs a failed login; gives how long its answer waits.
    Milliseconds Failed(const QHostAddress& from);
    void Succeeded(const QHostAddress& from);
    bool IsLockedOut(const QHostAddress& from) const;

private:
    struct Record {
        int failures = 0;
        Milliseconds last{};
        std::optional<Milliseconds> locked_until;
    };
    void Forget(Milliseconds now);

    const Clock& clock_;
    const std::function<bool(const QHostAddress&)> is_peer_;
    std::map<QString, Record> records_;  ///< By the address in its plain form.
};

class FtpServer : public QObject {
    Q_OBJECT

public:
    static constexpr int kMostClients = 2;
    static constexpr qint64 kLargestUpload = 64 << 20;
    /// What the uploads that are kept may take of the folder together. The transfer archive is removed once it has
    /// been read, and the other uploads leave room for the largest one, so that a peer's next archive always fits.
    static constexpr qint64 kFolderBudget = 2 * kLargestUpload;
    static constexpr qint64 kOtherUploadsBudget = kFolderBudget - kLargestUpload;
    /// A client that sends nothing for this long is closed, so that nobody holds one of the two places idle. A console
    /// hands over its file within seconds, and gives up itself after 15 s without an answer.
    static constexpr std::chrono::milliseconds kIdleLimit{30'000};

    struct Config {
        QString folder;  ///< Where uploads land: the program folder's Data.
        FtpLogin login;
        std::function<bool(const QHostAddress&)> is_peer;
        const Clock& clock;  ///< Its monotonic time measures the lock-outs.
        std::chrono::milliseconds idle_limit = kIdleLimit;
    };

    explicit FtpServer(Config config);

    bool Listen(const QHostAddress& address, quint16 port);
    /// Stops, and disconnects every client.
    void Close();
    bool IsListening() const { return server_.isListening(); }
    quint16 Port() const { return server_.serverPort(); }

    /// The name under which an upload is kept: the transfer archive as it is, anything else with "Received" before it.
    /// Nothing for a name that is not a bare file name.
    static std::optional<QString> FtpServer1BuildFilePath(const QString& name);
    /// The route files of the consoles are each a kind of their own, and so is the transfer archive; every other
    /// upload is of one kind, of which the folder keeps only the latest.
    static QString KindOf(const QString& kept_name);
    /// The bytes of what the server keeps in the folder, without `leaving_out`, which an upload would replace.
    qint64 KeptBytes(const QString& leaving_out = {}) const;
    /// What an upload to be kept as `kept_name` may bring now: the transfer archive the whole folder's budget but what
    /// the other uploads take, any other the room that those leave beside the transfer archive's.
    qint64 RoomFor(const QString& kept_name) const;
    /// After `kept_name` is kept: the older uploads of its kind go.
    void RemoveOthersOfKind(const QString& kept_name) const;

    LoginGuard& Logins() { return logins_; }

Q_SIGNALS:
    /// A client announced the transfer archive.
    void ArchiveAnnounced(const QHostAddress& from);
    /// An upload was refused for want of room; `why` is what the log says.
    void UploadRefused(const QString& why);
    /// An upload has been kept.
    void FtpServer1StorSessionClosed();
    /// A client that stored the whole transfer archive has gone.
    void ArchiveReceived(const QHostAddress& from, const QString& path);

private:
    void FtpServer1ClientConnect();

    const Config config_;
    QTcpServer server_;
    LoginGuard logins_;
};

}  // namespace kestrova
