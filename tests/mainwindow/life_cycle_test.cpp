/*
 * Follows the program from start to end: the repeating loop, the staged start-up, the switch-off
 * and the splash window. Steps are registered under an enum value that fixes when they run, and
 * the tests record their effects in strings or counters to check order and omissions. Start-up and
 * switch-off proceed while events are processed, so their tests wait for a flag before they
 * assert.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "core/startup/program_state.h"
#include "mainwindow/frame/splash.h"
#include "mainwindow/loop/main_loop.h"
#include "mainwindow/loop/staged_startup.h"
#include "mainwindow/loop/switch_off.h"
#include "platform/host_control.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// The steps are added out of order on purpose. The enum value decides first, then the order of
// adding: 'b' and 'c' share a value and keep their sequence, while 'd' was added first and runs
// last.
TEST(MainLoopTest, StepsRunInTheirOrderUntilStopped) {
    MainLoop loop;
    QString done;
    loop.Add(Tick::kAlerts, [&] { done += 'd'; });
    loop.Add(Tick::kPointer, [&] { done += 'a'; });
    loop.Add(Tick::kSensorInput, [&] { done += 'b'; });
    loop.Add(Tick::kSensorInput, [&] { done += 'c'; });
    // Stopping takes effect within the pass: kWind comes after kClock in the same Run and is
    // skipped.
    loop.Add(Second::kClock, [&] { loop.Stop(); });
    loop.Add(Second::kWind, [&] { done += '!'; });
    loop.Run<Tick>();
    loop.Run<Second>();
    EXPECT_EQ(done, "abcd");
}

TEST(StagedStartupTest, AFailureWhileApplyingSettingsBlamesThemAndEndsIt) {
    struct Case {
        Stage failing;
        const char* title;
    };
    // The first case fails while the settings load, which is blamed on them with a fixed message.
    // The second fails in a later stage and shows the exception's own text.
    for (const Case& test :
         {Case{Stage::kLoadInitials, "Corrupted setup parameters"}, Case{Stage::kDaylight, "Kestrova ECS"}}) {
        ProgramState program;
        StagedStartup startup(program);
        QString title;
        QString text;
        int state_after_settings = 0;
        QObject::connect(&startup, &StagedStartup::Failed, [&](const QString& box, const QString& message) {
            title = box;
            text = message;
        });
        startup.Begin([&] {
            // SetupLoadState is 99 while settings are being applied, so a crash there can be told
            // from a later one. This check is added before the throwing step of the same stage and
            // so still runs.
            startup.Add(Stage::kLoadInitials, [&] { EXPECT_EQ(program.SetupLoadState, 99); });
            startup.Add(Stage::kOpenPorts, [&] { state_after_settings = program.SetupLoadState; });
            startup.Add(test.failing, [] { throw std::out_of_range("index"); });
        });
        ASSERT_TRUE(WaitUntil([&] { return program.FatalErrorStop; }));
        // Lets events that are still queued run before the captured title and text are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(title, test.title);
        EXPECT_EQ(text, test.failing == Stage::kLoadInitials ? "Loading defaut. RESTART Kestrova ECS !" : "index");
        // When loading fails, kOpenPorts is not reached and the variable keeps its 0; otherwise
        // that stage sees -1, the state after a completed load.
        EXPECT_EQ(state_after_settings, test.failing == Stage::kLoadInitials ? 0 : -1);
        EXPECT_EQ(program.DevicesReady, test.failing != Stage::kLoadInitials);
    }
}

TEST(SwitchOffTest, OnlyAShutDownThatIsCarriedOutPowersOff) {
    for (const ExitKind kind : {ExitKind::kToDesktop, ExitKind::kPowerOff}) {
        ProgramState program;
        int power_offs = 0;
        // Counts the calls in place of a real power-off; the pre-increment makes each call report
        // success.
        HostControl host({.power_off = true}, [&](const QStringList&) { return ++power_offs > 0; });
        SwitchOff switch_off(program, host);
        int saves = 0;
        bool busy = true;
        bool finished = false;
        switch_off.Add(ExitStep::kSaveSettings, [&] { ++saves; });
        switch_off.SetBusyCheck([&] { return busy; });
        QObject::connect(&switch_off, &SwitchOff::Finished, [&] { finished = true; });

        // Refused because someone is busy. The refusal must leave nothing behind: in the
        // kToDesktop round, power_offs has to stay 0.
        switch_off.ExitExecute(ExitKind::kPowerOff);
        busy = false;
        switch_off.ExitExecute(kind);
        // A request made while a switch-off is under way is ignored, even a forced one, so the
        // settings are saved once.
        switch_off.ExitExecute(ExitKind::kForced);
        ASSERT_TRUE(WaitUntil([&] { return finished; }));
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(power_offs, kind == ExitKind::kPowerOff ? 1 : 0);
    }
}

TEST(SwitchOffTest, TheOperatorIsAskedAfterTheChecksAndNotWhileSomeoneIsBusy) {
    ProgramState program;
    HostControl host({}, [](const QStringList&) { return true; });
    SwitchOff switch_off(program, host);
    QString done;
    bool busy = true;
    switch_off.SetBusyCheck([&] { return busy; });
    switch_off.AddBeforeAsking([&] { done += "check "; });
    const auto ask = [&] { done += "ask"; };
    // While busy, neither the checks nor the question run, so the string stays empty.
    switch_off.AskToSwitchOff(ask);
    EXPECT_EQ(done, "");
    busy = false;
    switch_off.AskToSwitchOff(ask);
    EXPECT_EQ(done, "check ask");
}

// The desktop exit runs after the registered steps, for a forced exit as well as for a normal one.
// A power-off skips it.
TEST(SwitchOffTest, TheDesktopExitEndsEverySwitchOffButThePowerOff) {
    for (const ExitKind kind : {ExitKind::kToDesktop, ExitKind::kForced, ExitKind::kPowerOff}) {
        ProgramState program;
        HostControl host({.power_off = true}, [](const QStringList&) { return true; });
        SwitchOff switch_off(program, host);
        QString done;
        bool finished = false;
        switch_off.Add(ExitStep::kCloseDown, [&] { done += "down "; });
        switch_off.SetDesktopExit([&] { done += "desktop"; });
        QObject::connect(&switch_off, &SwitchOff::Finished, [&] { finished = true; });
        switch_off.ExitExecute(kind);
        ASSERT_TRUE(WaitUntil([&] { return finished; }));
        EXPECT_EQ(done, kind == ExitKind::kPowerOff ? "down " : "down desktop");
    }
}

// The splash names the chart engine's edition once shown, takes steps only while it shows, and is closed by the
// start-up through its hidden button without being freed.
TEST(SplashTest, ShowsTheVersionAndStepsUntilTheStartUpClosesIt) {
    TfrmSplash splash;
    QLabel* version = splash.findChild<QLabel*>("txVer");
    QLabel* step = splash.findChild<QLabel*>("txInfo");
    ASSERT_TRUE(version && step);
    // The label's text before the window is shown; showing the splash replaces it.
    EXPECT_EQ(version->text(), "ECS 3.7.1");
    splash.SetStep("Load initials");
    EXPECT_EQ(step->text(), "Process start") << "hidden";

    splash.show();
    EXPECT_EQ(version->text(), "Ver. 3.7.2.32");
    splash.SetStep("Daylight");
    EXPECT_EQ(step->text(), "Daylight");
    const QStringList memo = splash.findChild<QLabel*>("Memo")->text().split('\n');
    // Guards the indexing below, which would be out of range on a shorter text.
    ASSERT_GE(memo.size(), 7);
    EXPECT_EQ(memo[0], "");
    EXPECT_EQ(memo[1], "     THIS PRODUCT DOES NOT REPLACE THE REQUIREMENT TO USE");
    EXPECT_EQ(memo[3], "     NATIONAL AND INTERNATIONAL REGULATIONS.");
    EXPECT_EQ(memo[4], "");

    QPushButton* ok = splash.findChild<QPushButton*>("btnOK");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isVisible());
    // Called directly because the button is hidden and cannot be pressed by a user.
    splash.btnOKClick();
    EXPECT_FALSE(splash.isVisible());
    splash.SetStep("Maximize");
    EXPECT_EQ(step->text(), "Daylight");
}

}  // namespace
}  // namespace kestrova
