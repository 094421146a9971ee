/// The weather overlay: forecasts over the main chart, the weather button and the values beside the pointer.
#pragma once

#include "apps/helmdeck/console.h"
#include "overlays/weather/weather_frame_painter.h"
#include "overlays/weather/weather_tip_painter.h"
#include "weather/weather_manager.h"

namespace kestrova {

class ChartArea;
class MessagePanel;

class WeatherArea : public QObject {
public:
    WeatherArea(Console& console, MessagePanel& messages, ChartArea& chart);

    WeatherManager2 manager;
    /// What the tip beside the pointer shows; the weather window sets it.
    WeatherTipMode tip_mode;
    /// The frames on the chart; the weather window sets them.
    WeatherFrames frames;

    /// The weather buttons: the overlay on, in the ship's time, or off. The radar overlay gives way to it, and comes
    /// back when it goes unless the operator has switched the radar meanwhile.
    void WeatherExecute(bool down);

private:
    void AddPointerTip(ChartArea& chart);

    Console& console_;
    MessagePanel& messages_;
    /// The weather overlay switched the radar overlay off, and gives it back when it goes.
    bool radar_given_way_ = false;
};

}  // namespace kestrova
