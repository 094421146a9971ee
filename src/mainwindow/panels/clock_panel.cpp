/*
 * Shows time and date in separate labels, so that the colon can blink without the rest being
 * written again. Dashes stand for the time until Show is first called.
 */
#include "mainwindow/panels/clock_panel.h"

#include <QDateTime>

#include "widgets/controls/controls.h"

namespace kestrova {

ClockPanel::ClockPanel(QWidget* corner)
    : hour_(MakeLabel("TimeHrLabel", "--", TextStyle::kValue)),
      colon_(MakeLabel("TimeSepLabel", ":", TextStyle::kValue)),
      minute_(MakeLabel("TimeMinLabel", "--", TextStyle::kValue)),
      date_(MakeCaption("TimeDateLabel")) {
    // Fixed at the colon's width, so the minutes do not shift when a blank replaces it.
    colon_->setFixedWidth(colon_->sizeHint().width());
    QHBoxLayout* time = Row({hour_, colon_, minute_});
    time->setSpacing(0);
    setLayout(Row({time, date_, kStretch, corner}));
}

void ClockPanel::Show(const QDateTime& time) {
    hour_->setText(time.toString("hh"));
    minute_->setText(time.toString("mm"));
    date_->setText(time.toString("dd.MM.yy"));
}

void ClockPanel::BlinkColon(int second) {
    colon_->setText(second % 2 == 1 ? ":" : " ");
}

}  // namespace kestrova
