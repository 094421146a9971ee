#include "helmdeck_fixture.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

/// The whole program on a new console with the demo chart, which route generation plans on.
class RoutePlanAreaTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemoConsole());
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Built().route_plan.manager.Attached);
    }
};

TEST_F(RoutePlanAreaTest, TheDraughtControlReachesTheOpenWindowAlsoBelowTheSafetyDepth) {
    Settings& settings = Shared().settings;
    settings.safety = 30;  // metres: deeper than any draught
    Built().route_plan.window.show();
    auto* draught = Shared().form.findChild<NumberField*>("edDraught");
    ASSERT_NE(draught, nullptr);
    const int before = settings.draught;
    draught->stepDown();
    ASSERT_EQ(settings.draught, before - 1);
    EXPECT_DOUBLE_EQ(Built().route_plan.manager.Draught, (before - 1) / 10.0);
    Built().route_plan.window.hide();
}

}  // namespace
}  // namespace kestrova
