/// `AlarmOffPanel`: stands over the chart, above the alerts, while the alert sound cannot be heard.
#pragma once

#include "widgets/windows/floating_panel.h"

class QLabel;

namespace kestrova {

class AlarmOffPanel : public FloatingPanel {
public:
    explicit AlarmOffPanel(PanelHost& host);

    /// Why the alerts are silent; empty hides the panel.
    void ShowSoundFault(const QString& fault);

private:
    QLabel* text_;
};

}  // namespace kestrova
