#include "apps/helmdeck/lights_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/output_area.h"
#include "chartview/display_choice.h"
#include "overlays/lights/light_painter.h"

namespace kestrova {

using enum DisplayOption;

LightsArea::LightsArea(Console& console, ChartArea& chart, OutputArea& output)
    : console_(console), chart_(chart), output_(output) {
    AddOverlays();
    chart.tools.Add(ToolPlace::kLights, tool_);
    connect(&chart.window, &ChartWindow::ViewSettled, this, &LightsArea::FetchLights);

    console.loop.Add(Blink::kLightPhases, [this] { lights.StepPhase(); });
    console.loop.Add(Tick::kLightFlashing, [this] { Flash(); });
    console.loop.Add(OwnShipStep::kOverview, [this] {
        if (lights.UpdateLightSectors(Observer(), console_.view.ChartWindowRect) && IsOn(kLightSectors))
            console_.requests.RedrawPending.Set();
        NameCameraLight();
    });
}

void LightsArea::AddOverlays() {
    chart_.overlays.fixed.Add(StaticLayer::kLights, [this](const PaintContext& context) {
        const bool observer_in_view = context.IsNearWindow(context.ToPixel(Observer()), 0);
        DrawLightSectors(context, lights, IsOn(kLightSectors) && observer_in_view);
        if (IsOn(kLightFlashing) && !IsOn(kLightDescriptions)) DrawUnflashedLabels(context, lights);
    });
    chart_.overlays.moving.Add(MovingLayer::kLightFlares,
                               [this](const PaintContext& context) { DrawLightFlares(context, lights); });
    chart_.overlays.moving.Add(MovingLayer::kHoveredLight, [this](const PaintContext& context) {
        const ShownLight* light = tool_.Hovered();
        if (light && IsOn(kLightNames) && CategoryOf(console_.settings) != DisplayCategory::kBase)
            DrawLightLabel(context, lights, *light);
    });
}

void LightsArea::FetchLights() {
    constexpr double kBeyondTheWindow = 2;
    const bool wanted = console_.view.ZoomLevel < kFirstOverviewZoomLevel &&
                        (IsOn(kLightDescriptions) || IsOn(kLightNames) || IsOn(kLightFlashing) || IsOn(kLightSectors));
    // The lights that the operator selected stay selected, whatever is fetched: only a click changes them.
    lights.SetLights(wanted ? chart_.system.main_view.GetLights(kBeyondTheWindow) : ChartLights{});
    lights.UpdateLightSectors(Observer(), console_.view.ChartWindowRect);
    lights.UpdateLightFlashing(Flares());
}

/// Only the patches of the flares that have changed are painted again.
void LightsArea::Flash() {
    QRegion patches;
    for (const QPoint pixel : lights.UpdateLightFlashing(Flares())) {
        patches += QRect(pixel, pixel).adjusted(-kFlareReach, -kFlareReach, kFlareReach, kFlareReach) &
                   console_.view.ChartWindowRect;
    }
    if (!patches.isEmpty()) chart_.window.RedrawChart(patches);
}

bool LightsArea::IsOn(DisplayOption option) const {
    return IsChecked(console_.settings, option);
}

FlareMode LightsArea::Flares() const {
    if (CategoryOf(console_.settings) == DisplayCategory::kBase) return FlareMode::kNone;
    return IsOn(kLightFlashing) ? FlareMode::kFlashing : IsOn(kLightSectors) ? FlareMode::kSteady : FlareMode::kNone;
}

/// The camera is told the name and characteristic of the light that it is aimed at.
void LightsArea::NameCameraLight() {
    CameraControl& camera = output_.camera;
    CameraLight.reset();
    if (!camera.IsOn() || camera.FollowsChosenTarget()) return;
    std::array<QString, 2> lines;
    const std::optional<GeoPoint>& aim = camera.Target();
    if (camera.Available() && aim && console_.view.BandZoomLevel < kFirstOverviewZoomLevel)
        CameraLight =
            lights.FindLightAtCameraPoint(Projection(chart_.window.ShownViewport()).ToWholePixel(*aim), lines);
    camera.SetTargetTexts(lines[0], lines[1]);
}

/// Whoever plans a route wants to know what is seen from the pointer.
GeoPoint LightsArea::Observer() const {
    if (console_.routes.EditRoute().EditMode >= RouteMode::kDrawing) return console_.interaction.CursorGeo;
    return console_.ship.OwnShipPlaced ? console_.ship.OwnShipGeo : chart_.window.ShownViewport().centre;
}

}  // namespace kestrova
