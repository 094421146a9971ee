#include <span>

#include "alert_fixture.h"
#include "alerts/sound/alert_announcer.h"
#include "alerts/sound/alert_sounder.h"
#include "alerts/sound/alert_tones.h"
#include "alerts/sound/volume_manager.h"
#include "platform/host_control.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;

class AlertAnnouncerTest : public AlertTest {
protected:
    AlertAnnouncerTest() {
        QObject::connect(&announcer, &AlertAnnouncer::Announce, [this](AlertSound sound) {
            heard.push_back((sound == AlertSound::kAlarm ? "alarm " : "warning ") + std::to_string(second));
        });
    }
    void Listen(int seconds) {
        for (const int end = second + seconds; second < end; ++second) {
            announcer.Tick();
            Pass(1);
        }
    }

    AlertAnnouncer announcer{*alerts, clock};
    std::vector<std::string> heard;
    int second = 0;
};

TEST_F(AlertAnnouncerTest, AnAlarmRepeatsUntilAnsweredAndHoldsBackWarnings) {
    alerts->RaiseAlert(kOffTrack);
    alerts->RaiseAlert(kLostBam);
    Listen(12);
    alerts->SilenceAlerts();
    Listen(33);
    EXPECT_THAT(heard, ElementsAre("alarm 0", "alarm 9", "warning 12", "alarm 43"));
}

TEST_F(AlertAnnouncerTest, AWarningRepeatsSeldomAndEachRepeatIsAnEscalation) {
    alerts->RaiseAlert(kLostBam);
    Listen(300);
    EXPECT_THAT(Changes(), ElementsAre("10557 W V 1 0", "10557 W V 2 1"));
    alerts->RaiseAlert(kAnchorWarning);
    Listen(5);
    EXPECT_THAT(heard, ElementsAre("warning 0", "warning 289", "warning 300"));
}

int CountSignals(Tone tone) {
    const QByteArray bytes = SynthesiseTone(tone);
    int count = 0;
    int quiet_samples = kToneSampleRate;
    for (const std::int16_t sample : std::span(reinterpret_cast<const std::int16_t*>(bytes.data()), bytes.size() / 2)) {
        const bool loud = std::abs(sample) > 10000;
        if (loud && quiet_samples > kToneSampleRate / 10) ++count;
        quiet_samples = loud ? 0 : quiet_samples + 1;
    }
    return count;
}

TEST(AlertTones, AnAlarmHasThreeSignalsAndAWarningTwo) {
    EXPECT_EQ(CountSignals(Tone::kAlarm), 3);
    EXPECT_EQ(CountSignals(Tone::kWarning), 2);
}

TEST(VolumeManager, SetsOnlyOurStreamUnlessTheHostAllowsTheMixer) {
    QStringList command;
    const auto launcher = [&](const QStringList& launched) { return !(command = launched).isEmpty(); };

    HostControl locked({}, launcher);
    EXPECT_GT(VolumeManager(locked, 0).StreamVolume(), 0);
    VolumeManager own(locked, 65535);
    own.SetMasterVolume(65536);
    EXPECT_EQ(own.StreamVolume(), 1);
    EXPECT_TRUE(command.isEmpty());

    HostControl open({.system_mixer = true}, launcher);
    VolumeManager mixer(open, 50000);
    mixer.SetMasterVolume(10000);
    EXPECT_EQ(mixer.StreamVolume(), 0.5);
    EXPECT_TRUE(command.join(' ').contains("15%"));
}

TEST_F(AlertTest, WithoutASoundSystemAStandingNoticeSaysThatTheAlertsCannotBeHeard) {
    // No sound server, whatever this computer has: the sound system finds no output.
    qputenv("PULSE_SERVER", "unix:/nonexistent/kestrova-alert-sound");
    AlertAnnouncer announcer{*alerts, clock};
    HostControl host;
    AlertSounder sounder{announcer, settings, host};
    QStringList shown;
    QObject::connect(&sounder, &AlertSounder::SoundFaultChanged, [&](const QString& fault) { shown << fault; });

    const QString silent = "No alert sound: no sound output";
    EXPECT_EQ(sounder.SoundFault(), silent);
    alerts->RaiseAlert(kOffTrack);
    announcer.Tick();
    EXPECT_EQ(sounder.SoundFault(), silent) << "trying to sound the alarm changes nothing";

    // The computer's loudspeaker is not what sounds the alarm: nothing to tell.
    settings.alarm_sound_pc = false;
    sounder.CheckSoundFault();
    settings.alarm_sound_pc = true;
    sounder.CheckSoundFault();
    sounder.CheckSoundFault();
    EXPECT_THAT(shown, ElementsAre("", silent));
}

}  // namespace
}  // namespace kestrova
