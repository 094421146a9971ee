/// The weather window's legend page: the colour ramp, lines and symbols of a parameter, drawn as the overlay draws
/// them.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/colours/palette.h"
#include "weather/weather_parameters.h"

class QComboBox;
class QLabel;

namespace kestrova {

class WeatherManager2;

class WeatherLegendPage : public QWidget {
    Q_OBJECT

public:
    /// `params` is the loaded forecast's list; `palette` the main chart's colours, in which the pictures are drawn.
    WeatherLegendPage(WeatherManager2& manager, const std::vector<TWParam>& params, std::function<Palette()> palette);

    /// Offers the legends of the loaded forecast, or of every parameter without one, and shows the first.
    void ShowLegendPage();
    void LoadLegendPicture(int kind, std::uint32_t unit);

protected:
    /// The legend is drawn again in the colours of a new scheme.
    void changeEvent(QEvent* event) override;

private:
    void cmbLegendChange();
    /// Draws the legend picture of that name, in the chart's colours; an unknown name leaves the picture shown.
    void ShowLegend(const QString& file);

    WeatherManager2& manager_;
    const std::vector<TWParam>& params_;
    std::function<Palette()> palette_;

    QComboBox* legend_list_;
    QLabel* legend_picture_;
    QString legend_file_;  ///< The picture shown; empty before the first.
};

}  // namespace kestrova
