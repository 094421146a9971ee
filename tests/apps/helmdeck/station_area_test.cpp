#include "apps/helmdeck/station_area.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "core/language/language_file.h"
#include "core/language/message_texts.h"
#include "core/text/error_texts.h"
#include "helmdeck_fixture.h"
#include "platform/files.h"
#include "platform/zip_archive.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "userdata/exchange/transfer_seal.h"

namespace kestrova {
namespace {

// What the archive reader reported reaches the officer as a box that says it, in the shipped language's words.
TEST(ImportResultBox, TellsEachReportWithItsText) {
    TempFolder home;
    home.AddShippedFiles();
    MessageTexts texts;
    texts.Load(LanguageFile(home.Folder(), "english"));
    const QString damaged = "The file holds a damaged record.";
    const QString replaced = "The imported route differs from the one in use.";
    const struct {
        ImportResultCode code;
        QString title;
        QString text;
        PromptIcon icon;
    } cases[] = {
        {ImportResultCode::kUnzipError, "grivlv.dat", "Error un-zip !", PromptIcon::Error},
        {ImportResultCode::kBadObject, "grivlv.dat", damaged, PromptIcon::Error},
        {ImportResultCode::kPointNoteTooLong, "grivlv.dat", "Error info-len !", PromptIcon::Error},
        {ImportResultCode::kBadIndexLine, "grivlv.dat Indexlines", damaged, PromptIcon::Error},
        {ImportResultCode::kObjectNoteTooLong, "grivlv.dat", "Error info-len !", PromptIcon::Error},
        {ImportResultCode::kChecksumError, "grivlv.dat", "CRC checksum error !", PromptIcon::Error},
        {ImportResultCode::kPrimaryRouteReplaced, "Warning Primary Route!", replaced, PromptIcon::Warning},
        {ImportResultCode::kSecondaryRouteReplaced, "Warning Secondary Route!", replaced, PromptIcon::Warning},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.code));
        RecordedPrompts prompts;
        ShowImportResult(prompts, texts, expected.code);
        ASSERT_EQ(prompts.shown.size(), 1U);
        EXPECT_EQ(prompts.shown[0].title, expected.title);
        EXPECT_EQ(prompts.shown[0].text, expected.text);
        EXPECT_EQ(prompts.shown[0].icon, expected.icon);
    }
    RecordedPrompts quiet;
    ShowImportResult(quiet, texts, ImportResultCode::kNone);
    EXPECT_TRUE(quiet.shown.empty());
}

// The hourly work in the hour of noon, ship's time, sends the peer again what it has not taken; other hours leave
// the transfer as it was.
TEST_F(HelmdeckTest, TheHourlyWorkAtNoonSendsTheUserDataAgain) {
    ASSERT_TRUE(Start());
    Settings& settings = Shared().settings;
    Countdown& transfer = Shared().requests.RouteTransferCountdown;
    const struct {
        QTime utc;
        int time_zone;  ///< Tens of minutes west of Greenwich.
        bool sent;
    } cases[] = {{QTime(12, 30), 0, true},
                 {QTime(13, 0), 0, false},
                 {QTime(11, 59), 0, false},
                 {QTime(14, 10), 12, true},
                 {QTime(12, 10), 12, false}};
    for (const auto& moment : cases) {
        SCOPED_TRACE(moment.utc.toString().toStdString() + " zone " + std::to_string(moment.time_zone));
        transfer.Cancel();
        settings.time_zone = moment.time_zone;
        clock.SetUtc(QDateTime(QDate(2026, 6, 1), moment.utc, Qt::UTC));
        Shared().loop.Run<Hourly>();
        EXPECT_EQ(transfer.Left(), moment.sent ? 6 : 0);
    }
}

// In service mode a link to the other console that fails is shown, as every other line's is.
TEST_F(HelmdeckTest, InServiceModeALinkToThePeerThatFailsIsShown) {
    IniFile settings(home.Path("Kestrova.ini"));
    // Nothing listens on the peer's command port, so the link is refused.
    settings.WriteString("NmeaPort", "tcp_adr_6", "127.0.59.201");
    settings.WriteString("Setup", "service_mode", "1");
    ASSERT_TRUE(settings.Save());
    IniFile platform(home.Path("Platform.ini"));
    platform.WriteString("Network", "FtpUser", "bridge");
    platform.WriteString("Network", "FtpPassword", "a login of its own");
    ASSERT_TRUE(platform.Save());
    ASSERT_TRUE(SaveFile(home.Path("SetRtReplicateActive.txt"), {}));
    ASSERT_TRUE(Start());
    const QString refused = WinsockErrorText(SocketErrorNumber(QAbstractSocket::ConnectionRefusedError));
    const auto shown = [this, &refused] {
        for (const QWidget* box : Shared().form.findChildren<QWidget*>("MessageBox")) {
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == refused) return true;
            }
        }
        return false;
    };
    Built().station.link.AcknowledgeRoute(7);
    // A busy machine may take a while to refuse the link.
    EXPECT_TRUE(WaitUntil(shown, std::chrono::seconds(60)));
}

/// A console with a peer, route replication on, its own FTP login and this replication key line.
class ReplicationKeyTest : public HelmdeckTest {
protected:
    bool StartWithKey(const char* key_line) {
        IniFile settings(home.Path("Kestrova.ini"));
        settings.WriteString("NmeaPort", "tcp_adr_6", "127.0.59.202");
        settings.WriteString("Setup", "sorvik_net_own_ip", OwnLoopbackAddress().toString());
        IniFile platform(home.Path("Platform.ini"));
        platform.WriteString("Network", "FtpUser", "bridge");
        platform.WriteString("Network", "FtpPassword", "a login of its own");
        platform.WriteString("Network", "FtpPort", "2127");
        if (key_line != nullptr) platform.WriteString("Network", "ReplicationKey", key_line);
        return settings.Save() && platform.Save() && SaveFile(home.Path("SetRtReplicateActive.txt"), {}) && Start();
    }
    std::vector<QString> BoxTexts() {
        std::vector<QString> texts;
        for (const QWidget* box : Shared().form.findChildren<QWidget*>("MessageBox")) {
            for (const QLabel* label : box->findChildren<QLabel*>()) texts.push_back(label->text());
        }
        return texts;
    }
    bool Serves() {
        QTcpSocket probe;
        probe.connectToHost(OwnLoopbackAddress(), 2127);
        return probe.waitForConnected(2000);
    }
};

// A key that could be guessed from one sealed archive is refused as loudly as the shared FTP login is told of; a key
// of blanks is none, and the console says so.
TEST_F(ReplicationKeyTest, AShortKeyIsRefusedAndABlankOneIsTakenAsNoneAloud) {
    const LogCapture log;
    ASSERT_TRUE(StartWithKey("fifteen-chars-a"));
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::count(BoxTexts(), kShortReplicationKeyNotice) == 1; }));
    EXPECT_EQ(log.Lines(kShortReplicationKeyNotice).size(), 1);
    EXPECT_FALSE(Serves()) << "it takes no archives";
    EXPECT_FALSE(Built().station.link.StartFtpTransfer()) << "and sends none";
}

TEST_F(ReplicationKeyTest, AKeyOfBlanksIsTakenAsNoneAloud) {
    const LogCapture log;
    ASSERT_TRUE(StartWithKey("      "));
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::count(BoxTexts(), kBlankReplicationKeyNotice) == 1; }));
    EXPECT_EQ(log.Lines(kBlankReplicationKeyNotice).size(), 1);
    EXPECT_TRUE(Serves()) << "it replicates as a console without a key";
}

TEST_F(ReplicationKeyTest, ASixteenCharacterKeyIsTakenQuietly) {
    const LogCapture log;
    ASSERT_TRUE(StartWithKey("sixteen-chars-ab"));
    EXPECT_TRUE(Serves());
    EXPECT_TRUE(log.Lines("The replication key").empty());
    EXPECT_TRUE(std::ranges::none_of(BoxTexts(), [](const QString& text) { return text.contains("replication key"); }));
}

/// From the peer's address: an archive sealed with a key, and a file larger than any upload may be.
const char kServiceModeUploads[] = R"(
import ftplib, io, sys
ftp = ftplib.FTP(timeout=10)
ftp.connect(sys.argv[1], int(sys.argv[2]), source_address=(sys.argv[3], 0))
ftp.login('bridge', 'a login of its own')
with open(sys.argv[4], 'rb') as archive: ftp.storbinary('STOR TransferData.zip', archive)
try: ftp.storbinary('STOR PrimaryRoute.lst', io.BytesIO(b'x' * (64 * 1024 * 1024 + 1)))
except ftplib.all_errors as error: print(str(error)[:3])
ftp.quit()
)";

// In service mode the engineer sees an upload refused for room, and a peer that seals with a key this console lacks.
TEST_F(ReplicationKeyTest, InServiceModeARefusalForRoomAndAPeerWithAKeyAreShown) {
    IniFile settings(home.Path("Kestrova.ini"));
    settings.WriteString("Setup", "service_mode", "1");
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(StartWithKey(nullptr));
    TempFolder peer;
    const QString archive = peer.Path("TransferData.zip");
    ASSERT_TRUE(SaveZip(archive, {{"grivlv.dat", QByteArray()}}));
    ASSERT_TRUE(SealTransferArchive(archive, "the peer's own key, long enough",
                                    {.sequence = 1, .sender = "127.0.59.202", .receiver = {}}));
    SpawnedProgram python;
    ASSERT_TRUE(python.Start(
        "python3", {"-c", kServiceModeUploads, OwnLoopbackAddress().toString(), "2127", "127.0.59.202", archive}));
    ASSERT_TRUE(python.WaitForEnd(std::chrono::seconds(60)));
    EXPECT_EQ(python.Output().trimmed(), "552") << python.Errors().toStdString();
    // The boxes come one after the other (the link to the peer's port 2006 that nobody answers is one of them).
    QStringList seen;
    const auto shown = [&](const char* part) { return seen.filter(part).size() == 1; };
    const char kRefused[] = "An upload of ReceivedPrimaryRoute.lst from 127.0.59.202 was refused";
    const char kSealing[] = "The console at 127.0.59.202 seals its transfer archives with a replication key";
    WaitUntil([&] {
        for (QWidget* box : Shared().form.findChildren<QWidget*>("MessageBox")) {
            for (const QLabel* label : box->findChildren<QLabel*>()) seen << label->text();
            if (auto* ok = box->findChild<QPushButton*>("btnOK")) ok->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return shown(kRefused) && shown(kSealing);
    });
    EXPECT_TRUE(shown(kRefused)) << seen.join('\n').toStdString();
    EXPECT_TRUE(shown(kSealing)) << seen.join('\n').toStdString();
}

}  // namespace
}  // namespace kestrova
