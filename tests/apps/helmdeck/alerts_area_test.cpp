#include <QLabel>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using AlertsAreaTest = HelmdeckTest;

TEST_F(AlertsAreaTest, WithoutASoundOutputAPanelAboveTheAlertsSaysThatTheyCannotBeHeard) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/kestrova-alert-sound");
    ASSERT_TRUE(Start());
    const auto* notice = Shared().form.findChild<QLabel*>("txSoundFault");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "No alert sound: no sound output");

    Shared().settings.alarm_sound_pc = false;
    Shared().loop.Run<Tick>();
    EXPECT_FALSE(notice->isVisible());
}

}  // namespace
}  // namespace kestrova
