#include <QCheckBox>

#include "apps/helmdeck/helmdeck.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(FrameAreaTest, NightAndALanguageTakeEffectAndExitSavesThem) {
    const TempFolder home;
    home.AddShippedFiles();
    home.Write("norsk.lng", "[ToolBar]\n2c=Natt\n[OffDlg]\n4=Avslutt\n");
    const ManualClock clock;
    const auto program = std::make_unique<Helmdeck>(home.Folder(), clock, nullptr);
    Console& console = program->Shared();
    bool started = false;
    bool ended = false;
    QObject::connect(&console.startup, &StagedStartup::Finished, [&] { started = true; });
    QObject::connect(&console.switch_off, &SwitchOff::Finished, [&] { ended = true; });
    ASSERT_TRUE(WaitUntil([&] { return started; }));

    console.form.showNormal();
    EXPECT_TRUE(WaitUntil([&] { return console.form.isFullScreen(); })) << "the console takes its screen back";

    console.commands.Choose(Command::kDaylight, 2);
    console.loop.Run<Tick>();
    QCoreApplication::processEvents();
    EXPECT_LT(console.side_panel.palette().window().color().lightness(), 20);
    console.language.Apply(1);
    EXPECT_EQ(console.commands.Action(Command::kDaylight)->text(), "Natt");

    console.commands.Execute(Command::kExit);
    auto* exit = console.form.findChild<QWidget*>("OffDlg")->findChild<QPushButton*>("ExitBtn");
    EXPECT_TRUE(exit->isVisible());
    EXPECT_EQ(exit->text(), "Avslutt");
    exit->click();
    ASSERT_TRUE(WaitUntil([&] { return ended; }));

    const auto saved = std::make_unique<Settings>();
    SettingsRecords().LoadSettingsRecords(home.Folder(), *saved);
    EXPECT_EQ(saved->daylight, 2);
    EXPECT_EQ(saved->language, 1);
}

TEST(FrameAreaTest, TrackControlLocksTheHideBoxAndThePickersHintFollowsItsSwitch) {
    const TempFolder home;
    home.AddShippedFiles();
    home.Write("norsk.lng", "[BtnHint]\n11=Rute\n11b=Rute eller spor\n");
    const ManualClock clock;
    const auto program = std::make_unique<Helmdeck>(home.Folder(), clock, nullptr);
    Console& console = program->Shared();
    bool started = false;
    QObject::connect(&console.startup, &StagedStartup::Finished, [&] { started = true; });
    ASSERT_TRUE(WaitUntil([&] { return started; }));

    ASSERT_TRUE(console.settings.TrackControlEnabled());
    EXPECT_FALSE(console.side_panel.HideBox()->isEnabled());
    EXPECT_FALSE(console.side_panel.HideBox()->isChecked());

    console.language.Apply(1);
    for (const bool allowed : {true, false}) {
        console.settings.track_to_route = allowed;
        console.loop.Run<Second>();
        EXPECT_EQ(console.form.findChild<QWidget*>("btnPickRt")->toolTip(), allowed ? "Rute eller spor" : "Rute");
    }
}

}  // namespace
}  // namespace kestrova
