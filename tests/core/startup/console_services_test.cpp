/*
 * Starts the console's services in temporary program folders and checks what they load, report and
 * leave behind. The fixture hands one set of program state, settings, records and stations to
 * ConsoleServices, with RecordedPrompts noting the messages raised on the way. InitializeProgram
 * has to run before Libraries() is used, since the hardware and the 3D exchange are reached
 * through it. Copied libraries and a shell script take the place of the hardware and the
 * generator. The last tests work on ThreeDExchange, the window placing and the console identity
 * without any services.
 */
#include "core/startup/console_services.h"

#include <QFile>
#include <csignal>

#include "core/hardware/hardware_libraries.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "core/startup/console_identity.h"
#include "core/startup/program_state.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

int NewConsole(const TempFolder& home) {
    return RunProgram(SourcePath("scripts/new-console"), {home.Path()}, {"KESTROVA_BIN=" + ProgramPath("")});
}

struct ConsoleServicesTest : testing::Test {
    TempFolder home;
    ProgramState program;
    Settings settings;
    SettingsRecords records;
    NavtexStationTable stations;
    RecordedPrompts prompts;
    ConsoleServices services{home.Folder(), program, settings, records, stations, prompts};
};

TEST_F(ConsoleServicesTest, ANewConsoleStartsWithoutABox) {
    // The file name differs in case from the one read below: a settings file already there must be
    // kept, and be found as Platform.ini after the set-up.
    home.Write("platform.INI", "; mine");
    ASSERT_EQ(NewConsole(home), 0);
    EXPECT_EQ(home.Read("Platform.ini"), "; mine");

    QStringList steps;
    QObject::connect(&services, &ConsoleServices::StepStarted, [&](const QString& text) { steps << text; });
    services.InitializeProgram({});
    EXPECT_THAT(prompts.Texts(), IsEmpty());
    EXPECT_THAT(steps, ElementsAre("Load libraries", "Init Db"));
    EXPECT_TRUE(program.InitDone && home.Folder().Exists("Log") && home.Folder().Exists("Data_F"));
    EXPECT_NE(settings.mmsi, kUnsetMmsi);
    EXPECT_EQ(settings.draught_max, 50);
    EXPECT_GE(program.RouteIdBase, 500'000'000);
    // An installation number of at least 50000 gives the lower bound checked above: 10000 * 50000
    // = 500,000,000.
    EXPECT_EQ(program.RouteIdBase, 10000 * InstallationNumber(home.Folder()));
}

TEST_F(ConsoleServicesTest, TheRecordsOfANewConsoleStartItAsNoRecordsWould) {
    ASSERT_EQ(NewConsole(home), 0);
    ASSERT_TRUE(home.Folder().Exists("dta4.res") && home.Folder().Exists("dta42.res"));
    const auto start = [this] {
        Settings started;
        SettingsRecords read;
        read.LoadSettingsRecords(home.Folder(), started);
        LoadSettingsFile(home.Folder(), started, prompts);
        LoadCompanionFiles(home.Folder(), started, stations, prompts);
        return started;
    };
    const Settings recorded = start();
    EXPECT_EQ(recorded.record_mark, kValidRecordMark);
    for (const char* name : {"dta4.res", "dta42.res"}) ASSERT_TRUE(QFile::remove(home.Path(name)));
    Settings unrecorded = start();
    EXPECT_EQ(unrecorded.mmsi, recorded.mmsi);
    // Without record files, loading does not set the mark. It is put in by hand so that the
    // comparison of encoded records shows differences in the settings alone.
    unrecorded.record_mark = kValidRecordMark;
    for (const SettingsRecordFile file : {SettingsRecordFile::kFirst, SettingsRecordFile::kSecond}) {
        const SettingsRecord record(file);
        EXPECT_TRUE(record.Encode(recorded) == record.Encode(unrecorded));
    }
    EXPECT_THAT(prompts.Texts(), IsEmpty());
}

TEST_F(ConsoleServicesTest, AMissingExchangeLibraryIsReported) {
    services.InitializeProgram({.primary = {1280, 1024}});
    EXPECT_THAT(prompts.Texts(), ElementsAre("dimlink.DLL missing"));
    EXPECT_TRUE(settings.RadarOverlayOption);
    const HardwareLibraries& libraries = *services.Libraries();
    // Libraries that are absent still have their objects, which answer as switched off, and a
    // message to the event log is dropped without a failure.
    EXPECT_FALSE(libraries.name_link.NameBaseOn() || libraries.key_panel.KeyboardOn || libraries.key_panel.kkb.present);
    libraries.event_log.PutMessage("goes nowhere");
}

TEST_F(ConsoleServicesTest, ASmallScreenDoesWithoutTheExchangeAndTheRadar) {
    // With the library in place, the exchange is off here because of the screen size, not for want
    // of the file. 1280 by 960 is too low and 1024 by 1280 too narrow against the 1280 by 1024 of
    // the test before.
    ASSERT_TRUE(QFile::copy(ProgramPath("dimlink.so"), home.Path("dimlink.so")));
    // Either side short is enough, so a portrait screen of the full size is small too.
    for (const QSize primary : {QSize(1280, 960), QSize(1024, 1280)}) {
        services.InitializeProgram({.primary = primary});
        EXPECT_THAT(prompts.Texts(), IsEmpty());
        EXPECT_FALSE(settings.RadarOverlayOption || settings.SeabedDatabaseOn) << primary.width();
        EXPECT_FALSE(services.Libraries()->three_d.TwoDThreeDOn());
    }
}

TEST_F(ConsoleServicesTest, HardwareIsUsedAsFarAsItsLibraryGoesAndLeftDark) {
    for (const char* name : {"keypanel.so", "namelink.so"}) {
        ASSERT_TRUE(QFile::copy(ExecutableFolder() + "/keypanelsim_small.so", home.Path(name)));
    }
    services.InitializeProgram({});
    const NameLink& name_link = services.Libraries()->name_link;
    EXPECT_TRUE(name_link.NameBaseOn());
    // The fake returns the sum of the two numbers last given to _TPutWPos, and -1 before that, so
    // 18 shows that a window position was put during the start.
    EXPECT_EQ(name_link.GetActive(), 18);

    KeyPanel& panel = services.Libraries()->key_panel;
    panel.RefreshPresence();
    EXPECT_TRUE(panel.KeyboardOn && panel.kkb.present);
    EXPECT_FALSE(panel.kkb2.present || panel.CameraOn());
    EXPECT_TRUE(panel.kkb.GetLED && !panel.kkb2.GetLED) << "looked up as far as the library has them";
    services.CloseDownServices();
    // With no key waiting the fake returns the lamps last set, or -1 if none were: 0 means that
    // closing down switched them off. The library must still be loaded for this call.
    EXPECT_EQ(panel.kkb.GetKB(), 0);
}

TEST_F(ConsoleServicesTest, ClosingDownEndsTheGeneratorOnce) {
    ASSERT_EQ(NewConsole(home), 0);
    // The pid file appears by renaming a finished one, so a reader can't find it half written, and
    // exec keeps the shell's process number for the sleep. The folder is noted before that, which
    // makes waiting for pid enough for both files.
    const QString generator =
        home.Write("Depthforge", "#!/bin/sh\npwd > where\necho $$ > new && mv new pid\nexec sleep 60\n");
    QFile::setPermissions(generator, QFile::ReadOwner | QFile::ExeOwner);
    services.InitializeProgram({});
    ThreeDExchange& exchange = services.Libraries()->three_d;
    exchange.Start(settings);
    ASSERT_TRUE(WaitUntil([&] { return home.Folder().Exists("pid"); }));

    EXPECT_EQ(home.Read("where").trimmed(), QFile::encodeName(home.Path())) << "it runs in the program folder";
    ThreeDExchange::Record shared{};
    exchange.GetRec(shared.data(), sizeof shared);
    EXPECT_EQ(shared[ThreeDExchange::kWhollyWritten], 1) << "the whole record was written at start";
    EXPECT_EQ(shared[ThreeDExchange::kChartWidth], 800);

    services.CloseDownServices();
    services.CloseDownServices();
    // Signal 0 sends nothing and asks whether the process exists. A process that ended but was not
    // waited for still counts as existing, so closing down must also reap it. An empty pid file
    // would read as 0 and fail the test, not pass it.
    EXPECT_NE(kill(home.Read("pid").trimmed().toInt(), 0), 0);
}

TEST(ConsoleServices, AConsoleThatEndsWithoutSwitchingOffLeavesNoGeneratorBehind) {
    TempFolder home;
    ASSERT_EQ(NewConsole(home), 0);
    const QString generator = home.Write("Depthforge", "#!/bin/sh\necho $$ > new && mv new pid\nexec sleep 60\n");
    QFile::setPermissions(generator, QFile::ReadOwner | QFile::ExeOwner);
    {
        ProgramState program;
        Settings settings;
        SettingsRecords records;
        NavtexStationTable stations;
        RecordedPrompts prompts;
        // Last in the block, so it is destroyed first, while what it was given still exists. No
        // CloseDownServices is called: the destructor has to end the generator.
        ConsoleServices services(home.Folder(), program, settings, records, stations, prompts);
        services.InitializeProgram({});
        services.Libraries()->three_d.Start(settings);
        ASSERT_TRUE(WaitUntil([&] { return home.Folder().Exists("pid"); }));
    }
    EXPECT_NE(kill(home.Read("pid").trimmed().toInt(), 0), 0);
}

TEST(ThreeDExchange, IsSharedWithinOneFolderOnly) {
    const TempFolder home;
    const TempFolder other;
    // A second copy of the library has its own variables, as it would in another process.
    for (const QString& path : {home.Path("dimlink.so"), home.Path("viewer.so"), other.Path("dimlink.so")}) {
        ASSERT_TRUE(QFile::copy(ProgramPath("dimlink.so"), path));
    }
    const ThreeDExchange exchange(home.Folder(), {});
    const OptionalLibrary viewer(home.Folder(), "viewer");
    ThreeDExchange::Record record{};
    record[ThreeDExchange::kWindowLeft] = 5000;
    record[ThreeDExchange::kWindowWidth] = 400;
    viewer.Function<void(const void*, int)>("_tPutRec")(record.data(), 1000);
    viewer.Function<void(int)>("_tPutStatB")(0x100);

    EXPECT_EQ(exchange.GetStatB(), 0x100);
    EXPECT_EQ(ThreeDExchange(other.Folder(), {}).GetStatB(), 0);
    Settings settings;
    // CaptureWindow does not take the window as written: left 5000 is stored as 0 and width 400 as
    // 290.
    exchange.CaptureWindow(settings);
    EXPECT_EQ(QRect(settings.ThreeDLeft, settings.ThreeDTop, settings.ThreeDWidth, settings.ThreeDHeight),
              QRect(0, 30, 290, 200));
}

TEST(ThreeDExchange, TheWindowFillsTheSecondMonitor) {
    // The second monitor lies right, left, above and below in turn; left and above show as a
    // negative desktop origin. In the first case the window is seven smaller each way than the
    // monitor: 1920 - 7 = 1913 and 1080 - 7 = 1073.
    const std::pair<QRect, QRect> cases[] = {
        {{0, 0, 3840, 1080}, {1920, 0, 1913, 1073}},
        {{-1280, 0, 3200, 1080}, {-1279, 0, 1273, 952}},
        {{0, -768, 1920, 1848}, {1, -767, 1016, 761}},
        {{0, 0, 1920, 2160}, {0, 1080, 1913, 1073}},
    };
    for (const auto& [desktop, window] : cases) {
        EXPECT_EQ(PlaceThreeDWindow({.desktop = desktop, .monitor_count = 2}), window);
    }
}

TEST(ConsoleIdentity, ALowNumberIsRaisedAndTheConsoleNetworkPreferred) {
    const TempFolder home;
    home.Write("Installation.ini", "[Installation]\nnumber=49999\n");
    // 49999 has 50000 added, which brings it over the bound that the route numbers rely on.
    EXPECT_EQ(InstallationNumber(home.Folder()), 99999);

    // The preferred address wins although another stands before it; without it the second
    // preference also beats the first in the list.
    EXPECT_EQ(ChooseOwnAddress({"10.0.0.5", "172.31.3.17", "192.168.1.2"}), "172.31.3.17");
    EXPECT_EQ(ChooseOwnAddress({"10.0.0.5", "192.168.1.2"}), "192.168.1.2");
    EXPECT_EQ(ChooseOwnAddress({}), "");
}

}  // namespace
}  // namespace kestrova
