/*
 * Shows a count of seconds once a wait has gone past five, and hides it when the wait ends.
 */
#include "mainwindow/panels/chart_timer_panel.h"

#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kPatienceSeconds = 5;

}  // namespace

ChartTimerPanel::ChartTimerPanel(PanelHost& host)
    : FloatingPanel(host, "pnChartTimer"), seconds_(MakeLabel("txChartTimer", {}, TextStyle::kValue)) {
    QHBoxLayout* row = Row({seconds_});
    row->setContentsMargins(kMargin, kGap, kMargin, kGap);
    setLayout(row);
    SetNoticeColours(this, NoticeColour::kPanel);
}

void ChartTimerPanel::ShowSeconds(int seconds) {
    const bool slow = seconds > kPatienceSeconds;
    if (slow) seconds_->setNum(seconds);
    // Touches the visibility just when it has to change: 5 keeps the panel hidden, 6 brings it up.
    if (slow == isHidden()) setVisible(slow);
}

void ChartTimerPanel::EndCount() {
    if (!isHidden()) seconds_->setText("--");
    hide();
}

}  // namespace kestrova
