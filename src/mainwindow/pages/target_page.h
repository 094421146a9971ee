/// The TGT page: which targets are shown and how, and the limits of their alerts.
#pragma once

#include "mainwindow/pages/settings_page.h"

class QLayout;

namespace kestrova {

class TargetPage : public SettingsPage {
    Q_OBJECT

public:
    TargetPage(Settings& settings, FloatingPanel& ais_database);

Q_SIGNALS:
    /// One of the two filters that hide sleeping targets.
    void FilterChanged();
    void ActiveRangeChanged();
    void LostAlertSwitched();
    void CpaLimitChanged();

private:
    QLayout* MakeDisplay(FloatingPanel& ais_database);
    QLayout* MakeCpa();
};

}  // namespace kestrova
