/// "Radar overlay correction": the service engineer aligns the radar echoes with the chart.
#pragma once

#include <functional>

#include "widgets/windows/floating_window.h"

class QSlider;
class QSpinBox;

namespace kestrova {

class RadarManager3;
struct Settings;

/// The trims and the selector of one of the two radars, in the settings.
struct RadarTrims {
    int& heading;   ///< Tenths of a degree, -100 to 100.
    int& range;     ///< Metres, -200 to 200.
    int& selector;  ///< 1 to 8.
};

class TRadarDlg : public FloatingWindow {
    Q_OBJECT

public:
    /// The manager may be null: then the values are only kept.
    TRadarDlg(PanelHost& host, Settings& settings, RadarManager3* manager, std::function<bool()> service_mode);

    /// Gives the manager both radars' stored values, and shows radar 1's.
    void ApplyStoredValues();
    /// The last drawing's time, which the tick writes while the window is shown.
    void ShowDrawingTime(int milliseconds);

    void tbHeadChange();
    void tbRangeChange();
    void csSelectChange();
    void btnRadar1Click() { ShowRadar(0); }
    void btnRadar2Click() { ShowRadar(1); }

Q_SIGNALS:
    /// A value the settings keep has changed.
    void SettingsChanged();

private:
    void FormShow();
    void ShowRadar(int radar);
    RadarTrims Trims(int radar);
    void Apply(int radar);

    Settings& settings_;
    RadarManager3* manager_;
    std::function<bool()> service_mode_;
    int selected_ = 0;  ///< 0 radar 1, 1 radar 2

    QLabel* head_text_;
    QLabel* range_text_;
    QLabel* time_text_;
    QSlider* head_;
    QSlider* range_;
    QSpinBox* select_;
    QPushButton* radar1_;
    QPushButton* radar2_;
};

}  // namespace kestrova
