/*
 * Holds the numeric limits of the ship and track-control settings in one table and applies them to
 * the settings object passed in. RangeOf reads the table and narrows one entry by another setting;
 * LimitShipValues uses it to pull stored values into range. SetShipValue handles a single edit: it
 * checks the rules between the draughts and the safe depth, then adjusts dependent values. It does
 * not apply the field's own range, so the caller has to keep the value within RangeOf.
 */
#include "apps/setup/model/ship_limits.h"

namespace kestrova {
namespace {

using S = Settings_typ;

constexpr ValueRange kFromBow{1, 500};
constexpr ValueRange kToStarboard{-50, 50};

// RangeOf looks fields up here without a check for a miss, so a field passed to it must have an
// entry. tc_radius_min has to stay ahead of tc_turn_std: LimitShipValues goes in table order, and
// the second range is derived from the first value.
constexpr std::pair<IntSetting, ValueRange> kRanges[] = {
    {&S::boat_length, {1, 500}},     {&S::boat_width, {1, 100}},       {&S::boat_height, {1, 100}},
    {&S::draught_min, {1, 500}},     {&S::draught_max, {1, 500}},      {&S::safe_depth, {1, 50}},
    {&S::gps_bow1, kFromBow},        {&S::gps_stbd1, kToStarboard},    {&S::gps_bow2, kFromBow},
    {&S::gps_stbd2, kToStarboard},   {&S::radar_bow1, kFromBow},       {&S::radar_stbd1, kToStarboard},
    {&S::radar_bow2, kFromBow},      {&S::radar_stbd2, kToStarboard},  {&S::conn_bow, kFromBow},
    {&S::conn_stbd, kToStarboard},   {&S::conn_height, {1, 50}},       {&S::dpt_bow, kFromBow},
    {&S::boat_transducer, {0, 200}}, {&S::screen_size, {19, 26}},      {&S::tc_crs_delta, {5, 45}},
    {&S::tc_speed_min, {2, 12}},     {&S::tc_spd_std, {5, 60}},        {&S::tc_index_std, {5, 100}},
    {&S::tc_radius_min, {1, 100}},   {&S::tc_turn_std, {1, 10}},       {&S::tc_max_wol, {10, 100}},
    {&S::tc_heading_diff, {1, 30}},  {&S::tc_position_diff, {1, 100}}, {&S::tc_rot_max, {2, 35}},
};

// For counts from zero up: 40 gives 4, 41 gives (41 + 9) / 10 = 5.
int TenthsRoundedUp(int count) {
    return (count + 9) / 10;
}

void KeepInRange(Settings& settings, IntSetting field) {
    const ValueRange range = RangeOf(settings, field);
    settings.*field = std::clamp(settings.*field, range.least, range.most);
}

}  // namespace

ValueRange RangeOf(const Settings& settings, IntSetting field) {
    ValueRange range = std::ranges::find(kRanges, field, &std::pair<IntSetting, ValueRange>::first)->second;
    // With tc_radius_min at 25 the least becomes 3. The clamp keeps least from passing most even
    // while the radius itself is still out of range.
    if (field == &S::tc_turn_std) range.least = std::clamp(TenthsRoundedUp(settings.tc_radius_min), 1, range.most);
    return range;
}

void LimitShipValues(Settings& settings) {
    for (const auto& [field, range] : kRanges) {
        // The monitor's calibration may name a size that cannot be chosen here.
        if (field != &S::screen_size) KeepInRange(settings, field);
    }
}

int LeastSafeDepth(const Settings& settings) {
    return TenthsRoundedUp(settings.draught_min);
}

bool SetShipValue(Settings& settings, IntSetting field, int value) {
    if (field == &S::draught_min && value > settings.draught_max) return false;
    if (field == &S::draught_max && value < settings.draught_min) return false;
    // A refused depth still changes the settings: the least allowed depth is stored. With
    // draught_min 43, a depth of 4 is refused and safe_depth becomes 5.
    if (field == &S::safe_depth && value < LeastSafeDepth(settings)) {
        settings.safe_depth = LeastSafeDepth(settings);
        return false;
    }
    settings.*field = value;
    // A greater draught can push the safe depth up; a smaller one leaves it as it is.
    if (field == &S::draught_min) settings.safe_depth = std::max(settings.safe_depth, LeastSafeDepth(settings));
    if (field == &S::tc_radius_min) KeepInRange(settings, &S::tc_turn_std);
    return true;
}

void btnTrackEraseClick(Settings& settings) {
    settings.OwnTrackHead = 0;
    settings.OwnTrackRing.fill({});
}

}  // namespace kestrova
