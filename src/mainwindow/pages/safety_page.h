/// The Safe page: depth contours, the look-ahead, and the switches of the navigational alerts.
#pragma once

#include "mainwindow/pages/settings_page.h"

class QLayout;

namespace kestrova {

class ChartsetList;

class SafetyPage : public SettingsPage {
    Q_OBJECT

public:
    SafetyPage(Settings& settings, const ChartsetList& chartsets);

Q_SIGNALS:
    void SafetyDepthChanged();
    void ContoursChanged();
    void LookAheadChanged();
    void NonEncDangersSwitched();
    void AntigroundingSwitched();
    void AreaWarningsSwitched();
    void LaneAlarmSwitched();

private:
    QLayout* MakeContours();
    QLayout* MakeLookAhead(const ChartsetList& chartsets);
    QLayout* MakeAlertSwitches();
};

}  // namespace kestrova
