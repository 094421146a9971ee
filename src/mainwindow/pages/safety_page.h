/// The Safe page: depth contours, the look-ahead, and the switches of the navigational alerts.
#pragma once

#include <functional>

#include "mainwindow/pages/settings_page.h"

class QCheckBox;
class QLayout;

namespace kestrova {

class ChartsetList;

class SafetyPage : public SettingsPage {
    Q_OBJECT

public:
    SafetyPage(Settings& settings, const ChartsetList& chartsets);

    /// The camera switch can be used where a camera can be told where to look.
    void ShowCamera(bool available, bool on);

    /// The ports and devices are open: before that a new safety depth is not taken.
    std::function<bool()> devices_ready = [] { return true; };

Q_SIGNALS:
    void SafetyDepthChanged();
    void ContoursChanged();
    void LookAheadChanged();
    void NonEncDangersSwitched();
    void AntigroundingSwitched();
    void AreaWarningsSwitched();
    void LaneAlarmSwitched();
    void CameraSwitched(bool on);

private:
    QLayout* MakeContours();
    QLayout* MakeLookAhead(const ChartsetList& chartsets);
    QLayout* MakeAlertSwitches();
    /// Takes the entry, or a deeper one that clears the ship.
    void cbSafetyChange(int index);
    // After the setting has taken the choice. The switches and choices that only store theirs have no handler.
    void cbShallowContChange();
    void cbDeepContChange();
    void ckWorldCheckClick();
    /// The alert switches, after the setting has taken the check.
    void ckSpesAreWarnClick();
    /// Off, it takes the special areas' warnings with it.
    void ckAGAlarmClick();
    void ckLaneAlarmClick();

    QCheckBox* camera_ = nullptr;
};

}  // namespace kestrova
