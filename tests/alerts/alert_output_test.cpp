/*
 * Raises alerts on a hand-driven clock and compares the sentences queued for the alarm port, the
 * recorder and the autopilot in the ALF, ALR and contact dialects. Taking a port's messages
 * empties it, so a bare Sent() throws away what earlier steps queued, and Start replaces the
 * manager along with its alerts. The final tests do without the manager and exercise the sentence
 * builders and the queue directly.
 */
#include "alert_fixture.h"
#include "alerts/alert_sentences.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;
using namespace Qt::StringLiterals;

using AlertOutputTest = AlertTest;

TEST_F(AlertOutputTest, ALongTextTakesASecondAlfSentenceAndTheRecorderGetsBoth) {
    settings.time_zone = 9;
    // Trimmed of its outer blanks, this text has exactly 16 characters and fits one sentence; the
    // 22 of "Lost Sensor Position 1" do not. The time zone of 9 leaves the sentence time at
    // 120000.
    alerts->RaiseAlert(kOffTrack, " Vessel OFF TRACK ");
    alerts->RaiseAlert(kLostPosition1);
    const Sentences sent = Sent();
    EXPECT_THAT(sent, ElementsAre("$EIALF,1,1,0,120000.000,A,A,V,QJT,10261,,1,0,Vessel OFF TRACK",
                                  "$EIALF,2,1,1,120000.000,B,A,V,QJT,10263,,1,0,Lost Sensor Posi",
                                  "$EIALF,2,2,1,,,,,QJT,10263,,1,0,Lost Sensor Position 1"));
    EXPECT_EQ(Split(alerts->Output().TakeVdrMessages()), sent);
}

TEST_F(AlertOutputTest, NoTextCanBreakASentence) {
    // An escape counts as three characters and is not cut in two. The first text is full at 12 + A
    // + ^2A = 16. The second has 36 characters of fields before it and stops at 42, after six of
    // the 30 commas, which makes 78 before the checksum.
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
    // The first list and heartbeat went out in the first second, so the next are due in the 29th,
    // which Pass(1) reaches. Four alerts need two list sentences: 17 + 3 * 17 = 68 characters, and
    // a fourth entry would make 85.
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
    // The alert raised at second 41 is sent at 42 and repeated at 97. These 55 seconds end at 96
    // and so hold one ALR; the next second brings the repeat.
    Pass(55);
    EXPECT_THAT(Sent(), ElementsAre("$EIALR,120041,263,A,V,Lost Sensor Position 1"));
    Pass(1);
    EXPECT_THAT(Sent(), SizeIs(1));

    // The last ALR went out one second before, so the next burst comes from the acknowledgement
    // and not from the period. The setting takes effect without a Start.
    settings.alarm_send_warnings = true;
    alerts->Receiver().HandleAlertAcknowledge(263);
    Pass(1);
    EXPECT_THAT(Sent(), ElementsAre("$EIALR,120000,551,A,V,ANCHOR", "$EIALR,120041,263,A,A,Lost Sensor Position 1"));
}

TEST_F(AlertOutputTest, ContactsCarryNoSentencesAndAnUnheardAutopilotGetsNone) {
    Start(AlarmComType::kContact);
    alerts->RaiseAlert(kOffTrack);
    alerts->Output().QueueNp5000Message(AppendNmeaChecksum("$EIHTC"), true);
    Pass(60);
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_THAT(SentToAutopilot(), IsEmpty());
}

// The writer takes what it finds when it wakes: a burst queued one sentence and one wake at a time would go out in
// as many writes.
TEST_F(AlertOutputTest, TheWriterWakesOnceForEachPeriodicBurst) {
    struct Case {
        AlarmComType dialect;
        std::size_t burst;
    };
    for (const Case& c : {Case{AlarmComType::kAlr, 3}, Case{AlarmComType::kAlf, 2}}) {
        Start(c.dialect);
        if (c.dialect == AlarmComType::kAlr) {
            for (const AlertCode code : {kOffTrack, kAnchor, kLowSpeed}) alerts->RaiseAlert(code);
        }
        std::vector<std::size_t> writes;
        // Takes the port inside the signal, as a writer would on waking, so a sentence queued
        // after the signal would show up as a second entry in writes.
        QObject::connect(&alerts->Output(), &AlertOutput::AlarmPortReady,
                         [&] { writes.push_back(Split(alerts->Output().TakeAlarmPortMessages()).size()); });
        Pass(1);
        EXPECT_THAT(writes, ElementsAre(c.burst));
    }
}

TEST(AlfSentence, ALongTextGoesOnInASecondSentenceThatStartsAgain) {
    struct Case {
        const char* mnemonic;
        QString message;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"QJT", u"\t Exactly sixteen. \x01"_s, "$EIALF,1,1,3,120000.000,B,W,V,QJT,10534,,1,0,Exactly sixteen.", ""},
        {"QJT", u"Seventeen letters"_s, "$EIALF,2,1,3,120000.000,B,W,V,QJT,10534,,1,0,Seventeen letter",
         "$EIALF,2,2,3,,,,,QJT,10534,,1,0,Seventeen letters"},
        // Data fields of 30 characters leave 36 for the text.
        {"ANZXYZ", QString(50, u'x'), "$EIALF,2,1,3,120000.000,B,W,V,ANZXYZ,10534,123456,99,9," + std::string(16, 'x'),
         "$EIALF,2,2,3,,,,,ANZXYZ,10534,123456,99,9," + std::string(36, 'x')},
    };
    for (const Case& c : cases) {
        TAlarm alert;
        alert.changedAt.ship = QTime(12, 0);
        alert.category = 'B';
        alert.priority = AlertPriority::kWarning;
        alert.active = true;
        alert.mnemonic = c.mnemonic;
        alert.identifier = 10534;
        if (alert.mnemonic != u"QJT") {
            alert.instance = 123456;
            alert.revision = 99;
            alert.escalation = 9;
        }
        alert.message = c.message;
        // The order matters: the first builder sets secondSentencePending when the trimmed text
        // exceeds 16 characters, and the second builder clears it.
        EXPECT_EQ(BuildAlfFirstSentence(alert, 3), AppendNmeaChecksum(QByteArray::fromStdString(c.first)));
        EXPECT_EQ(alert.secondSentencePending, !c.second.empty());
        EXPECT_EQ(BuildAlfSecondSentence(alert, 3), AppendNmeaChecksum(QByteArray::fromStdString(c.second)));
        EXPECT_FALSE(alert.secondSentencePending);
        EXPECT_TRUE(BuildAlfSecondSentence(alert, 3).isEmpty()) << "one second sentence for each first";
    }
}

TEST(AcnSentence, AnEmptyTalkerSendsAsAA) {
    const AlertIdentity identity{.mnemonic = "ANZ", .identifier = 18010, .instance = 0};
    const QTime noon(12, 0, 0, 5);
    EXPECT_EQ(BuildAcnSentence("", noon, identity, alert_command::kSilence),
              AppendNmeaChecksum("$AAACN,120000.005,ANZ,18010,,S,C"));
    EXPECT_EQ(BuildAcnSentence(nullptr, noon, identity, alert_command::kSilence),
              BuildAcnSentence("", noon, identity, alert_command::kSilence));
    EXPECT_EQ(BuildAcnSentence("II", noon, {.mnemonic = "", .identifier = 7, .instance = 3}, alert_command::kRepeat),
              AppendNmeaChecksum("$IIACN,120000.005,,7,3,Q,C"));
}

TEST(SentenceQueue, WhatDoesNotFitStaysAheadOfNewerSentences) {
    SentenceQueue queue;
    // The 12 characters of the first cannot fit in 4 and are dropped, or they would block the
    // queue. After aaa, bb would make 5; c would fit but must not overtake it.
    for (const char* sentence : {"far too long", "aaa", "bb", "c"}) queue.Push(sentence);
    EXPECT_EQ(queue.Take(4), "aaa");
    queue.Push("d");
    EXPECT_EQ(queue.Take(4), "bbcd");
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
}  // namespace kestrova
