/// `CheckPanel`: tells that a route is being checked against the chart.
#pragma once

#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "widgets/windows/floating_panel.h"

class QLabel;

namespace kestrova {

class CheckPanel : public FloatingPanel {
public:
    explicit CheckPanel(PanelHost& host);

    void ShowRoute(RouteSlot slot);
    /// It goes after a minute, even if the check has not ended.
    void CountSecond();

private:
    QLabel* text_;
    Countdown CheckCountdown;
};

}  // namespace kestrova
