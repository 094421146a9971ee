/*
 * Describes the settings row by row: the key in an ini file, the place and storage in the binary
 * records, the limits, the default and the unit. The Add functions hand their rows to a builder,
 * and SettingTable() keeps the finished table for the rest of the run. Rows with a key are grouped
 * by ini section, not by offset, so neighbours in a record may stand far apart here. Reading a key
 * applies no limits; ApplySettingLimits does that in a pass of its own over the same table.
 */
#include "core/settings/setting_table.h"

#include "core/settings/table_builder.h"
#include "geo/units.h"

namespace kestrova {
namespace {

using S = Settings;
using enum Storage;

// The number of switches handed over for each of the five display sets. The sets show_1 to show_4
// start 30 bytes apart, so this number cannot be read from the offsets.
constexpr int kDisplaySwitchesInFile = 22;

// The converters for Unit(), first from the file to the setting, then back. They work on double
// because every number passes through SettingValue as one.
constexpr auto Tenths = [](double count) { return count / 10; };
constexpr auto ToTenths = [](double value) { return value * 10; };
constexpr auto Hundredths = [](double count) { return count / 100; };
// For ports that the file counts from 1 and the setting from 0: 3 in the file becomes 2, and 0
// becomes -1.
constexpr auto Previous = [](double number) { return number - 1; };
// The return type is written out so that the result is a double whatever deg2nrm returns.
constexpr auto ToChartUnits = [](double degrees) -> double { return deg2nrm(degrees); };
constexpr auto ToDegrees = [](double units) { return units / kChartUnitsPerDegree; };

// The offsets are a file format that the setup program shares: never move one. Bytes that no row covers are reserved.

void AddPorts(SettingTableBuilder& t) {
    t.Section("NmeaPort");
    // The table of sensors takes one byte a row here, and sensor_id starts 30 bytes on, which fits
    // the slots 0 to 29 of SensorSlot. A port outside the range becomes 0, not the nearest port.
    t.Keys("sensor_port", &S::sensor_port).At(11668, kByte).Limits(0, kInputPortCount, 0);
    t.Keys("sensor_id", &S::sensor_id).At(11698, kByte);
    // Each text takes 21 bytes: 30 of them fill 630 bytes and end at 12358, where tcp_adr starts.
    // A longer text or one more slot would run into the addresses.
    t.Keys("sensor_txt", &S::sensor_txt).At(11728, kText, 21);
    t.Keys("port_active", &S::port_active).At(11542, kByte);
    t.Keys("port_baud", &S::port_baud).At(11568, kByte);
    t.Keys("port_xmit", &S::port_xmit).At(11588, kInt32);
    // The addresses take 16 bytes each. The 96 bytes up to tcp_port hold six of them, and the 24
    // bytes from there to conning_ip hold six port numbers.
    t.Keys("tcp_adr", &S::tcp_adr).At(12358, kText, 16);
    t.Keys("tcp_port", &S::tcp_port).At(12454, kInt32);
    // Without At() a setting has no place in a record and lives in the ini file alone.
    t.Key("export_id", &S::export_id);
    t.Key("export_id2", &S::export_id2);
    t.Key("conning_ip", &S::conning_ip).At(12478, kByte);
    // This port counts from 0, so its range ends one below that of sensor_port, and a value
    // outside it becomes kNoAlarmPort.
    t.Key("port_alarm", &S::port_alarm).At(12479, kByte).Limits(0, kInputPortCount - 1, kNoAlarmPort);
}

void AddShipData(SettingTableBuilder& t) {
    // WriteOperatorKeys compares this name to decide which keys go first, so the two must stay the
    // same.
    t.Section("ShipData");
    t.Key("boat_length", &S::boat_length).At(12480, kInt16);
    t.Key("boat_width", &S::boat_width).At(12482, kInt16);
    // Lies between shallow_cont and deep_cont in the record, far from the other measures of the
    // ship. A file without the marker gives whole metres, so 4 is read as 40.
    t.Key("boat_transducer", &S::boat_transducer).At(12742, kInt32).MetresUnless("sounder_set_to_desi");
    t.Key("boat_height", &S::boat_height).At(12486, kInt16);
    t.Key("conn_bow", &S::conn_bow).At(12488, kInt16);
    t.Key("conn_stbd", &S::conn_stbd).At(12490, kInt16);
    t.Key("conn_height", &S::conn_height).At(12492, kInt16);
    t.Key("gps_bow1", &S::gps_bow1).At(12494, kInt16);
    t.Key("gps_stbd1", &S::gps_stbd1).At(12496, kInt16);
    t.Key("gps_bow2", &S::gps_bow2).At(12498, kInt16);
    t.Key("gps_stbd2", &S::gps_stbd2).At(12500, kInt16);
    t.Key("dpt_bow", &S::dpt_bow).At(12502, kInt16);
    t.Key("radar_bow1", &S::radar_bow1).At(12506, kInt16);
    t.Key("radar_stbd1", &S::radar_stbd1).At(12508, kInt16);
    t.Key("radar_bow2", &S::radar_bow2).At(12510, kInt16);
    t.Key("radar_stbd2", &S::radar_stbd2).At(12512, kInt16);
    t.Key("screen_size", &S::screen_size).At(12514, kInt16);
    t.Key("menu_toolbar", &S::menu_toolbar).At(13148, kInt16).FixedDefault();
    // Uses the two bytes between boat_width and boat_height. A missing key sets
    // kAlarmComTypeNotSet instead of leaving the setting as it was.
    t.Key("alarm_com_type", &S::alarm_com_type).At(12484, kInt16).Default([](const Settings&) {
        return kAlarmComTypeNotSet;
    });
    t.Key("ais_active", &S::ais_active)
        .At(12516, kInt16)
        .FixedDefault()
        .Limits(0, kActiveRangeChoices.size() - 1)
        .Saved();
    // The 22 bytes end exactly at mmsi.
    t.Key("name", &S::name).At(12518, kText, 22);
    t.Key("mmsi", &S::mmsi).At(12540, kInt32);
    t.Key("language", &S::language).At(12544, kInt32).Saved();
    t.Key("ais_persons", &S::ais_persons).At(12548, kInt32).Saved();
    t.Key("distance_odometer", &S::distance_odometer).Saved();
}

void AddMenuSetup(SettingTableBuilder& t) {
    t.Section("MenuSetup");
    t.Keys("chartset", &S::chartset).At(12552, kByte).Saved();
    t.Key("hints", &S::hints).At(12577, kByte).Saved();
    t.Key("user_res", &S::user_res).At(13911, kByte).Saved();
    t.Key("user_chart", &S::user_chart).At(13910, kByte).Saved();
    // Switches takes the number of keys and the offset directly, so no At() follows. Show_4 has 30
    // bytes as well before DepthUnitFactor starts at 12698.
    t.Switches("show_1", &S::show_1, kDisplaySwitchesInFile, 12578).Saved();
    t.Switches("show_2", &S::show_2, kDisplaySwitchesInFile, 12608).Saved();
    t.Switches("show_3", &S::show_3, kDisplaySwitchesInFile, 12638).Saved();
    t.Switches("show_4", &S::show_4, kDisplaySwitchesInFile, 12668).Saved();
    t.Switches("show_std", &S::show_std, kDisplaySwitchesInFile, 14151).Saved();
    t.Key("boat_off", &S::boat_off).At(12710, kInt32).Saved();
    t.Key("boat_sens", &S::boat_sens).At(12714, kInt32).Saved();
    // Holds an index; OwnVectorMinutes lies right behind it in the record. The ranges, tracks and
    // look-ahead settings below have such neighbours too, see the Derived rows.
    t.Key("boat_vector", &S::boat_vector).At(12718, kInt16).Saved();
    t.Key("shipsign", &S::shipsign).At(12722, kByte).Saved();
    t.Key("shipoutline", &S::shipoutline).At(13926, kByte).Saved();
    t.Key("curved_vector", &S::curved_vector).At(13927, kByte).Saved();
    t.Key("ais_range", &S::ais_range).At(12726, kInt16).Saved();
    t.Key("ais_track", &S::ais_track).At(12730, kInt16).Saved();
    t.Key("ais_lost", &S::ais_lost).At(13920, kInt16).Saved();
    t.Key("ais_track_del", &S::ais_track_del).At(12732, kInt16).Saved();
    t.Key("ais_hideB", &S::ais_hideB).At(13923, kByte).Saved();
    t.Key("targets_show_aton", &S::targets_show_aton).Saved();
    t.Key("targets_show_sart", &S::targets_show_sart).Saved();
    t.Key("targets_show_name", &S::targets_show_name).Saved();
    t.Key("targets_show_relcrs", &S::targets_show_relcrs).Saved();
    t.Key("targets_cpa_pos_all", &S::targets_cpa_pos_all).Saved();
    t.Key("rt_activate", &S::rt_activate).At(12734, kByte).FixedDefault().Saved();
    t.Key("shallow_cont", &S::shallow_cont).At(12740, kInt16).Saved();
    t.Key("deep_cont", &S::deep_cont).At(12746, kInt16).Saved();
    t.Key("safe_fwd", &S::safe_fwd).At(12752, kInt16).Saved();
    t.Key("safe_sector", &S::safe_sector).At(12756, kInt16).Saved();
    t.Key("auto_safe_haz", &S::auto_safe_haz).At(14140, kByte).Saved();
    t.Key("cpa_time", &S::cpa_time).At(12760, kInt16).Saved();
    t.Key("time_zone", &S::time_zone).At(12762, kInt16).Saved();
    t.Key("cpa_dist", &S::cpa_dist).At(12764, kInt16).Saved();
    t.Key("alarm_lane", &S::alarm_lane).At(12766, kByte);
    // The index into kSafetyDepthChoices, while `safety` below holds the metres. ChooseSafetyDepth
    // sets both together; anything that changes only one of them leaves them apart.
    t.Key("user_safe", &S::user_safe).At(13912, kByte).Saved();
    t.Key("wol_dist", &S::wol_dist).At(12736, kInt16).Saved();
    t.Key("safety", &S::safety).At(12738, kInt16).Saved();
    t.Key("ais_alarm_cpa", &S::ais_alarm_cpa).At(13925, kByte).Saved();
    t.Key("radar_multicol", &S::radar_multicol).At(12767, kByte).Saved();
    t.Key("alarm_gps", &S::alarm_gps).At(12768, kByte).Saved();
    t.Key("alarm_wp", &S::alarm_wp).At(12769, kByte).Saved();
    t.Key("ag_world", &S::ag_world).At(12770, kByte).Saved();
    t.Key("alarm_resare", &S::alarm_resare).At(12771, kByte).Saved();
    t.Key("alarm_caution", &S::alarm_caution).At(12772, kByte).Saved();
    t.Key("ais_lost_alarm", &S::ais_lost_alarm).At(13924, kByte).Saved();
    t.Key("ais_show_cpa", &S::ais_show_cpa).At(12773, kByte).Saved();
    t.Key("alarm_posdanger", &S::alarm_posdanger).At(12774, kByte).Saved();
    t.Key("wheel_zoom", &S::wheel_zoom).At(14183, kByte).Saved();
    t.Key("warning_special", &S::warning_special).Saved();
    t.Key("depth_paused", &S::depth_paused).Saved();
    // The key and the field have different names here, as with depth_bypass and depth_hdg_check.
    // The key is what stands in operators' files: the field can be renamed freely, but another key
    // would no longer find the stored value.
    t.Key("depth_fine", &S::depth_fine_cells).Saved();
    t.Key("depth_medium", &S::depth_medium_cells).Saved();
    // Each of the two depths is limited by itself: -5 becomes 0 and 7000 becomes 6500. Their order
    // to each other is not looked at.
    t.Key("depth_min", &S::depth_min).Limits(0, 6500).Saved();
    t.Key("depth_max", &S::depth_max).Limits(0, 6500).Saved();
    t.Key("depth_bypass", &S::depth_limit_bypass).Saved();
    t.Key("depth_export_all", &S::depth_export_all).Saved();
    t.Key("depth_thinning", &S::depth_thinning).Limits(0, 2).Saved();
    t.Key("depth_hdg_check", &S::depth_heading_check).Saved();
    t.Key("depth_draught_offset", &S::depth_draught_offset).Saved();
}

void AddDialogs(SettingTableBuilder& t) {
    t.Section("Dialogs");
    // Eight bytes of day count in the record, but a readable date and time in the ini file. The
    // fields of this kind follow each other without a gap, up to obj_sel_fixed at 12818.
    t.Key("copy_after", &S::copy_after).At(12786, kDouble).Format(KeyFormat::kDateTime).Saved();
    t.Key("obj_sel_from", &S::obj_sel_from).At(12794, kDouble).Format(KeyFormat::kDateTime).Saved();
    t.Key("obj_sel_to", &S::obj_sel_to).At(12802, kDouble).Format(KeyFormat::kDateTime).Saved();
    t.Key("obj_sel_after", &S::obj_sel_after).At(12810, kDouble).Format(KeyFormat::kDateTime).Saved();
    t.Key("obj_sel_fixed", &S::obj_sel_fixed).At(12818, kByte).Saved();
    t.Key("obj_show_date", &S::obj_show_date).At(14246, kByte).Saved();
    t.Key("symb_show", &S::symb_show).At(12819, kByte).Saved();
    t.Key("line_show", &S::line_show).At(12820, kByte).Saved();
    t.Key("obj_sel_color", &S::obj_sel_color).At(14242, kInt32).Saved();
    t.Keys("destination", &S::DestinationHistory).Saved();
    t.Key("symb_btn", &S::symb_btn).At(12821, kByte).Saved();
    // Replaced by 40 when outside 0 to 49, so both 50 and -1 end up as 40.
    t.Keys("symb_imsge", &S::symb_imsge).At(12822, kByte).Limits(0, 49, 40).Saved();
    t.Key("trk_sel_from", &S::trk_sel_from).At(12844, kDouble).Format(KeyFormat::kDateTime).Saved();
    t.Key("trk_sel_to", &S::trk_sel_to).At(12852, kDouble).Format(KeyFormat::kDateTime).Saved();
    t.Key("trk_sel_after", &S::trk_sel_after).At(12860, kDouble).Format(KeyFormat::kDateTime).Saved();
    t.Key("ship_pos2_show", &S::ship_pos2_show).At(12882, kByte).Saved();
    t.Key("ship_pos_swap", &S::ship_pos_swap).At(12883, kByte).Saved();
    // Signed storage lets this byte hold values below zero, which kByte does not.
    t.Key("wp_t_eta", &S::wp_t_eta).At(12895, kSignedByte).Saved();
    t.Key("wp_eta_curr", &S::wp_eta_curr).At(12896, kByte).Saved();
    t.Key("true_radar", &S::true_radar).At(12914, kByte);
    t.Key("pres_mode", &S::pres_mode).At(12915, kByte).Saved();
}

void AddSetup(SettingTableBuilder& t) {
    t.Section("Setup");
    // Has no marker: the number in the file is taken as it stands, in 0.1 m, unlike the two limits
    // that follow.
    t.Key("draught", &S::draught).At(12748, kInt32).Saved();
    // Both limits share one marker. Writing either of them sets it, so the other must be written
    // along with it; otherwise 7 metres in the file would afterwards be read as 0.7.
    t.Key("draught_min", &S::draught_min).At(13150, kInt16).MetresUnless("draught_set_to_desi");
    t.Key("draught_max", &S::draught_max).At(13152, kInt16).MetresUnless("draught_set_to_desi");
    t.Key("safe_depth", &S::safe_depth).At(14262, kInt16);
    t.Key("alarm_volume", &S::alarm_volume).At(13154, kInt32).Saved();
    t.Key("conning_radar", &S::conning_radar).At(13158, kByte);
    t.Key("alarm_ag", &S::alarm_ag).At(13159, kByte).Saved();
    t.Key("info_lane", &S::info_lane).At(13160, kByte).Saved();
    t.Key("backward", &S::backward).At(13161, kByte);
    t.Key("HDTalarm", &S::HDTalarm).At(13162, kByte);
    t.Key("remote_silence", &S::remote_silence).At(13928, kByte);
    t.Key("alr_ack_alarm", &S::alr_ack_alarm).At(13929, kByte);
    t.Key("radar_hicol", &S::radar_hicol).At(13163, kByte).Saved();
    t.Key("radar_head", &S::radar_head).At(13884, kInt32).Saved();
    t.Key("radar_head2", &S::radar_head2).At(14220, kInt32).Saved();
    t.Key("radar_range", &S::radar_range).At(13888, kInt32).Saved();
    t.Key("radar_range2", &S::radar_range2).At(14224, kInt32).Saved();
    t.Key("radar_transp", &S::radar_transp).At(13892, kInt32).Saved();
    t.Key("radar_select", &S::radar_select).At(13896, kByte).Saved();
    t.Key("radar_select2", &S::radar_select2).At(14228, kByte).Saved();
    t.Key("radar_overlay", &S::radar_overlay).Saved();
    // Limits without a third value pull to the nearest end: 600 becomes 500 and 2 becomes 5.
    t.Key("wp_spd_std", &S::wp_spd_std).At(13900, kInt16).Limits(5, 500).Saved();
    t.Key("wp_index_std", &S::wp_index_std).At(13902, kInt16).Limits(0, 100).Saved();
    t.Key("wp_turn_std", &S::wp_turn_std).At(13904, kInt16).Limits(0, 100).Saved();
    t.Key("conning", &S::conning).At(13906, kInt32).Saved();
    t.Key("radar_cursor2", &S::radar_cursor2).At(13922, kByte).Saved();
    t.Key("show_navtex", &S::show_navtex).At(13930, kByte);
    // Entry i goes with line i of the station list, so the list's order must hold for a stored
    // selection to keep its meaning. The 200 bytes from here end at navtex_subjects.
    t.Switches("navtex_stations", &S::navtex_stations, kNavtexStationCount, 13932).Saved();
    t.Key("vdr_port", &S::vdr_port).Limits(0, kInputPortCount, 0);
    t.Key("monitor_forward_port", &S::monitor_forward_port).Limits(0, kInputPortCount, 0);
    t.Key("fitness_alarm_port", &S::fitness_alarm_port).At(14208, kInt32).FixedDefault().Limits(0, kInputPortCount, 0);
    t.Key("fitness_alarm_mode", &S::fitness_alarm_mode);
    // The range matches the values of AutopilotType, and anything else becomes 0, kNp2025, rather
    // than the nearest type.
    t.Key("tc_ap_type", &S::tc_ap_type).At(14206, kByte).Limits(0, 3, 0);
    t.Key("tc_crs_delta", &S::tc_crs_delta).At(12884, kByte).Limits(5, 60);
    t.Key("tc_lane_delta", &S::tc_lane_delta).At(12885, kByte).Limits(0, 5);
    t.Key("tc_speed_min", &S::tc_speed_min).At(12886, kByte).Limits(0, 5);
    t.Key("tc_spd_std", &S::tc_spd_std).At(12887, kByte).Limits(5, 60);
    t.Key("tc_index_std", &S::tc_index_std).At(12888, kByte).Limits(5, 100);
    t.Key("tc_turn_std", &S::tc_turn_std).At(12889, kByte).Limits(1, 10);
    t.Key("tc_radius_min", &S::tc_radius_min).At(12890, kByte).Limits(1, 100);
    t.Key("tc_max_wol", &S::tc_max_wol).At(13913, kByte).Limits(10, 100);
    t.Key("tc_rot_max", &S::tc_rot_max).At(12891, kByte).Limits(2, 35);
    t.Key("tc_warning", &S::tc_warning).At(12892, kByte).Limits(0, 4);
    t.Key("tc_heading_diff", &S::tc_heading_diff).At(12893, kByte).Limits(1, 30);
    t.Key("tc_position_diff", &S::tc_position_diff).At(12894, kByte).Limits(1, 100);
    t.Key("tc_np5000_update_state", &S::tc_np5000_update_state);
    t.Key("tc_class_AW", &S::tc_class_AW).At(14247, kByte).FixedDefault();
    t.Key("select_wp_access", &S::select_wp_access).At(12572, kByte).FixedDefault();
    t.Key("unit_3", &S::unit_3);
    t.Key("service_mode", &S::service_mode);
    t.Key("monitor_alarm", &S::monitor_alarm);
    t.Key("alarm_send_remove_alr", &S::alarm_send_remove_alr);
    t.Key("alarm_send_added_active_alr", &S::alarm_send_added_active_alr);
    t.Key("alarm_set_number_to_type", &S::alarm_set_number_to_type);
    t.Key("alarm_send_warnings", &S::alarm_send_warnings);
    t.Key("alarm_send_cautions", &S::alarm_send_cautions);
    t.Key("alarm_legacy_mode", &S::alarm_legacy_mode);
    t.Key("alarm_std_alf_ids", &S::alarm_std_alf_ids);
    t.Key("alarm_ignore_alf_mnemonic", &S::alarm_ignore_alf_mnemonic);
    t.Key("alarm_receive_ack_silence", &S::alarm_receive_ack_silence);
    t.Key("alarm_receive_ack_cat_a_silence", &S::alarm_receive_ack_cat_a_silence);
    t.Key("bnwas_tag_in_eve", &S::bnwas_tag_in_eve);
    t.Key("off_course_alarm_enabled", &S::off_course_alarm_enabled);
    // The file holds whole tenths: 105 is read as 10.5 and written as 105 again. The format is
    // given because the number in the file is an integer although the setting has decimals.
    t.Key("off_course_alarm_limit", &S::off_course_alarm_limit).Format(KeyFormat::kInteger).Unit(Tenths, ToTenths);
    t.Key("track_select_last_num_days", &S::track_select_last_num_days)
        .Default([](const Settings& s) { return ChoiceAt(kTrackDaysChoices, s.trk_sel_period); })
        .Saved();
    t.Key("route_to_radar_port", &S::route_to_radar_port);
    t.Key("route_to_radar_local_ip", &S::route_to_radar_local_ip);
    t.Key("udp_from_radar_port", &S::udp_from_radar_port);
    t.Key("force_rsd_relative_cursor", &S::force_rsd_relative_cursor);
    t.Key("track_course_as_cts", &S::track_course_as_cts).Saved();
    // Converted on reading only, 25 to 0.25. WriteOperatorKeys never writes it, as the row is not
    // marked Saved.
    t.Key("emri_cts_smooth_distance", &S::emri_cts_smooth_distance).Format(KeyFormat::kInteger).Unit(Hundredths);
    t.Key("emri_send_pessd_sog", &S::emri_send_pessd_sog);
    t.Key("sorvik_net_own_ip", &S::sorvik_net_own_ip);
    t.Key("ttd_corr_is_target_num", &S::ttd_corr_is_target_num).Saved();
    t.Key("show_ass_tgt_as_ais", &S::show_ass_tgt_as_ais).Saved();
}

void AddAnchorGuard(SettingTableBuilder& t) {
    t.Section("AnchorGuard");
    t.Key("anchor_mode", &S::anchor_mode).At(14212, kInt32).Saved();
    // An index outside 0 to 11 becomes 0: 12 does not turn into the largest range.
    t.Key("anchor_range", &S::anchor_range).At(14216, kInt32).Limits(0, 11, 0).Saved();
    // Degrees with decimals in the ini file, but whole chart units in the record. In the record
    // anchor_E comes first, at 14234, and anchor_N follows at 14238; the rows stand the other way
    // round, so take care not to swap the offsets.
    t.Key("anchor_N", &S::anchor_N).At(14238, kInt32).Format(KeyFormat::kReal).Unit(ToChartUnits, ToDegrees).Saved();
    t.Key("anchor_E", &S::anchor_E).At(14234, kInt32).Format(KeyFormat::kReal).Unit(ToChartUnits, ToDegrees).Saved();
    t.Key("anchor_up", &S::anchor_up).At(14233, kByte).Saved();
}

void AddOptions(SettingTableBuilder& t) {
    t.Section("Options");
    t.Key("export_track_soundings", &S::export_track_soundings);
    t.Key("always_show_safe_hazards", &S::always_show_safe_hazards).At(14229, kByte).FixedDefault().Saved();
    t.Key("alarm_sound_pc", &S::alarm_sound_pc).At(14230, kByte).FixedDefault().Saved();
    t.Key("alarm_sound_monitor", &S::alarm_sound_monitor).At(14231, kByte).FixedDefault().Saved();
    t.Key("alarm_sound_keyboard", &S::alarm_sound_keyboard).At(14232, kByte).FixedDefault().Saved();
    t.Key("ais_track_line", &S::ais_track_line).At(14147, kByte).FixedDefault().Saved();
    t.Key("ais_alarm_watch", &S::ais_alarm_watch).Saved();
    t.Key("ais_multiport_input", &S::ais_multiport_input).Saved();
    t.Key("ais_vessel_watch", &S::ais_vessel_watch).Saved();
    t.Key("route_check_remove_duplicates", &S::route_check_remove_duplicates).Saved();
    t.Key("show_bearing_cpa", &S::show_bearing_cpa).Saved();
    t.Key("hide_ferry_route_with_bottom_type", &S::hide_ferry_route_with_bottom_type);
    // The limits apply after the conversion. In the file 1 to kInputPortCount are ports and 0 is
    // none; any other number ends as -1 too.
    t.Key("serial_PZWQ_port", &S::serial_PZWQ_port).Unit(Previous).Limits(-1, kInputPortCount - 1, -1);
    t.Key("remote_event_port", &S::remote_event_port).Unit(Previous).Limits(-1, kInputPortCount - 1, -1);
    t.Key("remote_event_type", &S::remote_event_type);
    t.Key("thick_night_sightlines", &S::thick_night_sightlines);
    t.Key("latest_chart_load_path", &S::latest_chart_load_path).Saved();
    t.Key("latest_aio_load_path", &S::latest_aio_load_path).Saved();
    t.Key("disable_chart_update_monitor", &S::disable_chart_update_monitor).Saved();
    t.Key("ecdis_video_source", &S::ecdis_video_source);
    t.Keys("other_video_source", &S::other_video_source, /*first_is_bare=*/true);
    t.Keys("other_video_source_name", &S::other_video_source_name, /*first_is_bare=*/true);
    t.Key("video_source_alt_protocol", &S::video_source_alt_protocol);
    t.Key("show_all_routes_edit", &S::show_all_routes_edit).Saved();
    t.Key("show_all_routes_select", &S::show_all_routes_select).Saved();
    t.Key("tracks_hours_option_value", &S::tracks_hours_option_value);
    t.Key("plotwell_route_folder", &S::plotwell_route_folder);
    t.Key("standby_mode_max_time", &S::standby_mode_max_time);
    t.Key("standby_mode_max_speed", &S::standby_mode_max_speed);
    t.Key("ecs_new_colors", &S::ecs_new_colors).Saved();
}

void AddInterface(SettingTableBuilder& t) {
    t.Section("Interface");
    t.Key("drag_enabled", &S::drag_enabled);
    t.Key("mini_overview_enabled", &S::mini_overview_enabled);
    t.Key("touch_enabled", &S::touch_enabled);
    // A missing key takes the value of touch_enabled, and so does the next one. Its row must stay
    // above these two, or they would copy a value that has not been read yet.
    t.Key("drag_mini_zoom_enabled", &S::drag_mini_zoom_enabled).Default(&S::touch_enabled);
    t.Key("route_draw_recenter_enabled", &S::route_draw_recenter_enabled).Default(&S::touch_enabled);
    t.Key("right_click_zoom", &S::RightClickZoom);
}

void AddCalibration(SettingTableBuilder& t) {
    // From here on the keys belong to the calibration file. None of the rows is marked Saved,
    // which also keeps them out of WriteOperatorKeys, where the file is not checked.
    t.Section("Monitor", KeyFile::kCalibration);
    t.Key("Screentype", &S::Screentype).At(13132, kByte);
    t.Key("BackDay", &S::BackDay).At(13133, kByte);
    t.Key("BackDusk", &S::BackDusk).At(13134, kByte);
    t.Key("BackNight", &S::BackNight).At(13135, kByte);
    t.Key("Brightness", &S::Brightness).At(13136, kByte);
    t.Key("Contrast", &S::Contrast).At(13137, kByte);
    t.Key("Coltemp", &S::Coltemp).At(13138, kByte);
    t.Key("ResFact", &S::ResFact).At(13139, kByte);
    t.Key("RedLevel", &S::RedLevel).At(13914, kByte);
    t.Key("GreenLevel", &S::GreenLevel).At(13915, kByte);
    t.Key("BlueLevel", &S::BlueLevel).At(13916, kByte);
    // ScreenSize and screen_size are two settings that differ only in case. The fallback comes
    // from the ShipData section, so the settings file has to be read before the calibration file.
    t.Key("ScreenSize", &S::ScreenSize).At(14256, kFloat).Default(&S::screen_size);
    // Falls back on ResFact, whose row must therefore stay above this one.
    t.Key("ResFactMap", &S::ResFactMap).At(14260, kByte).Default(&S::ResFact);
    t.Key("AspectX", &S::AspectX).At(14248, kFloat);
    t.Key("AspectY", &S::AspectY).At(14252, kFloat);
    t.Key("BackMin", &S::BackMin);
    // A new section names its file again.
    t.Section("Sound", KeyFile::kCalibration);
    t.Key("MinValue", &S::MinValue).At(13140, kInt32);
    t.Key("MaxValue", &S::MaxValue).At(13144, kInt32);
}

void AddFirstRecordState(SettingTableBuilder& t) {
    // Rows made with Field have no key: ReadSettingKeys and WriteOperatorKeys pass over them, and
    // their values are kept in the record alone. An index outside the track slots restarts at 0.
    t.Field(&S::OwnTrackHead).At(11520, kInt32).Limits(0, kOwnTrackSlots - 1, 0);
    t.Field(&S::RecordingTrackId).At(11524, kInt32);
    t.Field(&S::recorded_points).At(11532, kInt16);
    // Offset 11534 is no multiple of four: the record is packed, so a value cannot be read in
    // place through a pointer to its type.
    t.Field(&S::track_distance).At(11534, kFloat);
    t.Field(&S::track_steps).At(11540, kInt16);
    t.Field(&S::DepthUnitFactor).At(12698, kFloat);
    t.Field(&S::LabelScale).At(12706, kFloat);
    // Derived rows also have no key, and each lies beside the index it goes with: OwnVectorMinutes
    // at 12720 after boat_vector at 12718, SleepingRangeNm at 12724 before ais_range at 12726,
    // LostTargetRangeNm at 13918 before ais_lost at 13920.
    t.Derived(&S::OwnVectorMinutes).At(12720, kInt16);
    t.Derived(&S::SleepingRangeNm).At(12724, kInt16);
    t.Derived(&S::PastTrackLength).At(12728, kInt16);
    t.Derived(&S::LookAheadSeconds).At(12754, kInt16);
    t.Derived(&S::LookAheadHalfAngle).At(12758, kInt16);
    t.Field(&S::CpaPanelShown).At(12776, kInt16);
    t.Field(&S::data_operation).At(12778, kInt32);
    t.Field(&S::data_selection).At(12782, kInt32);
    // The index that track_select_last_num_days falls back on. The limit follows the table: with
    // 11 entries, 12 becomes 10.
    t.Field(&S::trk_sel_period).At(12868, kInt16).Limits(0, kTrackDaysChoices.size() - 1);
    // Counts from 1, so a zeroed byte becomes 1.
    t.Field(&S::OwnTrackColour).At(12870, kByte).Limits(1, 6);
    t.Field(&S::OwnTrackStyle).At(12871, kByte);
    t.Field(&S::selected_track_style).At(12872, kByte);
    t.Field(&S::own_track_mark_interval).At(12874, kInt16);
    t.Field(&S::trk_sel_color).At(12876, kByte);
    t.Field(&S::second_track_mark_interval).At(12880, kInt16);
    t.Field(&S::target_track_colours).At(12901, kByte);
    t.Field(&S::PanelFunctionF1).At(13897, kByte);
    t.Field(&S::PanelFunctionF2).At(13898, kByte);
    t.Derived(&S::LostTargetRangeNm).At(13918, kInt16);
    t.Field(&S::navtex_66_hours).At(13931, kByte);
    t.Field(&S::navtex_subjects).At(14132, kInt32);
    t.Field(&S::navtex_frequencies).At(14136, kInt32);
    t.Field(&S::show_route_lanes).At(14142, kByte);
    t.Field(&S::track_to_route_tolerance).At(14144, kInt16);
    t.Field(&S::track_to_route).At(14146, kByte);
    t.Field(&S::route_reversed).At(14149, kByte);
    t.Field(&S::second_route_reversed).At(14150, kByte);
    t.Field(&S::track_btn_down).At(14181, kByte);
    t.Field(&S::symbol_btn_down).At(14182, kByte);
    t.Field(&S::navtex_all).At(14184, kByte);
    t.Field(&S::ais_btn_down).At(14185, kByte);
    t.Field(&S::arpa1_btn_down).At(14186, kByte);
    t.Field(&S::arpa2_btn_down).At(14187, kByte);
    t.Field(&S::route_id).At(14196, kInt32);
    t.Field(&S::second_route_id).At(14200, kInt32);
    // A value outside the range becomes 0 here and for disp_mode, where the nearest end would be a
    // different choice.
    t.Field(&S::daylight).At(14204, kByte).Limits(0, 2, 0);
    t.Field(&S::disp_mode).At(14205, kByte).Limits(0, 4, 0);
    // Stands far behind the other rows of this record. What lies between is covered by no row.
    t.Field(&S::record_mark).At(20024, kInt32);
}

void AddSecondRecordState(SettingTableBuilder& t) {
    // These offsets count in the second record, so they say nothing about the same bytes of the
    // first. They are packed in the same way: ThreeDToDepth, four bytes long, starts at 14422.
    t.Field(&S::DepthSaveMode).InSecondAt(14400, kInt32);
    t.Field(&S::ThreeDLeft).InSecondAt(14404, kInt16);
    t.Field(&S::ThreeDTop).InSecondAt(14406, kInt16);
    t.Field(&S::ThreeDWidth).InSecondAt(14408, kInt16);
    t.Field(&S::ThreeDHeight).InSecondAt(14410, kInt16);
    t.Field(&S::ThreeDDataSource).InSecondAt(14412, kInt16);
    t.Field(&S::ThreeDPalette).InSecondAt(14414, kInt16);
    t.Field(&S::ThreeDFromDepth).InSecondAt(14416, kInt32);
    t.Field(&S::ThreeDFromPosition).InSecondAt(14420, kInt16);
    t.Field(&S::ThreeDToDepth).InSecondAt(14422, kInt32);
    t.Field(&S::ThreeDToPosition).InSecondAt(14426, kInt16);
    // One byte, while the next row starts at 14430: byte 14429 belongs to no row and is reserved.
    // The same holds for 14445, behind ThreeDDotSpacing.
    t.Field(&S::ThreeDContourShow).InSecondAt(14428, kByte);
    t.Field(&S::ThreeDContourColour).InSecondAt(14430, kInt16);
    t.Field(&S::ThreeDContourPosition).InSecondAt(14432, kInt16);
    t.Field(&S::ThreeDContourInterval).InSecondAt(14434, kInt32);
    t.Field(&S::ThreeDMarkCells).InSecondAt(14438, kByte);
    t.Field(&S::ThreeDRelief).InSecondAt(14439, kByte);
    t.Field(&S::ThreeDDepthScale).InSecondAt(14440, kInt16);
    t.Field(&S::ThreeDTideOffset).InSecondAt(14442, kInt16);
    t.Field(&S::ThreeDDotSpacing).InSecondAt(14444, kByte);
    t.Field(&S::ActiveDataSetMask).InSecondAt(14446, kInt32);
    t.Field(&S::ExtraDataSetMask).InSecondAt(14450, kInt32);
    t.Field(&S::track_show_names).InSecondAt(14459, kByte);
    t.Field(&S::track_show_flags).InSecondAt(14460, kByte);
    t.Field(&S::track_show_dates).InSecondAt(14461, kByte);
    t.Field(&S::lost_target_info).InSecondAt(14462, kByte);
    t.Field(&S::mini_speed).InSecondAt(14468, kInt32);
    t.Field(&S::DeccaEnabled).InSecondAt(14473, kByte);
    t.Field(&S::hide_ais_heading).InSecondAt(14475, kByte);
    t.Field(&S::DepthRecordingOn).InSecondAt(14476, kByte);
    t.Field(&S::DeccaChainIndex).InSecondAt(14478, kInt32);
    t.Field(&S::DeccaCorrectionRed).InSecondAt(14482, kInt16);
    t.Field(&S::DeccaCorrectionGreen).InSecondAt(14484, kInt16);
    t.Field(&S::DeccaCorrectionPurple).InSecondAt(14486, kInt16);
}

}  // namespace

const std::vector<Setting>& SettingTable() {
    // Built at the first call and never changed, so references to rows stay valid until the
    // program ends. C++ makes sure that it is built only once, even when several threads ask at
    // the same time.
    static const std::vector<Setting> table = [] {
        SettingTableBuilder builder;
        // The list needs functions of one and the same signature. A new group of rows must be
        // named here, or its settings are neither read nor limited.
        for (const auto add : {AddPorts, AddShipData, AddMenuSetup, AddDialogs, AddSetup, AddAnchorGuard, AddOptions,
                               AddInterface, AddCalibration, AddFirstRecordState, AddSecondRecordState}) {
            add(builder);
        }
        return builder.Finish();
    }();
    return table;
}

// Call it after the record and the ini files have been read, since reading lets values through as
// they are. Rows without limits are left alone.
void ApplySettingLimits(Settings& settings) {
    for (const Setting& row : SettingTable()) {
        if (!row.limits) continue;
        const auto& [low, high, otherwise] = *row.limits;
        // Limits are for numbers only: on a text row std::get would throw.
        const double value = std::get<double>(row.get(settings));
        const double nearest = ClampValue<double>(value, low, high);
        // Writes only when the value lies outside. An anchor_range of 12 has 11 as nearest but
        // becomes 0, its replacement; a wp_turn_std of 120 has no replacement and becomes 100.
        if (nearest != value) row.set(settings, otherwise ? *otherwise : nearest);
    }
}

}  // namespace kestrova
