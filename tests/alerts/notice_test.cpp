/*
 * Exercises the notice line, the alarm output and relay, and the operator's acknowledgement
 * against one alert list. The fixture's objects are all built on the list that AlertTest supplies,
 * so a test raises, answers or clears alerts there and then reads what each object made of it.
 * Changes of the two alarm lines end up in events, stamped with a tick count that only Tick
 * advances.
 */
#include "alert_fixture.h"
#include "alerts/alarm_lines.h"
#include "alerts/alert_acknowledger.h"
#include "alerts/notice/notice_line.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;

class NoticeTest : public AlertTest {
protected:
    NoticeTest() {
        QObject::connect(&lines, &AlarmLines::AlarmOutputChanged, [this](bool on) { Log("output", on); });
        QObject::connect(&lines, &AlarmLines::AlarmRelayChanged, [this](bool on) { Log("relay", on); });
        QObject::connect(&acknowledger, &AlertAcknowledger::ListWanted, [this](bool shown) {
            // Plays the part of the list window: the wish is remembered and reported straight
            // back, so at the next gesture the acknowledger knows whether the list is up.
            list_shown = shown;
            acknowledger.SetListShown(shown);
        });
    }
    void Log(const std::string& line, bool on) {
        events.push_back(line + (on ? " on " : " off ") + std::to_string(tick));
    }
    void Tick(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the lines move, so an event caused by the tenth tick is stamped 10;
            // one caused between ticks bears the number of the last tick done.
            ++tick;
            lines.Tick();
        }
    }
    auto Shown() const { return std::pair(notice.Content().text, notice.Content().colours); }
    static auto Is(const char* text, std::optional<NoticeColour> colours) { return std::pair(QString(text), colours); }

    NoticeLine notice{*alerts};
    // Declared before the acknowledger, which is given a reference to it and so must be built
    // after it.
    AlarmLines lines{*alerts, settings};
    AlertAcknowledger acknowledger{*alerts, lines, settings};
    std::vector<std::string> events;
    int tick = 0;
    bool list_shown = false;
};

TEST_F(NoticeTest, ShowsWhatMattersMost) {
    EXPECT_EQ(Shown(), Is(" Kestrova ECS", {}));
    alerts->RaiseAlert(kReferToPaperCharts);
    EXPECT_EQ(Shown(), Is("Refer to paper charts", NoticeColour::kMessageCounter));
    alerts->RaiseAlert(kLostBam);
    EXPECT_EQ(Shown(), Is("Lost connection to\nBAM", NoticeColour::kWarning));
    alerts->AcknowledgeTopAlert();
    EXPECT_EQ(Shown(), Is("Lost connection to\nBAM", NoticeColour::kCautionCounter));
    // Neither alert is cleared, yet once this time has passed the answered warning has left the
    // line and the title is back.
    Pass(30);
    EXPECT_EQ(notice.Content().state, NoticeState::kTitle);
    alerts->SetReplayMode(true);
    EXPECT_EQ(Shown(), Is("  Replay !", NoticeColour::kAlarmCounter));
    alerts->SetReplayMode(false);

    alerts->RaiseAlert(kOffTrack);
    EXPECT_EQ(Shown(), Is("OFF TRACK", NoticeColour::kAlarm));
    alerts->AcknowledgeTopAlert();
    EXPECT_EQ(Shown(), Is("OFF TRACK", NoticeColour::kAlarmCounter));
    alerts->RaiseAlert(kAnchor);
    alerts->AcknowledgeTopAlert();
    EXPECT_EQ(Shown(), Is("ALARMS", NoticeColour::kAlarmCounter));
    EXPECT_EQ(notice.Content().counts, (AlertCounts{2, 1, 1, 0}));
}

// The status hands on the alert whose title it shows, answered or not; "ALARMS" the latest answered alarm.
TEST_F(NoticeTest, TheStatusCarriesACopyOfTheAlertItSpeaksOf) {
    const auto shown = [this] { return BuildStatusText(*alerts).alert; };
    // Looks the alert up afresh at each call, so the comparisons also cover what an
    // acknowledgement changed in it. The lookup must succeed: ask only for a code that has been
    // raised.
    const auto listed = [this](AlertCode code) { return *alerts->FindAlert(SingleAlertId(code), code); };
    EXPECT_EQ(shown(), std::nullopt);
    alerts->RaiseAlert(kOffTrack, "Off the track by 0.3 NM");
    EXPECT_EQ(shown(), listed(kOffTrack));
    alerts->AcknowledgeTopAlert();
    alerts->RaiseAlert(kReferToPaperCharts);
    EXPECT_EQ(shown(), listed(kOffTrack)) << "the one alarm, answered, outranks the young caution";
    EXPECT_EQ(shown()->message, "Off the track by 0.3 NM");
    alerts->RaiseAlert(kAnchor);
    alerts->AcknowledgeTopAlert();
    EXPECT_EQ(BuildStatusText(*alerts).text, "ALARMS");
    EXPECT_EQ(shown(), listed(kAnchor));
    alerts->SetReplayMode(true);
    EXPECT_EQ(BuildStatusText(*alerts).text, "  Replay !");
    EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(NoticeTest, BlinksUntilAcknowledged) {
    alerts->RaiseAlert(kOffTrack);
    std::string phases;
    // The colours are read before each Blink, so the first mark is the line as raised. One round
    // takes 12 calls, 5 in the steady colours and 7 in the flash ones; 18 calls show one and a
    // half.
    for (int i = 0; i < 18; ++i) {
        phases += notice.Content().colours == NoticeColour::kAlarmFlash ? '-' : '#';
        notice.Blink();
    }
    EXPECT_EQ(phases, "#####-------#####-");
    alerts->AcknowledgeTopAlert();
    alerts->RaiseAlert(kAnchor);
    // After 18 calls the old rhythm would be at step 6 of its round, in the flash colours; the new
    // alarm starts a round of its own with the steady ones.
    EXPECT_EQ(notice.Content().colours, NoticeColour::kAlarm);
}

TEST_F(NoticeTest, TellsWhenDangerAheadComesAndGoes) {
    std::vector<bool> changes;
    QObject::connect(&notice, &NoticeLine::DangerAheadChanged, [&](bool danger) { changes.push_back(danger); });
    alerts->RaiseAlert(kDanger);
    alerts->RaiseAlert(kAnchor);
    alerts->ClearAlert(kDanger);
    EXPECT_THAT(changes, ElementsAre(true, false));
}

TEST_F(NoticeTest, AFurtherAlarmGapsTheOutputAndAnAnswerPulsesTheRelay) {
    alerts->RaiseAlert(kOffTrack);
    Tick(10);
    alerts->RaiseAlert(kAnchor);
    Tick(30);
    alerts->AcknowledgeAll();
    Tick(30);
    alerts->ClearAlert(kAnchor);
    alerts->ClearAlert(kOffTrack);
    // The second alarm at tick 10 opens a gap of 25 ticks, hence on again at 35; the answer at 40
    // holds the relay for 25, up to 65. Clearing one of the two alarms changes nothing, and the
    // output drops with the last, at 70.
    EXPECT_THAT(events, ElementsAre("output on 0", "output off 10", "output on 35", "relay on 40", "relay off 65",
                                    "output off 70"));
}

TEST_F(NoticeTest, TheRelayAnswersTheAcknowledgementNotTheSilence) {
    alerts->RaiseAlert(kOffTrack);
    alerts->SilenceAlerts();
    Tick(5);
    EXPECT_FALSE(lines.AlarmRelay()) << "a silenced alarm still waits for the operator";
    alerts->AcknowledgeAll();
    EXPECT_TRUE(lines.AlarmRelay());
}

TEST_F(NoticeTest, TheOutputStaysOffWhenTheAlarmsEndDuringItsGap) {
    alerts->RaiseAlert(1, kNewWaypoint);
    alerts->RaiseAlert(2, kNewWaypoint);
    alerts->AcknowledgeAll();
    // 30 ticks outlast the 25-tick gap that the second alert opens, so an output due to return
    // would be back on by now.
    Tick(30);
    EXPECT_FALSE(lines.AlarmOutput());
}

TEST_F(NoticeTest, AClickShowsSeveralAlertsThenAcknowledgesThemThenPutsTheListAway) {
    for (const AlertCode code : {kOffTrack, kAnchor, kLostBam}) alerts->RaiseAlert(code);
    EXPECT_TRUE(acknowledger.AcknowledgeAlerts(AcknowledgeBy::kKey));
    EXPECT_EQ(notice.Content().counts.unacknowledged, 2);
    // The key answered one of the three alerts. A gesture with two left opens the list and answers
    // nothing; the next one answers both, and the third closes the list.
    EXPECT_TRUE(acknowledger.AcknowledgeAlerts(AcknowledgeBy::kGesture));
    EXPECT_TRUE(list_shown);
    EXPECT_EQ(notice.Content().counts.unacknowledged, 2);
    EXPECT_TRUE(acknowledger.AcknowledgeAlerts(AcknowledgeBy::kGesture));
    EXPECT_EQ(notice.Content().counts.unacknowledged, 0);
    EXPECT_TRUE(acknowledger.AcknowledgeAlerts(AcknowledgeBy::kGesture));
    EXPECT_FALSE(list_shown);
    EXPECT_FALSE(acknowledger.AcknowledgeAlerts(AcknowledgeBy::kGesture)) << "the click belongs to the chart again";

    int answers = 0;
    QObject::connect(&acknowledger, &AlertAcknowledger::ListAnswered, [&] { ++answers; });
    acknowledger.SetListShown(true);
    EXPECT_FALSE(acknowledger.AcknowledgeAlerts(AcknowledgeBy::kGesture)) << "the operator opened this list";
    EXPECT_EQ(answers, 1) << "the announced point counts as seen all the same";
}

TEST_F(NoticeTest, ThePushButtonAcknowledgesAll) {
    settings.remote_silence = true;
    for (const AlertCode code : {kOffTrack, kLostBam}) alerts->RaiseAlert(code);
    EXPECT_TRUE(acknowledger.AcknowledgeAlerts(AcknowledgeBy::kContact));
    EXPECT_EQ(notice.Content().counts.unacknowledged, 0);
    EXPECT_TRUE(lines.AlarmRelay());
}

}  // namespace
}  // namespace kestrova
