/// The Setup page: draught, time zone, language, alarm volume, the chart sets in use, and two menus of tools.
#pragma once

#include "mainwindow/pages/command_menu.h"
#include "mainwindow/pages/settings_page.h"

class QListWidget;

namespace kestrova {

class ChartsetList;
class Language;

class SetupPage : public SettingsPage {
    Q_OBJECT

public:
    SetupPage(Settings& settings, Language& language, const ChartsetList& chartsets, FloatingPanel& sensor_window,
              FloatingPanel& offset_panel);

    CommandMenu& chart_tools = *new CommandMenu("cmbSetup", "2a", "Chart tools...");
    CommandMenu& other_tools = *new CommandMenu("cmbAux", "5a", "Other tools...");

Q_SIGNALS:
    void SafetyDepthChanged();
    /// The operator has set the ship's draught, whether or not the safety depth moved with it.
    void DraughtChanged();
    void TimeZoneChanged();
    void VolumeChanged();
    void ChartSetClicked(const QString& name, bool checked);

private:
    QWidget* MakeDraught();
    /// In decimetres, from the arrows or typed: the safety depths follow where they are tied to it.
    void udDraughtChangingEx(int draught);
    void tbAlarmVolumeChange(int position);
    /// A chart set loaded or unloaded.
    void cklDataSetClickCheck(const QString& name, bool checked);
    QWidget* MakeTimeZone();
    /// In steps of ten minutes; the clock and the route times follow.
    void udTimeZoneChangingEx(int zone);
    QWidget* MakeLanguage(Language& language);
    QWidget* MakeVolume();
    QWidget* MakeChartSets(const ChartsetList& chartsets);
};

}  // namespace kestrova
