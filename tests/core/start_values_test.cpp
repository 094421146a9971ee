/*
 * Fills a Settings with stored values, runs ApplyStartValues on it with a default HostControl and
 * checks what the run then begins with.
 */
#include "core/startup/start_values.h"

#include "core/settings/settings.h"
#include "platform/host_control.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(StartValuesTest, TheSafetyDepthNeverComesBackShallower) {
    // A stored 11 is not kept but raised to 12, and 250 comes back as 200; user_safe must then be
    // the index of the depth taken.
    for (const auto& [stored, taken] : {std::pair{2, 2}, {5, 5}, {11, 12}, {30, 30}, {250, 200}}) {
        Settings settings;
        settings.safety = stored;
        ApplyStartValues(settings, HostControl());
        EXPECT_EQ(settings.safety, taken);
        EXPECT_EQ(ChoiceAt(kSafetyDepthChoices, settings.user_safe), taken);
    }
}

TEST(StartValuesTest, ARunBeginsAtDeepestDraughtAndInTheShipsOwnZone) {
    Settings settings;
    settings.draught = 40;
    settings.draught_max = 65;
    settings.time_zone = 18;
    settings.gps_bow1 = 80;
    settings.trk_sel_to = 60000;
    settings.ais_track = 12;
    settings.always_show_safe_hazards = true;
    // The draught takes the value of draught_max, 40 becoming 65.
    ApplyStartValues(settings, HostControl());
    EXPECT_EQ(settings.draught, 65);
    EXPECT_EQ(settings.time_zone, 18);
    EXPECT_EQ(settings.gps_bow1, 20);
    EXPECT_EQ(settings.trk_sel_to, 29221);
    EXPECT_EQ(settings.ais_track_del, 11);
    EXPECT_EQ(settings.auto_safe_haz, SafeHazardsMode::kAutoOn);
}

}  // namespace
}  // namespace kestrova
