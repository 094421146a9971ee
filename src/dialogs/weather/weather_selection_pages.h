/// The weather window's choice of what the overlay draws: the easy page of themes and the custom page of layers.
#pragma once

#include <QStackedWidget>
#include <array>
#include <vector>

#include "dialogs/weather/display_selection.h"
#include "weather/weather_parameters.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kestrova {

class WeatherManager2;

class WeatherSelectionPages : public QStackedWidget {
    Q_OBJECT

public:
    /// `params` is the window's list of the loaded forecast's parameters, which the selection fills and applies.
    WeatherSelectionPages(WeatherManager2& manager, std::vector<TWParam>& params);

    /// Refills the pages from the manager's parameters.
    void FillDisplaySelection(bool easy, bool custom);
    void ApplyEasySelection();
    void ApplyCustomSelection();

    bool ShowsCustom() const { return currentWidget() == custom_page_; }
    void ShowEasyPage() { setCurrentWidget(easy_page_); }
    /// The other page, filled afresh.
    void SwitchPage();
    /// Without a forecast no theme can be chosen.
    void DisableEasyButtons();

private:
    QWidget* MakeEasyPage();
    QWidget* MakeCustomPage();
    void EasyButtonClicked(EasyTheme theme);
    void CustomValuesChanged();

    WeatherManager2& manager_;
    std::vector<TWParam>& params_;
    bool selection_guard_ = false;

    QWidget* easy_page_;
    QWidget* custom_page_;
    std::array<QPushButton*, kEasyThemeCount> easy_{};
    QComboBox* custom_area_;
    QComboBox* custom_lines1_;
    QComboBox* custom_lines2_;
    QComboBox* custom_values_;
    QCheckBox* custom_alarms_;
    QCheckBox* custom_cyclones_;
    QCheckBox* custom_wind_;
    QCheckBox* custom_total_waves_;
    QCheckBox* custom_swell_;
};

}  // namespace kestrova
