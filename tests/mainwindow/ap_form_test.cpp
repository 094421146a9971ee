/*
 * Drives the knob panel against an autopilot double that runs as a separate process. The double
 * names its serial device on standard output, the test opens that device, and the callback given
 * to the panel turns an order into a checksummed sentence and writes it there. The reply comes
 * back on the same line, and the order is also looked up in the double's log. The waiting loops
 * process events so that Qt goes on working meanwhile.
 */
#include "mainwindow/instruments/ap_form.h"

#include <QDial>
#include <QElapsedTimer>
#include <QLabel>

#include <gtest/gtest.h>

#include "core/text/sentence.h"
#include "nmea/output/track_control_sentences.h"
#include "platform/serial_port.h"
#include "platform/text.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

/// The panel on a real line to the autopilot double: what it orders arrives there, and the answer comes back.
TEST(APForm, TheAutopilotOnTheLineTakesTheKnobsOrderAndReportsIt) {
    SpawnedProgram autopilotsim;
    TempFolder folder;
    ASSERT_TRUE(autopilotsim.Start(ProgramPath("autopilotsim"),
                                   {"--course", "355", "--lifetime", "20", "--log", folder.Path("orders.txt")}));
    QElapsedTimer waited;
    waited.start();
    while (!autopilotsim.Output().contains('\n') && waited.elapsed() < 5000) QCoreApplication::processEvents();
    const QString device = QString::fromLatin1(autopilotsim.Output()).trimmed();
    SerialPort line;
    ASSERT_TRUE(line.Open(device, 4800)) << device.toStdString();

    QWidget surface;
    PlainHost host(&surface);
    AutopilotFeedback autopilot;
    autopilot.AutopilotCourseToSteer = 355;
    TAPForm panel(host, autopilot, [&line](TrackControlKind kind, double value) {
        // Zero-padded to five characters, so 2 goes out as 002.0, while the double answers with a
        // plain 2.0.
        QByteArray sentence = kind == TrackControlKind::kHeadingToSteer ? FormatBytes("$IIHSC,%05.1f,T", value)
                                                                        : FormatBytes("$IIHTR,%.1f", value);
        line.Write(AppendNmeaChecksum(sentence).toStdString());
    });
    panel.show();
    panel.TurnKnob(1);  // Arms.
    // The arming turn counts as well: 1 + 6 = 7, and 355 + 7 = 362 wraps to 2.
    panel.TurnKnob(6);  // 355 + 7 = 002.

    QByteArray answer;
    waited.restart();
    while (!answer.contains("$IICTS,2.0,T") && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A read may bring part of a sentence, so the pieces are joined before they are searched.
        answer += line.Read(1024);
    }
    EXPECT_TRUE(answer.contains("$IICTS,2.0,T")) << answer.toStdString();
    EXPECT_EQ(panel.findChild<QDial*>("iKnob")->value(), 0);
    // The double lists what it took just after it has answered.
    waited.restart();
    while (!folder.Read("orders.txt").startsWith("$IIHSC,002.0,T*") && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(folder.Read("orders.txt").startsWith("$IIHSC,002.0,T*")) << folder.Read("orders.txt").toStdString();

    // Once the order is out, the panel shows what the autopilot says it steers.
    while (panel.Orders().CourseChanged()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // 3 differs from the ordered 2, so 003 on the label has to come from the report.
    autopilot.AutopilotCourseToSteer = 3;
    panel.ShowReportedCourse();
    EXPECT_EQ(panel.findChild<QLabel*>("iSetCourse")->text(), "003");
}

}  // namespace
}  // namespace kestrova
