/*
 * Joins the link to the route-planning program with the switch that brings its routes into
 * service. The link hands a received route to planner_switch, which reaches the chart, the windows
 * and the danger check through the functions given to it here. A beat of the loop keeps the link
 * going, and the end of a route check is reported back to the switch.
 */
#include "apps/helmdeck/planner_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/dangers_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "apps/helmdeck/routes_area.h"
#include "core/time/ship_time.h"

namespace kestrova {

// The two members know each other: the switch holds the link, and the link's function reaches the
// switch through this. That function may therefore run only once both are built, and the object
// must stay where it was made.
PlannerArea::PlannerArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes,
                         RouteWindowsArea& windows, DangersArea& dangers)
    : link({.database = data.user_data.database,
            .routes = console.routes,
            .settings = console.settings,
            .folder = console.folder,
            .planner = console.platform.planner,
            .prompts = console.prompts,
            .apply_exchanged_route =
                [this](const QString& primary, const QString& secondary, std::optional<RouteExtent> extent) {
                    planner_switch.ApplyExchangedRoute(primary, secondary, extent);
                },
            .report_error =
                [&console](const QString& text) { console.prompts.Tell(PromptIcon::Error, "Error", text); }}),
      planner_switch(
          {.link = link,
           .commands = routes.commands,
           .activation = routes.activation,
           .store = data.user_data.routes,
           .database = data.user_data.database,
           .routes = console.routes,
           .interaction = console.interaction,
           .prompts = console.prompts,
           .hide_windows =
               [&windows] {
                   windows.object_info.hide();
                   windows.waypoints.hide();
               },
           .show_extent =
               [&chart, &console](const RouteExtent& extent) {
                   // The dangers window zooms to a leg; here the leg is the whole route's extent.
                   MapView& view = chart.system.main_view;
                   // Following own ship has to end first, or the chart could be drawn back from
                   // the route.
                   chart.zoom.StopFollowing();
                   const MapView::Batch batch(view);
                   const GeoRect area{extent.smallest.La, extent.smallest.Fi, extent.largest.La, extent.largest.Fi};
                   // If the view cannot be centred on the area, the zoom level stays as it was.
                   if (!view.CentreOnArea(area, true)) return;
                   // The level is taken from the scale the view ended up with, so the zoom
                   // controls agree with the chart.
                   console.view.ZoomLevel = ZoomLevelOfScale(view.GetScale());
                   chart.zoom.ApplyZoomLevel();
               },
           .is_checked = [&dangers](RouteSlot slot) { return dangers.route_check.IsChecked(slot); },
           .now = [&console] { return ZoneTimeNow(console.clock, console.settings.time_zone).time(); }},
          console.side_panel) {
    console.loop.Add(Second::kCountdowns, [this] { link.Tick(); });
    // A route from the planner goes into service once its danger check has ended.
    QObject::connect(&dangers.route_check, &RouteCheck::Finished, &planner_switch, &PlannerSwitch::OnRouteChecked);
}

}  // namespace kestrova
