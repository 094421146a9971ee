/*
 * Drives the paneltest window in the test's own process, with a pseudo-terminal in place of the
 * display. A test clicks a button, waits for the exact bytes on the line and then for the link to
 * fall idle, after which labels and written files can be checked.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "apps/paneltest/panel_test_window.h"
#include "support/pty.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

class PanelTest : public testing::Test {
protected:
    // The port must be in Platform.ini before the window is built, and the window must be active
    // before a test clicks, or its exchange would be cut off.
    void Start(const QStringList& arguments) {
        home_.Write("Platform.ini", "[Serial]\nCOM3=" + display_.Device().toUtf8());
        window_.emplace(home_.Folder(), arguments);
        window_->show();
        window_->activateWindow();
        // Becoming active begins the tool afresh, as it would end an exchange under way.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*window_));
        QCoreApplication::processEvents();
    }
    void Click(const char* name) { window_->findChild<QPushButton*>(name)->click(); }
    bool Idle() {
        return WaitUntil([&] { return window_->LinkState() == link_state::kIdle; });
    }

    TempFolder home_;
    Pty display_;
    std::optional<PanelTestWindow> window_;
};

TEST_F(PanelTest, DaylightAtNineteenThousandBaudUsesThePresetAndTheCommandLineIsKept) {
    Start({"3", "19200"});
    Click("btnDayLight");
    EXPECT_TRUE(display_.WaitFor(Hex("07FF454344012C00FF")));
    EXPECT_TRUE(Idle());
    const QByteArray ini = home_.Read("paneltest.ini");
    EXPECT_TRUE(ini.contains("PORT=3") && ini.contains("BAUDRATE=19200")) << ini.toStdString();
}

TEST_F(PanelTest, TheBuzzerSoundsOnceAndAButtonDuringAnExchangeDoesNothing) {
    Start({"3", "9600"});
    Click("btnBuzz");
    // Clicked without waiting for idle, so it falls into the buzzer's exchange and must be
    // dropped, not queued.
    Click("btnNight");
    EXPECT_TRUE(display_.WaitFor(Hex("07FF425A5A0102FF00") + Hex("07FF425A5A010200FF")));
    EXPECT_TRUE(Idle());
    // Checked only after idle, when a night frame sent late would also have been received.
    EXPECT_FALSE(display_.Received().contains(Hex("07FF425254011052AD")));
}

TEST_F(PanelTest, ClosingAfterANightTestLeavesTheDisplayAtDayBrightness) {
    Start({"3", "9600"});
    Click("btnNight");
    ASSERT_TRUE(display_.WaitFor(Hex("07FF425254011052AD")));
    ASSERT_TRUE(Idle());
    window_->close();
    EXPECT_TRUE(display_.WaitFor(Hex("07FF4252540110FF00")));
}

TEST_F(PanelTest, TheModelNameIsShownAndWritten) {
    Start({"3"});
    Click("btnMModName");
    ASSERT_TRUE(display_.WaitFor(Hex("07FF54595000FC")));
    // The display first returns the query itself, then the answer; the tool must pass over the
    // former. The zero byte within the name comes out as a space.
    display_.Send(Hex("07FF54595000FC") + Hex("0700545950 05 F6 4A48 0031 39 00"));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(window_->findChild<QLabel*>("lblOK")->text(), "JH 19");
    EXPECT_EQ(home_.Read("Color/HattelandDisplayType.txt"), "JH 19\r\n");
}

}  // namespace
}  // namespace kestrova
