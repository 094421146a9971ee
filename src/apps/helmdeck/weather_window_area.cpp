#include "apps/helmdeck/weather_window_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/weather_area.h"
#include "core/time/ship_time.h"

namespace kestrova {

WeatherWindowArea::WeatherWindowArea(Console& console, WeatherArea& weather, ChartArea& chart)
    : window(console.form, weather.manager, nullptr,
             {.now = [&console] { return ZoneTimeNow(console.clock, console.settings.time_zone); },
              .weather_folder = console.folder.Path("Weather"),
              .palette =
                  [&charts = chart.system] {
                      return charts.manager.Palettes().Current(charts.main_view.Display().presentation);
                  },
              .route_button_down = [&console] { return console.commands.IsDown(Command::kRoute); },
              .planned_positions = [this](std::optional<double> utc) { ShowPlannedPositions(utc); },
              .prompts = &console.prompts,
              .frames = &weather.frames,
              .chart_redraw = [&console] { console.requests.RedrawPending.Set(); }}),
      console_(console),
      schedule_(console.routes, console.clock) {
    weather.tip_mode.display_mode = window.CursorInfoMode();
    // After the weather area's own handler, which sets the ship's time and the overlay.
    console.commands.BindToggle(Command::kWeather, [this](bool down) { down ? window.show() : window.hide(); });
    connect(&window, &TWeatherDlg2::Closed, this, [this] { console_.commands.SetDown(Command::kWeather, false); });
    connect(&window, &TWeatherDlg2::CursorInfoChanged, this, [this, &weather](int mode) {
        weather.tip_mode.display_mode = mode;
        console_.requests.OverlayRedrawRequest.Set();
    });
}

void WeatherWindowArea::ShowPlannedPositions(std::optional<double> utc_seconds) {
    if (!utc_seconds) {
        for (auto& position : console_.routes.PlannedOwnPosition) position.reset();
    } else {
        for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
            schedule_.PlannedPositionAt(slot, static_cast<std::int64_t>(*utc_seconds));
        }
    }
    console_.requests.RedrawPending.Set();
}

}  // namespace kestrova
