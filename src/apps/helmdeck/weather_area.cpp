#include "apps/helmdeck/weather_area.h"

#include <utility>

#include "apps/helmdeck/chart_area.h"
#include "mainwindow/panels/message_panel.h"

namespace kestrova {
namespace {

constexpr double kTimeZoneStepsPerDay = 144;  // The settings keep the zone in steps of ten minutes.
constexpr int kRadarNoticeSeconds = 15;

}  // namespace

WeatherArea::WeatherArea(Console& console, MessagePanel& messages, ChartArea& chart)
    : manager(console.folder.Path("Weather.ini")), console_(console), messages_(messages) {
    console.startup.Add(Stage::kChartSystem, [this, &console, &chart] {
        if (console.program.FatalErrorStop) return;
        Q_EMIT console.startup.StepStarted("Loading Weather");
        if (manager.Init(&chart.system.main_view) != WeatherResult::kOk) {
            console.prompts.Tell(PromptIcon::None, "Weather Overlay Error",
                                 "Weather overlay components failed to initialize.");
        }
    });
    console_.commands.BindToggle(Command::kWeather, [this](bool down) { WeatherExecute(down); });
    // Switched off with the weather on the chart, the console starts again with the radar that the weather put aside.
    console_.switch_off.Add(ExitStep::kOverlaysBack, [this] {
        if (radar_given_way_) console_.settings.radar_overlay = true;
    });
    AddPointerTip(chart);
    chart.overlays.fixed.Add(StaticLayer::kWeatherAreas,
                             [this](const PaintContext& context) { DrawWeatherFrames(context, frames); });
}

void WeatherArea::WeatherExecute(bool down) {
    if (!down) {
        manager.HideOverlay();
        // The Overlay button closes the weather too: then the radar is the operator's already.
        if (std::exchange(radar_given_way_, false) && !console_.commands.IsDown(Command::kRadar)) {
            console_.commands.Execute(Command::kRadar, true);
        }
        return;
    }
    // The radar and the weather do not share the chart: the radar gives way for as long as the weather shows.
    if (console_.commands.IsDown(Command::kRadar)) {
        console_.commands.Execute(Command::kRadar, false);
        radar_given_way_ = true;
        // A question that waits for the operator's answer is not put aside for this.
        if (!messages_.IsPanelMessageVisible() || messages_.PanelMessageKind == MessageKind::kNotice) {
            messages_.ShowPanelMessage({.line1 = "Radar overlay off: it does not show with the weather overlay.",
                                        .line2 = "It comes back when the weather window closes.",
                                        .countdown = kRadarNoticeSeconds});
        }
    }
    manager.SetTimeOffset(-console_.settings.time_zone / kTimeZoneStepsPerDay, false);
    manager.ShowOverlay();
}

void WeatherArea::AddPointerTip(ChartArea& chart) {
    const auto redraw = [this] {
        if (manager.IsOverlayVisible()) console_.requests.OverlayRedrawRequest.Set();
    };
    connect(&chart.pointer, &ChartPointer::Moved, this, redraw);
    // A tip where the pointer no longer is would tell of a place that nobody points at.
    connect(&chart.map_box, &MapBox::PointerLeft, this, redraw);
    chart.overlays.moving.Add(MovingLayer::kPointerTip, [this, &map_box = chart.map_box](const PaintContext& context) {
        if (!manager.IsOverlayVisible() || context.panning || console_.interaction.Dragging || !map_box.PointerOver())
            return;
        std::vector<TWValue> values;
        if (manager.GetValuesAtPosition(console_.interaction.CursorGeo, values) != WeatherResult::kOk) return;
        DrawWeatherTip(context, console_.interaction.CursorPos,
                       WeatherTipText(values, tip_mode, manager.IsDataLoaded()));
    });
}

}  // namespace kestrova
