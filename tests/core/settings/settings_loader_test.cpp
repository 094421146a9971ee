/*
 * Checks the rules by which the text of a settings file becomes usable settings, without starting
 * the program. Most cases hand a few lines to one helper, along with the settings a record would
 * have supplied, and look at the result. They cover units, limits, fixed defaults and settings
 * that depend on one another. The last cases read the monitor calibration and the table of Navtex
 * stations.
 */
#include "core/settings/settings_loader.h"

#include "core/settings/navtex_stations.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// The second argument stands for what the records gave before the file is applied. It is taken by
// value, so the caller's settings stay as they were and can be compared or used again.
Settings Read(const QByteArray& content, Settings recorded = {}) {
    ApplySettingsFile(IniFile::FromBytes(content), recorded);
    return recorded;
}

TEST(SettingsLoader, MetresBecomeTenthsOnlyWhenTheFileGivesThemUnmarked) {
    // Without the marks, 3 metres become 30 and the draught limits 4 and 8 become 40 and 80. The
    // draught itself is already in tenths and stays 45.
    const Settings old = Read("[ShipData]\nboat_transducer=3\n[Setup]\ndraught=45\ndraught_min=4\ndraught_max=8\n");
    EXPECT_EQ(std::tuple(old.boat_transducer, old.draught, old.draught_min, old.draught_max, old.safe_depth),
              std::tuple(30, 45, 40, 80, 8));

    // Each section has its own mark: sounder_set_to_desi covers the transducer,
    // draught_set_to_desi the draught limits.
    const Settings marked = Read(
        "[ShipData]\nboat_transducer=3\nsounder_set_to_desi=1\n"
        "[Setup]\ndraught_max=83\nsafe_depth=5\ndraught_set_to_desi=1\n");
    EXPECT_EQ(std::tuple(marked.boat_transducer, marked.draught_max, marked.safe_depth), std::tuple(3, 83, 5));

    // An unreadable number counts as not given. The recorded 83 stays and is not multiplied again
    // to 830.
    const Settings recorded = Read("[Setup]\ndraught_max=deep\n", marked);
    EXPECT_EQ(std::tuple(recorded.boat_transducer, recorded.draught_max, recorded.safe_depth), std::tuple(3, 83, 5));
}

TEST(SettingsLoader, ValuesAreMadeToFit) {
    const Settings settings = Read(
        "[NmeaPort]\nsensor_port_1=17\nsensor_port_2=$10\ntcp_adr_1=0123456789abcdefgh\n"
        "[ShipData]\nais_active=900\n[MenuSetup]\nshow_1=1011\n[Dialogs]\nsymb_imsge_1=55\nsymb_imsge_2=300\n"
        "[Setup]\ntc_crs_delta=-1\nwp_spd_std=0\nfitness_alarm_port=17\noff_course_alarm_limit=125\n"
        "[AnchorGuard]\nanchor_range=12\n[Options]\nserial_PZWQ_port=3\nremote_event_port=17\n");
    EXPECT_EQ(settings.sensor_port[0], 0);
    // A dollar sign marks a hexadecimal number: $10 is 16, the highest port accepted, while 17
    // above falls back to 0.
    EXPECT_EQ(settings.sensor_port[1], 16);
    // Cut to 15 characters, just enough for an address such as 255.255.255.255.
    EXPECT_EQ(settings.tcp_adr[0], "0123456789abcde");
    EXPECT_EQ(settings.ais_active, 7);
    // One digit for each check, from the left: 1011 sets the first, third and fourth, and checks
    // without a digit stay off.
    EXPECT_EQ(settings.show_1, (DisplayChecks{true, false, true, true}));
    EXPECT_EQ(settings.symb_imsge[0], 40);
    EXPECT_EQ(settings.symb_imsge[1], 44);
    EXPECT_EQ(settings.tc_crs_delta, 60);
    EXPECT_EQ(settings.wp_spd_std, 5);
    EXPECT_EQ(settings.fitness_alarm_port, 0);
    // The file gives this limit in tenths, so 125 means 12.5.
    EXPECT_EQ(settings.off_course_alarm_limit, 12.5);
    EXPECT_EQ(settings.anchor_range, 0);
    EXPECT_EQ(settings.serial_PZWQ_port, 2);
    EXPECT_EQ(settings.remote_event_port, -1);
    // serial_PZWQ_port=3 is held from zero as 2 and makes the third port active. The port 17
    // entries were refused and activate nothing, and the sensor port 16 is not marked here either.
    EXPECT_EQ(settings.port_active, (std::array<bool, kInputPortCount>{false, false, true}));
}

TEST(SettingsLoader, AnEmptyFileKeepsTheRecordButForTheFixedDefaults) {
    // The values differ from the defaults, so it shows for each one whether the record or the
    // default won. The first group has no fixed default and must stay; from menu_toolbar on, every
    // value must be reset.
    Settings recorded;
    recorded.boat_height = 33;
    recorded.draught_max = 83;
    recorded.safety = 12;
    recorded.show_1[4] = true;
    recorded.navtex_stations[199] = true;
    recorded.menu_toolbar = 0;
    recorded.alarm_com_type = AlarmComType::kAlf;
    recorded.ais_active = 3;
    recorded.rt_activate = true;
    recorded.fitness_alarm_port = 5;
    recorded.tc_class_AW = false;
    recorded.select_wp_access = true;
    recorded.always_show_safe_hazards = true;
    recorded.alarm_sound_pc = recorded.alarm_sound_monitor = recorded.alarm_sound_keyboard = false;
    recorded.ais_track_line = false;
    recorded.vdr_port = 4;
    recorded.warning_special = false;
    recorded.route_to_radar_port = 1;
    recorded.remote_event_port = 2;

    const Settings read = Read("", recorded);
    EXPECT_EQ(std::tuple(read.boat_height, read.draught_max, read.safety, read.show_1[4], read.navtex_stations[199]),
              std::tuple(33, 83, 12, true, true));
    EXPECT_EQ(std::tuple(read.menu_toolbar, read.alarm_com_type, read.ais_active, read.fitness_alarm_port),
              std::tuple(2, AlarmComType::kContact, 7, 0));
    EXPECT_EQ(std::tuple(read.rt_activate, read.tc_class_AW, read.select_wp_access, read.always_show_safe_hazards),
              std::tuple(false, true, false, false));
    EXPECT_TRUE(read.alarm_sound_pc && read.alarm_sound_monitor && read.alarm_sound_keyboard && read.ais_track_line);
    EXPECT_EQ(std::tuple(read.vdr_port, read.warning_special, read.route_to_radar_port, read.remote_event_port),
              std::tuple(0, true, 15003, -1));
}

TEST(SettingsLoader, TheAutopilotTypeRulesItsOtherSettings) {
    // Type 3 overrules the file: the off-course alarm stays on despite the 0, the warning drops
    // from 4 to 3 and the turn rate from 20 to 8.
    const Settings ap80 = Read("[Setup]\ntc_ap_type=3\ntc_warning=4\ntc_rot_max=20\noff_course_alarm_enabled=0\n");
    EXPECT_FALSE(ap80.TrackControlEnabled());
    EXPECT_EQ(std::tuple(ap80.off_course_alarm_enabled, ap80.tc_warning, ap80.tc_rot_max), std::tuple(true, 3, 8));

    // A type outside the known ones becomes kNp2025, and for that type a warning of 4 is allowed.
    const Settings unknown = Read("[Setup]\ntc_ap_type=7\ntc_warning=4\n");
    EXPECT_EQ(unknown.tc_ap_type, AutopilotType::kNp2025);
    EXPECT_EQ(std::tuple(unknown.off_course_alarm_enabled, unknown.tc_warning), std::tuple(true, 4));
}

TEST(SettingsLoader, AnAlertIsAlwaysHeardSomewhere) {
    // Turning off all three outputs turns all three on again. With one output left, as below, the
    // other two may stay silent.
    const Settings silenced = Read("[Options]\nalarm_sound_pc=0\nalarm_sound_monitor=0\nalarm_sound_keyboard=0\n");
    EXPECT_TRUE(silenced.alarm_sound_pc && silenced.alarm_sound_monitor && silenced.alarm_sound_keyboard);
    const Settings monitor_only = Read("[Options]\nalarm_sound_pc=0\nalarm_sound_keyboard=0\n");
    EXPECT_EQ(
        std::tuple(monitor_only.alarm_sound_pc, monitor_only.alarm_sound_monitor, monitor_only.alarm_sound_keyboard),
        std::tuple(false, true, false));
}

TEST(SettingsLoader, SomeDefaultsFollowOtherSettings) {
    Settings recorded;
    recorded.alr_ack_alarm = true;
    recorded.trk_sel_period = 200;
    recorded.ScreenWidth = 1280;
    recorded.ScreenHeight = 1024;
    const Settings settings =
        Read("[Setup]\nalr_ack_alarm=0\n[Interface]\ntouch_enabled=1\nroute_draw_recenter_enabled=0\n", recorded);
    // The file has no key for this one, so it is worked out from other settings. An empty file
    // over a record with another type gives kContact.
    EXPECT_EQ(settings.alarm_com_type, AlarmComType::kAlr);
    EXPECT_EQ(settings.track_select_last_num_days, 3000);
    EXPECT_TRUE(settings.drag_mini_zoom_enabled);
    // A key in the file beats the derived default: the recentring stays off although touch is
    // enabled.
    EXPECT_FALSE(settings.route_draw_recenter_enabled);
    EXPECT_FALSE(settings.ToolbarsShown);
    EXPECT_TRUE(Read("").ToolbarsShown);
    EXPECT_TRUE(settings.MiniOverviewShown);
    EXPECT_FALSE(Read("[Interface]\nmini_overview_enabled=0\n").MiniOverviewShown);
}

TEST(SettingsLoader, CalibrationFollowsTheScreenAndTheModel) {
    Settings settings;
    // Turns the screen upright, so the 16 to 9 in the file has to be swapped to 9 to 16 to match
    // it.
    std::swap(settings.ScreenWidth, settings.ScreenHeight);
    settings.BackNight = 1;
    ApplyMonitorCalibration(IniFile::FromBytes("[Monitor]\nAspectX=16\nAspectY=9\nType=24T21 or 26T21\n"), settings);
    EXPECT_EQ(std::tuple(settings.AspectX, settings.AspectY), std::tuple(9, 16));
    EXPECT_EQ(settings.BackMin, 10);
    // The recorded night brightness of 1 is below the minimum of 10 for this model. It is replaced
    // by 85 and not just raised to the minimum.
    EXPECT_EQ(settings.BackNight, 85);
}

TEST(NavtexStations, LinesKeepTheirPlaceInEitherLayout) {
    // The two stations differ in layout: one has the hemisphere letter joined to the minutes, the
    // other has blanks before it and after the range.
    const NavtexStationTable stations = ParseNavtexStations({
        "heading",
        "15 Chile        Valparaiso        33 52 S   071 30W  B  F   300",
        "",
        "11 Japan        Moji              33 52 N  130 36 E  H  -  400 ",
    });
    // Degrees and minutes south and west turn negative: 33 52 S is -(33 + 52 / 60) and 071 30W is
    // -71.5.
    EXPECT_EQ(stations[0].position, ToGeoPoint(LatLon{-(33 + 52 / 60.0), -71.5}));
    EXPECT_EQ(std::tuple(stations[0].navarea, stations[0].country, stations[0].name, stations[0].range),
              std::tuple(15, "Chile", "Valparaiso", 300));
    EXPECT_EQ(std::tuple(stations[0].letter_518, stations[0].letter_490), std::tuple('B', 'F'));
    // The heading takes no place, but the empty line does. It leaves an unset entry, so the Moji
    // line keeps index 2.
    EXPECT_FALSE(stations[1].position.IsSet());
    EXPECT_EQ(stations[2].position.La, deg2nrm(130.6));
    EXPECT_EQ(stations[2].range, 400);
}

TEST(NavtexStations, EveryShippedLineIsAStation) {
    const QStringList lines = ReadTextLines(SourcePath("data/NavtexStations.txt")).value();
    const auto is_whole = [](const NavtexStation& s) {
        // A dash in place of the letter sorts before 'A', so a station without a 518 kHz letter
        // does not count as whole.
        return s.position.IsSet() && s.letter_518 >= 'A' && s.range > 0;
    };
    // One less than the number of lines, for the heading. An empty or half-read line in the
    // shipped file would make the count fall short.
    EXPECT_EQ(std::ranges::count_if(ParseNavtexStations(lines), is_whole), lines.size() - 1);
}

}  // namespace
}  // namespace kestrova
