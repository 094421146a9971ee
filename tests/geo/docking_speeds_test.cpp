/*
 * Checks that drift moves bow and stern alike, while a turn moves them in opposite senses.
 */
#include "geo/docking_speeds.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(DockingSpeeds, DriftMovesBowAndSternAlike) {
    const DockingSpeeds speeds = DockingSpeedComponents(120, 2, 90, 90, 100);
    // 120 less 90 leaves 30 degrees: 2 cos 30 = 1.732 and 2 sin 30 = 1.
    EXPECT_NEAR(speeds.longitudinal, 1.732, 0.001);
    EXPECT_NEAR(speeds.bow, 1, 0.001);
    EXPECT_NEAR(speeds.stern, 1, 0.001);
}

TEST(DockingSpeeds, ASwingThroughNorthIsASmallOne) {
    const DockingSpeeds speeds = DockingSpeedComponents(0, 0, 359, 1, 100);
    EXPECT_NEAR(speeds.bow, 6.785, 0.001);
    EXPECT_NEAR(speeds.stern, -6.785, 0.001);
}

}  // namespace
}  // namespace kestrova
