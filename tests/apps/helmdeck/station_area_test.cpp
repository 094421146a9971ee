#include "apps/helmdeck/station_area.h"

#include <QLabel>

#include <gtest/gtest.h>

#include "core/language/language_file.h"
#include "core/language/message_texts.h"
#include "core/text/error_texts.h"
#include "helmdeck_fixture.h"
#include "platform/files.h"
#include "support/test_support.h"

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

}  // namespace
}  // namespace kestrova
