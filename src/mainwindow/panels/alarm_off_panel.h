/// `AlarmOffPanel`: stands in the side panel, above the alerts, while the alert sound cannot be heard. It stays as long
/// as the fault does, so it lies beside the chart rather than over what the chart shows.
#pragma once

#include <QWidget>

class QLabel;

namespace kestrova {

class AlarmOffPanel : public QWidget {
public:
    AlarmOffPanel();

    /// Why the alerts are silent; empty hides the panel.
    void ShowSoundFault(const QString& fault);

private:
    QLabel* text_;
};

}  // namespace kestrova
