/// The weather window's units page: the display unit of each quantity, and wind arrows in knots.
#pragma once

#include <QWidget>
#include <vector>

#include "weather/weather_parameters.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace kestrova {

class WeatherManager2;

class WeatherUnitsPage : public QWidget {
    Q_OBJECT

public:
    /// `params` is the window's list of the loaded forecast's parameters, drawn again in a unit chosen.
    WeatherUnitsPage(WeatherManager2& manager, std::vector<TWParam>& params);

    /// The lists show the manager's units, or nothing while it is not ready.
    void ShowUnitsPage();

private:
    /// The change handler of every unit list, by its row of the unit table.
    void UnitChosen(int list);
    void WUchbWindKnotsClick();

    WeatherManager2& manager_;
    std::vector<TWParam>& params_;

    std::vector<QComboBox*> unit_lists_;
    std::vector<QLabel*> unit_labels_;
    QCheckBox* wind_knots_;
};

}  // namespace kestrova
