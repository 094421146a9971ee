#include "mainwindow/panels/alarm_off_panel.h"

#include "widgets/controls/controls.h"

namespace kestrova {

AlarmOffPanel::AlarmOffPanel(PanelHost& host)
    : FloatingPanel(host, "AlarmOffPanel"), text_(MakeLabel("txSoundFault", {}, TextStyle::kStrong)) {
    text_->setToolTip("Alarms and warnings are shown, but cannot be heard on this computer");
    setLayout(Row({text_}));
    layout()->setContentsMargins(kMargin, kGap, kMargin, kGap);
    SetNoticeColours(this, NoticeColour::kPanel);
}

void AlarmOffPanel::ShowSoundFault(const QString& fault) {
    text_->setText(fault);
    setVisible(!fault.isEmpty());
}

}  // namespace kestrova
