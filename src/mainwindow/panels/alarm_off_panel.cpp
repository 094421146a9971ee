#include "mainwindow/panels/alarm_off_panel.h"

#include "widgets/controls/controls.h"

namespace kestrova {

AlarmOffPanel::AlarmOffPanel() : text_(MakeLabel("txSoundFault", {}, TextStyle::kStrong)) {
    setObjectName("AlarmOffPanel");
    text_->setToolTip("Alarms and warnings are shown, but cannot be heard on this computer");
    // The side panel is narrow; the longer faults take two lines.
    text_->setWordWrap(true);
    setLayout(Row({text_}));
    layout()->setContentsMargins(kMargin, kGap, kMargin, kGap);
    SetNoticeColours(this, NoticeColour::kPanel);
    hide();
}

void AlarmOffPanel::ShowSoundFault(const QString& fault) {
    text_->setText(fault);
    setVisible(!fault.isEmpty());
}

}  // namespace kestrova
