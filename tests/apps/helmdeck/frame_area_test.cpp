/*
 * Starts the whole program in a temporary folder and checks the frame around its chart: the main
 * window's state, the palette, the translated texts, the exit dialog, the error box, the pointer
 * and the hiding top bar. A test first writes the files that the program reads, then calls Start,
 * and only then reaches into the console. Periodic work is set off by hand with loop.Run, while
 * changes that come later through the event loop are awaited with WaitUntil.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using FrameAreaTest = HelmdeckTest;

TEST_F(FrameAreaTest, NightAndALanguageTakeEffectAndExitSavesThem) {
    // The texts turn up once language 1 is chosen below; until then the console keeps its own.
    home.Write("norsk.lng", "[ToolBar]\n2c=Natt\n[OffDlg]\n4=Avslutt\n[ListDlg]\n8b= fra d'\n");
    ASSERT_TRUE(Start());
    Console& console = Shared();
    bool ended = false;
    QObject::connect(&console.switch_off, &SwitchOff::Finished, [&] { ended = true; });

    console.form.showNormal();
    EXPECT_TRUE(WaitUntil([&] { return console.form.isFullScreen(); })) << "the console takes its screen back";
    console.form.showMinimized();
    QCoreApplication::processEvents();
    // The countdown is stopped first, so that finding it running below proves that the one-second
    // step started it again.
    console.requests.DisplaySettingsCountdown.Cancel();
    console.loop.Run<Second>();
    EXPECT_TRUE(WaitUntil([&] { return console.form.isFullScreen() && !console.form.isMinimized(); }))
        << "minimised, it is full screen again after the next second";
    EXPECT_TRUE(console.requests.DisplaySettingsCountdown.IsRunning());
    // Put in the background from the exit dialog, it stays there.
    console.form.RunInBackground();
    QCoreApplication::processEvents();
    console.loop.Run<Second>();
    QCoreApplication::processEvents();
    EXPECT_TRUE(console.form.isMinimized());
    console.form.showNormal();
    EXPECT_TRUE(WaitUntil([&] { return console.form.isFullScreen(); })) << "brought back, it fills its screen";

    console.commands.Choose(Command::kDaylight, 2);
    console.loop.Run<Tick>();
    QCoreApplication::processEvents();
    EXPECT_LT(console.side_panel.palette().window().color().lightness(), 20);
    auto* log_hour = console.form.findChild<QComboBox*>("cbLogHr");
    // Any hour but the first will do: it shows that the change of language, which fills the list
    // anew, also resets the choice.
    log_hour->setCurrentIndex(5);
    console.language.cmbLanguageChange(1);
    EXPECT_EQ(console.commands.Action(Command::kDaylight)->text(), "Natt");
    EXPECT_EQ(log_hour->currentText(), "00:00") << "the detailed log starts again at midnight";
    EXPECT_EQ(log_hour->itemText(23), "23:00");
    auto* copy_from = console.form.findChild<QDateEdit*>("dtCopyFrom");
    // In a Qt date format, quotes enclose literal text and a doubled quote inside them stands for
    // one. The format thus gives "fra d' " and then the date, 05 for the fifth. The month's name
    // depends on the locale, so only the start of the text is compared below.
    EXPECT_EQ(copy_from->displayFormat(), "'fra d'' 'dd.MMM.yy") << "the selection window's word for the order";
    copy_from->setDate({2026, 3, 5});
    EXPECT_TRUE(copy_from->text().startsWith("fra d' 05.")) << copy_from->text().toStdString();

    console.commands.Execute(Command::kExit);
    auto* exit = console.form.findChild<QWidget*>("OffDlg")->findChild<QPushButton*>("ExitBtn");
    EXPECT_TRUE(exit->isVisible());
    EXPECT_TRUE(exit->parentWidget()->findChild<QPushButton*>("OffBtn")->isHidden())
        << "no [Host] PowerOff: the console cannot switch this computer off";
    EXPECT_EQ(exit->text(), "Avslutt");
    exit->click();
    ASSERT_TRUE(WaitUntil([&] { return ended; }));
    // Adding 1 rounds the half up: a width of 1281 gives 641, a width of 1280 gives 640.
    const QPoint centre((console.form.width() + 1) / 2, (console.form.height() + 1) / 2);
    EXPECT_EQ(console.form.mapFromGlobal(QCursor::pos()), centre + QPoint(-25, 60)) << "the pointer leaves the bars";

    // Read back from the folder into fresh settings, so the values come from what the exit wrote
    // and not from the running console.
    const auto saved = std::make_unique<Settings>();
    SettingsRecords().LoadSettingsRecords(home.Folder(), *saved);
    EXPECT_EQ(saved->daylight, 2);
    EXPECT_EQ(saved->language, 1);
}

TEST_F(FrameAreaTest, TrackControlLocksTheHideBoxAndThePickersHintFollowsItsSwitch) {
    home.Write("norsk.lng", "[BtnHint]\n11=Rute\n11b=Rute eller spor\n");
    ASSERT_TRUE(Start());
    Console& console = Shared();

    ASSERT_TRUE(console.settings.TrackControlEnabled());
    EXPECT_FALSE(console.side_panel.HideBox()->isEnabled());
    EXPECT_FALSE(console.side_panel.HideBox()->isChecked());

    console.language.cmbLanguageChange(1);
    // The hint is set by the one-second step, not by the change of the setting; going from true to
    // false shows that it also changes back.
    for (const bool allowed : {true, false}) {
        console.settings.track_to_route = allowed;
        console.loop.Run<Second>();
        EXPECT_EQ(console.form.findChild<QWidget*>("btnPickRt")->toolTip(), allowed ? "Rute eller spor" : "Rute");
    }
}

TEST_F(FrameAreaTest, ANumberedErrorHasThePointerOnItsBox) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    // The pointer starts in the corner, so that it cannot be at the expected place by chance. The
    // call itself moves it, without a wait; the box may come later.
    QCursor::setPos(console.form.mapToGlobal(QPoint(5, 5)));
    console.errors.ShowErrorMessage("C-Map", 113, ErrorSeverity::kWarning);
    const QPoint centre((console.form.width() + 1) / 2, (console.form.height() + 1) / 2);
    EXPECT_EQ(console.form.mapFromGlobal(QCursor::pos()), centre + QPoint(-25, 60));
    EXPECT_TRUE(WaitUntil([&] { return console.form.findChild<QWidget*>("MessageBox") != nullptr; }));
}

TEST_F(FrameAreaTest, OnALowScreenTheTopBarStaysHiddenUntilCalledOut) {
    ASSERT_TRUE(Start());
    TForm1& form = Shared().form;
    auto* hide = form.findChild<QCheckBox*>("ckHide");
    ASSERT_NE(hide, nullptr);
    // A height of 601 is the lowest tried that leaves the bar alone, and 600 already hides it
    // together with its check box.
    form.FitToScreen(601);
    EXPECT_FALSE(hide->isChecked());
    form.FitToScreen(600);
    EXPECT_TRUE(hide->isChecked());
    EXPECT_TRUE(hide->isHidden());

    // Called out only well inside its height, so that it does not flicker at its edge; away once the pointer leaves it.
    auto* bar = form.findChild<QWidget*>("ToolBar1");
    form.FollowPointer({400, 300});
    EXPECT_TRUE(bar->isHidden());
    form.FollowPointer({400, 2});
    ASSERT_FALSE(bar->isHidden());
    const int height = bar->height();
    // The order matters, as each move starts from the state that the last one left. With a bar 60
    // high, 58 keeps it shown, 61 puts it away, 50 does not bring it back and 49 does.
    const std::pair<int, bool> moves[] = {
        {height - 2, true}, {height + 1, false}, {height - 10, false}, {height - 11, true}};
    for (const auto& [y, shown] : moves) {
        form.FollowPointer({400, y});
        EXPECT_EQ(!bar->isHidden(), shown) << y;
    }
}

}  // namespace
}  // namespace kestrova
