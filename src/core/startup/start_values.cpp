/*
 * Corrects one Settings object in place: some fields are overwritten on every run, others change
 * only when their value is out of bounds. ApplyStartValues calls the helpers in turn, then handles
 * the remaining fields itself. Antenna offsets and the wheel-over distance are cut to their limit,
 * whereas KeepWithin swaps a value outside its range for a default. Inside the helpers order
 * matters, as later lines read what earlier ones wrote.
 */
#include "core/startup/start_values.h"

#include "core/settings/safety_depth.h"
#include "core/settings/settings.h"
#include "core/settings/target_track.h"
#include "platform/host_control.h"

namespace kestrova {
namespace {

template <typename Number>
void KeepWithin(Number& value, Number least, Number most, Number otherwise) {
    // Negated so that a NaN, which fails both comparisons, is replaced too.
    if (!(value >= least && value <= most)) value = otherwise;
}

void LimitShip(Settings& settings) {
    // The deepest draught is the safe one until the officer has said otherwise.
    settings.draught = settings.draught_max;
    // Must precede the cuts below: a length still at 0 would pull every positive bow offset down
    // to 0.
    if (settings.boat_length == 0) settings.boat_length = 20;
    if (settings.boat_width == 0) settings.boat_width = 5;
    settings.conn_bow = std::min(settings.conn_bow, settings.boat_length);
    settings.gps_bow1 = std::min(settings.gps_bow1, settings.boat_length);
    settings.gps_stbd1 = std::min(settings.gps_stbd1, settings.boat_width);
}

void LimitSafety(Settings& settings) {
    settings.ag_world = true;
    if (settings.always_show_safe_hazards) settings.auto_safe_haz = SafeHazardsMode::kAutoOn;
    if (!settings.alarm_ag) settings.warning_special = false;
    // Takes the first choice not below the stored depth, so a value between two choices moves to
    // the deeper; this needs kSafetyDepthChoices in ascending order.
    const auto* const choice = std::ranges::lower_bound(kSafetyDepthChoices, settings.safety);
    ChooseSafetyDepth(settings, static_cast<int>(choice - kSafetyDepthChoices.data()));
}

void LimitFilterDates(Settings& settings) {
    for (double* date : {&settings.copy_after, &settings.trk_sel_from, &settings.trk_sel_to, &settings.trk_sel_after,
                         &settings.obj_sel_from, &settings.obj_sel_to, &settings.obj_sel_after}) {
        // A date past the last day also goes back to the first.
        KeepWithin(*date, kFirstFilterDay, kLastFilterDay, kFirstFilterDay);
    }
}

void LimitWaypointDefaults(Settings& settings) {
    settings.wol_dist = std::min(settings.wol_dist, settings.tc_max_wol);
    if (settings.TrackControlEnabled()) {
        settings.wp_spd_std = settings.tc_spd_std * 10;
        settings.wp_index_std = settings.tc_index_std;
        settings.wp_turn_std = settings.tc_turn_std * 10;
        settings.show_route_lanes = true;
    }
    // Comes after the track control values, so it catches a zero from them as well: tc_spd_std 12
    // gives 120, but 0 ends as 100.
    if (settings.wp_spd_std < 1) settings.wp_spd_std = 100;
    if (settings.wp_index_std < 1) settings.wp_index_std = 10;
    if (settings.wp_turn_std < 1) settings.wp_turn_std = 20;
}

}  // namespace

void ApplyStartValues(Settings& settings, const HostControl& host) {
    LimitShip(settings);
    LimitSafety(settings);
    ChooseTargetTrack(settings, settings.ais_track);
    LimitFilterDates(settings);
    LimitWaypointDefaults(settings);
    KeepWithin(settings.screen_size, 15, 32, 20);
    KeepWithin(settings.user_res, 5, 15, 10);
    KeepWithin(settings.DeccaChainIndex, 0, 1000, 0);
    settings.data_operation = DataOperation::kImport;
    settings.data_selection = kDataSelectAll;
    // Stored in tens of minutes, positive to the west: 60 minutes east gives -6, and 345 gives
    // -34, as the division drops the rest. Without an answer from the host the stored zone stays.
    if (const std::optional<int> east = host.TimeZoneMinutesEast()) settings.time_zone = -*east / 10;
}

}  // namespace kestrova
