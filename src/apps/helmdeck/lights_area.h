/// Lights on the chart: flashing, sectors and labels.
#pragma once

#include "apps/helmdeck/console.h"
#include "chartengine/portrayal/draw_parameters.h"
#include "mainwindow/lights/light_tool.h"

namespace kestrova {

class ChartArea;
class OutputArea;

class LightsArea : public QObject {
public:
    LightsArea(Console& console, ChartArea& chart, OutputArea& output);

    LightList lights;
    /// The index in `lights` of the light that the camera is aimed at; none while it follows a target.
    std::optional<std::size_t> CameraLight;

private:
    void AddOverlays();
    void FetchLights();
    void Flash();
    bool IsOn(DisplayOption option) const;
    FlareMode Flares() const;
    GeoPoint Observer() const;
    void NameCameraLight();

    Console& console_;
    ChartArea& chart_;
    OutputArea& output_;
    LightTool tool_{lights, console_.requests};
};

}  // namespace kestrova
