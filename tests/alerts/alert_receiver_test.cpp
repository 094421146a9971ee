/*
 * Feeds the receiver parsed ALF fields, commands, acknowledgements, cyclic lists and heartbeats,
 * then checks the alert list and what goes out to the alarm port and the autopilot. The
 * autopilot's alerts share one list with our own, but the owner decides their state: a command on
 * ours changes it here, while a command on the autopilot's is sent on to it and the list waits for
 * its answer. Changes() empties the alarm port, so it reports what has happened since the last
 * look. The ReceivedAlf tests need no manager and fill a single TAlarm.
 */
#include "alert_fixture.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

class AlertReceiverTest : public AlertTest {
protected:
    // A complete one-sentence alert from the autopilot that passes the receiver's checks, so a
    // test varies just the field it is about. Underscores in the text stand for blanks.
    static AlfFields Alf(int identifier, char priority = 'A', char state = 'V', int revision = 1, int escalation = 0) {
        return {1, 1, 0, 'B', priority, state, "ANZ", identifier, 0, revision, escalation, "Off_course", "AG"};
    }
    void Receive(const AlfFields& fields) { alerts->Receiver().HandleAlertSentence(fields); }
    void Command(int identifier, char letter, const char* mnemonic = "QJT") {
        alerts->Receiver().HandleAlertCommand("II", mnemonic, identifier, 0, letter, 'C');
    }
    // The fields are parted by blanks: number of sentences, sentence number, list number, count of
    // entries, then mnemonic, identifier, instance and revision for each entry.
    void List(const char* sentence) { alerts->Receiver().ParseAlertList(sentence); }
};

TEST_F(AlertReceiverTest, CommandsSilenceAcknowledgeAndRepeat) {
    alerts->RaiseAlert(kLostPosition1);
    // The second S and the second A change nothing and send nothing. Q sends the alert again as it
    // stands, so revision 2 appears twice.
    for (const char letter : {'S', 'S', 'Q', 'A', 'A'}) Command(10263, letter);
    EXPECT_THAT(Changes(), ElementsAre("10263 A V 1 0", "10263 A S 2 0", "10263 A S 2 0", "10263 A A 3 0"));
}

TEST_F(AlertReceiverTest, CommandsThatCannotBeObeyedAreRefused) {
    alerts->RaiseAlert(kOffTrack);
    alerts->RaiseAlert(kNavtexHidden);
    // Clears the ALFs of the two alerts, so that the port holds nothing but the answers to the
    // commands below.
    Sent();
    Command(10261, 'A');
    Command(10261, 'O');
    Command(11032, 'S');
    // A refusal repeats the mnemonic it was given, so the star has to be escaped or it would end
    // the sentence early.
    Command(10261, 'S', "X*Y");
    // The two commands on 171 bring one refusal between them, under the mnemonic QJT.
    Command(171, 'A', "0");
    Command(171, 'A', "QJT");
    // Flagged R instead of C this is no command, so it is not even refused.
    alerts->Receiver().HandleAlertCommand("II", "QJT", 10999, 0, 'A', 'R');
    EXPECT_THAT(Sent(), ElementsAre("$EIARC,120000.000,QJT,10261,,A", "$EIARC,120000.000,QJT,10261,,O",
                                    "$EIARC,120000.000,QJT,11032,,S", "$EIARC,120000.000,X^2AY,10261,,S",
                                    "$EIARC,120000.000,QJT,171,,A"));
}

TEST_F(AlertReceiverTest, AnAlertSentUnderItsStandardIdentifierAnswersToIt) {
    settings.alarm_std_alf_ids = true;
    alerts->RaiseAlert(kWatchdogOffline);
    // With alarm_std_alf_ids set the alert goes out as 176 without a mnemonic, and a command has
    // to name it in the same way, with 0 for the mnemonic.
    Command(176, 'A', "0");
    EXPECT_THAT(Changes(), ElementsAre("176 W V 1 0", "176 W A 2 0"));
}

TEST_F(AlertReceiverTest, AckAcknowledgesOrOnlySilencesAsTheSettingsSay) {
    alerts->RaiseAlert(kOffTrack);
    alerts->Receiver().HandleAlertAcknowledge(261);
    EXPECT_TRUE(alerts->Alerts()[0].IsAudible()) << "ACK belongs to the ALR dialect";

    settings.alarm_receive_ack_cat_a_silence = settings.alarm_receive_ack_silence = true;
    Start(AlarmComType::kAlr);
    for (const AlertCode code : {kOffTrack, kAnchor, kLowSpeed}) alerts->RaiseAlert(code);
    // The same kind of ACK has two effects under these settings: 261 is merely silenced, while 283
    // is acknowledged. The third alert has another number and keeps sounding until the ACK without
    // a number arrives.
    alerts->Receiver().HandleAlertAcknowledge(261);
    alerts->Receiver().HandleAlertAcknowledge(283);
    EXPECT_TRUE(alerts->Alerts()[0].silenced);
    EXPECT_TRUE(alerts->Alerts()[1].acknowledged);
    EXPECT_TRUE(alerts->Alerts()[2].IsAudible());
    alerts->Receiver().HandleAlertAcknowledge(AlertReceiver::kNoAlertNumber);
    EXPECT_TRUE(alerts->Alerts()[2].silenced);
}

// The panel's button silences every alert of its number, a warning too, where the settings make it a silence.
TEST_F(AlertReceiverTest, AnAckThatSilencesSilencesWarningsToo) {
    struct Case {
        bool remote_silence;
        bool category_a_silence;
        AlertCode code;
    };
    for (const Case& c : {Case{true, false, kAnchorWarning}, Case{false, true, kSpecialAreaWarning}}) {
        // Both settings are written in each round, so that the first case's remote silence does
        // not carry over and hide a failure of the second.
        settings.remote_silence = c.remote_silence;
        settings.alarm_receive_ack_cat_a_silence = c.category_a_silence;
        Start(AlarmComType::kAlr);
        alerts->RaiseAlert(c.code);
        alerts->Receiver().HandleAlertAcknowledge(static_cast<int>(c.code));
        ASSERT_THAT(Codes(), ElementsAre(c.code));
        EXPECT_TRUE(alerts->Alerts()[0].silenced) << static_cast<int>(c.code);
        EXPECT_FALSE(alerts->Alerts()[0].acknowledged);
    }
}

TEST_F(AlertReceiverTest, OnlyTheAutopilotsAlertsAreListedAndPassedOnOncePerRevision) {
    AlfFields foreign = Alf(18010);
    foreign.mnemonic = "XYZ";
    AlfFields too_long = Alf(18011);
    too_long.text = QString(17, u'x');
    // 17999 and 19000 lie just outside the autopilot's 18000 to 18999, the text is one character
    // over 16, X is no priority, and revisions start at 1.
    for (const AlfFields& fields :
         {Alf(17999), Alf(19000), foreign, too_long, Alf(18012, 'X'), Alf(18013, 'A', 'V', 0)}) {
        Receive(fields);
    }
    EXPECT_THAT(Codes(), IsEmpty());

    Receive(Alf(18010));
    Receive(Alf(18010));
    // The later sentences say W, yet Changes() shows priority A to the end: an update of a listed
    // alert moves its state and revision. State N takes it off the list but is still passed on.
    Receive(Alf(18010, 'W', 'A', 2));
    EXPECT_EQ(alerts->Alerts().at(0).message, "Off course");
    Receive(Alf(18010, 'W', 'N', 3));
    EXPECT_THAT(Codes(), IsEmpty());
    EXPECT_THAT(Changes(), ElementsAre("18010 A V 1 0", "18010 A A 2 0", "18010 A N 3 0"));
}

TEST_F(AlertReceiverTest, ATwoSentenceAlertWaitsForItsOwnSecondSentence) {
    AlfFields first = Alf(18010);
    first.total = 2;
    // Revision 2 does not match the first sentence's 1, so nothing is listed. The first sentence
    // is kept all the same, and completes as soon as a second one with revision 1 arrives.
    AlfFields second = {2, 2, 0, '0', '0', '0', "ANZ", 18010, 0, 2, 0, "Heading_off_by_10^B0^2C_check_gyro"};
    Receive(first);
    Receive(second);
    EXPECT_THAT(Codes(), IsEmpty());
    second.revision = 1;
    Receive(second);
    // Of the escapes just ^B0 is decoded. ^2C stays as it is in the title and goes out again
    // unchanged, not escaped twice.
    EXPECT_EQ(alerts->Alerts().at(0).title, "Heading off by\n10°^2C check gyro");
    EXPECT_THAT(Sent(), ElementsAre(EndsWith(",Heading off by 1"), EndsWith(",Heading off by 10^B0^2C check gyro")));
}

TEST_F(AlertReceiverTest, AnAlertThatItsOwnerEndsLeavesTheListWithoutAnAlrOfOurs) {
    settings.alarm_send_remove_alr = true;
    Start(AlarmComType::kAlr);
    Receive(Alf(18010));
    Receive(Alf(18010, 'A', 'N', 2));
    EXPECT_THAT(Codes(), IsEmpty());
    // No second has passed since Start, so no periodic ALR can be in the port; whatever stood here
    // would have been sent for the removal itself.
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(AlertReceiverTest, TheAutopilotsAlertsAreAnsweredByCommandsToIt) {
    Receive(Alf(18010));
    Sent();
    // Neither press touches the listed alert, which stays audible until its owner reports a new
    // state. Each becomes an ACN to the autopilot.
    alerts->AcknowledgeTopAlert();
    alerts->SilenceAlerts();
    Command(18010, 'O', "ANZ");
    EXPECT_TRUE(alerts->Alerts()[0].IsAudible());
    EXPECT_THAT(SentToAutopilot(), ElementsAre("$EIACN,120000.000,ANZ,18010,,A,C", "$EIACN,120000.000,ANZ,18010,,S,C",
                                               "$EIACN,120000.000,ANZ,18010,,O,C"));
    // The A was pressed here, so its refusal ends here. The O came in from the alarm port, and its
    // refusal goes back there.
    alerts->Receiver().HandleCommandRefusal("ANZ", 18010, 0, 'A');
    alerts->Receiver().HandleCommandRefusal("ANZ", 18010, 0, 'O');
    EXPECT_THAT(Sent(), ElementsAre("$EIARC,120000.000,ANZ,18010,,O"));
}

// By id, the owner's alerts are commanded up to the first alert of our own, which is acknowledged here; the owner's
// after it wait for the next press.
TEST_F(AlertReceiverTest, ByIdTheAutopilotIsCommandedOnlyUpToTheFirstAlertOfOurOwn) {
    // Received alerts carry this id too, so one id now covers three alerts, in the order 18010,
    // ours, 18011.
    const int id = kReceivedAlertIdBase;
    Receive(Alf(18010));
    alerts->RaiseAlert(id, kOffTrack);
    Receive(Alf(18011));
    EXPECT_TRUE(alerts->AcknowledgeAlertById(id));
    EXPECT_FALSE(alerts->IsAlertUnacknowledged(kOffTrack));
    EXPECT_THAT(SentToAutopilot(), ElementsAre(EndsWith("ANZ,18010,,A,C")));

    // Nothing of ours is left to stop at, so both of the autopilot's are commanded; 18010 gets its
    // command again because it has not answered the first.
    EXPECT_FALSE(alerts->AcknowledgeAlertById(id)) << "only the autopilot's are left";
    EXPECT_THAT(SentToAutopilot(), ElementsAre(EndsWith("ANZ,18010,,A,C"), EndsWith("ANZ,18011,,A,C")));
    EXPECT_TRUE(alerts->IsAlertUnacknowledged(kReceived)) << "its owner answers for it";
}

TEST_F(AlertReceiverTest, AnEscalationMadeHereAndByTheAutopilotCountsOnce) {
    Receive(Alf(18072, 'W'));
    Pass(31);
    // The warning has already escalated here to priority A, revision 2, escalation 1. The
    // autopilot's report of the same step gives a new revision, 3, but leaves escalation at 1; the
    // next 31 seconds raise it to 2 and bring our own 10561.
    Receive(Alf(18072, 'A', 'V', 2, 1));
    Pass(31);
    EXPECT_THAT(Changes(),
                ElementsAre("18072 W V 1 0", "18072 A V 2 1", "18072 A V 3 1", "18072 A V 4 2", "10561 W V 1 0"));
}

TEST_F(AlertReceiverTest, EveryAutopilotAlertIsListedAndAFloodOfInstancesLeavesOursAlone) {
    alerts->RaiseAlert(kOffTrack);
    for (int identifier = 18000; identifier <= 18999; ++identifier) Receive(Alf(identifier));
    // Raised after a thousand received alerts, ours still finds a place: the limit counts the
    // received ones alone.
    alerts->RaiseAlert(kAnchor);
    EXPECT_THAT(Codes(), SizeIs(1000 + 2));

    // Another instance of a listed identifier is an alert of its own, so instances could swell the
    // list without end if there were no limit.
    AlfFields made_up = Alf(18500);
    made_up.instance = 7;
    Sent();
    Receive(made_up);
    EXPECT_THAT(Codes(), SizeIs(AlertReceiver::kMaxReceivedAlerts + 2));
    EXPECT_THAT(Changes(), ElementsAre("18500 A V 1 0")) << "still passed on";
    EXPECT_TRUE(alerts->IsAlertUnacknowledged(kOffTrack));
}

TEST_F(AlertReceiverTest, OnlyACompleteCyclicListEndsOrRequestsAlerts) {
    Receive(Alf(18010));
    Receive(Alf(18011));
    // None of these may act: the first list lacks its sentence 2 of 3, the next announces two
    // entries and holds one, and the last announces two thousand million and holds none.
    List("$AGALC 03 01 07 1 ANZ 18011 0 2");
    List("$AGALC 03 03 07 0");
    List("$AGALC 01 01 08 2 ANZ 18011 0 2");
    List("$AGALC 01 01 09 2000000000");
    EXPECT_THAT(Codes(), SizeIs(2));
    EXPECT_THAT(SentToAutopilot(), IsEmpty());

    Sent();
    // The complete list leaves out 18010, which is ended. It has 18011 at revision 2 where we hold
    // 1, and 18012 instance 5, which we do not hold, so both are requested with Q. The entry
    // without a mnemonic is not the autopilot's and is not asked for.
    List("$AGALC 02 01 10 2 ANZ 18011 0 2 0 170 1 1");
    List("$AGALC 02 02 10 1 ANZ 18012 5 1");
    EXPECT_THAT(Changes(), ElementsAre("18010 A N 2 0"));
    EXPECT_THAT(SentToAutopilot(), ElementsAre(EndsWith("ANZ,18011,,Q,C"), EndsWith("ANZ,18012,5,Q,C")));
}

TEST_F(AlertReceiverTest, OnlyTheAutopilotsOwnListEndsItsAlerts) {
    Receive(Alf(18010));
    Receive(Alf(20084));
    List("$RAALC 01 01 00 1 RAD 10001 0 1");
    List("$SNALC 01 01 01 0");
    EXPECT_THAT(Codes(), ElementsAre(kReceived, kBackupNavigator)) << "the radar's and the sounder's lists";
    EXPECT_TRUE(alerts->TakeOutputState());
    EXPECT_THAT(SentToAutopilot(), IsEmpty());

    List("$AGALC 01 01 02 0");
    // The empty list ends both alerts, but with different results: 18010 leaves, while the
    // unacknowledged backup navigator call stays listed and its output drops.
    EXPECT_THAT(Codes(), ElementsAre(kBackupNavigator)) << "the autopilot's own, though empty";
    EXPECT_FALSE(alerts->TakeOutputState());
}

TEST_F(AlertReceiverTest, TheAutopilotCanCallTheBackupNavigator) {
    Receive(Alf(20084));
    EXPECT_THAT(Codes(), ElementsAre(kBackupNavigator));
    List("$AGALC 01 01 00 1 ANZ 20084 0 1");
    EXPECT_TRUE(alerts->TakeOutputState());
    List("$AGALC 01 01 01 0");
    EXPECT_FALSE(alerts->TakeOutputState());
}

TEST_F(AlertReceiverTest, AHeartbeatCountsWhenItIsNewAndNormal) {
    AlertReceiver& receiver = alerts->Receiver();
    EXPECT_EQ(receiver.HandleHeartbeat(29.5, 'A', 3), 40);
    EXPECT_EQ(receiver.HandleHeartbeat(30, 'A', 3), std::nullopt);
    // A refused heartbeat does not use up its number: 4 fails for its state V and then for its
    // interval 0, and still counts as new in the last call.
    EXPECT_EQ(receiver.HandleHeartbeat(30, 'V', 4), std::nullopt);
    EXPECT_EQ(receiver.HandleHeartbeat(0, 'A', 4), std::nullopt);
    // An interval beyond what an int can hold must still give a positive time, not one that has
    // overflowed. An empty result would fail here too, as it compares less than 0.
    EXPECT_GT(receiver.HandleHeartbeat(1e30, 'A', 4), 0);
}

TEST(ReceivedAlf, AFirstSentenceIsCheckedFieldByFieldAndItsStateGivesTheFlags) {
    struct Case {
        const char* what;
        AlfFields fields;
        bool accepted;
        AlertPriority priority = AlertPriority::kNone;
        bool active = false, acknowledged = false, silenced = false;
    };
    const auto alf = [](char priority, char state, const char* mnemonic, int identifier, const char* text) {
        return AlfFields{1, 1, 3, 'B', priority, state, mnemonic, identifier, 0, 1, 0, text};
    };
    // The text limit of 16 applies after decoding: Off_by_10^B0_now! has 17 characters as sent and
    // 15 once ^B0 is a degree sign. Identifiers such as 9999 are accepted without a mnemonic,
    // given as 0, and refused with one.
    const Case cases[] = {
        {"16 characters", alf('A', 'V', "ANZ", 18010, "Sixteen_chars_ok"), true, AlertPriority::kAlarm, true},
        {"17 characters", alf('A', 'V', "ANZ", 18010, "Seventeen_chars!!"), false},
        {"an escaped degree counts once", alf('A', 'V', "ANZ", 18010, "Off_by_10^B0_now!"), true, AlertPriority::kAlarm,
         true},
        {"a standard identifier with a mnemonic", alf('A', 'V', "ANZ", 9999, "x"), false},
        {"a standard identifier without one", alf('W', 'V', "0", 9999, "x"), true, AlertPriority::kWarning, true},
        {"a caution arrives acknowledged", alf('C', 'V', "ANZ", 18010, "x"), true, AlertPriority::kCaution, true, true},
        {"silenced", alf('_', 'S', "ANZ", 18010, "x"), true, AlertPriority::kAlarm, true, false, true},
        {"rectified and unacknowledged", alf('E', 'U', "ANZ", 18010, "x"), true, AlertPriority::kEmergency},
        {"rectified and acknowledged", alf('W', 'N', "ANZ", 18010, "x"), true, AlertPriority::kWarning, false, true},
        {"an unknown state", alf('A', 'X', "ANZ", 18010, "x"), false},
        {"an unknown priority", alf('B', 'V', "ANZ", 18010, "x"), false},
        {"identifier 0", alf('A', 'V', "0", 0, "x"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAlarm alert;
        // A refused sentence must leave the alert as it was, so a known text is put there first.
        alert.message = "before";
        ASSERT_EQ(alert.SetFromSentence(c.fields, {}), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(alert.message, "before");
            continue;
        }
        EXPECT_EQ(alert.priority, c.priority);
        EXPECT_EQ(alert.active, c.active);
        EXPECT_EQ(alert.acknowledged, c.acknowledged);
        EXPECT_EQ(alert.silenced, c.silenced);
        EXPECT_TRUE(alert.remote);
        EXPECT_EQ(alert.id, kReceivedAlertIdBase);
        EXPECT_EQ(alert.number, c.fields.identifier);
    }

    TAlarm alert;
    ASSERT_TRUE(alert.SetFromSentence(alf('A', 'V', "ANZ", 18072, "Off_by_10^B0"), {}));
    EXPECT_EQ(alert.code, kReceivedEscalating);
    EXPECT_TRUE(alert.escalatesWarning && alert.escalatesToBackup);
    EXPECT_EQ(alert.title, "Off by 10°");
    // Filled again in the same object, the alert must lose the escalating code that 18072 gave it.
    ASSERT_TRUE(alert.SetFromSentence(alf('A', 'V', "ANZ", 18010, "x"), {}));
    EXPECT_EQ(alert.code, kReceived);
}

TEST(ReceivedAlf, ASecondSentenceOfAnotherRevisionIsRefusedAndTheFirstKept) {
    TAlarm alert;
    ASSERT_TRUE(alert.SetFromSentence({2, 1, 4, 'B', 'W', 'V', "ANZ", 18010, 0, 7, 2, "Course_change"}, {}));
    EXPECT_TRUE(alert.secondSentencePending);
    // The refusal clears secondSentencePending but keeps the text, and the matching second
    // sentence below is accepted even so. Its text replaces the first one's, as it starts again
    // from the beginning.
    EXPECT_FALSE(alert.SetFromSentence({2, 2, 4, 0, 0, 0, "ANZ", 18010, 0, 8, 2, "ahead,_reduce_speed_now"}, {}));
    EXPECT_FALSE(alert.secondSentencePending);
    EXPECT_EQ(alert.message, "Course change");
    ASSERT_TRUE(
        alert.SetFromSentence({2, 2, 4, 0, 0, 0, "ANZ", 18010, 0, 7, 2, "Course_change_ahead_reduce_speed"}, {}));
    EXPECT_EQ(alert.message, "Course change ahead reduce speed");
    EXPECT_EQ(alert.title, "Course change ahead\nreduce speed");
}

}  // namespace
}  // namespace kestrova
