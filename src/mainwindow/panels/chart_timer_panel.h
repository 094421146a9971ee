/// `pnChartTimer`: counts the seconds when the chart is slow to come.
#pragma once

#include "widgets/windows/floating_panel.h"

class QLabel;

namespace kestrova {

class ChartTimerPanel : public FloatingPanel {
public:
    explicit ChartTimerPanel(PanelHost& host);

    /// It stays hidden for the first few.
    void ShowSeconds(int seconds);
    /// The picture has come: the count ends at once, not at the next second.
    void EndCount();

private:
    QLabel* seconds_;
};

}  // namespace kestrova
