/*
 * Drives the switch-off window through its buttons and records its three signals as words in one
 * list, so that what was pressed can be compared with what was chosen. Questions go to a recording
 * prompt object, which the test answers afterwards. The window must therefore already be hidden
 * while its question is still open.
 */
#include "dialogs/system/off_dlg.h"

#include <QPushButton>
#include <QTest>

#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

struct SwitchOff : testing::Test {
    SwitchOff() {
        surface.resize(1280, 1024);
        surface.show();
        QObject::connect(&off, &TOffDlg::ExitChosen, [this] { chosen << "exit"; });
        QObject::connect(&off, &TOffDlg::MinimizeChosen, [this] { chosen << "minimize"; });
        QObject::connect(&off, &TOffDlg::ShutDownChosen, [this] { chosen << "off"; });
    }
    void Press(const char* button) const { QTest::mouseClick(off.findChild<QPushButton*>(button), Qt::LeftButton); }

    QWidget surface;
    PlainHost host{&surface};
    RecordedPrompts prompts;
    TOffDlg off{host, prompts};
    QStringList chosen;
};

TEST_F(SwitchOff, EachButtonHidesTheWindowAndOnlyAYesSwitchesTheComputerOff) {
    for (const auto& [button, choice] : {std::pair{"ExitBtn", "exit"}, {"MiniBtn", "minimize"}, {"CancelBtn", ""}}) {
        SCOPED_TRACE(button);
        chosen.clear();
        off.show();
        auto* cancel = off.findChild<QPushButton*>("CancelBtn");
        EXPECT_EQ(QCursor::pos(), cancel->mapToGlobal(cancel->rect().center())) << "the pointer rests on Cancel";
        Press(button);
        EXPECT_TRUE(off.isHidden());
        // Cancel carries an empty choice, which stands here for an empty list: no signal may
        // arrive at all.
        EXPECT_EQ(chosen, QString(choice).isEmpty() ? QStringList{} : QStringList{choice});
    }
    EXPECT_TRUE(prompts.shown.empty()) << "Exit asks nothing";

    chosen.clear();
    // Neither list is cleared between the two rounds: the prompts grow from one to two, and the No
    // must leave nothing in chosen before the Yes adds its single word.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        off.show();
        Press("OffBtn");
        EXPECT_TRUE(off.isHidden());
        // The centre of the 1280 x 1024 surface is (640, 512), so the pointer is expected at (615,
        // 572).
        EXPECT_EQ(surface.mapFromGlobal(QCursor::pos()), QPoint(640 - 25, 512 + 60)) << "below left of the centre";
        ASSERT_EQ(prompts.Texts().size(), answer == PromptAnswer::No ? 1 : 2);
        EXPECT_EQ(prompts.shown.back().title, "Kestrova ECS");
        EXPECT_EQ(prompts.shown.back().text, "Do you really want to switch off Kestrova computer ?");
        prompts.Answer(answer);
    }
    EXPECT_EQ(chosen, QStringList{"off"})
        << "No leaves the console running, Yes switches off without a second question";

    off.show();
    QTest::keyClick(&off, Qt::Key_Escape);
    EXPECT_TRUE(off.isHidden());
    EXPECT_EQ(off.findChild<QPushButton*>("ExitBtn")->toolTip(), "Exit to Windows desktop");
}

TEST_F(SwitchOff, ShutDownIsOfferedOnlyWhereTheComputerMayBeSwitchedOff) {
    off.SetShutDownOffered(false);
    off.show();
    EXPECT_TRUE(off.findChild<QPushButton*>("OffBtn")->isHidden());
    // This calls the handler past the hidden button, so hiding the button is not enough: the
    // handler itself must decline to ask.
    off.OffBtnClick();
    EXPECT_TRUE(prompts.shown.empty());
    off.SetShutDownOffered(true);
    off.show();
    EXPECT_TRUE(off.findChild<QPushButton*>("OffBtn")->isVisible());
}

}  // namespace
}  // namespace kestrova
