/// The areas of the main program.
#pragma once

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/archives_area.h"
#include "apps/helmdeck/autopilot_area.h"
#include "apps/helmdeck/bearings_area.h"
#include "apps/helmdeck/calculator_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/chart_extras_area.h"
#include "apps/helmdeck/chart_links_area.h"
#include "apps/helmdeck/chart_windows_area.h"
#include "apps/helmdeck/conning_area.h"
#include "apps/helmdeck/dangers_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/decca_area.h"
#include "apps/helmdeck/depths_area.h"
#include "apps/helmdeck/following_area.h"
#include "apps/helmdeck/frame_area.h"
#include "apps/helmdeck/instruments_area.h"
#include "apps/helmdeck/keys_area.h"
#include "apps/helmdeck/lights_area.h"
#include "apps/helmdeck/loader_area.h"
#include "apps/helmdeck/notices_area.h"
#include "apps/helmdeck/objects_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/pages_area.h"
#include "apps/helmdeck/planner_area.h"
#include "apps/helmdeck/radar_area.h"
#include "apps/helmdeck/records_area.h"
#include "apps/helmdeck/route_plan_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "apps/helmdeck/routes_area.h"
#include "apps/helmdeck/routing_area.h"
#include "apps/helmdeck/sar_area.h"
#include "apps/helmdeck/sensor_windows_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "apps/helmdeck/server_area.h"
#include "apps/helmdeck/station_area.h"
#include "apps/helmdeck/targets_area.h"
#include "apps/helmdeck/three_d_area.h"
#include "apps/helmdeck/tracks_area.h"
#include "apps/helmdeck/watch_area.h"
#include "apps/helmdeck/weather_area.h"
#include "apps/helmdeck/weather_download_area.h"
#include "apps/helmdeck/weather_window_area.h"

namespace kestrova {

/// They are built from the top down, once the settings have been read, and destroyed from the bottom up. An area's
/// constructor takes the console and the areas above it that it needs.
struct Areas {
    // Sets the reference alone. Everything else comes from the initialisers below, which run in
    // the order of declaration and not in any order written here.
    explicit Areas(Console& shared) : console(shared) {}

    // Must stay the first member, since every initialiser below reads it.
    Console& console;
    FrameArea frame{console};
    InstrumentsArea instruments{console};
    DataArea data{console};
    // Stands above the chart because the chart's constructor takes it, as do many areas further
    // down.
    AlertsArea alerts{console};
    ChartArea chart{console, alerts};
    SensorsArea sensors{console, data, alerts};
    OutputArea output{console, alerts, sensors};
    SensorWindowsArea sensor_windows{console, alerts, chart, sensors, output};
    WatchArea watch{console, frame, data, alerts, sensors};
    // Sits between the watch, which it takes, and the routes, which take it.
    FollowingArea following{console, chart, watch};
    RoutesArea routes{console, data, alerts, chart, output, watch, following};
    ObjectsArea objects{console, data, chart, routes};
    // Needs the routes and the objects, so it cannot move up beside the chart, although it takes
    // that too.
    RouteWindowsArea route_windows{console, data, chart, routes, objects};
    TargetsArea targets{console, data, alerts, sensors, chart, output};
    // Receives one member of the route windows instead of the whole area. That member exists only
    // once its area has been built, so the order matters just as much.
    DangersArea dangers{console, data, alerts, chart, routes, route_windows.waypoints};
    TracksArea tracks{console, chart, sensors, routes, route_windows, targets, objects.marks};
    NoticesArea notices{console, chart};
    ChartWindowsArea chart_windows{console, alerts, chart, route_windows, dangers, notices};
    LightsArea lights{console, chart, output};
    ChartExtrasArea chart_extras{console, chart};
    RadarArea radar{console, chart, output};
    // Takes only the message panel out of the frame, so the frame must be complete by now.
    WeatherArea weather{console, frame.message_panel, chart};
    WeatherDownloadArea weather_download{console};
    // Joins the two weather areas directly above with the chart, the routes and the output; the
    // routing below takes it in turn.
    WeatherWindowArea weather_window{console, weather, weather_download, chart, routes, output};
    RoutingArea routing{console, frame, data, chart, routes, output, weather_window};
    // Nothing between here and the archives takes it, but the archives keep a reference to it and
    // so must stay below.
    DepthsArea depths{console, data, chart, sensors};
    ThreeDArea three_d{console, data, chart, chart_extras};
    RecordsArea records{console, frame, data, alerts, chart, sensors, watch, tracks, route_windows, targets, output};
    BearingsArea bearings{console, chart, output, watch, routes, objects, lights, sensors, route_windows};
    AutopilotArea autopilot{console, output, sensors};
    // The autopilot is the lowest of the areas it takes, so this is the highest place it could
    // have.
    KeysArea keys{console, chart,         output,  alerts, bearings,  objects,
                  routes,  route_windows, targets, watch,  autopilot, chart_windows};
    ConningArea conning{console, alerts, chart};
    DeccaArea decca{console, chart};
    CalculatorArea calculator{console, chart, routes, objects, watch, bearings};
    LoaderArea loader{console, frame, chart};
    ServerArea server{console, chart};
    // Takes both the loader and the server and so follows them; the archives use its link to reach
    // the other console.
    StationArea station{console, data, alerts, routes, loader, server};
    ChartLinksArea chart_links{console, frame, alerts, chart, chart_extras, loader, output};
    PlannerArea planner{console, data, chart, routes, route_windows, dangers};
    // Keeps references to the areas it is given. Being declared below them, it is destroyed before
    // them, and those references hold until its end.
    ArchivesArea archives{console, data, chart, depths, station, route_windows};
    SarArea sar{console, data, chart, routes, objects};
    // Comes after the keys because it takes them, along with the routes, their windows and the
    // dangers.
    RoutePlanArea route_plan{console, chart, routes, route_windows, dangers, keys};
    // Gets the whole struct, so it has to be the last member: an area declared below it would not
    // yet be built while this constructor runs.
    PagesArea pages{*this};
};

}  // namespace kestrova
