/*
 * Runs the FTP server and its LoginGuard against clients on loopback addresses of their own,
 * because lock-outs and peer rights go by address. Client speaks the protocol one reply line at a
 * time, and Store() carries out a whole passive upload and returns a reply code. Lock-outs follow
 * the ManualClock that a test advances, while the delay of a refused login and the idle limit pass
 * in real time. A client must read the 220 greeting before it logs in, and log in before it stores
 * a file.
 */
#include "links/ftp_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

const QHostAddress kServer("127.0.48.1");
const QHostAddress kPeer("127.0.48.2");
const QHostAddress kOtherPeer("127.0.48.3");
const FtpLogin kLogin{"console", "s3cret-of-this-ship"};
const QHostAddress kStranger("127.0.48.4");

// Compares with isEqual, which by default also matches an IPv4 address that arrives in its
// IPv6-mapped form.
bool IsPeer(const QHostAddress& address) {
    return address.isEqual(kPeer) || address.isEqual(kOtherPeer);
}

/// An FTP client on an address of its own, one reply line at a time.
class Client {
public:
    Client(const QHostAddress& from, quint16 port) : from_(from) {
        // Bound before connecting, so that the server sees this address as the client's.
        control_.bind(from);
        control_.connectToHost(kServer, port);
    }

    QByteArray Reply() {
        WaitUntil([&] {
            buffer_ += control_.readAll();
            return buffer_.contains('\n') || control_.state() == QAbstractSocket::UnconnectedState;
        });
        // What follows the first line stays in the buffer for the next call. If the connection
        // closed without a full line, the rest is returned, which may be empty.
        const qsizetype end = buffer_.indexOf('\n');
        if (end < 0) return std::exchange(buffer_, {});
        const QByteArray line = buffer_.left(end).trimmed();
        buffer_.remove(0, end + 1);
        return line;
    }
    QByteArray Ask(const QByteArray& command) {
        control_.write(command + "\r\n");
        return Reply();
    }
    /// The code of each reply of a login.
    QByteArray LogIn(const FtpLogin& login) {
        const QByteArray user = Ask("USER " + login.user.toUtf8()).left(3);
        return user + ' ' + Ask("PASS " + login.password.toUtf8()).left(3);
    }
    /// The code of the last reply: 226 when the server kept the file.
    QByteArray Store(const QString& name, const QByteArray& bytes) {
        const QByteArray passive = Ask("PASV");
        const auto numbers = QRegularExpression(R"(\((\d+),(\d+),(\d+),(\d+),(\d+),(\d+)\))").match(passive);
        if (!numbers.hasMatch()) return passive.left(3);
        QTcpSocket data;
        // The last two numbers of the PASV reply are the high and low byte of the port: 195,80
        // means 195 * 256 + 80 = 50000. The address in the reply is not used.
        data.bind(from_);
        data.connectToHost(kServer,
                           static_cast<quint16>(numbers.captured(5).toInt() * 256 + numbers.captured(6).toInt()));
        if (!data.waitForConnected(5000)) return "no data connection";
        const QByteArray opening = Ask("STOR " + name.toUtf8());
        // An upload can be refused here, before any data, or in the last reply after the data; the
        // caller gets the code in both cases.
        if (!opening.startsWith("150")) return opening.left(3);
        data.write(bytes);
        WaitUntil([&] { return data.bytesToWrite() == 0; });
        // In passive mode the end of the data connection is the end of the file, so the server
        // cannot give its last reply before this.
        data.disconnectFromHost();
        return Reply().left(3);
    }
    bool IsConnected() const { return control_.state() == QAbstractSocket::ConnectedState; }

private:
    const QHostAddress from_;
    QTcpSocket control_;
    QByteArray buffer_;
};

class FtpServerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(home_.Path("Data")));
        // Port 0 lets the system choose a free port; the tests ask for it through Port().
        ASSERT_TRUE(server_.Listen(kServer, 0));
    }
    quint16 Port() const { return server_.Port(); }
    QStringList Kept() const { return QDir(home_.Path("Data")).entryList(QDir::Files, QDir::Name); }

    TempFolder home_;
    ManualClock clock_;
    // Declared after the folder and the clock, which it is given.
    FtpServer server_{{.folder = home_.Path("Data"), .login = kLogin, .is_peer = IsPeer, .clock = clock_}};
};

TEST(LoginGuard, EachFailureWaitsLongerAndABurstLocksTheAddressOut) {
    const LogCapture log;
    ManualClock clock;
    LoginGuard guard(clock, IsPeer);
    std::vector<long long> waits;
    for (int failure = 0; failure < LoginGuard::kBurst; ++failure) {
        waits.push_back(guard.Failed(kStranger).count());
        clock.Advance(1s);
    }
    // The wait doubles from 500 ms and stays at 16 s from the sixth failure on.
    EXPECT_THAT(waits, testing::ElementsAre(500, 1000, 2000, 4000, 8000, 16000, 16000, 16000, 16000, 16000));
    EXPECT_EQ(log.Lines("A login to the FTP server from 127.0.48.4 was refused").size(), LoginGuard::kBurst);
    EXPECT_EQ(log.Lines("Logins to the FTP server from 127.0.48.4 are refused for 15 minutes").size(), 1);
    // The lock began with the tenth failure, so 10 minutes and 1 second of the 15 minutes have
    // passed.
    clock.Advance(10min);
    EXPECT_TRUE(guard.IsLockedOut(kStranger));
    EXPECT_FALSE(guard.IsLockedOut(kOtherPeer)) << "by address";
    // A successful login lifts the lock and clears the count, which the next loop relies on.
    guard.Succeeded(kStranger);
    EXPECT_FALSE(guard.IsLockedOut(kStranger));

    // Failures far apart are forgotten, and a lock-out ends.
    for (int failure = 0; failure < LoginGuard::kBurst; ++failure) {
        guard.Failed(kStranger);
        clock.Advance(11min);
    }
    // The last failure is 11 minutes old, less than a lock-out lasts, so this shows that no
    // lock-out began at all.
    EXPECT_FALSE(guard.IsLockedOut(kStranger));
    // The clock stands still during this burst, so the lock-out runs from this very moment and can
    // be checked a second before and a second after its end.
    for (int failure = 0; failure < LoginGuard::kBurst; ++failure) guard.Failed(kStranger);
    clock.Advance(LoginGuard::kLockOut - 1s);
    EXPECT_TRUE(guard.IsLockedOut(kStranger));
    clock.Advance(2s);
    EXPECT_FALSE(guard.IsLockedOut(kStranger));
    EXPECT_EQ(guard.Failed(kStranger).count(), 500) << "the count starts again";
}

// A host that takes a peer's address while the peer is off can fail ten logins; the peer must not be kept out for a
// quarter of an hour once it is back.
TEST(LoginGuard, ANamedPeersAddressIsLockedOutForAMinuteOnly) {
    const LogCapture log;
    ManualClock clock;
    LoginGuard guard(clock, IsPeer);
    for (int failure = 0; failure < LoginGuard::kBurst; ++failure) guard.Failed(kPeer);
    EXPECT_EQ(log.Lines("Logins to the FTP server from 127.0.48.2 are refused for 1 minute").size(), 1);
    clock.Advance(59s);
    EXPECT_TRUE(guard.IsLockedOut(kPeer));
    clock.Advance(2s);
    EXPECT_FALSE(guard.IsLockedOut(kPeer));
    EXPECT_EQ(guard.Failed(kPeer).count(), 500);
}

TEST_F(FtpServerTest, AWrongPasswordIsAnsweredLateAndALockedAddressIsTurnedAway) {
    Client guesser(kPeer, Port());
    ASSERT_TRUE(guesser.Reply().startsWith("220"));
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(guesser.Ask("USER console").left(3), "331");
    // Both commands go out in one write. Ask() returns the reply to PASS only, and the one to NOOP
    // is fetched by the Reply() below.
    guesser.Ask("PASS guess\r\nNOOP");
    // The wait is 500 ms; 50 ms are allowed for a timer that fires early.
    EXPECT_GE(timer.elapsed(), 450) << "the first wrong password costs half a second";
    EXPECT_EQ(guesser.Reply().left(3), "200") << "what came meanwhile is answered after";
    timer.restart();
    EXPECT_EQ(guesser.LogIn({"console", "guess again"}), "331 530");
    EXPECT_GE(timer.elapsed(), 950) << "the second, a second";

    // A burst from one address locks that address out, even with the right login; another is served.
    for (int failure = 0; failure < LoginGuard::kBurst; ++failure) server_.Logins().Failed(kPeer);
    Client locked(kPeer, Port());
    EXPECT_TRUE(locked.Reply().startsWith("421"));
    EXPECT_TRUE(WaitUntil([&] { return !locked.IsConnected(); }, 5s));
    // A connection that was open before the lock-out is turned away as well, at its password.
    EXPECT_EQ(guesser.LogIn(kLogin), "331 421");
    Client other(kOtherPeer, Port());
    ASSERT_TRUE(other.Reply().startsWith("220"));
    EXPECT_EQ(other.LogIn(kLogin), "331 230");

    // A minute later the peer is back in.
    clock_.Advance(LoginGuard::kPeerLockOut + 1s);
    Client back(kPeer, Port());
    ASSERT_TRUE(back.Reply().startsWith("220"));
    EXPECT_EQ(back.LogIn(kLogin), "331 230");
}

TEST_F(FtpServerTest, UploadsLeaveOneFileOfEachKindWithinTheFolderBudget) {
    Client peer(kPeer, Port());
    ASSERT_TRUE(peer.Reply().startsWith("220"));
    ASSERT_EQ(peer.LogIn(kLogin), "331 230");
    // Each file holds its own name, so the two route files are 16 and 18 bytes long. Names other
    // than the routes and the archive share one place, so two.dat replaces one.bin.
    for (const char* name : {"one.bin", "two.dat", "PrimaryRoute.lst", "SecondaryRoute.lst", "TransferData.zip"})
        EXPECT_EQ(peer.Store(name, name), "226") << name;
    EXPECT_THAT(Kept(), testing::ElementsAre("ReceivedPrimaryRoute.lst", "ReceivedSecondaryRoute.lst",
                                             "Receivedtwo.dat", "TransferData.zip"));

    // Once the other uploads have taken what they may, the next is refused and leaves nothing; an archive still fits.
    QFile filler(home_.Path("Data/Receivedtwo.dat"));
    // Together with the 16 and 18 bytes of the route files this fills the budget to the last byte.
    // The server learns of it only by looking at the folder, as the file is enlarged without an
    // upload.
    ASSERT_TRUE(filler.open(QIODevice::ReadWrite) && filler.resize(FtpServer::kOtherUploadsBudget - 16 - 18));
    filler.close();
    const LogCapture log;
    EXPECT_EQ(peer.Store("PrimaryRoute.lst", "a route list longer than ten bytes"), "552");
    EXPECT_EQ(peer.Store("three.bin", "x"), "552") << "what it would replace counts until it is replaced";
    EXPECT_EQ(log.Lines("An upload of ").size(), 2);
    EXPECT_EQ(log.Lines("from 127.0.48.2 was refused: the uploads kept in the Data folder leave no room").size(), 1);
    EXPECT_EQ(QFile(home_.Path("Data/ReceivedPrimaryRoute.lst")).size(), 16) << "the older one is kept";
    EXPECT_EQ(peer.Store("TransferData.zip", QByteArray(1000, 'z')), "226");
    // The archive counts as kept but not against the budget of the other uploads; its 1000 bytes
    // have replaced the first 16.
    EXPECT_EQ(server_.KeptBytes(), FtpServer::kOtherUploadsBudget + 1000);
}

// From a peer's address a host can send route files as large as it may; the real peer's next archive must still fit,
// and every refusal is logged and told.
TEST_F(FtpServerTest, RouteFilesAsLargeAsAllowedLeaveRoomForTheNextArchive) {
    std::vector<QString> refusals;
    QObject::connect(&server_, &FtpServer::UploadRefused, [&](const QString& why) { refusals.push_back(why); });
    const LogCapture log;
    Client impostor(kPeer, Port());
    ASSERT_TRUE(impostor.Reply().startsWith("220"));
    ASSERT_EQ(impostor.LogIn(kLogin), "331 230");
    // A file of exactly the largest size is still accepted.
    EXPECT_EQ(impostor.Store("PrimaryRoute.lst", QByteArray(FtpServer::kLargestUpload, 'p')), "226");
    EXPECT_EQ(impostor.Store("TransferData.zip", "z"), "226");
    // Small enough as a single file, but the budget has no room for it beside the first route
    // file. The next upload is one byte over the largest size.
    EXPECT_EQ(impostor.Store("SecondaryRoute.lst", QByteArray(FtpServer::kLargestUpload - 1, 's')), "552");
    EXPECT_EQ(impostor.Store("PrimaryRoute.lst", QByteArray(FtpServer::kLargestUpload + 1, 'p')), "552");
    EXPECT_EQ(log.Lines("An upload of ").size(), 2);
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_THAT(Kept(), testing::ElementsAre("ReceivedPrimaryRoute.lst", "TransferData.zip"));

    EXPECT_EQ(impostor.Ask("QUIT").left(3), "221");

    // The archive is read and removed; the real peer's largest archive fits, from either peer.
    ASSERT_TRUE(QFile::remove(home_.Path("Data/TransferData.zip")));
    // The second round finds the archive of the first still there and replaces it, so two archives
    // of full size need not fit together.
    for (const QHostAddress& from : {kPeer, kOtherPeer}) {
        Client peer(from, Port());
        ASSERT_TRUE(peer.Reply().startsWith("220"));
        ASSERT_EQ(peer.LogIn(kLogin), "331 230");
        EXPECT_EQ(peer.Store("TransferData.zip", QByteArray(FtpServer::kLargestUpload, 'a')), "226");
        EXPECT_EQ(peer.Ask("QUIT").left(3), "221");
        // The place of a client is free only once its connection is closed, so the next round
        // waits for that.
        EXPECT_TRUE(WaitUntil([&] { return !peer.IsConnected(); }, 5s));
    }
    EXPECT_EQ(refusals.size(), 2u);
}

// Two clients that log in and then say nothing would hold both places for ever; the true peer must get back in.
TEST_F(FtpServerTest, IdleClientsAreClosedSoThatThePeerGetsIn) {
    const LogCapture log;
    FtpServer quick({.folder = home_.Path("Data"),
                     .login = kLogin,
                     .is_peer = [](const QHostAddress& address) { return address.isEqual(kPeer); },
                     .clock = clock_,
                     .idle_limit = 400ms});
    server_.Close();
    ASSERT_TRUE(quick.Listen(kServer, 0));
    Client first(kPeer, quick.Port());
    Client second(kPeer, quick.Port());
    ASSERT_TRUE(first.Reply().startsWith("220"));
    ASSERT_TRUE(second.Reply().startsWith("220"));
    ASSERT_EQ(first.LogIn(kLogin), "331 230");
    Client turned_away(kPeer, quick.Port());
    EXPECT_TRUE(turned_away.Reply().startsWith("421")) << "both places are taken";

    // One keeps talking past the limit and stays; the silent one is closed.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000) ASSERT_EQ(second.Ask("NOOP").left(3), "200");
    // The farewell came during the loop and is read only now from the socket.
    EXPECT_EQ(first.Reply(), "421 Timeout.");
    EXPECT_TRUE(WaitUntil([&] { return !first.IsConnected(); }, 5s));
    EXPECT_TRUE(second.IsConnected());
    EXPECT_EQ(log.Lines("An FTP client at 127.0.48.2 was closed").size(), 1);

    Client peer(kPeer, quick.Port());
    ASSERT_TRUE(peer.Reply().startsWith("220"));
    EXPECT_EQ(peer.LogIn(kLogin), "331 230");
    EXPECT_EQ(peer.Store("PrimaryRoute.lst", "route"), "226");
}

}  // namespace
}  // namespace kestrova
