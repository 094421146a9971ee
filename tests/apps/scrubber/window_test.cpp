/*
 * Checks that the scrubber and the console exclude each other through the same instance lock, and
 * that the window's start button leads to the right page. The window tests find widgets by object
 * name, so renaming a widget breaks them.
 */
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "apps/scrubber/console_lockout.h"
#include "apps/scrubber/scrubber_window.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(Scrubber, RefusesToRunBesideTheConsoleAndKeepsItFromStarting) {
    TempFolder home;
    QString running;
    {
        // The lock lives only as long as this block; once it is released the scrubber can take its
        // place.
        const auto console = InstanceLock::Acquire(home.Folder(), kMainProgramInstance);
        ASSERT_TRUE(console);
        EXPECT_FALSE(LockOutConsole(home.Folder(), running));
        EXPECT_EQ(running, kMainProgramInstance);
    }
    // Must stay in scope, since the last check relies on it still being held.
    const auto lock = LockOutConsole(home.Folder(), running);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(InstanceLock::Acquire(home.Folder(), kMainProgramInstance)) << "the console would not start";
}

TEST(Scrubber, StartsWithTheSearchForUserData) {
    TempFolder home;
    ScrubberWindow window(home.Path(), ProgramPath("scrubworker"));
    window.show();
    auto* pages = window.findChild<QStackedWidget*>("PageControl");
    window.findChild<QPushButton*>("ButtonStart")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheetError");
    EXPECT_TRUE(window.findChild<QLabel*>("LabelError")->text().startsWith("Could not find any user data."));
    EXPECT_TRUE(home.Read("data_repair.log").contains(": Holmvik / Kestrova user data not found.\r\n"));

    TempFolder with_data;
    // An empty replay file is enough to count as user data, so the second window goes on to the
    // backup page instead of the error page.
    with_data.Write("Replay/aisinfo.dat", "");
    ScrubberWindow second(with_data.Path(), ProgramPath("scrubworker"));
    second.show();
    second.findChild<QPushButton*>("ButtonStart")->click();
    EXPECT_EQ(second.findChild<QStackedWidget*>("PageControl")->currentWidget()->objectName(), "TabSheetBackup");
}

}  // namespace
}  // namespace kestrova
