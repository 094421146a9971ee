/// The FTP server through which the other consoles hand over their transfer archive and route files. It takes uploads
/// only, from the peer consoles only, and keeps a file only once it has arrived whole.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace kestrova {

struct FtpLogin {
    QString user;
    QString password;
};

class FtpServer : public QObject {
    Q_OBJECT

public:
    static constexpr int kMostClients = 2;
    static constexpr qint64 kLargestUpload = 64 << 20;

    struct Config {
        QString folder;  ///< Where uploads land: the program folder's Data.
        FtpLogin login;
        std::function<bool(const QHostAddress&)> is_peer;
    };

    explicit FtpServer(Config config);

    bool Listen(const QHostAddress& address, quint16 port);
    /// Stops, and disconnects every client.
    void Close();
    bool IsListening() const { return server_.isListening(); }

    /// The name under which an upload is kept: the transfer archive as it is, anything else with "Received" before it.
    /// Nothing for a name that is not a bare file name.
    static std::optional<QString> FtpServer1BuildFilePath(const QString& name);

Q_SIGNALS:
    /// A client announced the transfer archive.
    void ArchiveAnnounced();
    /// An upload has been kept.
    void FtpServer1StorSessionClosed();
    /// A client that stored the whole transfer archive has gone.
    void ArchiveReceived(const QHostAddress& from, const QString& path);

private:
    void FtpServer1ClientConnect();

    const Config config_;
    QTcpServer server_;
};

}  // namespace kestrova
