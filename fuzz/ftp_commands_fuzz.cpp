/// What another console says to this console's FTP server on loopback: the commands (the input up to its first zero
/// byte, logged in first when the first byte is odd) and, when the server opens a passive data port, the file sent
/// there (the rest). Every reply must be a numbered line, and whatever the server keeps must be a plain file of its
/// upload folder.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <cstdlib>

#include "input_files.h"
#include "links/ftp_server.h"

namespace kestrova {
namespace {

constexpr int kMostMs = 400;

quint16 FreePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) std::abort();
    return probe.serverPort();
}

/// Runs the event loop until `done` holds or the time is up.
template <typename Done>
void Pump(Done done, int ms) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    if (size < 1) return 0;
    StartApplication<QCoreApplication>();
    static const QTemporaryDir& kRoot = ScratchFolder("ftp_commands");
    static const QString kUploads = kRoot.filePath("Data");
    static const SystemClock kClock;
    static FtpServer* const server = [] {
        QDir().mkpath(kUploads);
        auto* made = new FtpServer({.folder = kUploads,
                                    .login = {"kestrova", "watch"},
                                    .is_peer = [](const QHostAddress& from) { return from.isLoopback(); },
                                    .clock = kClock});
        return made;
    }();
    static const quint16 kPort = [] {
        const quint16 port = FreePort();
        if (!server->Listen(QHostAddress::LocalHost, port)) std::abort();
        return port;
    }();

    // Each run starts afresh: the failed logins of earlier runs would soon lock the fuzzer's address out.
    server->Logins().Succeeded(QHostAddress::LocalHost);

    const QByteArray input = Input(data + 1, size - 1);
    const qsizetype zero = input.indexOf('\0');
    QByteArray commands = zero < 0 ? input : input.first(zero);
    const QByteArray upload = zero < 0 ? QByteArray() : input.sliced(zero + 1);
    if (data[0] % 2 == 1) commands.prepend("USER kestrova\r\nPASS watch\r\n");

    QTcpSocket control;
    control.connectToHost(QHostAddress::LocalHost, kPort);
    Pump([&] { return control.state() == QAbstractSocket::ConnectedState; }, kMostMs);
    if (control.state() != QAbstractSocket::ConnectedState) std::abort();
    control.write(commands);
    control.flush();

    static const QRegularExpression kPassive(R"(229 [^(]*\(\|\|\|(\d+)\|\))");
    QByteArray replies;
    QTcpSocket data_line;
    bool sent = false;
    Pump(
        [&] {
            replies += control.readAll();
            if (!sent) {
                const QRegularExpressionMatch passive = kPassive.match(QString::fromLatin1(replies));
                if (passive.hasMatch()) {
                    sent = true;
                    data_line.connectToHost(QHostAddress::LocalHost, passive.captured(1).toUShort());
                    if (data_line.waitForConnected(kMostMs)) {
                        data_line.write(upload);
                        data_line.flush();
                        data_line.disconnectFromHost();
                    }
                }
            }
            // The greeting, a reply to each whole line, and the end of an upload that the server began.
            const bool upload_begun = replies.startsWith("150 ") || replies.contains("\n150 ");
            const qsizetype expected = commands.count('\n') + 1 + (upload_begun ? 1 : 0);
            return control.state() != QAbstractSocket::ConnectedState || replies.count('\n') >= expected;
        },
        kMostMs);
    replies += control.readAll();
    control.abort();
    Pump([] { return false; }, 1);

    for (const QByteArray& line : replies.split('\n')) {
        if (line.isEmpty()) continue;
        Require(line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) && line.endsWith('\r'));
    }
    for (const QFileInfo& kept : QDir(kUploads).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        Require(kept.isFile() && (kept.fileName() == "TransferData.zip" || kept.fileName().startsWith("Received")));
        QFile::remove(kept.filePath());
    }
    return 0;
}
