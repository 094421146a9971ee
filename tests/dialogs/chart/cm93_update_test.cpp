/*
 * Asks the update question three times and checks that Return, Escape and the stop button each
 * give their own answer, in that order, and leave the window hidden.
 */
#include "dialogs/chart/cm93_update.h"

#include <QLabel>
#include <QTest>

#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

TEST(UpdateQuestion, EnterContinuesEscapeSkipsAndStopStops) {
    QWidget surface;
    surface.resize(1000, 700);
    surface.show();
    PlainHost host(&surface);
    TUpdateMsgDlg question(host);
    std::vector<UpdateAnswer> answers;
    // Answers arrive by signal, not as a return value, so they are collected and compared as one
    // list; an answer sent twice would show as well.
    QObject::connect(&question, &TUpdateMsgDlg::Answered, [&](UpdateAnswer answer) { answers.push_back(answer); });

    question.Ask("The update of ZZ5FIRST was refused.");
    EXPECT_EQ(question.findChild<QLabel*>("txInfo")->text(), "The update of ZZ5FIRST was refused.");
    QTest::keyClick(&question, Qt::Key_Return);
    question.Ask("again");
    QTest::keyClick(&question, Qt::Key_Escape);
    question.Ask("and again");
    question.findChild<QPushButton*>("Button3")->click();
    EXPECT_EQ(answers, (std::vector{UpdateAnswer::kContinue, UpdateAnswer::kSkip, UpdateAnswer::kStop}));
    EXPECT_TRUE(question.isHidden());
}

}  // namespace
}  // namespace kestrova
