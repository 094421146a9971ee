/*
 * Names the route under check and hides again when its countdown runs out, which relies on
 * CountSecond being called once a second.
 */
#include "mainwindow/panels/check_panel.h"

#include "widgets/controls/controls.h"

namespace kestrova {

CheckPanel::CheckPanel(PanelHost& host)
    : FloatingPanel(host, "CheckPanel"), text_(MakeLabel("txCheck", {}, TextStyle::kStrong)) {
    setLayout(Row({text_}));
    layout()->setContentsMargins(kMargin, kGap, kMargin, kGap);
    SetNoticeColours(this, NoticeColour::kPanel);
}

void CheckPanel::ShowRoute(RouteSlot slot) {
    constexpr int kLongestSeconds = 60;
    text_->setText(slot == RouteSlot::kPrimary ? "Checking route 1" : "Checking route 2");
    // Armed on every call, so a second route gets its own full minute.
    CheckCountdown.Arm(kLongestSeconds);
    show();
}

void CheckPanel::CountSecond() {
    if (CheckCountdown.Tick()) hide();
}

}  // namespace kestrova
