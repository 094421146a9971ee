/*
 * Plays the navigator and the bridge alert system to a running console over serial lines, and
 * follows the lost-fix alert from its raising on. A test sets up ports and settings, starts the
 * console, lets the fix come or fail, then waits for alert sentences and, where one is due, sends
 * an acknowledgement.
 */
#include <QRegularExpression>

#include "core/text/sentence.h"
#include "system/running_console.h"

namespace kestrova {
namespace {

const QByteArrayList kFix{"$GPGGA,101500,5412.345,N,01023.456,E,1,08,0.9,5.0,M,40.0,M,,"};

/// The navigator is on COM1, and the bridge alert system on COM2.
struct Alerts : testing::Test {
    // Waiting for the position in the console's own output proves that the fix was taken before it
    // is lost. A failed ASSERT leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void StartAndLoseTheFix(AlarmComType dialect) {
        console.AddSensor(SensorSlot::kPosition1, 1, 1);
        // Counted from 0, so 1 is COM2, while the 1 given to AddSensor above is COM1.
        console.Set("NmeaPort", "port_alarm", 1);
        console.Set("ShipData", "alarm_com_type", static_cast<int>(dialect));
        console.Start();
        navigator.Say(kFix);
        ASSERT_TRUE(navigator_line.WaitFor(",A,5412.345,N,"));
        navigator.Say({});
    }

    /// Waits for a sentence, and gives the groups that the pattern captures in it. Empty when none comes.
    QStringList Await(const QString& pattern) {
        const QRegularExpression expression(pattern);
        QRegularExpressionMatch match;
        // The match runs over everything received so far, so an older sentence satisfies it too; a
        // pattern must name what is new, such as the state or revision.
        const bool came = WaitUntil([&] { return (match = expression.match(alert_line.Received())).hasMatch(); },
                                    std::chrono::seconds(40));
        EXPECT_TRUE(came) << pattern.toStdString() << " is not in\n" << alert_line.Received().toStdString();
        return match.capturedTexts();
    }
    void Send(const QString& sentence) { alert_line.Send(AppendNmeaChecksum(sentence.toLatin1())); }

    RunningConsole console;
    Pty& navigator_line = console.AddSerialPort(1, kXmitRmc);
    Pty& alert_line = console.AddSerialPort(2);
    Talker navigator{navigator_line};
};

TEST_F(Alerts, ALostFixIsSilencedAcknowledgedAndRectifiedByAlfAndAcn) {
    Pty& recorder = console.AddSerialPort(3);
    console.Set("Setup", "vdr_port", 3);
    Pty& display = console.AddSerialPort(4);
    console.AddSensor(SensorSlot::kMonitorControl, 4, 0);
    ASSERT_NO_FATAL_FAILURE(StartAndLoseTheFix(AlarmComType::kAlf));
    const auto await_state = [this](char state, int revision) {
        return Await(
            QString(R"(ALF,\d,1,\d,[\d.]*,\w,A,%1,(\w*,10263,\d*),%2,\d,Lost Sensor)").arg(state).arg(revision));
    };

    // Group 1 holds three fields, such as ",10263,1", which the first two answers send back
    // unchanged to name this alert.
    const QStringList raised = await_state('V', 1);
    ASSERT_FALSE(raised.isEmpty());
    EXPECT_TRUE(recorder.WaitFor(",10263,"));
    EXPECT_TRUE(display.WaitFor("BZZ"));
    Send("$BNACN,," + raised[1] + ",S,C");
    await_state('S', 2);
    Send("$BNACN,," + raised[1] + ",A,C");
    await_state('A', 3);
    // An acknowledgement of a number that was not raised is refused with ARC and changes nothing:
    // the returning fix takes the alert from revision 3 to 4.
    Send("$BNACN,," + QString(raised[1]).replace("10263", "10999") + ",A,C");
    Await("ARC,.*,10999,");
    navigator.Say(kFix);
    Await(R"(ALF,.*,N,\w*,10263,\d*,4,)");
    Await("ALC,");
    Await("HBT,");
}

TEST_F(Alerts, AConsoleThatNeverHadAFixSendsTheLostFixAlertUntilTheFirstFix) {
    console.AddSensor(SensorSlot::kPosition1, 1, 1);
    console.Set("NmeaPort", "port_alarm", 1);
    console.Set("ShipData", "alarm_com_type", static_cast<int>(AlarmComType::kAlf));
    console.Start();
    ASSERT_FALSE(Await(R"(ALF,\d,1,\d,[\d.]*,\w,A,V,\w*,10263,\d*,1,\d,Lost Sensor)").isEmpty());
    // The first fix rectifies it; unanswered, it stands until acknowledged.
    navigator.Say(kFix);
    Await(R"(ALF,.*,U,\w*,10263,\d*,2,)");
}

TEST_F(Alerts, ALostFixIsAcknowledgedAndEndedByAlrAndAck) {
    console.Set("Setup", "alarm_send_remove_alr", 1);
    ASSERT_NO_FATAL_FAILURE(StartAndLoseTheFix(AlarmComType::kAlr));
    // The two flags after 263 change one at a time: A,V when raised, A,A once acknowledged, V,A
    // when the fix is back.
    ASSERT_FALSE(Await("ALR,[^,]*,263,A,V,Lost Sensor").isEmpty());
    Send("$BNACK,263");
    Await("ALR,[^,]*,263,A,A,");
    navigator.Say(kFix);
    Await("ALR,[^,]*,263,V,A,");
}

}  // namespace
}  // namespace kestrova
