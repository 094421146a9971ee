/*
 * Checks how the setup model loads, corrects and saves a console's settings. A test typically
 * writes Kestrova.ini or the binary record dta4.res, loads the model, perhaps changes it through
 * the sensor table, and saves. The result is read back as single keys or in the way the main
 * program would read it. table_ works on model_ and values_ refers to the model's own values, so
 * changes made through the table show there without a save. Ship limits are tested on a plain
 * Settings object, without a folder.
 */
#include "apps/setup/model/sensor_table.h"
#include "apps/setup/model/setup_settings.h"
#include "apps/setup/model/ship_limits.h"
#include "core/settings/settings_loader.h"
#include "platform/ini_file.h"
#include "platform/platform_config.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using Slot = SensorSlot;
using testing::Contains;

class SetupModel : public testing::Test {
protected:
    void Load(const QByteArray& ini) {
        home_.Write("Kestrova.ini", ini);
        model_.Load();
    }
    // Saves the model first, so a call changes the file as well as reading it. A result of -99
    // means that the key was not written.
    int Saved(const char* section, const char* key) {
        model_.WriteSettings("Setup [1.2.3.4]");
        return IniFile(home_.Path("Kestrova.ini")).ReadInteger(section, key, -99);
    }
    // The record is loaded first and the settings file laid over it, so a key missing from the
    // file keeps its recorded value.
    Settings AsTheMainProgramReads() {
        Settings settings;
        SettingsRecords().LoadSettingsRecords(home_.Folder(), settings);
        LoadSettingsFile(home_.Folder(), settings, prompts_);
        return settings;
    }

    // home_ and prompts_ come first because model_ is built from both; table_ then needs model_,
    // and values_ binds to it.
    TempFolder home_;
    RecordedPrompts prompts_;
    SetupSettings model_{home_.Folder(), prompts_};
    SensorTable table_{model_, prompts_};
    const Settings& values_ = model_.Values();
};

TEST_F(SetupModel, AFreshConsoleHasNoAlertContactAndCanSaveItsSettings) {
    model_.Load();
    model_.WriteSettings({});
    const Settings settings = AsTheMainProgramReads();
    EXPECT_EQ(settings.PortOf(Slot::kAlarmControl), 0);
    EXPECT_EQ(settings.port_alarm, kNoAlarmPort);
    EXPECT_NE(settings.mmsi, kUnsetMmsi);
}

TEST_F(SetupModel, AFolderThatNewConsoleMadeOpensWithoutABox) {
    ASSERT_EQ(RunProgram(SourcePath("scripts/new-console"), {home_.Path()}, {"KESTROVA_BIN=" + ProgramPath("")}), 0);
    model_.Load();
    // A missing record would be told in a box, so silence means that the script made one which the
    // model accepts.
    EXPECT_THAT(prompts_.Texts(), testing::IsEmpty());
    EXPECT_EQ(values_.record_mark, kValidRecordMark);
    EXPECT_EQ(values_.draught_max, 50);
}

/// Each new console folder has an FTP login of its own, which only its owner can read; an existing one keeps its own.
TEST_F(SetupModel, ANewConsoleFolderGetsALoginOfItsOwn) {
    TempFolder other;
    TempFolder setup_made;
    for (const TempFolder* folder : {&home_, &other})
        ASSERT_EQ(RunProgram(SourcePath("scripts/new-console"), {folder->Path()}, {"KESTROVA_BIN=" + ProgramPath("")}),
                  0);
    // The third folder gets its login from Setup's own function and not from the script; both ways
    // must give a password of its own and a file closed to others.
    ASSERT_TRUE(GiveNewConsoleItsOwnLogin(setup_made.Folder()));
    const NetworkConfig first = PlatformConfig::Load(home_.Folder()).network;
    const NetworkConfig second = PlatformConfig::Load(other.Folder()).network;
    const NetworkConfig third = PlatformConfig::Load(setup_made.Folder()).network;
    for (const NetworkConfig* network : {&first, &second, &third}) {
        EXPECT_FALSE(network->ftp_login_built_in);
        EXPECT_GE(network->ftp_password.size(), 20);
    }
    EXPECT_NE(first.ftp_user, second.ftp_user);
    EXPECT_NE(first.ftp_password, second.ftp_password);
    EXPECT_NE(first.ftp_password, third.ftp_password);
    for (const TempFolder* folder : {&home_, &other, &setup_made}) {
        const QFile::Permissions permissions = QFile::permissions(folder->Path("Platform.ini"));
        EXPECT_TRUE(permissions.testFlag(QFile::ReadOwner));
        EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    }
    EXPECT_EQ(IniFile(home_.Path("Platform.ini")).ReadString("Network", "FtpPort"), "21") << "the rest is kept";

    // Again, and Setup on a folder that has its file: nothing changes.
    ASSERT_EQ(RunProgram(SourcePath("scripts/new-console"), {home_.Path()}, {"KESTROVA_BIN=" + ProgramPath("")}), 0);
    ASSERT_TRUE(GiveNewConsoleItsOwnLogin(home_.Folder()));
    EXPECT_EQ(PlatformConfig::Load(home_.Folder()).network.ftp_password, first.ftp_password);

    // An older folder without a login keeps the one that its peers know, and is told so.
    home_.Write("Platform.ini", "[Network]\r\nFtpPort=2121\r\n");
    ASSERT_EQ(RunProgram(SourcePath("scripts/new-console"), {home_.Path()}, {"KESTROVA_BIN=" + ProgramPath("")}), 0);
    EXPECT_TRUE(PlatformConfig::Load(home_.Folder()).network.ftp_login_built_in);
}

TEST_F(SetupModel, LengthsInMetresAreConvertedOnce) {
    Load("[Setup]\ndraught_min=4\ndraught_max=6\noff_course_alarm_limit=455\n[ShipData]\nboat_transducer=2\n");
    // Saved writes the converted values back and Load reads them again, so a second conversion
    // would turn a draught of 40 into 400. The limit settles at 450, a multiple of ten.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Saved("Setup", "off_course_alarm_limit"), 450);
        const Settings settings = AsTheMainProgramReads();
        EXPECT_EQ(std::tuple(settings.draught_min, settings.draught_max, settings.safe_depth, settings.boat_transducer),
                  std::tuple(40, 60, 4, 20));
        model_.Load();
    }
}

TEST_F(SetupModel, TheOperatorsChoicesAreLeftAlone) {
    Settings recorded;
    // safety is in the record and not in the settings file. The save must leave it out there, so
    // that the recorded 20 still counts.
    recorded.safety = 20;
    ASSERT_TRUE(SettingsRecord(SettingsRecordFile::kFirst).Save(home_.Folder(), recorded));
    Load("[MenuSetup]\ncpa_time=7\n");
    EXPECT_EQ(Saved("MenuSetup", "safety"), -99);
    EXPECT_EQ(Saved("MenuSetup", "cpa_time"), 7);
    EXPECT_EQ(AsTheMainProgramReads().safety, 20);
}

TEST_F(SetupModel, AnOlderSensorTableIsMigratedOnce) {
    // The alert kind (none stored: ALR, by the record) and the autopilot are read first; the migration then sets
    // both rows afresh.
    Settings recorded;
    recorded.alr_ack_alarm = true;
    ASSERT_TRUE(SettingsRecord(SettingsRecordFile::kFirst).Save(home_.Folder(), recorded));
    // Without a release_ver the table counts as an older one. Position 1 keeps port 1 with
    // sentence 3, which is RMC; active port 3 becomes Option 1 and brings the prompt; port_alarm=4
    // counts from zero and becomes port 5.
    Load(
        "[NmeaPort]\nsensor_port_1=1\nsensor_id_1=3\nsensor_port_26=6\nport_active_1=1\nport_active_3=1\n"
        "port_xmit_3=128\nport_alarm=4\n[Setup]\ntc_ap_type=3\n");
    EXPECT_THAT(prompts_.Texts(), Contains("Select OPTION using data from input port 3!"));
    EXPECT_EQ(values_.PortOf(Slot::kOption1), 3);
    EXPECT_EQ(values_.PortOf(Slot::kOption2), 0);
    EXPECT_EQ(values_.PortOf(Slot::kAlarmControl), 5);
    EXPECT_EQ(values_.PortOf(Slot::kNavtex), 0);
    EXPECT_EQ(SentenceIdOf(values_, Slot::kPosition1), SentenceId::kPositionRmc);
    EXPECT_EQ(SentenceIdOf(values_, Slot::kAis), SentenceId::kAis);
    EXPECT_EQ(SentenceIdOf(values_, Slot::kAlarmControl), SentenceId::kContact);
    EXPECT_EQ(SentenceIdOf(values_, Slot::kTrackControl), SentenceId::kNp2025);
    // The save writes release 32, so the next load no longer takes the table for an older one.
    EXPECT_EQ(Saved("Setup", "release_ver"), 32);
    EXPECT_EQ(Saved("ShipData", "alarm_com_type"), 0);
}

TEST_F(SetupModel, ADamagedRecordIsRefilledFromTheSettingsFileOrElseTakenAsItIs) {
    Settings recorded;
    recorded.boat_length = 77;
    recorded.tcp_adr[5] = "127.0.0.7";
    ASSERT_TRUE(SettingsRecord(SettingsRecordFile::kFirst).Save(home_.Folder(), recorded));
    QByteArray damaged = home_.Read("dta4.res");
    damaged.back() = static_cast<char>(damaged.back() ^ 1);
    home_.Write("dta4.res", damaged);
    model_.Load();
    EXPECT_EQ(values_.boat_length, 77) << "no settings file to refill it from";
    // Now there is a settings file to refill from, so the damaged record is emptied: the recorded
    // 77 gives way to the least length of 1, while the address at index 5 is carried over.
    Load("[Setup]\nrelease_ver=32\n");
    EXPECT_EQ(values_.boat_length, 1) << "emptied, and held at the least length";
    EXPECT_EQ(values_.tcp_adr[5], "127.0.0.7") << "the first other station's address is kept";

    // Cut short, it could not be read at all.
    home_.Write("dta4.res", damaged.left(12000));
    ASSERT_TRUE(QFile::remove(home_.Path("Kestrova.ini")));
    model_.Load();
    EXPECT_EQ(values_.boat_length, 1);
    EXPECT_EQ(values_.tcp_adr[5], "");
}

TEST_F(SetupModel, AnErasedSecondaryTrackReachesTheRecordAtTheNextSave) {
    Settings recorded;
    recorded.OwnTrackHead = 3;
    for (int slot = 0; slot < 3; ++slot) {
        recorded.OwnTrackRing[slot] = {.position = {1000 + slot, 2000}, .course = 900, .speed = 120};
    }
    ASSERT_TRUE(SettingsRecord(SettingsRecordFile::kFirst).Save(home_.Folder(), recorded));
    Load("[Setup]\nrelease_ver=32\n");
    ASSERT_EQ(values_.OwnTrackRing[2].speed, 120);
    // Erases in memory; the recorded track is replaced when WriteSettings saves the record.
    btnTrackEraseClick(model_.Edit());
    model_.WriteSettings({});
    const Settings settings = AsTheMainProgramReads();
    EXPECT_EQ(settings.OwnTrackHead, 0);
    EXPECT_TRUE(std::ranges::none_of(settings.OwnTrackRing, [](const OwnTrackPoint& point) {
        return point.position != GeoPoint{} || point.course != 0 || point.speed != 0;
    }));
}

TEST_F(SetupModel, AMissingRecordStartsFromNothing) {
    // A settings file without its record is not a new console: the user is told, and values
    // missing from the file start at zero before the limits are applied.
    Load("[Setup]\nrelease_ver=32\n[ShipData]\nboat_width=12\n");
    EXPECT_TRUE(prompts_.Texts().join('\n').contains("Start and stop Kestrova / Holmvik."));
    EXPECT_EQ(values_.boat_width, 12);
    EXPECT_EQ(values_.boat_length, 1) << "nothing, held at the least length; not a new console's 100";
    EXPECT_EQ(values_.mmsi, 0);
    EXPECT_EQ(values_.PortOf(Slot::kAlarmControl), 0);
}

TEST_F(SetupModel, NumbersThatNameNothingAreDropped) {
    // Port 99, sentence 200, speed 77 and video source 12 match no entry, and the VDR port does
    // not accept 13, a network line. The saved fallback is 0 for the speed and the VDR port but -1
    // for the video source, where 0 would not mean none.
    Load(
        "[Setup]\nrelease_ver=32\nvdr_port=13\ntc_ap_type=9\n[Options]\nother_video_source=12\n"
        "[NmeaPort]\nsensor_port_1=99\nsensor_id_1=200\nsensor_port_21=14\nport_baud_1=77\n");
    EXPECT_EQ(table_.RowTexts(SensorRowTable()[0]), (QStringList{"Position 1", "GNS", "- - -", " - - - -", "", ""}));
    EXPECT_EQ(Saved("NmeaPort", "port_alarm"), kNoAlarmPort);
    EXPECT_EQ(Saved("NmeaPort", "port_baud_1"), 0);
    EXPECT_EQ(Saved("Setup", "vdr_port"), 0);
    EXPECT_EQ(Saved("Options", "other_video_source"), -1);
}

TEST_F(SetupModel, PortSettingsFollowFromTheSensorTable) {
    // Ports 5, 7 and 9 bring old settings along. Port 5 loses its output when the monitor takes
    // it, port 7 is active because it has one, and port 9, with neither input nor output, is
    // switched off.
    Load("[Setup]\nrelease_ver=32\n[NmeaPort]\nport_xmit_5=3\nport_xmit_7=4\nport_active_9=1\n");
    table_.SetPort(Slot::kMonitorControl, 5);
    table_.SetPort(Slot::kAlarmControl, 2);
    table_.SetSentence(Slot::kAlarmControl, SentenceId::kAlf);
    table_.SetPort(Slot::kTrackControl, 3);
    table_.SetSentence(Slot::kTrackControl, SentenceId::kAp80);
    table_.SetSentence(Slot::kRadarTargets1, SentenceId::kTargetsTtd);
    table_.SetPort(Slot::kAis, 13);
    table_.StoreIpInput(Slot::kAis, "10,0,0,7", 4001);
    table_.SetPort(Slot::kDepth, 14);
    table_.StoreIpInput(Slot::kDepth, "10.0.0.7", 4001);

    const std::pair<const char*, int> expected[] = {{"port_baud_5", 2},   {"port_xmit_5", 0},   {"port_alarm", 1},
                                                    {"port_baud_3", 3},   {"sensor_id_9", 50},  {"port_active_7", 1},
                                                    {"port_active_9", 0}, {"tcp_port_1", 4001}, {"port_active_13", 1},
                                                    {"tcp_port_2", 0},    {"port_active_14", 0}};
    for (const auto& [key, value] : expected) EXPECT_EQ(Saved("NmeaPort", key), value) << key;
    EXPECT_EQ(Saved("ShipData", "alarm_com_type"), 2);
    EXPECT_EQ(Saved("Setup", "tc_ap_type"), 3);
}

TEST_F(SetupModel, APortThatHasAnotherUseIsRefused) {
    // Ports 3, 4 and 5 are taken by the fitness alarm, the VDR output and the monitor forwarding.
    Load("[Setup]\nrelease_ver=32\nfitness_alarm_port=3\nvdr_port=4\nmonitor_forward_port=5\n");
    EXPECT_FALSE(table_.SetPort(Slot::kPosition1, 3));
    EXPECT_FALSE(table_.SetPort(Slot::kPosition1, 5));
    EXPECT_FALSE(table_.SetPort(Slot::kNavtex, 4));
    EXPECT_FALSE(table_.SetPort(Slot::kAlarmControl, 13));
    // When the fitness alarm comes as sentences, its port may be shared with Position 1, but not
    // with Navtex.
    table_.cbBnwasModeChange(FitnessAlarmMode::kSentences);
    EXPECT_FALSE(table_.SetPort(Slot::kNavtex, 3));
    EXPECT_TRUE(table_.SetPort(Slot::kPosition1, 3));

    table_.SetGgaOutputPort(4);
    EXPECT_EQ(values_.PortOf(Slot::kAutopilotPosition), 0);
    // Choosing the port that the VDR already has is no conflict. Port 3 belongs to Position 1 by
    // now, so choosing that one leaves the VDR without a port.
    table_.cbVdrPortChange(4);
    EXPECT_EQ(values_.vdr_port, 4);
    table_.cbVdrPortChange(3);
    EXPECT_EQ(values_.vdr_port, 0);

    table_.SetPort(Slot::kPosition1, 1);
    table_.cbBnwasModeChange(FitnessAlarmMode::kContact);
    table_.cbBnwasPortChange(1);
    EXPECT_EQ(values_.fitness_alarm_port, 0);
    EXPECT_FALSE(table_.HasConflict(SensorRowTable()[0]));
    table_.SetPort(Slot::kMonitorControl, 1);
    EXPECT_TRUE(table_.HasConflict(SensorRowTable()[0]));
}

TEST(ShipLimits, DependentValuesFollow) {
    Settings ship;
    ship.draught_min = 60;
    ship.draught_max = 70;
    ship.safe_depth = 6;
    // Draughts are in tenths of a metre and safe_depth in whole metres, rounded up: 60 allows 6,
    // and 61, which is 6.1 m, lifts it to 7, after which 6 is too little. The turn follows the
    // radius alike: 31 hundredths give 4 tenths.
    EXPECT_FALSE(SetShipValue(ship, &Settings::draught_min, 71));
    EXPECT_FALSE(SetShipValue(ship, &Settings::draught_max, 59));
    EXPECT_TRUE(SetShipValue(ship, &Settings::draught_min, 61));
    EXPECT_EQ(ship.safe_depth, 7);
    EXPECT_FALSE(SetShipValue(ship, &Settings::safe_depth, 6));
    SetShipValue(ship, &Settings::tc_radius_min, 31);
    EXPECT_EQ(ship.tc_turn_std, 4);
}

}  // namespace
}  // namespace kestrova
