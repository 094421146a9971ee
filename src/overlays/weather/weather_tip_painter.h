/// The weather values beside the pointer while the weather overlay is shown.
#pragma once

#include <QPoint>
#include <QString>
#include <vector>

#include "overlays/paint_context.h"
#include "weather/weather_parameters.h"

namespace kestrova {

/// How much the tip shows, as the weather window sets it.
struct WeatherTipMode {
    int display_mode =
        4;  ///< 0 none; 1 cyclones only; 2 the shown parameters; 3 all; 4 all, with direction and period.
    bool cyclones_only = false;
};

/// The tip's lines; empty when there is nothing to show. A cyclone there gives its label alone.
QString WeatherTipText(const std::vector<TWValue>& values, WeatherTipMode mode, bool data_loaded);

void DrawWeatherTip(const PaintContext& context, QPoint cursor, const QString& text);

}  // namespace kestrova
