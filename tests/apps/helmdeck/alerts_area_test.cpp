/*
 * Starts the helmdeck without a sound output and checks the panel that reports it, which goes away
 * once the computer's loudspeaker is no longer meant to sound alarms.
 */
#include <QLabel>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using AlertsAreaTest = HelmdeckTest;

TEST_F(AlertsAreaTest, WithoutASoundOutputAPanelBesideTheChartSaysThatTheAlertsCannotBeHeard) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/kestrova-alert-sound");
    ASSERT_TRUE(Start());
    const auto* notice = Shared().form.findChild<QLabel*>("txSoundFault");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "No alert sound: no sound output");
    // It stays while the fault does, so it stands beside the chart, not over it.
    const auto* chart = Shared().form.findChild<QWidget*>("MapBox");
    ASSERT_NE(chart, nullptr);
    // Both rectangles are taken in screen coordinates, since positions relative to different
    // parents could not be compared.
    const QRect on_screen(notice->mapToGlobal(QPoint()), notice->size());
    EXPECT_FALSE(on_screen.intersects(QRect(chart->mapToGlobal(QPoint()), chart->size())));

    Shared().settings.alarm_sound_pc = false;
    Shared().loop.Run<Tick>();
    EXPECT_FALSE(notice->isVisible());
}

}  // namespace
}  // namespace kestrova
