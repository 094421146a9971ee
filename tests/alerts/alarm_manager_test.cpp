/*
 * Drives an AlarmManager through raising, clearing, silencing, acknowledging and the passing of
 * seconds, and compares its list with what it reports to other equipment. Codes reads the list,
 * oldest first; Changes and Sent hand over what was reported since they were last read, so some
 * tests read once just to discard. A line of Changes holds identifier, priority letter, state
 * letter, revision and escalation. The states are V unacknowledged, S silenced, A acknowledged, U
 * rectified but unacknowledged, and N ended. Pass lets seconds go by, and Start begins afresh in a
 * chosen dialect.
 */
#include "alert_fixture.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(AlertTest, AnAlertStaysUntilBothRectifiedAndAcknowledged) {
    alerts->RaiseAlert(kOffTrack);
    alerts->RaiseAlert(kOffTrack);
    EXPECT_TRUE(alerts->ClearAlert(kOffTrack));
    EXPECT_FALSE(alerts->ClearAlert(kOffTrack));
    EXPECT_TRUE(alerts->IsAlertUnacknowledged(kOffTrack));
    alerts->RaiseAlert(kOffTrack);
    alerts->AcknowledgeTopAlert();
    EXPECT_THAT(Codes(), ElementsAre(kOffTrack));
    alerts->ClearAlert(kOffTrack);
    EXPECT_THAT(Codes(), IsEmpty());
    // Seven calls make five changes: raising what already stands and clearing what is already
    // cleared report nothing and use up no revision. The second raise after the clear goes from U
    // back to V on the same entry, as revision 3.
    EXPECT_THAT(Changes(),
                ElementsAre("10261 A V 1 0", "10261 A U 2 0", "10261 A V 3 0", "10261 A A 4 0", "10261 A N 5 0"));
}

TEST_F(AlertTest, SomeAlertsEndOnAcknowledgementAndCautionsNeedNone) {
    alerts->RaiseAlert(7, kNewWaypoint);
    alerts->RaiseAlert(kSleepingAisFilter);
    alerts->RaiseAlert(kGenericCaution);  // Has no row.
    EXPECT_TRUE(alerts->AcknowledgeAlertById(7));
    alerts->ClearAlert(kSleepingAisFilter);
    EXPECT_THAT(Codes(), IsEmpty());
    // The alarm 10262 goes from V straight to N when acknowledged, without a clear. The caution
    // 11028 is reported as A from the start, so clearing it is enough to end it.
    EXPECT_THAT(Changes(), ElementsAre("10262 A V 1 0", "11028 C A 1 0", "10262 A N 2 0", "11028 C N 2 0"));
}

TEST_F(AlertTest, AWarningCodeTakenDownToACautionStillWaitsForItsAcknowledgement) {
    settings.alarm_legacy_mode = false;
    Start(AlarmComType::kAlf);
    alerts->RaiseAlert(kLostWind);
    ASSERT_EQ(alerts->Alerts().size(), 1U);
    EXPECT_EQ(alerts->Alerts()[0].priority, AlertPriority::kCaution);
    // The lowered priority alone does not make the alert count as acknowledged, unlike the
    // sleeping filter caution in the test before.
    EXPECT_FALSE(alerts->Alerts()[0].acknowledged);
    EXPECT_TRUE(alerts->ClearAlert(kLostWind));
    EXPECT_THAT(Codes(), ElementsAre(kLostWind)) << "rectified, not yet acknowledged";
    alerts->AcknowledgeAll();
    EXPECT_THAT(Codes(), IsEmpty());
}

TEST_F(AlertTest, NamesAlertsForOtherEquipment) {
    struct Case {
        bool standard;
        int id;
        AlertCode code;
        int number;
        AlertIdentity identity;
    };
    // Without standard identifiers the first field is QJT, and number 265 becomes 10265. With them
    // a code that has one gets an empty first field, such as 174 for kCriticalPoint; kShipCpa
    // keeps QJT even then. For these two the last field is the alert's own id, 12 and 3005. The
    // number follows the type and not the id: id 7 gives 534.
    const Case cases[] = {
        {false, 1265, kWrongDatum1, 265, {"QJT", 10265, 0}},      {true, 1266, kWrongDatum2, 266, {"", 175, 2}},
        {true, 3005, kShipCpa, 259, {"QJT", 10259, 3005}},        {true, 12, kCriticalPoint, 260, {"", 174, 12}},
        {false, 2033, kSpecialAreaCaution, 9, {"QJT", 11033, 1}}, {true, 1524, kSpecialAreaWarning, 524, {"", 173, 2}},
        {false, 7, kLostAisSensor, 534, {"QJT", 10534, 0}},
    };
    for (const Case& c : cases) {
        settings.alarm_std_alf_ids = c.standard;
        alerts->RaiseAlert(c.id, c.code);
        EXPECT_EQ(alerts->Alerts().back().Identity(), c.identity) << c.id;
        EXPECT_EQ(alerts->Alerts().back().number, c.number) << c.id;
    }
    // With this setting off the numbers are counted from 1. The seven alerts above took none from
    // that count.
    settings.alarm_set_number_to_type = false;
    alerts->RaiseAlert(kAnchor);
    EXPECT_EQ(alerts->Alerts().back().number, 1);
}

TEST_F(AlertTest, ChoosingTheDialectStartsAfresh) {
    // Counted numbers make the restart visible: kAnchor is the second alert here and must be
    // number 1 at the end.
    settings.alarm_set_number_to_type = false;
    Start(AlarmComType::kAlf);
    alerts->RaiseAlert(kOffTrack);
    alerts->RaiseAlert(kAnchor);
    // A sentence from another device does two things: it lists an alert under kReceived and marks
    // a peer as present. Both have to be gone after the change of dialect.
    alerts->Receiver().HandleAlertSentence({1, 1, 0, 'B', 'A', 'V', "ANZ", 18010, 0, 1, 0, "Off_course", "AG"});
    ASSERT_TRUE(alerts->Receiver().AlertPeerPresent());
    alerts->SetReplayMode(true);
    Pass(1);

    EXPECT_EQ(alerts->SetOutputMode(3), 3);
    EXPECT_THAT(Codes(), ElementsAre(kOffTrack, kAnchor, kReceived)) << "an unknown dialect changes nothing";
    EXPECT_TRUE(alerts->ReplayMode());

    EXPECT_EQ(alerts->SetOutputMode(static_cast<int>(AlarmComType::kAlr)), 1);
    EXPECT_THAT(Codes(), IsEmpty());
    EXPECT_FALSE(alerts->ReplayMode());
    EXPECT_FALSE(alerts->Receiver().AlertPeerPresent());
    // Nothing has read the output since the alerts were raised, so an empty result means that the
    // change dropped what was queued in the old dialect.
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_FALSE(alerts->Output().TakeVdrMessages().isEmpty()) << "the recorder keeps what it was given";

    // The new dialect speaks at the next second, and the numbers start again.
    Pass(1);
    // With the list empty, the ALR dialect still sends a sentence with blank number and text.
    EXPECT_THAT(Sent("ALR"), ElementsAre("$EIALR,,,V,V,"));
    alerts->RaiseAlert(kAnchor);
    EXPECT_EQ(alerts->Alerts()[0].number, 1);
}

TEST(Alarm, AnAcknowledgementSaysWhetherItTookAndLeavesAnotherDevicesAlertToIt) {
    // The peer flag matters only for a remote alert. This one is the ship's own, so its
    // acknowledgement takes although a peer is present; it also ends the silence.
    const TAlarm own{.endsOnAcknowledge = true, .active = true, .silenced = true};
    TAlarm alert = own;
    EXPECT_TRUE(alert.Acknowledge(/*alert_peer_present=*/true));
    EXPECT_TRUE(alert.acknowledged);
    EXPECT_FALSE(alert.silenced);
    EXPECT_FALSE(alert.active) << "it ends on acknowledgement";
    EXPECT_FALSE(alert.Acknowledge(/*alert_peer_present=*/false)) << "already acknowledged";

    TAlarm remote = own;
    remote.remote = true;
    remote.silenced = false;
    EXPECT_FALSE(remote.Acknowledge(/*alert_peer_present=*/true));
    remote.Silence({}, /*alert_peer_present=*/true);
    EXPECT_FALSE(remote.acknowledged || remote.silenced) << "its owner answers for it";
    // With no peer present, the acknowledgement of a remote alert is taken here.
    EXPECT_TRUE(remote.Acknowledge(/*alert_peer_present=*/false));
}

TEST_F(AlertTest, AFullListGivesWayWithWhatMattersLeastAndNeverWithAnUnansweredAlarm) {
    // One alert of each standing is listed before the list is filled, since what gives way depends
    // on it: unanswered alarm, unanswered warning, rectified alarm, rectified warning,
    // acknowledged alarm and caution.
    alerts->RaiseAlert(kDanger);
    alerts->RaiseAlert(kAnchorWarning);
    alerts->RaiseAlert(kOffTrack);
    alerts->ClearAlert(kOffTrack);
    alerts->RaiseAlert(kLowSpeedWarning);
    alerts->ClearAlert(kLowSpeedWarning);
    alerts->RaiseAlert(kAnchor);
    alerts->AcknowledgeAlertById(SingleAlertId(kAnchor));
    alerts->RaiseAlert(kSleepingAisFilter);  // A caution needs no answer.
    // Six alerts stand here, the rectified ones included, so the slots from 6 up to kMaxAlerts - 1
    // fill the list exactly. Newcomers start at 200 to stay clear of those ids.
    const auto standing = static_cast<int>(std::ssize(alerts->Alerts()));
    for (int slot = standing; slot < AlarmManager::kMaxAlerts; ++slot)
        alerts->RaiseAlert(TargetAlertId(slot), kShipCpa);
    ASSERT_EQ(std::ssize(alerts->Alerts()), AlarmManager::kMaxAlerts);

    const auto listed = [this](AlertCode code) { return alerts->FindAlert(SingleAlertId(code), code) != nullptr; };
    int newcomer = 200;
    // The order of leaving is caution, acknowledged alarm, rectified warning, rectified alarm.
    // Each newcomer is an unanswered alarm and takes exactly one place.
    for (const AlertCode leaves : {kSleepingAisFilter, kAnchor, kLowSpeedWarning, kOffTrack}) {
        alerts->RaiseAlert(TargetAlertId(newcomer++), kShipCpa);
        EXPECT_FALSE(listed(leaves)) << static_cast<int>(leaves);
        EXPECT_EQ(std::ssize(alerts->Alerts()), AlarmManager::kMaxAlerts);
    }
    alerts->RaiseAlert(kSleepingClassBFilter);
    EXPECT_FALSE(listed(kSleepingClassBFilter)) << "a caution waits rather than push out an unanswered warning";
    // The unanswered warning that held out against a caution does give way to an alarm.
    alerts->RaiseAlert(TargetAlertId(newcomer++), kShipCpa);
    EXPECT_FALSE(listed(kAnchorWarning));

    // Only unanswered alarms are left: the new one waits, and the oldest, antigrounding, stays.
    const int waiting = TargetAlertId(newcomer);
    alerts->RaiseAlert(waiting, kShipCpa);
    EXPECT_EQ(alerts->FindAlert(waiting, kShipCpa), nullptr);
    EXPECT_EQ(alerts->Alerts().front().code, kDanger);
    EXPECT_EQ(std::ssize(alerts->Alerts()), AlarmManager::kMaxAlerts);

    // Once one is answered, the waiting condition comes at its next report.
    alerts->AcknowledgeAlertById(TargetAlertId(10));
    alerts->RaiseAlert(waiting, kShipCpa);
    EXPECT_NE(alerts->FindAlert(waiting, kShipCpa), nullptr);
    // The place came from the alarm just acknowledged.
    EXPECT_EQ(alerts->FindAlert(TargetAlertId(10), kShipCpa), nullptr);
}

TEST_F(AlertTest, TheRevisionWraps) {
    // Even steps raise and odd steps clear, and with no acknowledgement the alert stays listed
    // throughout. Step 0 gives revision 1 and step 98 gives 99; the hundredth change goes back to
    // 1, not to 0 or 100.
    for (int change = 0; change <= 99; ++change) alerts->SetAlert(kAnchor, change % 2 == 0);
    EXPECT_EQ(alerts->Alerts().back().revision, 1);
}

TEST_F(AlertTest, ConditionsBeyondTheCapDoNotPushEachOtherOutOnEveryPass) {
    // One condition more than the list can hold, so one is left out on every pass.
    constexpr int kDangers = AlarmManager::kMaxAlerts + 1;
    const auto pass = [this] {
        for (int slot = 0; slot < kDangers; ++slot) alerts->RaiseAlert(TargetAlertId(slot), kShipCpa);
    };
    const auto first_ids = [this] {
        std::vector<int> ids;
        for (const TAlarm& alert : alerts->Alerts()) ids.push_back(alert.id);
        return ids;
    };
    // Acknowledging each alert makes it one that may give way. Raising the last slot therefore
    // pushes out the oldest, slot 0, and slot 1 becomes the front.
    for (int slot = 0; slot < kDangers; ++slot) {
        alerts->RaiseAlert(TargetAlertId(slot), kShipCpa);
        alerts->AcknowledgeAlertById(TargetAlertId(slot));
    }
    const std::vector<int> listed = first_ids();
    EXPECT_EQ(listed.front(), TargetAlertId(1));
    std::ignore = Sent();
    // Slot 0 is reported again on each pass. Were it taken as new, it would push out an
    // acknowledged alert, which would push out another in turn, with sentences sent each time;
    // list and output must stay still instead.
    for (int again = 0; again < 3; ++again) pass();
    EXPECT_EQ(first_ids(), listed);
    EXPECT_THAT(Sent("ALF"), IsEmpty());

    // Room again: the condition that was left out comes back, as a new alert.
    alerts->ClearAlert(TargetAlertId(50), kShipCpa);
    pass();
    EXPECT_EQ(std::ssize(alerts->Alerts()), AlarmManager::kMaxAlerts);
    EXPECT_TRUE(alerts->IsAlertUnacknowledged(kShipCpa));
    EXPECT_NE(alerts->FindAlert(TargetAlertId(0), kShipCpa), nullptr);

    // A condition that ended while it was left out is new when it arises again, and is listed in a full list.
    alerts->AcknowledgeAlertById(TargetAlertId(0));
    alerts->RaiseAlert(TargetAlertId(300), kShipCpa);
    // The clear matters although slot 1 is no longer listed: it ends the condition that was being
    // held back, so the next raise counts as new.
    alerts->ClearAlert(TargetAlertId(1), kShipCpa);
    alerts->RaiseAlert(TargetAlertId(1), kShipCpa);
    EXPECT_NE(alerts->FindAlert(TargetAlertId(1), kShipCpa), nullptr);

    // An event that gave way is not remembered: the next one is a new alert.
    Start(AlarmComType::kAlf);
    alerts->RaiseAlert(kCourseChangeEarly);
    for (int slot = 0; slot < AlarmManager::kMaxAlerts; ++slot) alerts->RaiseAlert(TargetAlertId(slot), kShipCpa);
    EXPECT_EQ(alerts->FindAlert(SingleAlertId(kCourseChangeEarly), kCourseChangeEarly), nullptr);
    // Acknowledging and clearing one target frees a place. A list full of unanswered alarms would
    // turn the warning away.
    alerts->AcknowledgeAlertById(TargetAlertId(0));
    alerts->ClearAlert(TargetAlertId(0), kShipCpa);
    alerts->RaiseAlert(kCourseChangeEarly);
    EXPECT_NE(alerts->FindAlert(SingleAlertId(kCourseChangeEarly), kCourseChangeEarly), nullptr);
}

TEST_F(AlertTest, TheTopAlertIsTheOldestAudibleOneOfTheHighestPriority) {
    alerts->RaiseAlert(kAnchorWarning);
    alerts->RaiseAlert(kOffTrack);
    EXPECT_EQ(alerts->GetTopAlert()->code, kOffTrack);
    alerts->SilenceAlerts();
    alerts->RaiseAlert(kAnchor);
    // kOffTrack is older and of the same priority but silenced, so the audible kAnchor comes
    // first. Once both are silent, age decides again.
    EXPECT_EQ(alerts->GetTopAlert()->code, kAnchor);
    alerts->SilenceAlerts();
    EXPECT_EQ(alerts->GetTopAlert()->code, kOffTrack);
    // SilenceAlerts quiets the alarms only; the anchor warning raised first still sounds.
    EXPECT_EQ(alerts->SoundState(), (AlertSoundState{.alarm = false, .warning = true}));
}

TEST_F(AlertTest, AcknowledgeAllLeavesWhatTheOperatorCannotHaveSeen) {
    alerts->RaiseAlert(kOffTrack);
    // kOffTrack is in the copied list. kAnchor comes five seconds later with no new copy taken, so
    // acknowledging everything must pass it by.
    alerts->CopyAlertList();
    Pass(5);
    alerts->RaiseAlert(kAnchor);
    alerts->AcknowledgeAll();
    EXPECT_FALSE(alerts->IsAlertUnacknowledged(kOffTrack));
    EXPECT_TRUE(alerts->IsAlertUnacknowledged(kAnchor));
}

TEST_F(AlertTest, ByNumberEveryAlertOfItIsAcknowledgedButOnlyAlarmsAreSilenced) {
    alerts->RaiseAlert(kOffTrack);
    alerts->RaiseAlert(kAnchorWarning);
    // Copies, not references: they keep the number and id while the calls below change the listed
    // alerts.
    const TAlarm alarm = alerts->Alerts()[0];
    const TAlarm warning = alerts->Alerts()[1];
    // Both calls by number return the id of the alert they acted on, or -1 when they did nothing.
    EXPECT_EQ(alerts->SilenceFromOperator(warning.number), -1);
    EXPECT_TRUE(alerts->Alerts()[1].IsAudible());
    EXPECT_EQ(alerts->SilenceFromOperator(alarm.number), alarm.id);
    EXPECT_TRUE(alerts->Alerts()[0].silenced);

    EXPECT_EQ(alerts->AcknowledgeAlert(alarm.number), alarm.id);
    EXPECT_EQ(alerts->AcknowledgeAlert(alarm.number), -1) << "already acknowledged";
    EXPECT_EQ(alerts->SilenceFromOperator(alarm.number), alarm.id) << "acknowledged or not";
    EXPECT_EQ(alerts->AcknowledgeAlert(warning.number), warning.id);
    EXPECT_FALSE(alerts->IsAlertUnacknowledged(kAnchorWarning));
}

TEST_F(AlertTest, AFollowUpMayChangeTheListAndAllIsOneRefresh) {
    alerts->RaiseAlert(3007, kShipCpa);
    alerts->RaiseAlert(3007, kLostAisTarget);
    int refreshes = 0;
    QObject::connect(&*alerts, &AlarmManager::Changed, [&] { ++refreshes; });
    // The slot runs inside the acknowledgement, since a lambda connected without a context object
    // is called directly. It clears kShipCpa, which is already acknowledged and so leaves the list
    // while the manager is still at work on the alerts of id 3007. The other alert must survive
    // that, and both acknowledgements and the removal count as one Changed.
    QObject::connect(&*alerts, &AlarmManager::Acknowledged, [&](int id) { alerts->ClearAlert(id, kShipCpa); });
    EXPECT_TRUE(alerts->AcknowledgeAlertById(3007));
    EXPECT_THAT(Codes(), ElementsAre(kLostAisTarget));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(AlertTest, AReplayRaisesAndClearsNothing) {
    alerts->RaiseAlert(kOffTrack);
    alerts->SetReplayMode(true);
    alerts->RaiseAlert(kAnchor);
    EXPECT_FALSE(alerts->ClearAlert(kOffTrack));
    EXPECT_THAT(Codes(), ElementsAre(kOffTrack));
    Pass(1);
    // The heartbeat goes on during a replay, with V in its status field.
    EXPECT_THAT(Sent("HBT"), ElementsAre("$EIHBT,28.0,V,0"));
}

TEST_F(AlertTest, AWarningCanBeTurnedIntoAnotherAlarm) {
    settings.alarm_send_remove_alr = true;
    Start(AlarmComType::kAlr);
    alerts->RaiseAlert(4, kCourseChangeEarly);
    alerts->EscalateAlert(4, kCourseChangeEarly, AlertPriority::kWarning);
    // The alert is a warning already, so escalating it to a warning changes nothing and the
    // revision stays at 1.
    EXPECT_EQ(alerts->Alerts()[0].revision, 1);
    alerts->EscalateAlert(4, kCourseChangeEarly, AlertPriority::kAlarm, kNewWaypoint, 4, "Waypoint alarm");
    Pass(1);
    // The escalation replaces the alert: number 540 is sent a last time as V,A, then 262 appears
    // as a new unacknowledged alarm with its own text and escalation 1.
    EXPECT_THAT(Sent(), ElementsAre("$EIALR,120000,540,V,A,Change Course early warning",
                                    "$EIALR,120000,262,A,V,Waypoint alarm"));
    EXPECT_EQ(alerts->FindAlert(4, kNewWaypoint)->escalation, 1);
}

TEST_F(AlertTest, ASilenceLastsThirtySecondsWhateverIsDoneToTheClock) {
    alerts->RaiseAlert(kOffTrack);
    alerts->SilenceAlerts();
    // The clock goes back an hour. A silence measured by UTC would last that hour longer, but this
    // one still holds at 30 seconds and is over at 31.
    clock.SetUtc(clock.Utc().addSecs(-3600));
    Pass(30);
    EXPECT_FALSE(alerts->SoundState().alarm);
    Pass(1);
    EXPECT_TRUE(alerts->SoundState().alarm);
    EXPECT_THAT(Changes(), ElementsAre("10261 A V 1 0", "10261 A S 2 0", "10261 A V 3 0"));
}

TEST_F(AlertTest, AnUnansweredWarningBecomesAnAlarmAndThenCallsTheBackupNavigator) {
    int calls = 0;
    QObject::connect(&*alerts, &AlarmManager::BnwasOutputPending, [&] { ++calls; });
    alerts->RaiseAlert(kTrackControlStopped);
    alerts->RaiseAlert(kAnchorWarning);
    // Discards the reports of the two raises, so that the next 30 seconds can be seen to change
    // nothing.
    Sent();
    Pass(30);
    EXPECT_THAT(Changes(), IsEmpty());
    Pass(1);
    // The first step comes at the 31st second, as revision 2 with escalation 1.
    EXPECT_THAT(Changes(), ElementsAre("10560 A V 2 1"));
    Pass(30);
    EXPECT_FALSE(alerts->TakeOutputState());
    Pass(60);
    // At 61 seconds the navigator was not yet called; by 121 the alert has escalation 2 and the
    // call is out. The anchor warning is still at revision 1, so its line is a repetition and not
    // a change.
    EXPECT_THAT(Changes(), ElementsAre("10560 A V 3 2", "10561 W V 1 0"));
    EXPECT_TRUE(alerts->TakeOutputState());

    alerts->AcknowledgeTopAlert();
    EXPECT_THAT(Changes(), ElementsAre("10560 A N 4 2", "10561 W U 2 0"));
    // Just after the acknowledgement GetOutputState still reads true, while TakeOutputState gives
    // false, so the two are not interchangeable.
    EXPECT_TRUE(alerts->GetOutputState());
    EXPECT_FALSE(alerts->TakeOutputState());
    EXPECT_EQ(calls, 2);
}

TEST_F(AlertTest, OnlyTheFirstSilencePutsOffTheBackupNavigator) {
    alerts->RaiseAlert(kAllPositionSensorsLost);
    Pass(10);
    alerts->SilenceAlerts();
    Pass(40);
    // The silences come at 10 and 50 seconds. The call goes out at 71 and not at 70, so the second
    // silence has not moved it.
    alerts->SilenceAlerts();
    Pass(20);
    EXPECT_FALSE(alerts->TakeOutputState());
    Pass(1);
    EXPECT_TRUE(alerts->TakeOutputState());
}

TEST_F(AlertTest, LostInputsRaiseTheirAlertsAndTheirReturnClearsThem) {
    using enum SensorInput;
    struct Case {
        bool legacy;
        std::vector<SensorInput> lost;
        std::vector<AlertCode> raised;
    };
    // Losing the second position adds kAllPositionSensorsLost ahead of that sensor's own warning.
    // Depth, and the course input outside legacy mode, add no alert in these rows; neither does
    // kAis, because no message from another vessel was noted.
    const Case cases[] = {
        {true, {kPosition1, kPosition2, kCourse2}, {kLostPosition1, kLostPosition2, kLostCogSog2}},
        {false, {kPosition1, kCourse1}, {kLostPosition1Warning}},
        {false, {kPosition1, kPosition2}, {kLostPosition1Warning, kAllPositionSensorsLost, kLostPosition2Warning}},
        {true, {kHeading1}, {kLostHeading1Warning}},
        {false, {kHeading1, kHeading2}, {kLostHeading1Caution, kLostHeading2Warning}},
        {true, {kWaterSpeed, kWind, kDepth}, {kLostWaterSpeedWarning, kLostWind}},
        {true, {SensorInput::kMonitorPanel, kAlertHeartbeat, kAis}, {kMonitor, kLostBam}},
    };
    for (const Case& c : cases) {
        settings.alarm_legacy_mode = c.legacy;
        Start(AlarmComType::kAlf);
        // An input that has not yet reported cannot be lost: the call returns false and raises
        // nothing. Hence the loop below first marks every input as present.
        EXPECT_FALSE(alerts->SetSensorStatus(c.lost[0], false));
        for (int input = 0; input < kSensorInputCount; ++input) alerts->SetSensorStatus(SensorInput{input}, true);
        // True means that the status changed, not that an alert was raised: losing kDepth returns
        // true as well.
        for (const SensorInput input : c.lost) EXPECT_TRUE(alerts->SetSensorStatus(input, false));
        EXPECT_EQ(Codes(), c.raised);
        // Acknowledgement and return are both needed before the alerts leave the list.
        alerts->AcknowledgeAll();
        for (const SensorInput input : c.lost) alerts->SetSensorStatus(input, true);
        EXPECT_THAT(Codes(), IsEmpty());
    }
}

TEST_F(AlertTest, TheLostTransponderIsNumberedAmongTheTargetsAlerts) {
    alerts->SetSensorStatus(SensorInput::kAis, true);
    alerts->SetSensorStatus(SensorInput::kAis, false);
    EXPECT_THAT(Codes(), IsEmpty()) << "a transponder that never reported another vessel";
    alerts->SetSensorStatus(SensorInput::kAis, true);
    // This note makes the difference between the two losses: the first raised nothing, the second
    // does.
    alerts->NoteAisMessageReceived();
    alerts->SetSensorStatus(SensorInput::kAis, false);
    ASSERT_NE(alerts->FindAlert(TargetAlertId(534), kLostAisSensor), nullptr);
    EXPECT_THAT(Changes(), ElementsAre("10534 W V 1 0"));
    Pass(1);
    // In the cyclic list the instance field is left blank and the revision is 1.
    EXPECT_THAT(Sent("ALC"), ElementsAre(testing::HasSubstr(",QJT,10534,,1")));
    alerts->SetSensorStatus(SensorInput::kAis, true);
    // The returned input only rectifies the alert; unacknowledged, it remains listed as inactive.
    EXPECT_FALSE(alerts->FindAlert(TargetAlertId(534), kLostAisSensor)->active);
}

}  // namespace
}  // namespace kestrova
