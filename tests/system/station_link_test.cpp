#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

#include "geo/units.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/platform_config.h"
#include "platform/zip_archive.h"
#include "support/spawned_program.h"
#include "system/running_console.h"
#include "userdata/exchange/transfer_archive.h"
#include "userdata/exchange/transfer_seal.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

GeoPoint At(double latitude, double longitude) {
    return ToGeoPoint(ToMinutePoint(LatLon{latitude, longitude}));
}

/// A port that both consoles can listen on.
quint16 FreeFtpPort(const RunningConsole& a, const RunningConsole& b) {
    for (int tries = 0; tries < 20; ++tries) {
        QTcpServer first;
        if (!first.listen(a.Address(), 0)) continue;
        QTcpServer second;
        if (second.listen(b.Address(), first.serverPort())) return first.serverPort();
    }
    ADD_FAILURE() << "no free port";
    return 0;
}

/// "127.0.42.101" as "127.000.042.101", padded as people write short addresses; a leading zero is no octal.
QString Padded(const QHostAddress& address) {
    const quint32 value = address.toIPv4Address();
    return QString::asprintf("%03u.%03u.%03u.%03u", value >> 24, value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
}

/// A console whose first peer is `peer`, with route replication switched on.
void Pair(RunningConsole& console, const RunningConsole& peer, quint16 port, const QString& peer_text = {}) {
    console.Set("NmeaPort", "tcp_adr_6", peer_text.isEmpty() ? peer.Address().toString() : peer_text);
    console.Platform().WriteString("Network", "FtpPort", QString::number(port));
    ASSERT_TRUE(SaveFile(console.Home().Path("SetRtReplicateActive.txt"), {}));
}

/// Opens the console's user data while it is not running.
struct Records {
    explicit Records(const RunningConsole& console) : data(console.Home().Folder(), settings, clock) {
        EXPECT_TRUE(data.Open());
    }
    /// A route changed on this console and not yet passed on.
    std::int32_t ChangedRoute(std::int32_t id_base, double latitude, double longitude, const QString& name) {
        data.database.ShareRoutes(id_base);
        const std::vector<GeoPoint> points{At(latitude, longitude), At(latitude + 0.1, longitude + 0.2),
                                           At(latitude + 0.3, longitude + 0.1)};
        return data.routes.Create(points, name).value();
    }
    std::optional<std::uint16_t> Type(std::int32_t id) {
        const auto record = data.database.Object(ObjectKind::kRoute, id);
        return record ? std::optional(record->type) : std::nullopt;
    }

    Settings settings;
    ManualClock clock;
    UserData data;
};

/// Runs python3 with the script and its arguments; gives what it printed, or fails.
QString Python(const QString& script, const QStringList& arguments) {
    SpawnedProgram python;
    EXPECT_TRUE(python.Start("python3", QStringList{"-c", script} + arguments));
    EXPECT_TRUE(python.WaitForEnd(std::chrono::seconds(60)));
    EXPECT_EQ(python.ExitCode(), 0) << python.Errors().toStdString();
    return QString::fromUtf8(python.Output()).trimmed();
}

/// Prints the first three characters of each reply, or of the error that ended the exchange.
const char kFtpClient[] = R"(
import ftplib, io, socket, sys
server, port, source, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
def code(error): return str(error)[:3]
def session():
    ftp = ftplib.FTP(timeout=10)
    ftp.connect(server, port, source_address=(source, 0))
    return ftp
try:
    ftp = session()
except ftplib.all_errors as error:
    print('connect', code(error)); sys.exit(0)
try:
    ftp.login(user, 'wrong' + password)
except ftplib.error_perm as error:
    print('wrong-password', code(error))
ftp.login(user, password)
for command in ['RETR TransferData.zip', 'CWD /', 'MKD x', 'RMD x', 'LIST', 'DELE x', 'SITE x']:
    try: print(command.split()[0], code(ftp.sendcmd(command)))
    except ftplib.all_errors as error: print(command.split()[0], code(error))
for name in ['../Kestrova.ini', 'sub/x.lst', '..']:
    try: print('STOR', name, code(ftp.storbinary('STOR ' + name, io.BytesIO(b'x'))))
    except ftplib.all_errors as error: print('STOR', name, code(error))
print('STOR other-case', code(ftp.storbinary('STOR transferdata.zip', io.BytesIO(b'not read'))))
# An upload cut short: the client vanishes with half the archive sent.
data = ftp.transfercmd('STOR TransferData.zip')
data.sendall(b'PK\x03\x04 half an archive')
ftp.sock.close()
data.close()
print('cut')
)";

/// What a console logs once the peer at `from` has stored the route that it sent.
QByteArray Acknowledged(std::int32_t route_id, const RunningConsole& from) {
    return QString("Route %1 was acknowledged by %2").arg(route_id).arg(from.Address().toString()).toUtf8();
}

TEST(StationLink, TwoConsolesReplicateTheirRoutesBothWaysAndAStrangerIsRefused) {
    RunningConsole a;
    RunningConsole b;
    const quint16 port = FreeFtpPort(a, b);
    // One console writes both addresses padded: every archive from its peer must still count as the peer's.
    Pair(a, b, port, Padded(b.Address()));
    a.Set("Setup", "sorvik_net_own_ip", Padded(a.Address()));
    Pair(b, a, port);
    std::int32_t route_a = 0;
    std::int32_t route_b = 0;
    {
        Records records_a(a);
        Records records_b(b);
        route_a = records_a.ChangedRoute(600'000'000, 59, 10, "From A");
        route_b = records_b.ChangedRoute(700'000'000, 58, 5, "From B");
        ASSERT_EQ(records_a.Type(route_a), route_type::kToTransfer);
    }
    a.Start();
    b.Start();
    ASSERT_TRUE(WaitUntil(
        [&] {
            return QFile::exists(a.Home().Path("Temp/TransferData.zip")) &&
                   QFile::exists(b.Home().Path("Temp/TransferData.zip"));
        },
        60s));

    // A stranger with the right login and a well-made archive changes nothing.
    const QString archive = b.Home().Path("Data/TransferData.zip");
    const QString stranger = Python(kFtpClient, {b.Address().toString(), QString::number(port),
                                                 NextLoopbackAddress().toString(), "R%m38X4", "3PwD!r$"});
    EXPECT_EQ(stranger, "connect 421");
    EXPECT_TRUE(WaitUntil(
        [&] { return a.Errors().contains(Acknowledged(route_a, b)) && b.Errors().contains(Acknowledged(route_b, a)); },
        20s))
        << "A:\n"
        << a.Errors().toStdString() << "B:\n"
        << b.Errors().toStdString();
    // A while later nothing has bounced back.
    WaitUntil([] { return false; }, 3s);
    EXPECT_EQ(a.Errors().count(kBuiltInFtpLoginNotice), 1) << "the shared login is told of once";
    ASSERT_TRUE(a.SwitchOff());
    ASSERT_TRUE(b.SwitchOff());

    Records records_a(a);
    Records records_b(b);
    EXPECT_EQ(records_a.Type(route_a), route_type::kTransferred) << "acknowledged by B";
    EXPECT_EQ(records_b.Type(route_b), route_type::kTransferred) << "acknowledged by A";
    EXPECT_EQ(records_b.Type(route_a), route_type::kTransferred);
    EXPECT_EQ(records_a.Type(route_b), route_type::kTransferred);
    EXPECT_EQ(records_b.data.database.Object(route_a)->name, "From A");
    EXPECT_FALSE(QFile::exists(archive)) << "taken, and removed";
}

/// Connects from `from` to port 2006 and sends the command; gives what came before the server closed or the time
/// passed.
QByteArray AskFrom(const QHostAddress& from, const RunningConsole& console, const QByteArray& command) {
    QTcpSocket client;
    EXPECT_TRUE(client.bind(from));
    client.connectToHost(console.Address(), 2006);
    client.write(command + "\r\n");
    QByteArray reply;
    WaitUntil(
        [&] {
            reply += client.readAll();
            return reply.endsWith("\xFF\xD9") || client.state() == QAbstractSocket::UnconnectedState;
        },
        5s);
    return reply;
}

/// Uploads a damaged transfer archive and two other files from the peer's address with the shared login.
const char kPeerImpostor[] = R"(
import ftplib, io, sys
ftp = ftplib.FTP(timeout=10)
ftp.connect(sys.argv[1], int(sys.argv[2]), source_address=(sys.argv[3], 0))
ftp.login('R%m38X4', '3PwD!r$')
for name in ['TransferData.zip', 'one.bin', 'two.bin']:
    ftp.storbinary('STOR ' + name, io.BytesIO(b'PK not an archive'))
ftp.quit()
print('sent')
)";

TEST(StationLink, NeitherAStrangerNorAForgerAtThePeersAddressTakesOver) {
    RunningConsole a;
    RunningConsole b;  // Never started: its address is borrowed.
    const QHostAddress viewer = NextLoopbackAddress();
    const QHostAddress second_viewer = NextLoopbackAddress();
    const QHostAddress stranger = NextLoopbackAddress();
    const quint16 port = FreeFtpPort(a, b);
    Pair(a, b, port);
    a.Platform().WriteString("Network", "RemoteViewers", viewer.toString() + ", " + second_viewer.toString());
    std::int32_t route = 0;
    {
        Records records(a);
        route = records.ChangedRoute(600'000'000, 59, 10, "From A");
    }
    a.Start();
    QTcpSocket probe;
    ASSERT_TRUE(WaitUntil([&] {
        if (probe.state() == QAbstractSocket::UnconnectedState) probe.connectToHost(a.Address(), 2006);
        return probe.state() == QAbstractSocket::ConnectedState;
    }));
    probe.abort();

    // Port 2006 answers this computer, the named viewer and the peer, and nobody else.
    EXPECT_EQ(AskFrom(stranger, a, "$PZWQQ,1"), "");
    EXPECT_TRUE(AskFrom(viewer, a, "$PZWQQ,1").startsWith("$SCDMP,"));

    // An acknowledgement of a route that never went to the peer changes nothing.
    QTcpSocket forger;
    ASSERT_TRUE(forger.bind(b.Address()));
    forger.connectToHost(a.Address(), 2006);
    forger.write(QString("$PZWQZ,8,%1\r\n").arg(route).toLatin1());
    const QByteArray ignored =
        QString("An acknowledgement of route %1 from %2 was ignored").arg(route).arg(b.Address().toString()).toUtf8();
    EXPECT_TRUE(WaitUntil([&] { return a.Errors().contains(ignored); }, 10s)) << a.Errors().toStdString();
    forger.abort();

    // Sixteen idle connections, four from each address that may hold them: a fifth from one is closed at once, the
    // peer still gets in, and the idle are closed after a few seconds.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (const QHostAddress& from : {QHostAddress(QHostAddress::LocalHost), a.Address(), viewer, second_viewer}) {
        for (int count = 0; count < 4; ++count) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->bind(from);
            idle.back()->connectToHost(a.Address(), 2006);
        }
    }
    const auto connected = [](const auto& socket) { return socket->state() == QAbstractSocket::ConnectedState; };
    ASSERT_TRUE(WaitUntil([&] { return std::ranges::all_of(idle, connected); }, 10s));
    EXPECT_EQ(AskFrom(viewer, a, "$PZWQQ,1"), "") << "four from one address at most";
    EXPECT_TRUE(AskFrom(b.Address(), a, "$PZWQQ,1").startsWith("$SCDMP,")) << "the peer gets in";
    const auto closed = [](const auto& socket) { return socket->state() == QAbstractSocket::UnconnectedState; };
    WaitUntil([&] { return std::ranges::any_of(idle, closed); }, 2s);
    EXPECT_EQ(std::ranges::count_if(idle, closed), 1) << "the oldest made room for the peer";
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::all_of(idle, closed); }, 15s));

    // A damaged archive is one line in the log; of the other uploads only the latest stays.
    EXPECT_EQ(Python(kPeerImpostor, {a.Address().toString(), QString::number(port), b.Address().toString()}), "sent");
    const QByteArray unread = "A transfer archive from another console was not read whole: Error un-zip !";
    EXPECT_TRUE(WaitUntil([&] { return a.Errors().contains(unread); }, 10s)) << a.Errors().toStdString();
    EXPECT_FALSE(QFile::exists(a.Home().Path("Data/Receivedone.bin")));
    EXPECT_TRUE(QFile::exists(a.Home().Path("Data/Receivedtwo.bin")));
    ASSERT_TRUE(a.SwitchOff());
    EXPECT_EQ(a.Errors().count(unread), 1);

    Records records(a);
    EXPECT_EQ(records.Type(route), route_type::kToTransfer) << "still waiting for the peer";
}

TEST(StationLink, TheServerTakesBareNamesOnlyAndKeepsOnlyWholeUploads) {
    RunningConsole a;
    RunningConsole b;
    const quint16 port = FreeFtpPort(a, b);
    Pair(b, a, port);
    b.Start();
    QTcpSocket probe;
    ASSERT_TRUE(WaitUntil([&] {
        if (probe.state() == QAbstractSocket::UnconnectedState) probe.connectToHost(b.Address(), port);
        return probe.state() == QAbstractSocket::ConnectedState;
    }));
    probe.abort();
    const QFile::Permissions permissions = QFile::permissions(b.Home().Path("Platform.ini"));
    EXPECT_TRUE(permissions.testFlag(QFile::ReadOwner));
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther))
        << "it holds the login";

    const QStringList replies = Python(kFtpClient, {b.Address().toString(), QString::number(port),
                                                    a.Address().toString(), "R%m38X4", "3PwD!r$"})
                                    .split('\n');
    EXPECT_THAT(replies, testing::ElementsAre("wrong-password 530", "RETR 550", "CWD 550", "MKD 550", "RMD 550",
                                              "LIST 550", "DELE 550", "SITE 550", "STOR ../Kestrova.ini 553",
                                              "STOR sub/x.lst 553", "STOR .. 553", "STOR other-case 226", "cut"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(b.Home().Path("Data/Receivedtransferdata.zip")); }, 5s));
    WaitUntil([] { return false; }, 1s);
    EXPECT_FALSE(QFile::exists(b.Home().Path("Data/TransferData.zip"))) << "a cut upload is not kept";
    EXPECT_TRUE(QFile::exists(b.Home().Path("Kestrova.ini")));
}

const char kReplicationKey[] = "a key that only the two consoles know";

/// Uploads each archive named on the command line from the peer's address with the shared login, a session each.
const char kArchiveUploader[] = R"(
import ftplib, sys
for path in sys.argv[4:]:
    ftp = ftplib.FTP(timeout=10)
    ftp.connect(sys.argv[1], int(sys.argv[2]), source_address=(sys.argv[3], 0))
    ftp.login('R%m38X4', '3PwD!r$')
    with open(path, 'rb') as archive: ftp.storbinary('STOR TransferData.zip', archive)
    ftp.quit()
print('sent')
)";

/// The archive with its seal changed: its tag, or its whole member taken away.
QString Tampered(const TempFolder& folder, const QString& archive, const QString& name, bool unsealed) {
    std::vector<ZipMember> members = ReadZip(archive, {"*"}).value();
    for (auto member = members.begin(); member != members.end(); ++member) {
        if (member->name != kTransferSealName) continue;
        if (unsealed) {
            members.erase(member);
            break;
        }
        const qsizetype last_digit = member->content.trimmed().size() - 1;
        member->content[last_digit] = member->content[last_digit] == '0' ? '1' : '0';
    }
    const QString path = folder.Path(name);
    EXPECT_TRUE(SaveZip(path, members));
    return path;
}

/// Two running consoles paired both ways, each with a route changed and not yet passed on, and each with its key.
struct ChangedPair {
    ChangedPair(const QString& key_a, const QString& key_b) : port(FreeFtpPort(a, b)) {
        Pair(a, b, port);
        Pair(b, a, port);
        if (!key_a.isEmpty()) a.Platform().WriteString("Network", "ReplicationKey", key_a);
        if (!key_b.isEmpty()) b.Platform().WriteString("Network", "ReplicationKey", key_b);
        {
            Records records_a(a);
            Records records_b(b);
            route_a = records_a.ChangedRoute(600'000'000, 59, 10, "From A");
            route_b = records_b.ChangedRoute(700'000'000, 58, 5, "From B");
        }
        a.Start();
        b.Start();
    }

    RunningConsole a;
    RunningConsole b;
    quint16 port = 0;
    std::int32_t route_a = 0;
    std::int32_t route_b = 0;
};

QByteArray Refused(const RunningConsole& from, const char* why) {
    return QString("A transfer archive from %1 was refused: %2").arg(from.Address().toString(), why).toUtf8();
}

// A host that takes the peer's address while the peer is off has the FTP login, but not the key.
TEST(StationLink, AKeyedPairTakesOnlyWhatTheKeySealedAndNewerThanBefore) {
    ChangedPair pair(kReplicationKey, kReplicationKey);
    auto& [a, b, port, route_a, route_b] = pair;
    EXPECT_TRUE(WaitUntil(
        [&] { return a.Errors().contains(Acknowledged(route_a, b)) && b.Errors().contains(Acknowledged(route_b, a)); },
        60s))
        << "A:\n"
        << a.Errors().toStdString() << "B:\n"
        << b.Errors().toStdString();
    ASSERT_TRUE(b.SwitchOff());

    // From B's address: what B sent before, the same with a forged seal or none, and A's own archive sent back.
    TempFolder impostor;
    const QString replayed = impostor.Path("replayed.zip");
    ASSERT_TRUE(QFile::copy(b.Home().Path("Temp/TransferData.zip"), replayed));
    const QString reflected = impostor.Path("reflected.zip");
    ASSERT_TRUE(QFile::copy(a.Home().Path("Temp/TransferData.zip"), reflected));
    ASSERT_EQ(CheckTransferSeal(replayed, kReplicationKey).check, SealCheck::kSound);
    const QString forged = Tampered(impostor, replayed, "forged.zip", false);
    const QString unsealed = Tampered(impostor, replayed, "unsealed.zip", true);
    EXPECT_EQ(Python(kArchiveUploader, {a.Address().toString(), QString::number(port), b.Address().toString(), replayed,
                                        forged, unsealed, reflected}),
              "sent");
    const QByteArray reflected_line = Refused(b, "it was sealed by ") + a.Address().toString().toUtf8();
    EXPECT_TRUE(WaitUntil([&] { return a.Errors().contains(reflected_line); }, 10s)) << a.Errors().toStdString();
    EXPECT_TRUE(a.Errors().contains(Refused(b, "it is no newer than the last one taken from that console")));
    EXPECT_TRUE(a.Errors().contains(Refused(b, "its seal was not made with this console's replication key")));
    EXPECT_TRUE(a.Errors().contains(Refused(b, "it carries no seal")));
    ASSERT_TRUE(a.SwitchOff());
    EXPECT_FALSE(a.Errors().contains(kReplicationKey)) << "the key is never logged";
    EXPECT_FALSE(ReadWholeFile(a.Home().Path("Replication.ini"))->contains(kReplicationKey));

    Records records_a(a);
    EXPECT_EQ(records_a.Type(route_a), route_type::kTransferred);
    EXPECT_EQ(records_a.Type(route_b), route_type::kTransferred) << "taken once, from B itself";
}

// A console without the key at the peer's address (as a host that took it would be) gets the routes, since the FTP
// login is all it needs; but its acknowledgements and its archives do not count.
TEST(StationLink, AConsoleWithAKeyTakesNeitherArchivesNorAcknowledgementsWithoutIt) {
    ChangedPair pair(kReplicationKey, {});
    auto& [a, b, port, route_a, route_b] = pair;
    const QByteArray unvouched =
        QString("An acknowledgement of route %1 from %2 was ignored: it does not carry the tag")
            .arg(route_a)
            .arg(b.Address().toString())
            .toUtf8();
    const QByteArray a_says = QString("The console at %1 has no replication key, and this console has one")
                                  .arg(b.Address().toString())
                                  .toUtf8();
    const QByteArray b_says =
        QString("The console at %1 seals its transfer archives with a replication key, and this console has none")
            .arg(a.Address().toString())
            .toUtf8();
    EXPECT_TRUE(WaitUntil(
        [&] {
            return a.Errors().contains(unvouched) && a.Errors().contains(Refused(b, "it carries no seal")) &&
                   b.Errors().contains(b_says);
        },
        60s))
        << "A:\n"
        << a.Errors().toStdString() << "B:\n"
        << b.Errors().toStdString();

    // Each sends again (at the next start, at noon): neither says it again.
    const QString port_text = QString::number(port);
    EXPECT_EQ(Python(kArchiveUploader, {a.Address().toString(), port_text, b.Address().toString(),
                                        b.Home().Path("Temp/TransferData.zip")}),
              "sent");
    EXPECT_EQ(Python(kArchiveUploader, {b.Address().toString(), port_text, a.Address().toString(),
                                        a.Home().Path("Temp/TransferData.zip")}),
              "sent");
    WaitUntil([] { return false; }, 3s);
    ASSERT_TRUE(a.SwitchOff());
    ASSERT_TRUE(b.SwitchOff());
    EXPECT_EQ(a.Errors().count(a_says), 1) << a.Errors().toStdString();
    EXPECT_EQ(a.Errors().count("A transfer archive from"), 1);
    EXPECT_EQ(a.Errors().count("An acknowledgement of route"), 1);
    EXPECT_EQ(b.Errors().count(b_says), 1) << b.Errors().toStdString();
    EXPECT_FALSE(b.Errors().contains(kReplicationKey)) << "the key never travels";

    Records records_a(a);
    EXPECT_EQ(records_a.Type(route_a), route_type::kToTransfer) << "it waits for a console with the key";
    EXPECT_FALSE(records_a.Type(route_b));
}

/// Port 2006 of a peer console that is not running: what the console under test acknowledges to it.
struct CommandPortOf {
    explicit CommandPortOf(const RunningConsole& peer) {
        EXPECT_TRUE(server.listen(peer.Address(), 2006));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* const client = server.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::readyRead, [this, client] { heard += client->readAll(); });
            }
        });
    }
    bool Heard(std::int32_t route) const { return heard.contains(QString("$PZWQZ,8,%1").arg(route).toLatin1()); }

    QTcpServer server;
    QByteArray heard;
};

void WaitForFtpServer(const RunningConsole& console, quint16 port) {
    QTcpSocket probe;
    ASSERT_TRUE(WaitUntil([&] {
        if (probe.state() == QAbstractSocket::UnconnectedState) probe.connectToHost(console.Address(), port);
        return probe.state() == QAbstractSocket::ConnectedState;
    }));
    probe.abort();
}

/// The transfer archive of one route of `workshop`, a console that is not running, sealed when a key is given.
QString RouteArchive(const RunningConsole& workshop, std::int32_t route, const QString& path,
                     const QByteArray& key = {}, const TransferSeal& seal = {}) {
    Records records(workshop);
    EXPECT_EQ(WriteTransferArchive(records.data.database, path, route), 1);
    if (!key.isEmpty()) {
        EXPECT_TRUE(SealTransferArchive(path, key, seal));
    }
    return path;
}

// With two peers, each sender hears of its own routes on its own port 2006.
TEST(StationLink, EachPeerHearsItsOwnRoutesAcknowledged) {
    RunningConsole a;
    RunningConsole b;  // The first peer and the second, never started: their addresses are borrowed.
    RunningConsole c;
    const quint16 port = FreeFtpPort(a, b);
    Pair(a, b, port);
    a.Set("NmeaPort", "tcp_adr_5", c.Address().toString());
    std::int32_t route_b = 0;
    std::int32_t route_c = 0;
    {
        route_b = Records(b).ChangedRoute(700'000'000, 58, 5, "From B");
        route_c = Records(c).ChangedRoute(800'000'000, 57, 4, "From C");
    }
    TempFolder sent;
    const QString from_b = RouteArchive(b, route_b, sent.Path("b.zip"));
    const QString from_c = RouteArchive(c, route_c, sent.Path("c.zip"));
    CommandPortOf port_b(b);
    CommandPortOf port_c(c);
    a.Start();
    WaitForFtpServer(a, port);
    EXPECT_EQ(Python(kArchiveUploader, {a.Address().toString(), QString::number(port), c.Address().toString(), from_c}),
              "sent");
    EXPECT_EQ(Python(kArchiveUploader, {a.Address().toString(), QString::number(port), b.Address().toString(), from_b}),
              "sent");
    EXPECT_TRUE(WaitUntil([&] { return port_c.Heard(route_c) && port_b.Heard(route_b); }, 20s))
        << "B heard: " << port_b.heard.toStdString() << "\nC heard: " << port_c.heard.toStdString();
    EXPECT_FALSE(port_b.Heard(route_c)) << "not the first peer's";
    EXPECT_FALSE(port_c.Heard(route_b));
    EXPECT_FALSE(QFile::exists(a.Home().Path("Data/TransferData.zip"))) << "taken, and removed";
}

// Three consoles on one key: what one console sealed for another is no archive for the third, even from the sender's
// address.
TEST(StationLink, AnArchiveSealedForAnotherConsoleIsRefused) {
    RunningConsole c1;  // The sender and the console it sealed for, never started.
    RunningConsole c2;
    RunningConsole c3;
    const quint16 port = FreeFtpPort(c3, c1);
    Pair(c3, c1, port);
    c3.Platform().WriteString("Network", "ReplicationKey", kReplicationKey);
    std::int32_t route = 0;
    { route = Records(c1).ChangedRoute(600'000'000, 59, 10, "From C1"); }
    TempFolder sent;
    const QString sender = c1.Address().toString();
    const auto sealed = [&](const char* name, std::uint64_t sequence, const QString& receiver) {
        return RouteArchive(c1, route, sent.Path(name), kReplicationKey,
                            {.sequence = sequence, .sender = sender, .receiver = receiver});
    };
    const QString for_c2 = sealed("for-c2.zip", 1'000, c2.Address().toString());
    const QString for_c3 = sealed("for-c3.zip", 1'001, c3.Address().toString());
    const QString older = sealed("older.zip", 1'002, {});
    CommandPortOf port_c1(c1);
    c3.Start();
    WaitForFtpServer(c3, port);
    EXPECT_EQ(Python(kArchiveUploader, {c3.Address().toString(), QString::number(port), sender, for_c2}), "sent");
    const QByteArray refused = Refused(c1, "it was sealed for ") + c2.Address().toString().toUtf8();
    EXPECT_TRUE(WaitUntil([&] { return c3.Errors().contains(refused); }, 10s)) << c3.Errors().toStdString();
    EXPECT_FALSE(port_c1.Heard(route));

    // Sealed for it, it is taken; so is one of a console that names no receiver, as an older console seals.
    EXPECT_EQ(Python(kArchiveUploader, {c3.Address().toString(), QString::number(port), sender, for_c3}), "sent");
    EXPECT_TRUE(WaitUntil([&] { return port_c1.Heard(route); }, 10s)) << c3.Errors().toStdString();
    port_c1.heard.clear();
    EXPECT_EQ(Python(kArchiveUploader, {c3.Address().toString(), QString::number(port), sender, older}), "sent");
    EXPECT_TRUE(WaitUntil([&] { return port_c1.Heard(route); }, 10s)) << c3.Errors().toStdString();
    ASSERT_TRUE(c3.SwitchOff());
    EXPECT_EQ(c3.Errors().count("A transfer archive from"), 1);
    EXPECT_EQ(Records(c3).data.database.Object(route)->name, "From C1");
}

/// Uploads the archive from the peer's address with the shared login, and kills the console's process group at the
/// moment given: a number of milliseconds after the upload's end, or "number", as soon as the console has stored
/// the archive's number.
const char kKillingUploader[] = R"(
import ftplib, os, signal, sys, time
server, port, source, path, group, moment, numbers, number = sys.argv[1:9]
ftp = ftplib.FTP(timeout=10)
ftp.connect(server, int(port), source_address=(source, 0))
ftp.login('R%m38X4', '3PwD!r$')
with open(path, 'rb') as archive: ftp.storbinary('STOR TransferData.zip', archive)
ftp.quit()
if moment == 'number':
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            with open(numbers) as file:
                if '=' + number in file.read(): break
        except OSError: pass
else:
    time.sleep(float(moment) / 1000)
os.killpg(int(group), signal.SIGKILL)
print('killed')
)";

// A kill while an archive is being taken must not leave its number stored without its routes: the archive, sent
// again, would be no newer, and its routes would wait for the next change or the noon.
TEST(StationLink, AKillWhileAnArchiveIsTakenLosesNoRouteOfIt) {
    RunningConsole a;
    RunningConsole b;  // Never started: the archives are made on it and sent from its address.
    const quint16 port = FreeFtpPort(a, b);
    Pair(a, b, port);
    a.Platform().WriteString("Network", "ReplicationKey", kReplicationKey);
    const std::vector<QString> moments{"number", "0", "number", "2", "number", "4", "number", "7", "number", "12"};
    TempFolder sent;
    std::vector<std::int32_t> routes;
    std::vector<QString> archives;
    {
        Records records(b);
        for (std::size_t round = 0; round < moments.size(); ++round)
            routes.push_back(records.ChangedRoute(700'000'000, 50 + static_cast<double>(round), 5, "Round"));
    }
    for (std::size_t round = 0; round < moments.size(); ++round) {
        archives.push_back(RouteArchive(
            b, routes[round], sent.Path(QString("%1.zip").arg(round)), kReplicationKey,
            {.sequence = 1'000 + round, .sender = b.Address().toString(), .receiver = a.Address().toString()}));
    }
    CommandPortOf port_b(b);
    const QString address = a.Address().toString();
    const QString from = b.Address().toString();
    a.Start();
    for (std::size_t round = 0; round < moments.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", killed at " + moments[round].toStdString());
        WaitForFtpServer(a, port);
        EXPECT_EQ(Python(kKillingUploader,
                         {address, QString::number(port), from, archives[round], QString::number(a.ProcessGroup()),
                          moments[round], a.Home().Path("Replication.ini"), QString::number(1'000 + round)}),
                  "killed");
        a.Killed();
        a.Restart();
        WaitForFtpServer(a, port);

        // The sender's archive comes again: taken, or no newer because its routes are in.
        port_b.heard.clear();
        EXPECT_EQ(Python(kArchiveUploader, {address, QString::number(port), from, archives[round]}), "sent");
        const QByteArray no_newer = Refused(b, "it is no newer");
        ASSERT_TRUE(WaitUntil([&] { return port_b.Heard(routes[round]) || a.Errors().contains(no_newer); }, 20s))
            << a.Errors().toStdString();
    }
    ASSERT_TRUE(a.SwitchOff());
    Records records(a);
    for (std::size_t round = 0; round < moments.size(); ++round) {
        EXPECT_TRUE(records.data.database.Object(ObjectKind::kRoute, routes[round]))
            << "the route of round " << round << ", killed at " << moments[round].toStdString();
    }
}

}  // namespace
}  // namespace kestrova
