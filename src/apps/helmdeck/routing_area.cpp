/*
 * Joins weather routing to the rest of the console. The manager's two answer slots run beside the
 * primary and secondary routes: LoadRoutingResponses compares the route ids with loaded_ and then
 * loads, swaps or empties a slot. It runs on the ten-second round and when the route commands or
 * the activation report a change. The window reaches the other areas through the callbacks that
 * Links builds. Slots are numbered 1 and 2, while the arrays behind them start at 0. The chart
 * layers read the manager as they paint, so a change only has to set RedrawPending.
 */
#include "apps/helmdeck/routing_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/frame_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/routes_area.h"
#include "apps/helmdeck/weather_window_area.h"
#include "core/time/ship_time.h"
#include "overlays/routing/route_weather_legs.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

// Only 1 means the primary route; any other number gives the secondary, so callers must keep to 1
// and 2.
R_typ& RouteOfSlot(RouteBuffers& routes, int slot) {
    return routes.Route(slot == 1 ? RouteSlot::kPrimary : RouteSlot::kSecondary);
}

RoutingPlaces Places(const Console& console) {
    return {.settings_file = console.folder.Path("SWRouting.ini"),
            .demo_folder = console.folder.Path("Routing Demo"),
            .screens_folder = console.folder.Path("Screens"),
            .local_exchange = console.folder.Path("Routing Pellmast Directory"),
            .drives = console.platform.drives};
}

// Runs in the constructor's initialiser list, before the window exists, and so reads the settings
// file itself. Whether the folder is the local one is not needed here, and that result is dropped.
QString ExchangeFolderOf(const Console& console) {
    bool local = false;
    const IniFile ini(console.folder.Path("SWRouting.ini"));
    return ResolveExchangeFolder(ini.ReadString("Settings", "PellmastDir"), Places(console), local);
}

}  // namespace

// The manager and the exchange are declared before the window because it is constructed with both.
// Links runs while console_, data_ and frame_ are still unset, which is why it is handed the
// console and the areas as arguments.
RoutingArea::RoutingArea(Console& console, FrameArea& frame, DataArea& data, ChartArea& chart, RoutesArea& routes,
                         OutputArea& output, WeatherWindowArea& weather_window)
    : exchange({.exchange = ExchangeFolderOf(console), .routing = console.folder.Path("Routing")},
               data.user_data.importer),
      window(console.form, manager, exchange, Places(console), Links(console, frame, routes, output, weather_window)),
      console_(console),
      data_(data),
      frame_(frame) {
    console.commands.BindToggle(Command::kSWRouting, [this](bool) { window.btnSWRoutingClick(); });
    for (const bool shown : {true, false}) {
        connect(&window, shown ? &FloatingPanel::Shown : &FloatingPanel::Hidden, this, [this, &console, shown] {
            console.view.RoutingWindowShown = shown;
            console.view.RoutingActiveSlot = manager.GetActiveSlot();
            console.requests.RedrawPending.Set();
        });
    }
    console.commands.SetAvailable(Command::kSWRouting, window.IsRoutingEnabled());
    // The slots are brought into step first, so that the look for answers starts from the routes
    // now in use.
    console.loop.Add(TenSeconds::kWeatherRouting, [this] {
        LoadRoutingResponses();
        window.CheckForResponses(frame_.message_panel.IsPanelMessageVisible());
    });
    // The answers are loaded before the window turns to the other slot, so that it finds the
    // current route's answer there. The window is left alone when that slot is already active.
    for (auto signal : {&RouteCommands::RouteChanged, &RouteCommands::BufferSwitched}) {
        connect(&routes.commands, signal, this, [this, &routes] {
            LoadRoutingResponses();
            const int slot = console_.routes.current == RouteSlot::kPrimary ? 1 : 2;
            if (slot != manager.GetActiveSlot()) window.SelectRouteSlot(slot);
            console_.view.RoutingActiveSlot = manager.GetActiveSlot();
            console_.requests.RedrawPending.Set();
        });
    }
    connect(&routes.activation, &RouteActivation::RouteChanged, this, [this] { LoadRoutingResponses(); });
    // The two windows share the bottom of the screen: the weather window, as it opens, closes this one, whose limit
    // stretches would otherwise lie over the weather alarm's along the routes.
    connect(&weather_window.window, &FloatingPanel::Shown, this, [this] {
        if (window.isVisible()) window.hide();
    });
    AddChartLayer(chart);
}

// The callbacks hold references to the console and the areas, which must therefore outlive the
// window. The time marker callback goes through this object's members and may be called only once
// construction is complete.
RoutingWindowLinks RoutingArea::Links(Console& console, FrameArea& frame, RoutesArea& routes, OutputArea& output,
                                      WeatherWindowArea& weather_window) {
    return {
        .now = [&console] { return ZoneTimeNow(console.clock, console.settings.time_zone); },
        .current_route = [&console]() -> const R_typ& { return console.routes.EditRoute(); },
        .list_defaults =
            [&console] {
                return RouteListDefaults{.lane = console.settings.wp_index_std,
                                         .speed = console.settings.wp_spd_std,
                                         .turn_radius = console.settings.wp_turn_std};
            },
        .show_message =
            [&frame](const RoutingNotice& notice) {
                PanelMessage message{.line1 = notice.line1, .line2 = notice.line2, .countdown = notice.countdown};
                // Without an action for Yes the notice has no buttons and keeps the default
                // message kind.
                if (notice.yes) {
                    message.button1 = {"Yes", notice.yes};
                    message.button2 = {"No", {}};
                    message.kind = MessageKind::kRoutingRoute;
                }
                frame.message_panel.ShowPanelMessage(message);
            },
        .free_route_slot =
            [&console] {
                // The primary slot is offered first, even when both are free; 0 means that both
                // hold a route.
                if (console.routes.PrimaryRoute.id == 0) return 1;
                return console.routes.SecondaryRoute.id == 0 ? 2 : 0;
            },
        .draught_tenths = [&console] { return console.settings.draught; },
        .select_route =
            [&routes](int slot, std::int32_t id, const QString&) {
                // The buffer is chosen first because TakeRoute is given the id alone, not the
                // slot.
                routes.commands.SelectBuffer(slot == 1 ? RouteSlot::kPrimary : RouteSlot::kSecondary);
                routes.commands.TakeRoute(id);
            },
        .time_markers = [this](std::optional<DayCount> time) { ShowTimeMarkers(time); },
        .shown_changed =
            [&console, &weather_window](bool shown) {
                // The weather window and the routing window are never open together.
                if (shown && weather_window.window.isVisible()) console.commands.Execute(Command::kWeather, false);
                console.commands.SetDown(Command::kSWRouting, shown);
                console.requests.RedrawPending.Set();
            },
        .chart_redraw = [&console] { console.requests.RedrawPending.Set(); },
        .video_return = output.VideoReturn(),
    };
}

void RoutingArea::LoadRoutingResponses() {
    const std::array<std::int32_t, 2> ids{console_.routes.PrimaryRoute.id, console_.routes.SecondaryRoute.id};
    // The two routes have changed places: with loaded_ at 12 and 7 and the ids now 7 and 12, the
    // slots are exchanged and the loop below finds nothing to load. A zero id is left to the loop,
    // since an empty slot has no answer to exchange.
    if (ids[0] != ids[1] && loaded_[0] == ids[1] && loaded_[1] == ids[0] && ids[0] != 0 && ids[1] != 0) {
        window.SwapRouteSlots();
        std::swap(loaded_[0], loaded_[1]);
    }
    for (int slot = 1; slot <= 2; ++slot) {
        // A route that is not stored counts as 0, the same as no route, so its slot is emptied.
        const std::int32_t id = RouteOfSlot(console_.routes, slot).IsStored() ? ids[slot - 1] : 0;
        std::int32_t& loaded = loaded_[static_cast<std::size_t>(slot - 1)];
        if (id == loaded) continue;
        // Noted before the load is tried: a file that fails gives its message once, not every ten
        // seconds, and is tried here again only after the slot has held another id.
        loaded = id;
        const QString name = id != 0 ? data_.user_data.routes.ReadRouteInfoTags(id).RoutingFileName() : QString();
        if (name.isEmpty()) {
            // The window closes only when an answer is really taken away, so a route that never
            // had one does not disturb it.
            if (manager.HasRouteData(slot)) {
                manager.LoadResponse({}, slot);
                window.hide();
            }
            continue;
        }
        if (!manager.LoadResponse(console_.folder.Path("Routing/" + name + ".rsp"), slot)) {
            frame_.message_panel.ShowPanelMessage(
                {.line1 = "Failed to load routing data. Reason:", .line2 = manager.GetLastErrorText()});
        }
        console_.requests.RedrawPending.Set();
    }
}

// Each marker is looked at before and after it is set. Hiding a shown marker asks for one redraw;
// a second call without a time finds both empty and asks for none.
void RoutingArea::ShowTimeMarkers(std::optional<DayCount> time) {
    // The chart is drawn again for a marker that shows, or for one that goes; else nothing has changed on it.
    bool changed = false;
    for (int slot = 1; slot <= 2; ++slot) {
        std::optional<GeoPoint>& marker = console_.routes.PlannedOwnPosition[static_cast<std::size_t>(slot - 1)];
        changed = changed || marker.has_value();
        marker.reset();
        if (time && RouteOfSlot(console_.routes, slot).Count() > 0 && manager.HasRouteData(slot)) {
            marker = manager.GetPositionAtTime(slot, *time);
        }
        changed = changed || marker.has_value();
    }
    if (changed) console_.requests.RedrawPending.Set();
}

// The slot is copied into each painter, but route, window and limit points are looked up at every
// painting. Nothing is drawn while the window is hidden, hence the redraw requested when it opens
// or closes.
void RoutingArea::AddChartLayer(ChartArea& chart) {
    for (const int slot : {1, 2}) {
        const StaticLayer layer = slot == 1 ? StaticLayer::kPrimaryRouteWeather : StaticLayer::kSecondaryRouteWeather;
        chart.overlays.fixed.Add(layer, [this, slot](const PaintContext& context) {
            if (RouteOfSlot(console_.routes, slot).id == 0) return;
            if (!window.IsRoutingEnabled() || !window.isVisible()) return;
            const std::vector<RouteLimitPoint>* points = manager.GetLimitPoints(slot);
            if (!points) return;
            std::vector<WeatherLegPoint> legs;
            legs.reserve(points->size());
            for (const RouteLimitPoint& point : *points) legs.push_back({point.position, point.State});
            DrawWeatherLegs(context, legs);
        });
    }
}

}  // namespace kestrova
