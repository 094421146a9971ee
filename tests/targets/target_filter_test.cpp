/*
 * Checks which targets the operator's filters hide and that the caution about hidden ones follows
 * the setting. The first test runs single targets through IsTargetShown under one set of filters;
 * the second changes the range and looks at the alerts left standing.
 */
#include "targets/target_filter.h"

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "platform/clock.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(TargetFilter, HidesOnlyWhatTheOperatorAskedForAndNeverADanger) {
    Settings settings;
    settings.ais_range = 2;   // 12 NM
    settings.ais_active = 3;  // 5 NM
    settings.ais_hideB = true;
    settings.targets_show_sart = settings.targets_show_aton = false;

    struct Case {
        const char* what;
        float range;
        void (*change)(Arpa_typ&);
        bool shown;
    };
    // Each case changes one ordinary AIS ship. 12 NM is still in range, 13 is not unless the
    // target is activated, dangerous or a radar echo. The class B ship at 6 NM is inside the 12,
    // so its range alone does not hide it. Status 15 does not make a SART; the MMSI starting with
    // 970 does.
    const Case cases[] = {
        {"in range", 12, [](Arpa_typ&) {}, true},
        {"free slot", 1, [](Arpa_typ& t) { t.id = kFreeSlotId; }, false},
        {"asleep far off", 13, [](Arpa_typ&) {}, false},
        {"activated", 13, [](Arpa_typ& t) { t.activated = true; }, true},
        {"dangerous", 13, [](Arpa_typ& t) { t.alert_state = TargetAlertState::kAcknowledged; }, true},
        {"radar echo", 13, [](Arpa_typ& t) { t.kind = TargetKind::kRadar; }, true},
        {"class B", 6, [](Arpa_typ& t) { t.nav_status = ais_status::kClassB; }, false},
        {"buoy", 1, [](Arpa_typ& t) { t.kind = TargetKind::kAisStation; }, false},
        {"ship with no status", 1, [](Arpa_typ& t) { t.nav_status = 15; }, true},
        {"SART", 1, [](Arpa_typ& t) { t.nav_status = 15, t.mmsi = 970'000'001; }, false},
    };
    for (const Case& c : cases) {
        Arpa_typ target;
        target.id = target.mmsi = 211'000'000;
        target.kind = TargetKind::kAisVessel;
        target.range = c.range;
        c.change(target);
        EXPECT_EQ(IsTargetShown(target, settings), c.shown) << c.what;
    }
    EXPECT_FALSE(IsWithinDrawingReach({9000, 0}));
    // The flag admits a point 9000 out along x, but not one as far out along y.
    EXPECT_TRUE(IsWithinDrawingReach({9000, 0}, true));
    EXPECT_FALSE(IsWithinDrawingReach({0, -9000}, true));
}

TEST(TargetFilter, ACautionNamesTheRangeInForce) {
    ManualClock clock;
    Settings settings;
    AlarmManager alerts(clock, settings);
    for (settings.ais_range = 0; settings.ais_range < 3; ++settings.ais_range)
        UpdateSleepingAisNotice(alerts, settings);
    UpdateSleepingClassBNotice(alerts, settings);
    // The loop leaves ais_range at 3, but the last notice was made for 2, which is 12 NM. Three
    // updates must leave one alert with the latest text, not three.
    ASSERT_EQ(alerts.Alerts().size(), 1U);
    EXPECT_EQ(alerts.Alerts()[0].message, "Sleeping AIS targets hidden (DIST above 12 NM)");
    settings.ais_range = 7;
    UpdateSleepingAisNotice(alerts, settings);
    EXPECT_TRUE(alerts.Alerts().empty());
}

}  // namespace
}  // namespace kestrova
