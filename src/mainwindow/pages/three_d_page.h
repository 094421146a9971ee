/// The "2D/3D" page: how the outside 3D programs show the sea floor.
#pragma once

#include "mainwindow/pages/settings_page.h"

class QPushButton;
class QSpinBox;

namespace kestrova {

class ThreeDPage : public SettingsPage {
    Q_OBJECT

public:
    explicit ThreeDPage(Settings& settings);

    /// The tide button's caption: the station that it showed.
    void SetStationName(const QString& name);

    // The up-downs, as the operator turns them.
    void ud3DFromChangingEx(int position);
    void ud3DToChangingEx(int position);

Q_SIGNALS:
    /// A setting that the 3D programs read has changed.
    void ViewSettingChanged();
    /// After the settings: the point file is to be written anew.
    void DataSourceChanged();
    void TideWanted();
    /// "Check": the recorded depths on the chart are to be checked against those around them.
    void DepthCellCheckWanted();

private:
    QLayout* MakeDepthRange();
    QLayout* MakeContours();
    QLayout* MakeLook();
    QLayout* MakeTideAndDots();
    QSpinBox* UpDown(const QString& name, const QString& hint, int minimum, int maximum,
                     std::function<QString(int)> text);

    QSpinBox* from_ = nullptr;
    QSpinBox* to_ = nullptr;
    QPushButton* tide_ = nullptr;
};

/// "auto" for 0, else the depth in metres.
QString DepthLimitText(int depth);
/// The contour interval in metres of an up-down position from 1 to 8.
int ContourIntervalOf(int position);

}  // namespace kestrova
