/*
 * Runs the settings through whole starts and saves of the program in a temporary folder. A start
 * reads the two binary records first, lays Kestrova.ini over them, then moves old destinations and
 * reads the companion files; a save writes the records and the settings file back. Several cases
 * start a second console on the same folder to see what survived. The rest check the record layout
 * itself: offsets, reserved bytes, checksum and value limits.
 */
#include <QDir>
#include <QFile>
#include <csignal>

#include <sys/resource.h>

#include "core/crc32.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "core/settings/settings_writer.h"
#include "core/startup/program_state.h"
#include "core/state/route_buffers.h"
#include "platform/byte_io.h"
#include "platform/ini_file.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// One run of the main program in a folder.
struct Console {
    // The order decides who wins: a key in Kestrova.ini overrides the value from the record, and a
    // missing key can leave the record's value standing. The destinations are moved only after
    // both have been read.
    explicit Console(const TempFolder& home) : writer(home.Folder(), settings, records, program, routes, prompts) {
        records.LoadSettingsRecords(home.Folder(), settings);
        LoadSettingsFile(home.Folder(), settings, prompts);
        MoveOldDestinations(IniFile(home.Path("Kestrova.ini")), records.first, settings);
        LoadCompanionFiles(home.Folder(), settings, stations, prompts);
    }

    Settings settings;
    SettingsRecords records;
    // Saving is refused until this is set, so the tests start with it on.
    ProgramState program{.DevicesReady = true};
    RouteBuffers routes;
    NavtexStationTable stations;
    RecordedPrompts prompts;
    // Declared last so that the members handed to its constructor are built before it and
    // destroyed after it. It works on them directly: a test changes settings and then calls
    // SaveSettings.
    SettingsWriter writer;
};

template <typename T>
T FieldAt(const QByteArray& record, int offset) {
    return ByteReader(record).Seek(offset).Read<T>();
}

// Appends the checksum of all the bytes before it as four more. This makes a 20028-byte image a
// 20032-byte first record.
QByteArray WithChecksum(const QByteArray& image) {
    return ByteWriter(image).Seek(image.size()).Write<std::uint32_t>(Crc32Update(image, SettingsCrcSeed)).Bytes();
}

/// While it lives, writing to a file fails as on a full disk.
class FullDisk {
public:
    // Lowers only the soft limit and leaves the hard one as it was, so the destructor may raise it
    // again without special rights. The limit holds for the whole process and lets the first 16
    // bytes of a file through.
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit tiny{16, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    // The limit is lifted before the signal handler is put back. In the other order a write in
    // between could end the process.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit before_{};
    // Set while the members are built, before the constructor body lowers the limit. With SIGXFSZ
    // ignored, a write past the limit returns an error instead of killing the test program.
    sighandler_t handler_ = std::signal(SIGXFSZ, SIG_IGN);
};

TEST(SettingsFiles, ChecksumIsTheIeeeRegisterWithoutInversion) {
    // 0xCBF43926 is the well-known check value of CRC-32 for these nine digits. That value has a
    // final inversion and the function leaves it out, hence the complement.
    EXPECT_EQ(Crc32Update("123456789", 0xFFFFFFFF), ~0xCBF43926u);
    // With no bytes the seed comes back unchanged, which pins the seed itself at 3145.
    EXPECT_EQ(Crc32Update({}, SettingsCrcSeed), 3145u);
}

// Keeps a picture of each record in which a dot is a free byte and an x a used one. Every placed
// field must find only dots and then turns them into x.
TEST(SettingsFiles, NoTwoFieldsShareAByte) {
    // Own ship's track opens each record.
    std::map<SettingsRecordFile, QByteArray> taken{
        {SettingsRecordFile::kFirst, QByteArray(11520, 'x').leftJustified(20028, '.')},
        {SettingsRecordFile::kSecond, QByteArray(14400, 'x').leftJustified(14488, '.')}};
    for (const Setting& row : SettingTable()) {
        // A setting without a place is not kept in either record.
        if (!row.place) continue;
        const auto& [file, offset, storage, size] = *row.place;
        // Also catches a field that runs past the end, since mid then returns fewer dots than its
        // size.
        EXPECT_EQ(taken[file].mid(offset, size), QByteArray(size, '.')) << offset;
        taken[file].replace(offset, size, QByteArray(size, 'x'));
    }
}

// The setup program and older files keep their own bytes there: no field may be laid over them.
TEST(SettingsFiles, NoFieldLiesOnAReservedByte) {
    using Range = std::pair<int, int>;
    // Both ends of a range belong to it. Against 11528-11531, a four-byte field at 11524 ends at
    // 11527 and passes, while one at 11525 would fail.
    const std::map<SettingsRecordFile, std::vector<Range>> reserved{
        {SettingsRecordFile::kFirst,
         {{11528, 11531}, {11538, 11539}, {11558, 11567}, {11580, 11587}, {11636, 11667}, {12504, 12505},
          {12573, 12576}, {12702, 12703}, {12723, 12723}, {12735, 12735}, {12775, 12775}, {12843, 12843},
          {12873, 12873}, {12877, 12879}, {12897, 12900}, {12902, 12913}, {12916, 12921}, {12923, 13131},
          {13164, 13883}, {13899, 13899}, {14143, 14143}, {14148, 14148}, {14188, 14195}, {14207, 14207},
          {14261, 14261}, {14272, 19973}, {19978, 20023}}},
        {SettingsRecordFile::kSecond,
         {{14458, 14458}, {14465, 14467}, {14472, 14472}, {14474, 14474}, {14477, 14477}}}};
    for (const Setting& row : SettingTable()) {
        if (!row.place) continue;
        const auto& [file, offset, storage, size] = *row.place;
        for (const auto& [first, last] : reserved.at(file)) {
            EXPECT_TRUE(offset + size - 1 < first || offset > last) << offset << " lies on " << first << "-" << last;
        }
    }
}

TEST(SettingsFiles, FirstSaveLaysTheFieldsAtTheirOffsets) {
    const TempFolder home;
    // The values are picked to be recognisable in the raw bytes. The mmsi is needed too, as
    // nothing is saved without one.
    home.Write("Kestrova.ini",
               "[NmeaPort]\nsensor_txt_2=Aft\nport_xmit_12=9\ntcp_adr_6=172.31.3.12\n"
               "[ShipData]\nmmsi=257000001\nname=Bj\xF8rn\n[MenuSetup]\nshow_std=01\n"
               "[Dialogs]\nwp_t_eta=-3\ncopy_after=01.01.1980 12:00:00\n[AnchorGuard]\nanchor_N=-45\n");
    Console console(home);
    console.routes.SecondaryRoute.id = 77;
    console.routes.SecondaryRoute.RouteDirectionForward = false;
    console.settings.OwnTrackRing[1] = {.used = true, .position = ToGeoPoint(LatLon{45, -90}), .depth = 40000};
    console.writer.SaveSettings();

    const QByteArray first = home.Read("dta4.res");
    const QByteArray second = home.Read("dta42.res");
    // The image and its four checksum bytes: 20028 + 4 and 14488 + 4.
    ASSERT_EQ(first.size(), 20032);
    ASSERT_EQ(second.size(), 14492);
    EXPECT_EQ(first, WithChecksum(first.chopped(4)));
    // The first record holds angles as 32-bit integers in which 90 degrees is 2 to the power 30,
    // so longitude -90 reads -(1 << 30).
    EXPECT_EQ(FieldAt<std::int32_t>(first, 16), -(1 << 30));
    EXPECT_EQ(FieldAt<std::int32_t>(first, 11632), 9);
    EXPECT_STREQ(first.constData() + 11749, "Aft");
    EXPECT_STREQ(first.constData() + 12438, "172.31.3.12");
    EXPECT_EQ(FieldAt<std::uint8_t>(first, 12479), 255);
    // This is boat_length. The settings file gives none, so 100 is the value the settings had on
    // their own.
    EXPECT_EQ(FieldAt<std::int16_t>(first, 12480), 100);
    EXPECT_STREQ(first.constData() + 12518, "Bj\xF8rn");
    EXPECT_EQ(FieldAt<std::int32_t>(first, 12540), 257000001);
    EXPECT_EQ(FieldAt<float>(first, 12706), 1.0f);
    // Dates are days since 30 December 1899 with the time as a fraction: 1 January 1980 is day
    // 29221, and noon adds a half.
    EXPECT_EQ(FieldAt<double>(first, 12786), 29221.5);
    EXPECT_EQ(FieldAt<std::int8_t>(first, 12895), -3);
    EXPECT_EQ(FieldAt<std::int32_t>(first, 14132), 31);
    EXPECT_TRUE(FieldAt<bool>(first, 14150));
    EXPECT_TRUE(FieldAt<bool>(first, 14152));
    EXPECT_EQ(FieldAt<std::int32_t>(first, 14200), 77);
    // The anchor latitude of -45 degrees is half of 90, hence half of 2 to the power 30.
    EXPECT_EQ(FieldAt<std::int32_t>(first, 14238), -(1 << 29));
    EXPECT_EQ(FieldAt<std::int32_t>(first, 20024), 1234);
    // The second record keeps the track position as plain degrees in a double, unlike the integer
    // angles of the first.
    EXPECT_EQ(FieldAt<double>(second, 8), 45);
    EXPECT_EQ(FieldAt<std::int32_t>(second, 14446), 1);

    // Saving, starting and saving again changes nothing.
    Console next(home);
    EXPECT_TRUE(next.settings.OwnTrackRing[1].used);
    EXPECT_FALSE(next.settings.OwnTrackRing[0].used);
    // Starting does not load the routes, yet the route id and direction are saved with the record.
    // Without this copy the second save would differ from the first.
    next.routes = console.routes;
    next.writer.SaveSettings();
    EXPECT_TRUE(home.Read("dta4.res") == first && home.Read("dta42.res") == second);
}

// The record object remembers the bytes it decoded and Encode lays only the known fields over
// them. A fill of 0x41 makes any byte that was cleared or rebuilt show up.
TEST(SettingsFiles, ReservedBytesAreKept) {
    Settings settings;
    SettingsRecord record(SettingsRecordFile::kFirst);
    ASSERT_TRUE(record.Decode(WithChecksum(QByteArray(20028, '\x41')), settings));
    settings.boat_length = 7;
    const QByteArray saved = record.Encode(settings);
    for (const int offset : {11528, 11560, 12504, 12723, 13200, 14272, 20023})
        EXPECT_EQ(saved[offset], '\x41') << offset;
    EXPECT_EQ(FieldAt<std::int16_t>(saved, 12480), 7);
}

// Older versions kept the voyage destinations over the target-list byte and the reserved bytes after it.
TEST(SettingsFiles, TheDestinationsMoveFromTheRecordToTheSettingsFile) {
    const TempFolder home;
    home.Write("Kestrova.ini", "[ShipData]\nmmsi=257000001\n");
    QByteArray old(20028, '\0');
    // Ten slots of 21 bytes from 12922 on: the second begins at 12943, the tenth at 12922 + 9 * 21
    // = 13111, and the last byte is 13131.
    old.replace(12922, 10, "KIEL CANAL");
    old.replace(12922 + 21, 9, "ROTTERDAM");
    old.replace(12922 + 9 * 21, 4, "OSLO");
    old[13200] = 'A';  // a reserved byte of no one's
    home.Write("dta4.res", WithChecksum(old));
    const auto expected = [] {
        std::array<QString, 10> destinations;
        destinations[0] = "KIEL CANAL";
        destinations[1] = "ROTTERDAM";
        destinations[9] = "OSLO";
        return destinations;
    }();

    Console upgraded(home);
    EXPECT_EQ(upgraded.settings.DestinationHistory, expected);
    upgraded.writer.SaveSettings();
    const IniFile ini(home.Path("Kestrova.ini"));
    EXPECT_EQ(ini.ReadString("Dialogs", "destination_1"), "KIEL CANAL");
    EXPECT_EQ(ini.ReadString("Dialogs", "destination_10"), "OSLO");
    EXPECT_TRUE(ini.HasKey("Dialogs", "destination_3")) << "empty, not missing";
    // Until the settings file is known to hold them, the record keeps its copy: a save cut short loses nothing.
    EXPECT_EQ(home.Read("dta4.res").mid(12922, 10), "KIEL CANAL");

    // This start finds the destinations in the settings file, so its save may clear the old copy
    // in the record.
    Console next(home);
    EXPECT_EQ(next.settings.DestinationHistory, expected);
    next.settings.DestinationHistory[0] = "HAMBURG";
    next.writer.SaveSettings();
    const QByteArray record = home.Read("dta4.res");
    // All 210 bytes are zeroed, including the target-list byte at 12922, and byte 13200 beyond
    // them is left alone.
    EXPECT_EQ(record.mid(12922, 13132 - 12922), QByteArray(13132 - 12922, '\0'));
    EXPECT_EQ(record[13200], 'A');
    EXPECT_EQ(Console(home).settings.DestinationHistory[0], "HAMBURG");
}

// A deep-sea sounding or a wild temperature must not come back as a shallow or an icy one.
TEST(SettingsFiles, TrackValuesBeyondTheirFieldsAreHeldAtTheLimit) {
    Settings settings;
    // Cut to 16 bits instead of held, 72000 would come back as 6464 and -40000 as 25536. Depth is
    // stored unsigned, from 0 to 65535, and temperature signed.
    settings.OwnTrackRing[0] = {.depth = 72000, .temperature = -40000};
    settings.OwnTrackRing[1] = {.depth = -5, .temperature = 40000};
    settings.OwnTrackRing[2] = {.depth = 65535, .temperature = -1234};
    SettingsRecord record(SettingsRecordFile::kSecond);
    Settings read;
    // Encode adds the checksum itself, so its result can be handed straight to Decode.
    ASSERT_TRUE(record.Decode(record.Encode(settings), read));
    const auto& ring = read.OwnTrackRing;
    EXPECT_EQ(std::tuple(ring[0].depth, ring[0].temperature), std::tuple(65535, -32768));
    EXPECT_EQ(std::tuple(ring[1].depth, ring[1].temperature), std::tuple(0, 32767));
    EXPECT_EQ(std::tuple(ring[2].depth, ring[2].temperature), std::tuple(65535, -1234));
}

TEST(SettingsFiles, TheRecordOutlivesARemovedKeyUnlessItHasAFixedDefault) {
    const TempFolder home;
    home.Write("Kestrova.ini", "[ShipData]\nmmsi=1\nboat_height=33\nmenu_toolbar=0\n[Setup]\nvdr_port=4\n");
    Console(home).writer.SaveSettings();
    // With every key gone, boat_height can only come from the record. The other two have fixed
    // defaults, 2 and 0, which replace the recorded 0 and 4.
    home.Write("Kestrova.ini", "");
    const Console console(home);
    EXPECT_EQ(console.settings.boat_height, 33);
    EXPECT_EQ(console.settings.menu_toolbar, 2);
    EXPECT_EQ(console.settings.vdr_port, 0);
}

TEST(SettingsFiles, TheOffLaneSwitchIsKeptInTheRecordButTheSetupProgramsKeyGoesFirst) {
    const TempFolder home;
    home.Write("Kestrova.ini", "[ShipData]\nmmsi=1\n");
    Console console(home);
    console.settings.alarm_lane = true;
    console.writer.SaveSettings();
    // The switch is not written to the settings file. Had the save added the key, that key would
    // override the record at the next start.
    EXPECT_FALSE(IniFile(home.Path("Kestrova.ini")).HasKey("MenuSetup", "alarm_lane"));
    EXPECT_TRUE(Console(home).settings.alarm_lane);

    home.Write("Kestrova.ini", "[ShipData]\nmmsi=1\n[MenuSetup]\nalarm_lane=0\n");
    EXPECT_FALSE(Console(home).settings.alarm_lane);
}

TEST(SettingsFiles, ADamagedRecordIsNeverUsedButForThePeerAddress) {
    const TempFolder home;
    home.Write("Kestrova.ini", "[NmeaPort]\ntcp_adr_6=10.0.0.2\nport_alarm=3\n[ShipData]\nmmsi=1\nboat_height=33\n");
    Console(home).writer.SaveSettings();
    const QByteArray good = home.Read("dta4.res");
    // With the settings file gone, whatever the next consoles show must come from the damaged
    // records or from defaults.
    QFile::remove(home.Path("Kestrova.ini"));

    // One copy is a byte too short, the other has the right length but a wrong checksum. Neither
    // change touches the bytes of the peer address, which is still read.
    for (const QByteArray& bad : {good.chopped(1), QByteArray(good).replace(5, 1, "?")}) {
        home.Write("dta4.res", bad);
        home.Write("dta42.res", "garbage");
        const Console console(home);
        EXPECT_EQ(console.settings.boat_height, 0);
        EXPECT_EQ(console.settings.mmsi, 0);
        EXPECT_EQ(console.settings.port_alarm, kNoAlarmPort);
        EXPECT_EQ(console.settings.tcp_adr[5], "10.0.0.2");
        EXPECT_EQ(console.settings.ActiveDataSetMask, 1);
    }
}

TEST(SettingsFiles, NothingIsSavedTooEarlyOrWithoutAnMmsi) {
    const TempFolder home;
    Console console(home);
    // Each save lacks one condition: here the devices are ready but the mmsi is 0, below there is
    // an mmsi but the devices are not ready. Not even an empty file may be left behind.
    console.writer.SaveSettings();
    console.settings.mmsi = 1;
    console.program.DevicesReady = false;
    console.writer.SaveSettings();
    EXPECT_THAT(QDir(home.Path()).entryList(QDir::Files), IsEmpty());
}

TEST(SettingsFiles, ASaveWritesOnlyTheOperatorsKeys) {
    const TempFolder home;
    // Holds a comment, an unknown key with odd spacing and a port number out of range. All of it
    // must come through byte for byte, though the program itself would not use port 99.
    const QByteArray installed = "; Wired by the yard\r\n[NmeaPort]\r\nsensor_port_1=99\r\nstranger = a,b;c\r\n";
    home.Write("Kestrova.ini", installed + "[ShipData]\r\nmmsi=1\r\n[Setup]\r\ndraught_max=8\r\n");
    Console console(home);
    console.settings.safety = 12;
    console.settings.obj_sel_to = 45000.25;
    console.settings.anchor_E = -123456789;
    console.writer.SetSavedChartDatabases({{"World", true}});
    // An empty name and one that starts with a bracket get no key. World was ticked before and
    // keeps its key after being unticked.
    console.writer.SetChartDatabases({{"Harbour charts [2]", true}, {"", true}, {"[odd]", true}, {"World", false}});
    console.writer.SaveSettings();

    EXPECT_TRUE(home.Read("Kestrova.ini").startsWith(installed));
    const IniFile ini(home.Path("Kestrova.ini"));
    EXPECT_THAT(ini.Keys("SelectedChartDBs"), ElementsAre("Harbour charts", "World"));
    // In memory this draught has become 80 tenths. Writing that back without the mark for tenths
    // would make it 800 at the next start.
    EXPECT_EQ(ini.ReadString("Setup", "draught_max"), "8");
    EXPECT_FALSE(ini.HasKey("ShipData", "boat_length"));

    // Without the first record these values can only come from the settings file, so they must
    // survive being turned into text and back without loss.
    QFile::remove(home.Path("dta4.res"));
    const Console next(home);
    EXPECT_EQ(next.settings.safety, 12);
    EXPECT_EQ(next.settings.obj_sel_to, 45000.25);
    EXPECT_EQ(next.settings.anchor_E, -123456789);
}

TEST(SettingsFiles, ADatabaseIsKeyedByItsEntryUpToTheFirstBracket) {
    // Blanks around the name are dropped as well. An entry that begins with a bracket has nothing
    // in front of it to use and stays whole.
    for (const auto& [entry, key] : {std::pair{"Harbour charts [2]", "Harbour charts"},
                                     {"AB[2]", "AB"},
                                     {"A[2]", "A"},
                                     {"  Coast   [3] [x]", "Coast"},
                                     {"[2]", "[2]"},
                                     {"World", "World"}}) {
        EXPECT_EQ(ChartDatabaseKey(entry), key) << entry;
    }
}

TEST(SettingsFiles, TheSectionsAndOptionsAreWrittenInTheirOrder) {
    const TempFolder home;
    home.Write("Kestrova.ini", "[ShipData]\r\nmmsi=1\r\n");
    Console console(home);
    console.writer.SetChartDatabases({{"Harbour [2]", true}});
    console.writer.SaveSettings();

    const IniFile ini(home.Path("Kestrova.ini"));
    // ShipData leads because it was already in the file; the new sections follow in the order in
    // which they are written.
    EXPECT_THAT(ini.Sections(), ElementsAre("ShipData", "SelectedChartDBs", "MenuSetup", "Dialogs", "Setup",
                                            "AnchorGuard", "Options", "Info"));
    const QStringList options = ini.Keys("Options");
    EXPECT_THAT(options.mid(0, 9),
                ElementsAre("always_show_safe_hazards", "alarm_sound_pc", "alarm_sound_monitor", "alarm_sound_keyboard",
                            "ais_track_line", "ais_alarm_watch", "ais_multiport_input", "ais_vessel_watch",
                            "route_check_remove_duplicates"));
}

TEST(SettingsFiles, ADatabaseTickedByAnotherProgramStaysTicked) {
    const TempFolder home;
    home.Write("Kestrova.ini", "[ShipData]\r\nmmsi=1\r\n[SelectedChartDBs]\r\nHarbour=1\r\nCoast=1\r\n");
    Console console(home);
    // Coast was being loaded at start, so it is listed unticked; ENC is installed but not chosen.
    console.writer.SetSavedChartDatabases({{"Harbour [1]", true}, {"Coast [3]", false}, {"ENC [1]", false}});
    // Opens and saves the file by itself while the console is alive, just as a second program
    // would.
    const auto tick_elsewhere = [&home](const char* database) {
        IniFile ini(home.Path("Kestrova.ini"));
        ini.WriteBool("SelectedChartDBs", database, true);
        ASSERT_TRUE(ini.Save());
    };
    tick_elsewhere("ENC");
    tick_elsewhere("Fresh");

    // The operator unticks Harbour; the program's own list knows nothing of the other ticks.
    console.writer.SetChartDatabases(
        {{"Harbour [1]", false}, {"Coast [3]", false}, {"ENC [1]", false}, {"Fresh [1]", false}});
    console.writer.SaveSettings();
    // The second save must be as harmless as the first: once written, a tick counts as saved and
    // is not written again.
    console.writer.SaveSettings();
    const IniFile ini(home.Path("Kestrova.ini"));
    for (const auto& [database, ticked] :
         {std::pair{"Harbour", false}, {"Coast", true}, {"ENC", true}, {"Fresh", true}}) {
        // Only Harbour differs from the saved list, so only Harbour is written. Coast is unticked
        // in both lists and keeps its 1, and Fresh is not in the saved list at all.
        EXPECT_EQ(ini.ReadBool("SelectedChartDBs", database, false), ticked) << database;
    }

    // Ticked again here, and then unticked again elsewhere: the later change stands.
    console.writer.SetChartDatabases({{"Harbour [1]", true}});
    console.writer.SaveSettings();
    IniFile changed(home.Path("Kestrova.ini"));
    changed.WriteBool("SelectedChartDBs", "Harbour", false);
    ASSERT_TRUE(changed.Save());
    console.writer.SaveSettings();
    // The default is true, so a missing key would fail here too: the 0 has to be in the file.
    EXPECT_FALSE(IniFile(home.Path("Kestrova.ini")).ReadBool("SelectedChartDBs", "Harbour", true));
}

TEST(SettingsFiles, AFullDiskKeepsTheLastGoodFilesAndIsReportedOnce) {
    const TempFolder home;
    home.AddShippedFiles();
    Console console(home);
    console.writer.SaveSettings();
    const QByteArray record = home.Read("dta4.res");
    const QByteArray ini = home.Read("Kestrova.ini");

    // Gives the saves something new to write. Had one got through, the files would no longer match
    // the copies taken above.
    console.settings.safety = 30;
    {
        // The block ends before the files are compared, so the limit is gone again for the rest of
        // the test.
        const FullDisk full;
        console.writer.SaveSettings();
        console.writer.SaveSettings();
    }
    EXPECT_TRUE(home.Read("dta4.res") == record && home.Read("Kestrova.ini") == ini);
    EXPECT_THAT(console.prompts.Texts(), ElementsAre("If message is persistent call Support!"));
}

TEST(SettingsFiles, WhatCannotBeReadIsReported) {
    const TempFolder unreadable;
    // A folder with the name of the settings file exists but cannot be read as a file, which is
    // reported, unlike a file that is simply absent.
    unreadable.Folder().MakeFolder("Kestrova.ini");
    EXPECT_THAT(Console(unreadable).prompts.Texts(), ElementsAre("Check Kestrova.ini file !"));

    const TempFolder home;
    home.Write("Kestrova.ini", "[MenuSetup]\nalarm_caution=1\n[Setup]\nshow_navtex=1\n");
    const Console console(home);
    EXPECT_THAT(console.prompts.Texts(), ElementsAre(testing::_, "Missing Navtext station data"));
    // Both options are 1 in the file but end up off, because the start could not complete what
    // they need.
    EXPECT_FALSE(console.settings.alarm_caution || console.settings.show_navtex);
}

TEST(SettingsFiles, TheAutomaticCalibrationGoesFirstAndIsCompleted) {
    const TempFolder home;
    home.AddShippedFiles();
    home.Write("Color/Auto_Monitor.cfg", "[Monitor]\nScreenSize=26,6\nResFact=120\n[Sound]\nMinValue=99\nMaxValue=7\n");
    home.Write("Kestrova.ini", "[NmeaPort]\nsensor_port_29=2\n[Setup]\ntc_ap_type=3\nfitness_alarm_port=5\n");
    const Console console(home);
    // The comma is read as a decimal point and 26.6 is rounded to 27.
    EXPECT_EQ(console.settings.screen_size, 27);
    EXPECT_EQ(console.settings.ResFactMap, 120);
    // The label scale is the resolution factor divided by 100.
    EXPECT_EQ(console.settings.LabelScale, 1.2);
    EXPECT_EQ(console.settings.MaxValue, 50000);
    // Autopilot type 3 has no track control, so its slot gets no port even though the file sets
    // sensor ports.
    EXPECT_EQ(console.settings.PortOf(SensorSlot::kTrackControl), 0);
    // Ports are counted from 1 in the file and from 0 in the array, so port 5 is element 4.
    EXPECT_TRUE(console.settings.port_active[4]);
}

TEST(SettingsFiles, EveryShippedKeyIsKnown) {
    // These keys have no row in the table but do occur in shipped files. A key newly added to such
    // a file needs a table row or an entry here.
    QStringList known{"Setup/release_ver", "Setup/draught_set_to_desi", "ShipData/sounder_set_to_desi", "Monitor/Type"};
    for (const Setting& row : SettingTable()) {
        if (row.key) known << row.key->section + '/' + row.key->name;
    }
    for (const char* file : {"data/Kestrova.ini", "data/Color/Monitor.cfg"}) {
        const IniFile ini(SourcePath(file));
        for (const QString& section : ini.Sections()) {
            for (const QString& key : ini.Keys(section))
                EXPECT_TRUE(known.contains(section + '/' + key)) << qPrintable(key);
        }
    }
}

}  // namespace
}  // namespace kestrova
