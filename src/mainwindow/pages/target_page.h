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
    /// The chart's display settings are to be applied again, and the targets drawn with them.
    void DisplayRefreshWanted();

private:
    QLayout* MakeDisplay(FloatingPanel& ais_database);
    QLayout* MakeCpa();

    // After the setting has taken the choice. The switches and choices that only store theirs have no handler.
    void cbCpaTimeChange();
    void cbCpaDistChange();
    void cmbAisRangeChange();
    void ckAisClassBClick();
    void ckLostAlarmClick();
    void cmbAisActiveChange();
    void cmbAisTrackChange();
};

}  // namespace kestrova
