/// Lights on the chart: flashing, sectors and labels.
#pragma once

#include "apps/helmdeck/console.h"
#include "chartengine/portrayal/draw_parameters.h"
#include "mainwindow/lights/light_tool.h"

namespace kestrova {

class ChartArea;

class LightsArea : public QObject {
public:
    LightsArea(Console& console, ChartArea& chart);

    LightList lights;

private:
    void AddOverlays();
    void FetchLights();
    void Flash();
    bool IsOn(DisplayOption option) const;
    FlareMode Flares() const;
    GeoPoint Observer() const;

    Console& console_;
    ChartArea& chart_;
    LightTool tool_{lights, console_.requests};
};

}  // namespace kestrova
