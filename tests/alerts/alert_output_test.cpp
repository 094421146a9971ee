#include "alert_fixture.h"
#include "alerts/alert_sentences.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

using AlertOutputTest = AlertTest;

TEST_F(AlertOutputTest, ALongTextTakesASecondAlfSentenceAndTheRecorderGetsBoth) {
    settings.time_zone = 9;
    alerts->RaiseAlert(kOffTrack, " Vessel OFF TRACK ");
    alerts->RaiseAlert(kLostPosition1);
    const Sentences sent = Sent();
    EXPECT_THAT(sent, ElementsAre("$EIALF,1,1,0,120000.000,A,A,V,QJT,10261,,1,0,Vessel OFF TRACK",
                                  "$EIALF,2,1,1,120000.000,B,A,V,QJT,10263,,1,0,Lost Sensor Posi",
                                  "$EIALF,2,2,1,,,,,QJT,10263,,1,0,Lost Sensor Position 1"));
    EXPECT_EQ(Split(alerts->Output().TakeRecorderQueue()), sent);
}

TEST_F(AlertOutputTest, NoTextCanBreakASentence) {
    alerts->RaiseAlert(3001, kShipCpa, "Danger CPA: A*B,C$" + QString(30, u','));
    const Sentences sent = Sent();
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_THAT(sent[0], EndsWith(",3001,1,0,Danger CPA: A^2A"));
    EXPECT_THAT(sent[1], EndsWith(",3001,1,0,Danger CPA: A^2AB^2CC^24^2C^2C^2C^2C^2C^2C"));

    Start(AlarmComType::kAlr);
    alerts->RaiseAlert(3, kNewWaypoint, "New WP, Change course");
    alerts->RaiseAlert(3001, kShipCpa, "Danger CPA: ELBE");
    Pass(1);
    EXPECT_THAT(Sent(),
                ElementsAre("$EIALR,120000,262,A,V,New WP^2C Change course", "$EIALR,120000,259,A,V,Danger CPA"));
}

TEST_F(AlertOutputTest, TheCyclicListAndTheHeartbeatGoOutEvery28Seconds) {
    Pass(28);
    EXPECT_THAT(Sent(), ElementsAre("$EIALC,01,01,00,0", "$EIHBT,28.0,A,0"));
    for (int slot = 0; slot < 4; ++slot) alerts->RaiseAlert(TargetAlertId(slot), kShipCpa);
    Sent();
    Pass(1);
    EXPECT_THAT(Sent(), ElementsAre("$EIALC,02,01,01,3,QJT,10259,3000,1,QJT,10259,3001,1,QJT,10259,3002,1",
                                    "$EIALC,02,02,01,1,QJT,10259,3003,1", "$EIHBT,28.0,A,1"));
}

TEST_F(AlertOutputTest, AlrRepeatsEvery55SecondsAndAfterEachChange) {
    Start(AlarmComType::kAlr);
    alerts->RaiseAlert(kAnchorWarning);
    Pass(1);
    EXPECT_THAT(Sent(), ElementsAre("$EIALR,,,V,V,"));
    Pass(40);
    Sent();
    alerts->RaiseAlert(kLostPosition1);
    Pass(55);
    EXPECT_THAT(Sent(), ElementsAre("$EIALR,120041,263,A,V,Lost Sensor Position 1"));
    Pass(1);
    EXPECT_THAT(Sent(), SizeIs(1));

    settings.alarm_send_warnings = true;
    alerts->Receiver().HandleAlertAcknowledge(263);
    Pass(1);
    EXPECT_THAT(Sent(), ElementsAre("$EIALR,120000,551,A,V,ANCHOR", "$EIALR,120041,263,A,A,Lost Sensor Position 1"));
}

TEST_F(AlertOutputTest, ContactsCarryNoSentencesAndAnUnheardAutopilotGetsNone) {
    Start(AlarmComType::kContact);
    alerts->RaiseAlert(kOffTrack);
    alerts->Output().QueueAlarmPortMessage(AppendSentenceChecksum("$EIHTC"), true);
    Pass(60);
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_THAT(SentToAutopilot(), IsEmpty());
}

TEST(AcnSentence, AnEmptyTalkerSendsAsAA) {
    const AlertIdentity identity{.mnemonic = "ANZ", .identifier = 18010, .instance = 0};
    const QTime noon(12, 0, 0, 5);
    EXPECT_EQ(BuildAcnSentence("", noon, identity, alert_command::kSilence),
              AppendSentenceChecksum("$AAACN,120000.005,ANZ,18010,,S,C"));
    EXPECT_EQ(BuildAcnSentence(nullptr, noon, identity, alert_command::kSilence),
              BuildAcnSentence("", noon, identity, alert_command::kSilence));
    EXPECT_EQ(BuildAcnSentence("II", noon, {.mnemonic = "", .identifier = 7, .instance = 3}, alert_command::kRepeat),
              AppendSentenceChecksum("$IIACN,120000.005,,7,3,Q,C"));
}

TEST(SentenceQueue, WhatDoesNotFitStaysAheadOfNewerSentences) {
    SentenceQueue queue;
    for (const char* sentence : {"far too long", "aaa", "bb", "c"}) queue.Push(sentence);
    EXPECT_EQ(queue.Take(4), "aaa");
    queue.Push("d");
    EXPECT_EQ(queue.Take(4), "bbcd");
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
}  // namespace kestrova
