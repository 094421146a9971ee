/// Every setting of a console. A field that has a key in the settings file is named after that key.
///
/// Code takes `Settings`, which holds them all; the structs it is made of tell where a setting is kept. Arrays count
/// from 0 and their keys from 1. Date-times are days since 30 December 1899.
#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/settings/choices.h"
#include "geo/position.h"

namespace kestrova {

inline constexpr int kSensorSlotCount = 30;
inline constexpr int kSerialPortCount = 12;  ///< Ports 1 to 12.
inline constexpr int kInputPortCount = 16;   ///< The serial ports, then the network lines 13 to 16.
inline constexpr int kNoAlarmPort = 255;
inline constexpr int kOwnTrackSlots = 720;
inline constexpr int kNavtexStationCount = 200;
/// The `mmsi` of a console that has not been set up. Nothing is saved while it stands.
inline constexpr int kUnsetMmsi = 27071947;

/// One slot of own ship's past track.
struct OwnTrackPoint {
    bool used = false;  ///< An emptied slot keeps its position: the first one is where the next start begins.
    GeoPoint position;
    int course = 0;          ///< 0.1 degree
    int speed = 0;           ///< 0.1 kn
    std::uint32_t time = 0;  ///< Seconds since 1970.
    int depth = 0;           ///< 0.1 m
    int temperature = 0;     ///< Of the water, 0.01 degree.
    // The two further values of the sounder: value B in hundredths, value A in tenths. A stored point keeps wind
    // speed (0.01 m/s) and direction (0.1 degree) in the same words, and the object window shows them as wind.
    int sounder_b = 0;  ///< Not kept across a restart.
    int sounder_a = 0;  ///< Not kept across a restart.
};

/// The check marks of the chart page's display list; the settings file carries the first 22.
using DisplayChecks = std::array<bool, 30>;

/// What "dta4.res" keeps. The settings file holds over it, key by key.
struct Settings_typ {
    // Own ship's past track.
    std::array<OwnTrackPoint, kOwnTrackSlots> OwnTrackRing{};
    int OwnTrackHead = 0;       ///< The slot written next.
    int RecordingTrackId = 0;   ///< The stored track being recorded; 0 none.
    int recorded_points = 0;    ///< The number of its next point.
    double track_distance = 0;  ///< NM run since the track began.
    int track_steps = 0;        ///< Steps counted in that distance.

    // Ports.
    std::array<int, kSensorSlotCount> sensor_port{};  ///< By SensorSlot: port 1 to 16, 0 none.
    std::array<int, kSensorSlotCount> sensor_id{};    ///< The sentence that the slot takes.
    std::array<QString, kSensorSlotCount> sensor_txt;
    std::array<bool, kInputPortCount> port_active{};
    std::array<int, kSerialPortCount> port_baud{};  ///< Index into kBaudChoices.
    std::array<int, kSerialPortCount> port_xmit{};  ///< kXmit bits.
    std::array<QString, 6> tcp_adr;  ///< The four network lines, then the second and the first other console.
    std::array<int, 6> tcp_port{};
    bool conning_ip = false;        ///< Serve conning displays on TCP port 2000.
    int port_alarm = kNoAlarmPort;  ///< Counts from 0.
    int fitness_alarm_port = 0;     ///< The bridge watch alarm. Counts from 1; 0 none.
    AlarmComType alarm_com_type = AlarmComType::kContact;

    // The ship. Lengths in metres; `bow` is the distance from the bow, `stbd` that to starboard of the keel.
    QString name;
    int mmsi = 0;
    int ais_persons = 0;
    int boat_length = 0;
    int boat_width = 0;
    int boat_height = 0;
    int boat_transducer = 0;  ///< 0.1 m above the keel.
    int draught = 0;          ///< 0.1 m
    int draught_min = 0;      ///< 0.1 m
    int draught_max = 0;      ///< 0.1 m
    int conn_bow = 0;
    int conn_stbd = 0;
    int conn_height = 0;
    int gps_bow1 = 0;
    int gps_stbd1 = 0;
    int gps_bow2 = 0;
    int gps_stbd2 = 0;
    int dpt_bow = 0;
    int radar_bow1 = 0;
    int radar_stbd1 = 0;
    int radar_bow2 = 0;
    int radar_stbd2 = 0;
    bool backward = false;                       ///< The heading sensors are mounted reversed.
    bool ship_pos2_show = false;                 ///< Show the secondary position.
    bool ship_pos_swap = false;                  ///< Position sensor 2 is the primary one.
    int time_zone = 0;                           ///< UTC minus ship's time, in units of 10 minutes.
    std::array<QString, 10> DestinationHistory;  ///< Newest first, at most 20 characters each.

    // The console.
    int language = 0;      ///< Index into the list of language files; -1 none.
    int menu_toolbar = 2;  ///< The tool bar: 0 across the top, 1 down the left, 2 so on a screen wider than 3:2.
    bool hints = false;
    bool wheel_zoom = false;
    int conning = 0;          ///< Mode of the conning panel, 0 to 3.
    int PanelFunctionF1 = 0;  ///< 0 to 20
    int PanelFunctionF2 = 0;
    bool CpaPanelShown = false;  ///< In place of the ETA panel.
    int daylight = 0;            ///< Index of `Daylight`: 0 day, 1 dusk, 2 night.
    int disp_mode = 0;           ///< Index of `DispMode`, the chart's orientation.
    bool track_btn_down = false;
    bool symbol_btn_down = false;
    bool ais_btn_down = false;
    bool arpa1_btn_down = false;
    bool arpa2_btn_down = false;

    // The chart.
    std::array<bool, 20> chartset{};  ///< By entry of the chart-set list: it is loaded.
    DisplayChecks show_1{};           ///< Base display.
    DisplayChecks show_2{};           ///< The operator's selection 1.
    DisplayChecks show_3{};
    DisplayChecks show_4{};
    DisplayChecks show_std{};
    int user_chart = 0;  ///< kUserChart bits.
    int user_res = 0;    ///< Symbol size in tenths, 5 to 15.
    PresentationMode pres_mode = PresentationMode::kS52;
    int boat_off = 0;            ///< How far own ship sits off centre, 0 to 10.
    int boat_sens = 0;           ///< How readily the chart follows it, 0 to 10.
    int boat_vector = 0;         ///< Index: see OwnVectorMinutes().
    bool shipsign = false;       ///< Own ship as circles.
    bool shipoutline = false;    ///< Outline and heading line.
    bool curved_vector = false;  ///< The vector follows the rate of turn.
    double DepthUnitFactor = 1;  ///< Metres to the depth unit shown.
    double LabelScale = 1;       ///< `ResFact` as a factor.

    // Safety.
    int safety = 0;        ///< Safety depth and contour, metres.
    int user_safe = 0;     ///< Its index in kSafetyDepthChoices.
    int safe_depth = 0;    ///< The least safety depth that may be chosen, metres.
    int shallow_cont = 0;  ///< Index: see ShallowContourMetres().
    int deep_cont = 0;     ///< Index: see DeepContourMetres().
    int safe_fwd = 0;      ///< Index: see LookAheadSeconds().
    int safe_sector = 0;   ///< Index: see LookAheadHalfAngle().
    SafeHazardsMode auto_safe_haz = SafeHazardsMode::kAutoOff;
    bool always_show_safe_hazards = false;
    bool ag_world = false;  ///< Antigrounding also on charts that are not ENC.
    AnchorWatchMode anchor_mode = AnchorWatchMode::kOff;
    int anchor_range = 0;       ///< Index, 0 to 11.
    std::int32_t anchor_E = 0;  ///< Chart units.
    std::int32_t anchor_N = 0;
    bool anchor_up = false;

    // Alerts.
    bool alarm_ag = false;    ///< Antigrounding.
    bool alarm_lane = false;  ///< Off track.
    bool alarm_gps = false;
    bool alarm_wp = false;
    bool alarm_resare = false;  ///< This and the next two are cleared at every start.
    bool alarm_caution = false;
    bool alarm_posdanger = false;
    bool HDTalarm = false;  ///< Compare the two heading sensors.
    bool remote_silence = false;
    bool alr_ack_alarm = false;
    int alarm_volume = 0;  ///< From `MinValue` to `MaxValue`.
    bool alarm_sound_pc = true;
    bool alarm_sound_monitor = true;
    bool alarm_sound_keyboard = true;

    // Targets.
    int ais_active = 7;     ///< Index: see AisActiveRangeNm().
    int ais_range = 0;      ///< Index: see SleepingRangeNm().
    int ais_lost = 0;       ///< Index: see LostTargetRangeNm().
    int ais_track = 0;      ///< Index: see PastTrackLength().
    int ais_track_del = 0;  ///< Minutes between a target's track points, less one.
    bool ais_track_line = true;
    bool ais_hideB = false;  ///< Hide sleeping class B targets.
    bool ais_lost_alarm = false;
    bool ais_alarm_cpa = false;
    bool ais_show_cpa = false;
    int cpa_time = 0;                   ///< Index: see CpaLimitMinutes().
    int cpa_dist = 0;                   ///< Index: see CpaLimitNm().
    bool target_track_colours = false;  ///< The target window offers track colours.

    // Radar.
    bool conning_radar = false;  ///< The radars measure from the conning position.
    bool true_radar = false;     ///< A head-up radar's cursor bearing is true.
    bool radar_cursor2 = false;  ///< Show the cursor of radar 2.
    bool radar_multicol = false;
    bool radar_hicol = false;
    int radar_transp = 0;  ///< 4 to 10
    int radar_head = 0;    ///< Heading trim, 0.1 degree.
    int radar_head2 = 0;
    int radar_range = 0;  ///< Range trim, metres.
    int radar_range2 = 0;
    int radar_select = 0;  ///< 1 to 8
    int radar_select2 = 0;
    bool radar_overlay = false;  ///< The Overlay buttons were down at switch-off, and are at start-up.

    // Routes.
    int route_id = 0;  ///< The route in use at the last save; 0 none.
    bool route_reversed = false;
    int second_route_id = 0;
    bool second_route_reversed = false;
    bool rt_activate = false;  ///< Activate routes automatically.
    bool select_wp_access = false;
    bool info_lane = false;  ///< Label the legs.
    bool show_route_lanes = true;
    int wol_dist = 0;          ///< Wheel-over distance, 0.01 NM; -1 none.
    int wp_spd_std = 0;        ///< 0.1 kn
    int wp_index_std = 0;      ///< Lane, 0.01 NM.
    int wp_turn_std = 0;       ///< Turn radius, 0.01 NM.
    int wp_t_eta = 0;          ///< The ETA zone: whole hours taken from UTC.
    bool wp_eta_curr = false;  ///< ETA at the present speed.

    // Track control.
    AutopilotType tc_ap_type = AutopilotType::kNp2025;
    bool tc_class_AW = true;
    int tc_crs_delta = 0;      ///< Degrees.
    int tc_lane_delta = 0;     ///< Tolerance class for activation, 0 to 5.
    int tc_speed_min = 0;      ///< kn
    int tc_spd_std = 0;        ///< kn
    int tc_index_std = 0;      ///< 0.01 NM
    int tc_turn_std = 0;       ///< 0.1 NM
    int tc_radius_min = 0;     ///< 0.01 NM
    int tc_max_wol = 0;        ///< 0.01 NM
    int tc_rot_max = 0;        ///< 10 degrees a minute.
    int tc_warning = 0;        ///< Index of the course-change warning times.
    int tc_heading_diff = 0;   ///< Degrees.
    int tc_position_diff = 0;  ///< 0.01 NM

    // Past tracks.
    int OwnTrackColour = 1;  ///< 1 red, 2 blue, 3 green, 4 yellow, 5 magenta, 6 black.
    TrackStyle OwnTrackStyle = TrackStyle::kOff;
    TrackStyle selected_track_style = TrackStyle::kOff;
    int trk_sel_color = 0;   ///< Bit n: tracks of colour n + 1 pass the filter.
    int trk_sel_period = 0;  ///< Index of the period list.
    double trk_sel_from = 0;
    double trk_sel_to = 0;
    double trk_sel_after = 0;
    int own_track_mark_interval = 0;  ///< Time marks: 0 to 6 for 6, 10, 15, 30 minutes, 1, 2, 4 hours; 7 every point.
    int second_track_mark_interval = 0;
    bool track_to_route = false;
    int track_to_route_tolerance = 0;  ///< 0.01 NM

    // The operator's symbols and lines.
    bool symb_show = false;
    bool line_show = false;
    int symb_btn = 0;                  ///< The chosen button of the symbol bar.
    std::array<int, 17> symb_imsge{};  ///< The picture of each button, 0 to 49.
    bool obj_sel_fixed = false;        ///< The date and colour filter is in force.
    int obj_sel_color = 0;             ///< Bits as in `trk_sel_color`.
    double obj_sel_from = 0;
    double obj_sel_to = 0;
    double obj_sel_after = 0;
    bool obj_show_date = false;
    DataOperation data_operation = DataOperation::kExport;
    int data_selection = 0;  ///< kDataSelect bits.
    double copy_after = 0;

    // NAVTEX.
    bool show_navtex = false;
    std::array<bool, kNavtexStationCount> navtex_stations{};  ///< By entry of the station table: it is selected.
    int navtex_subjects = 0;                                  ///< Bits: Nav., Met., Ice, SAR, Other.
    int navtex_frequencies = 0;                               ///< Bits: 490, 518, 4209.5 kHz.
    bool navtex_66_hours = false;
    bool navtex_all = false;  ///< With neither, only new messages are listed.

    // From the monitor calibration file.
    int screen_size = 0;    ///< `ScreenSize`, rounded.
    double ScreenSize = 0;  ///< The diagonal, inches.
    double AspectX = 4;     ///< Horizontal, as the screen stands now.
    double AspectY = 3;
    int ResFact = 100;     ///< Label size, per cent.
    int ResFactMap = 100;  ///< Chart symbol size, per cent.
    int Screentype = 0;
    int BackDay = 255;
    int BackDusk = 240;
    int BackNight = 85;
    int Brightness = 128;
    int Contrast = 82;
    int Coltemp = 1;
    int RedLevel = 128;
    int GreenLevel = 128;
    int BlueLevel = 128;
    int MinValue = 10000;  ///< The range of `alarm_volume`.
    int MaxValue = 50000;

    int record_mark = 0;  ///< 1234 in a record that the main program has written.

    int PortOf(SensorSlot slot) const { return sensor_port[static_cast<std::size_t>(slot)]; }
    int SentenceOf(SensorSlot slot) const { return sensor_id[static_cast<std::size_t>(slot)]; }

    // What the stored indexes stand for.
    int OwnVectorMinutes() const { return ChoiceAt(kVectorMinutesChoices, boat_vector); }
    int ShallowContourMetres() const { return ChoiceAt(kShallowContourChoices, shallow_cont); }
    int DeepContourMetres() const { return ChoiceAt(kDeepContourChoices, deep_cont); }
    int LookAheadSeconds() const { return ChoiceAt(kLookAheadSecondsChoices, safe_fwd); }
    int LookAheadHalfAngle() const { return ChoiceAt(kLookAheadSectorChoices, safe_sector); }
    double CpaLimitMinutes() const { return ChoiceAt(kCpaMinutesChoices, cpa_time); }
    double CpaLimitNm() const { return ChoiceAt(kCpaDistanceChoices, cpa_dist); }
    int AisActiveRangeNm() const { return ChoiceAt(kActiveRangeChoices, ais_active); }
    int SleepingRangeNm() const { return ChoiceAt(kSleepingRangeChoices, ais_range); }
    int LostTargetRangeNm() const { return ChoiceAt(kLostRangeChoices, ais_lost); }
    int PastTrackLength() const { return ChoiceAt(kTargetTrackPointsChoices, ais_track); }

    /// The AP80 is only fed with the route; it is not steered.
    bool TrackControlEnabled() const { return tc_ap_type != AutopilotType::kAp80; }
    /// Radar 1 delivers its targets as TTD sentences.
    bool TrackedTargetMode() const { return SentenceOf(SensorSlot::kRadarTargets1) == 50; }
    /// Where `alarm_volume` stands among the five steps from `MinValue` to `MaxValue`: 0 to 4.
    int AlarmVolumePosition() const {
        constexpr int kSteps = 4;
        const double step = std::max(1.0, static_cast<double>(MaxValue) - MinValue) / kSteps;
        // A volume between two steps stands at the lower one.
        return std::clamp(static_cast<int>((alarm_volume - static_cast<double>(MinValue)) / step), 0, kSteps);
    }
    /// The volume step of the keyboard's and the monitor's buzzer: 3 to 7, whatever the mixer's range.
    int AlarmVolumeLevel() const { return AlarmVolumePosition() + 3; }
};

/// What "dta42.res" keeps. It also holds the depths and temperatures of `OwnTrackRing`, and which slots are used.
struct Settings2_typ {
    int ActiveDataSetMask = 1;  ///< The user data set in use, as one bit: A 1, B 2 ... F 32.
    int ExtraDataSetMask = 0;   ///< Further sets that are drawn.

    bool track_show_names = false;
    bool track_show_flags = false;
    bool track_show_dates = false;
    bool lost_target_info = false;  ///< Show a tracked target's data when it is lost.
    bool hide_ais_heading = false;
    int mini_speed = 0;  ///< Of the overview window, 1 to 6.

    bool DeccaEnabled = false;
    int DeccaChainIndex = 0;
    int DeccaCorrectionRed = 0;  ///< 0.01 lane
    int DeccaCorrectionGreen = 0;
    int DeccaCorrectionPurple = 0;

    int DepthSaveMode = 0;  ///< 0 off, 1 voyage, 2 field, 3 all.
    bool DepthRecordingOn = false;

    // The 3D view. Its window is in screen pixels.
    int ThreeDLeft = 0;
    int ThreeDTop = 0;
    int ThreeDWidth = 0;
    int ThreeDHeight = 0;
    int ThreeDDataSource = 0;  ///< 0 chart, 1 soundings, 2 both.
    int ThreeDPalette = 0;
    int ThreeDFromDepth = 0;  ///< Metres; 0 automatic.
    int ThreeDFromPosition = 0;
    int ThreeDToDepth = 0;
    int ThreeDToPosition = 0;
    bool ThreeDContourShow = false;
    int ThreeDContourColour = 0;
    int ThreeDContourPosition = 0;
    int ThreeDContourInterval = 0;  ///< Metres.
    bool ThreeDMarkCells = false;
    bool ThreeDRelief = false;
    int ThreeDDepthScale = 0;
    int ThreeDTideOffset = 0;  ///< 0.1 m
    int ThreeDDotSpacing = 0;  ///< Metres.
};

/// What only the settings file keeps. The initial values are the keys' defaults.
struct IniSettings {
    // Ports and network.
    QString export_id;  ///< The name of the first other console.
    QString export_id2;
    bool unit_3 = false;           ///< This console never replicates routes.
    bool service_mode = false;     ///< For the service engineer: network faults are shown, and gated options open.
    int vdr_port = 0;              ///< Counts from 1; 0 none.
    int monitor_forward_port = 0;  ///< Counts from 1; 0 none.
    int serial_PZWQ_port = -1;     ///< Counts from 0 here and from 1 in the file; -1 none.
    int remote_event_port = -1;    ///< Likewise.
    int remote_event_type = 1;
    FitnessAlarmMode fitness_alarm_mode = FitnessAlarmMode::kContact;
    bool bnwas_tag_in_eve = false;
    QString sorvik_net_own_ip = QStringLiteral("0.0.0.0");
    QString route_to_radar_local_ip = QStringLiteral("0.0.0.0");
    int route_to_radar_port = 15003;
    int udp_from_radar_port = 10028;

    // Alerts.
    bool warning_special = true;  ///< Chart areas raise warnings, not cautions.
    bool monitor_alarm = true;
    bool alarm_send_remove_alr = false;
    bool alarm_send_added_active_alr = false;
    bool alarm_set_number_to_type = true;
    bool alarm_send_warnings = false;
    bool alarm_send_cautions = false;
    bool alarm_legacy_mode = true;
    bool alarm_std_alf_ids = false;
    bool alarm_ignore_alf_mnemonic = false;
    bool alarm_receive_ack_silence = false;
    bool alarm_receive_ack_cat_a_silence = false;

    // Routes and track control.
    bool off_course_alarm_enabled = false;
    double off_course_alarm_limit = 90;  ///< Degrees here, 0.1 degree in the file.
    bool track_course_as_cts = false;
    int tc_np5000_update_state = 0;
    double emri_cts_smooth_distance = 0;  ///< NM here, 0.01 NM in the file.
    bool emri_send_pessd_sog = false;
    bool route_check_remove_duplicates = false;
    bool show_all_routes_edit = false;
    bool show_all_routes_select = false;
    QString plotwell_route_folder;  ///< Empty: the route exchange's own folder.

    // Targets.
    bool targets_show_aton = true;
    bool targets_show_sart = true;
    bool targets_show_name = true;
    bool targets_show_relcrs = false;
    bool targets_cpa_pos_all = false;
    bool show_bearing_cpa = false;
    bool force_rsd_relative_cursor = false;
    bool ttd_corr_is_target_num = false;
    bool show_ass_tgt_as_ais = false;
    bool ais_multiport_input = false;
    bool ais_alarm_watch = true;
    int ais_vessel_watch = 0;  ///< 0 off; 1 and 2 choose the alert.

    // Tracks.
    double distance_odometer = 0;           ///< NM
    double track_select_last_num_days = 0;  ///< From 1000: the date filter; from 2000: all.
    double tracks_hours_option_value = 1;
    bool export_track_soundings = false;

    // Charts and the display.
    QString latest_chart_load_path;
    QString latest_aio_load_path;
    bool disable_chart_update_monitor = false;
    bool hide_ferry_route_with_bottom_type = false;
    bool thick_night_sightlines = false;
    bool ecs_new_colors = false;
    int standby_mode_max_time = 0;
    int standby_mode_max_speed = 0;
    int ecdis_video_source = 4;
    std::array<int, 4> other_video_source{-1, -1, -1, -1};  ///< -1 none. The first key carries no number.
    std::array<QString, 4> other_video_source_name{"Video", "Video 2", "Video 3", "Video 4"};
    bool video_source_alt_protocol = false;
    int BackMin = 0;  ///< The lowest backlight level; from the monitor calibration file.

    // Pointer and touch.
    bool drag_enabled = true;
    bool mini_overview_enabled = true;
    bool touch_enabled = false;
    bool drag_mini_zoom_enabled = false;
    bool route_draw_recenter_enabled = false;
    bool RightClickZoom = true;  ///< A right click on the zoom buttons zooms too, keeping the charts of the band.

    // Depth recording.
    bool depth_paused = false;
    bool depth_fine_cells = false;
    bool depth_medium_cells = false;  ///< Neither: coarse cells.
    int depth_min = 0;                ///< Metres.
    int depth_max = 0;                ///< Metres; 0 none.
    bool depth_limit_bypass = false;
    bool depth_export_all = false;
    int depth_thinning = 0;  ///< 0 none, 1 strong, 2 light.
    bool depth_heading_check = false;
    double depth_draught_offset = 0;  ///< Metres, taken off each sounded depth.

    DepthGrid DepthGridInUse() const {
        return depth_fine_cells ? DepthGrid::kFine : depth_medium_cells ? DepthGrid::kMedium : DepthGrid::kCoarse;
    }
};

/// What start-up works out from the settings and the screen. It is not stored.
struct DerivedSettings {
    int ScreenWidth = 1920;  ///< Of the primary screen at start, pixels.
    int ScreenHeight = 1080;
    bool ToolbarsShown = true;       ///< Also known as the vertical tool bars.
    bool MiniOverviewShown = true;   ///< The mini box may show the overview; else it looks ahead from the start.
    bool RadarOverlayOption = true;  ///< Off below 1280 x 1024.
    bool SeabedDatabaseOn = true;    ///< Likewise.
};

/// All of them, side by side: `settings.draught`, `settings.vdr_port`, `settings.ScreenWidth`.
struct Settings : Settings_typ, Settings2_typ, IniSettings, DerivedSettings {};

}  // namespace kestrova
