#include "apps/helmdeck/lights_area.h"

#include "apps/helmdeck/chart_area.h"
#include "chartview/display_choice.h"
#include "overlays/lights/light_painter.h"

namespace kestrova {

using enum DisplayOption;

LightsArea::LightsArea(Console& console, ChartArea& chart) : console_(console), chart_(chart) {
    AddOverlays();
    chart.tools.Add(ToolPlace::kLights, tool_);
    connect(&chart.window, &ChartWindow::ViewSettled, this, &LightsArea::FetchLights);
    connect(&chart.zoom, &ZoomController::BandChanged, this, [this] { lights.ClearSelection(); });

    console.loop.Add(Blink::kLightPhases, [this] { lights.StepPhase(); });
    console.loop.Add(Tick::kLightFlashing, [this] { Flash(); });
    console.loop.Add(OwnShipStep::kOverview, [this] {
        if (lights.UpdateLightSectors(Observer()) && IsOn(kLightSectors)) console_.requests.RedrawPending.Set();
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
    lights.SetLights(wanted ? chart_.system.main_view.GetLights(kBeyondTheWindow) : ChartLights{});
    if (!wanted) lights.ClearSelection();
    lights.UpdateLightSectors(Observer());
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

/// Whoever plans a route wants to know what is seen from the pointer.
GeoPoint LightsArea::Observer() const {
    if (console_.routes.CurrentRoute().RouteState >= RouteMode::kDrawing) return console_.interaction.CursorGeo;
    return console_.ship.OwnShipPlaced ? console_.ship.OwnShipGeo : chart_.window.ShownViewport().centre;
}

}  // namespace kestrova
