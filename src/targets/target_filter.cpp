/*
 * Decides target by target whether it is drawn, from its kind, its alert state and the operator's
 * settings, and raises a caution while a range filter is on. The tests keep no state of their own.
 * Range filters put only unactivated AIS targets to sleep, so ApplyActiveRange has a direct effect
 * on what IsTargetShown answers.
 */
#include "targets/target_filter.h"

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kDrawingReach = 8000;  // Pixels.
constexpr std::int32_t kFirstDistressMmsi = 970'000'000;
constexpr std::int32_t kLastDistressMmsi = 974'999'999;

/// AIS vessels, also those that a radar passes on.
bool CanSleep(const Arpa_typ& target) {
    return target.kind == TargetKind::kAisVessel || target.kind == TargetKind::kOwnShip || target.IsAisByRadar();
}

// A limit of kNoRangeLimitNm or more switches the filter off. A target exactly at the limit is not
// beyond it.
bool IsBeyond(const Arpa_typ& target, int limit_nm) {
    return limit_nm < kNoRangeLimitNm && target.range > static_cast<float>(limit_nm);
}

bool SleepsOutOfRange(const Arpa_typ& target, const Settings& settings) {
    // An activated target, or one for which the radar gives a CPA alarm, stays visible at any
    // range.
    if (!CanSleep(target) || target.activated || (target.tt_flags & tt_flag::kCpaAlarm)) return false;
    // Class B can have a tighter limit: with a sleeping range of 20 NM and an active range of 6, a
    // class B vessel asleep at 8 NM is hidden and a class A vessel there is not.
    const bool filtered_class_b = settings.ais_hideB && target.nav_status == ais_status::kClassB;
    return IsBeyond(target, settings.SleepingRangeNm()) ||
           (filtered_class_b && IsBeyond(target, settings.AisActiveRangeNm()));
}

/// Cleared first, since the text carries the range.
void RenewNotice(AlarmManager& alerts, AlertCode code, bool filter_active, const QString& text) {
    const AlarmManager::Batch batch(alerts);
    alerts.ClearAlert(code);
    if (filter_active) alerts.RaiseAlert(code, text);
}

}  // namespace

bool IsDistressTransmitter(const Arpa_typ& target) {
    // The MMSI alone is not enough: the status must also say active or test.
    return target.kind == TargetKind::kAisVessel &&
           (target.nav_status == ais_status::kSartActive || target.nav_status == ais_status::kSartTest) &&
           target.mmsi >= kFirstDistressMmsi && target.mmsi <= kLastDistressMmsi;
}

bool IsTargetShown(const Arpa_typ& target, const Settings& settings, bool hide_streamers) {
    using enum TargetAlertState;
    // Must come first, since the tests below would read what a former target left in the slot.
    if (target.IsFree()) return false;
    // No filter hides a danger.
    if (target.alert_state == kDangerous || target.alert_state == kLostDangerous ||
        target.alert_state == kAcknowledged) {
        return true;
    }
    if (target.kind == TargetKind::kAisStation) return settings.targets_show_aton;
    if (target.kind == TargetKind::kStreamer) return !hide_streamers;
    if (IsDistressTransmitter(target) && !settings.targets_show_sart) return false;
    return !SleepsOutOfRange(target, settings);
}

bool IsTargetLayerOn(const Arpa_typ& target, const Settings& settings) {
    if (target.kind == TargetKind::kStreamer) return true;
    if (target.IsAis()) return settings.ais_btn_down;
    // Simulated targets also end up here and follow the radar buttons.
    return target.Radar() == 0 ? settings.arpa1_btn_down : settings.arpa2_btn_down;
}

bool IsWithinDrawingReach(QPoint window_point, bool ignore_horizontal) {
    // Both ends count: 8000 is within reach, 8001 is not.
    const auto within = [](int pixels) { return pixels >= -kDrawingReach && pixels <= kDrawingReach; };
    return (ignore_horizontal || within(window_point.x())) && within(window_point.y());
}

void ApplyActiveRange(TargetTable& targets, const Settings& settings) {
    for (Arpa_typ& target : targets.targets) {
        // The operator's own choice outlives a change of range. The comparison is the one that the
        // updater makes on each AIS position report, so the two must change together.
        if (!target.activated_by_user)
            target.activated = static_cast<float>(settings.AisActiveRangeNm()) > target.range;
    }
}

void UpdateSleepingAisNotice(AlarmManager& alerts, const Settings& settings) {
    const int range = settings.SleepingRangeNm();
    // The same limit as in IsBeyond, so the caution stands just when the filter can hide
    // something.
    RenewNotice(alerts, AlertCode::kSleepingAisFilter, range < kNoRangeLimitNm,
                Format("Sleeping AIS targets hidden (DIST above %d NM)", range));
}

void UpdateSleepingClassBNotice(AlarmManager& alerts, const Settings& settings) {
    const int range = settings.AisActiveRangeNm();
    // Needs the class B filter too, as the range by itself hides nothing.
    RenewNotice(alerts, AlertCode::kSleepingClassBFilter, settings.ais_hideB && range < kNoRangeLimitNm,
                Format("Sleeping AIS class B hidden (DIST above %d NM)", range));
}

}  // namespace kestrova
