#include "apps/helmdeck/weather_window_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/routes_area.h"
#include "apps/helmdeck/weather_area.h"
#include "apps/helmdeck/weather_download_area.h"
#include "core/time/ship_time.h"
#include "dialogs/weather/weather_graph_page.h"
#include "dialogs/weather/weather_request_page.h"
#include "overlays/routing/route_weather_legs.h"

namespace kestrova {

WeatherWindowArea::WeatherWindowArea(Console& console, WeatherArea& weather, WeatherDownloadArea& downloads,
                                     ChartArea& chart, RoutesArea& routes, OutputArea& output)
    : window(console.form, weather.manager, &downloads.downloads,
             {.now = [&console] { return ZoneTimeNow(console.clock, console.settings.time_zone); },
              .weather_folder = console.folder.Path("Weather"),
              .palette =
                  [&charts = chart.system] {
                      return charts.manager.Palettes().Current(charts.main_view.Display().presentation);
                  },
              .route_button_down = [&console] { return console.commands.IsDown(Command::kRoute); },
              .route_present =
                  [&console](int route) {
                      const R_typ& shown =
                          console.routes.Route(route == 0 ? RouteSlot::kPrimary : RouteSlot::kSecondary);
                      return shown.id != 0 && shown.Count() > 0;
                  },
              .planned_departures =
                  [this](const std::array<std::optional<QDateTime>, 2>& departures) { Depart(departures); },
              .planned_positions = [this](std::optional<double> utc) { ShowPlannedPositions(utc); },
              .prompts = &console.prompts,
              .frames = &weather.frames,
              .chart_redraw = [&console] { console.requests.RedrawPending.Set(); },
              .route_schedule = [this](RouteSlot slot, TimeSpan span) { return schedule_.BuildSchedule(slot, span); },
              .chart_mark =
                  [&console, &weather](std::optional<GeoPoint> place) {
                      weather.frames.graph_mark = place;
                      console.requests.RedrawPending.Set();
                  },
              .screens_folder = console.folder.Path("Screens"),

              .download_manager = &downloads.manager,
              .visible_area = [&console] { return console.view.ViewGeoRect; },
              .chart_scale = [&console] { return console.view.ViewScale; },
              .chart_centre = [&console] { return std::optional(console.view.ViewGeoRect.Centre()); },
              .start_area_selection =
                  [this, &weather](double max_square_degrees) {
                      area_tool_.Start(weather.frames.model_coverage.area, max_square_degrees);
                  },
              .end_area_selection = [this] { area_tool_.Stop(); },
              .video_return = output.VideoReturn()}),
      console_(console),
      weather_(weather),
      schedule_(routes.schedule),
      area_tool_(
          [this](std::optional<GeoRect> area) {
              WeatherRequestPage& pages = window.DownloadPages().RequestPage();
              if (area) pages.SetDownloadArea(*area);
              pages.SetMapAreaSelection(area.has_value());
              console_.requests.RedrawPending.Set();
          },
          // The page's edges and size follow the rectangle while it is drawn.
          [this](const GeoRect& area) { window.DownloadPages().RequestPage().SetDownloadArea(area); }) {
    chart.tools.Add(ToolPlace::kAreaPick, area_tool_);
    downloads.manager.LoadedForecast = [&weather] { return weather.manager.ForecastFileName(); };
    for (const bool shown : {true, false}) {
        connect(&window, shown ? &FloatingPanel::Shown : &FloatingPanel::Hidden, this, [&console, shown] {
            console.view.WeatherWindowShown = shown;
            console.requests.RedrawPending.Set();
        });
    }
    for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
        const StaticLayer layer =
            slot == RouteSlot::kPrimary ? StaticLayer::kPrimaryRouteWeather : StaticLayer::kSecondaryRouteWeather;
        chart.overlays.fixed.Add(layer, [this, slot](const PaintContext& context) {
            if (console_.routes.Route(slot).id == 0 || !window.isVisible()) return;
            const std::vector<WeatherSchedulePoint>& points = window.RoutePoints(slot == RouteSlot::kPrimary ? 0 : 1);
            std::vector<WeatherLegPoint> legs;
            legs.reserve(points.size());
            for (const WeatherSchedulePoint& point : points) legs.push_back({point.point.position, point.AlarmResult});
            DrawWeatherLegs(context, legs);
        });
    }
    weather.tip_mode.display_mode = window.CursorInfoMode();
    // After the weather area's own handler, which sets the ship's time and the overlay.
    console.commands.BindToggle(Command::kWeather, [this](bool down) {
        down ? window.show() : window.hide();
        console_.requests.RedrawPending.Set();  // the weather legs of the routes come and go with the window
    });
    // Closed by its own button, the window takes the overlay with it as the Weather button does.
    connect(&window, &TWeatherDlg2::Closed, this, [this] {
        if (console_.commands.IsDown(Command::kWeather)) console_.commands.Execute(Command::kWeather, false);
    });
    connect(&console_.language, &Language::Applied, &window, &TWeatherDlg2::Translate);
    connect(&chart.pointer, &ChartPointer::Moved, this, &WeatherWindowArea::FollowPointer);
    // A plain click, of any button, shows the weather of the place clicked, while the graph shows a place of the chart.
    // A click that a mode takes (a query, a route being drawn) is meant for that mode.
    connect(&chart.pointer, &ChartPointer::Clicked, this, [this, &weather](GeoPoint place) {
        if (weather.manager.IsOverlayVisible()) window.GraphPage().ChartClicked(place);
    });
    // A graph of the chart's middle follows a drag of the chart, or of its outline in the overview.
    const auto follow_centre = [this, &weather](GeoPoint centre) {
        WeatherGraphPage& graph = window.GraphPage();
        if (weather.manager.IsOverlayVisible() && graph.GraphType() == WeatherGraphPage::kMapCenter)
            graph.ChartClicked(centre);
    };
    connect(&chart.pointer, &ChartPointer::ChartDragged, this, follow_centre);
    connect(&chart.mini_box, &MiniBox::ChartDragged, this, follow_centre);
    // The weather along the routes follows their changes, and so does where own ship will be at the window's time.
    connect(&routes.commands, &RouteCommands::RouteChanged, this, [this, &weather] {
        window.UpdateRouteWeather();
        // The open graph page turns to the route being planned.
        window.GraphPage().FollowRoute(console_.routes.current == RouteSlot::kPrimary ? 0 : 1);
        if (window.isVisible() && weather.manager.IsDataLoaded() && console_.commands.IsDown(Command::kRoute))
            ShowPlannedPositions(weather.manager.GetCurrentVariantTime());
    });
    console.loop.Add(Second::kWeatherGraph, [this, &weather] {
        WeatherGraphPage& graph = window.GraphPage();
        if (!weather.manager.IsOverlayVisible() || !graph.IsOpen() || graph.GraphType() != WeatherGraphPage::kVesselPos)
            return;
        GeoPoint ship;
        if (weather.manager.GetVesselPosition(ship)) graph.UpdatePointGraph(ship, true);
    });
    // The download area follows the chart while the request page shows.
    connect(&chart.window, &ChartWindow::ViewSettled, this, [this] {
        WeatherRequestPage& page = window.DownloadPages().RequestPage();
        if (window.isVisible() && page.RequestPageShown()) page.UpdateDownloadAreaFromView(console_.view.ViewGeoRect);
    });
    connect(&window, &TWeatherDlg2::CursorInfoChanged, this, [this, &weather](int mode) {
        weather.tip_mode.display_mode = mode;
        console_.requests.OverlayRedrawRequest.Set();
    });
}

void WeatherWindowArea::FollowPointer() {
    WeatherGraphPage& graph = window.GraphPage();
    // The grid lists the values at the pointer while the graph page is open: the tip leaves them to it.
    weather_.tip_mode.cyclones_only = window.isVisible() && graph.IsOpen();
    if (!graph.IsOpen()) return;
    const GeoPoint place = console_.interaction.CursorGeo;
    graph.ShowWeatherAtCursor(place);
    if (graph.GraphType() == WeatherGraphPage::kCursorPos) graph.UpdatePointGraph(place, true);
}

// The pickers go by the bulkhead clock; the schedule by UTC.
void WeatherWindowArea::Depart(const std::array<std::optional<QDateTime>, 2>& departures) {
    const std::int64_t bias = ZoneBias(console_.settings.time_zone).count();
    for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
        const std::optional<QDateTime>& departure = departures[slot == RouteSlot::kPrimary ? 0 : 1];
        schedule_.SetPlannedDeparture(slot,
                                      departure ? std::optional(departure->toSecsSinceEpoch() - bias) : std::nullopt);
    }
    // The chart's objects in force only at times follow the voyage's new dates.
    console_.requests.DisplaySettingsCountdown.Arm(1);
    if (window.isVisible() && weather_.manager.IsDataLoaded() && console_.commands.IsDown(Command::kRoute))
        ShowPlannedPositions(weather_.manager.GetCurrentVariantTime());
}

void WeatherWindowArea::ShowPlannedPositions(std::optional<double> utc_seconds) {
    schedule_.PlannedPositionAt(utc_seconds ? schedule_route::kBoth : 0,
                                static_cast<std::int64_t>(utc_seconds.value_or(0)));
    console_.requests.RedrawPending.Set();
}

}  // namespace kestrova
