/// Redrawing the routes and user objects of a well-filled database.
#include <QImage>
#include <QTemporaryDir>
#include <random>

#include "core/state/interaction_state.h"
#include "core/state/view_state.h"
#include "geo/geodesy.h"
#include "overlays/objects/object_painter.h"
#include "overlays/overlay_list.h"
#include "overlays/routes/route_painter.h"
#include "overlays/tracks/track_painter.h"
#include "platform/clock.h"
#include "support/figure.h"
#include "userdata/tracks/track_points.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

/// 200 routes and 10,000 named symbols within 100 miles of a port; a route of 500 waypoints is being sailed.
struct FullChart {
    FullChart() {
        settings.symbol_btn_down = settings.show_all_routes_select = true;
        data.Open();
        // The 199 routes and all the symbols go in as one transaction instead of one for each
        // record.
        data.database.Transact([this] {
            for (int count = 0; count < 199; ++count) data.routes.Create(Zigzag(30, 4));
            for (int count = 0; count < 10'000; ++count) {
                UserObjectRecord symbol = UserObjectRecord::Symbol(Somewhere(), count % 50, 1 + count % 6, 0);
                // The ids are given here, 20,001 to 30,000, one for each symbol, so none of them
                // clashes with another.
                symbol.id = 20'001 + count;
                symbol.name = "Mark " + QString::number(count);
                data.database.AddObjectWithId(symbol);
            }
        });
        // This route starts at the port, which is also the centre of the measured views, while the
        // others start anywhere in the circle. value() throws if the route could not be created,
        // so nothing is timed without it.
        data.routes.Load(routes.PrimaryRoute, data.routes.Create(Zigzag(kMaxWaypoints, 2, port)).value());
        routes.monitoring = {.RouteMonitoringOn = true, .ActiveWaypoint = 1};
    }

    double Between(double low, double high) { return std::uniform_real_distribution(low, high)(random); }
    // The square root spreads the points evenly over the area: a draw of 0.25 gives 50 miles, so a
    // quarter of the points lie within half the radius, which is a quarter of the circle. Without
    // it they would crowd round the port.
    GeoPoint Somewhere() { return DirPosComputation(port, 100 * std::sqrt(Between(0, 1)), Between(0, 360)); }
    std::vector<GeoPoint> Zigzag(int count, double miles, std::optional<GeoPoint> start = {}) {
        // The argument of value_or is worked out even when a start is given, so random advances
        // here in both cases.
        std::vector<GeoPoint> points{start.value_or(Somewhere())};
        // A turn lies between 30 degrees one way and 40 the other, 5 on average, so a long route
        // curls instead of running off: the 499 legs of a 500-point route add up to about 2,500
        // degrees, some seven circles.
        for (double course = Between(0, 360); std::ssize(points) < count; course += Between(-30, 40))
            points.push_back(RL_DirPosComputation(points.back(), miles, course));
        return points;
    }

    // The fixed seed gives each FullChart the same contents, so the figures of different views can
    // be compared. One more draw anywhere changes all that is made after it.
    std::mt19937 random{1};
    const GeoPoint port = ToGeoPoint(LatLon{58, 5});
    QTemporaryDir directory;
    Settings settings;
    ManualClock clock;
    // Built from the folder, the settings and the clock, so it must be declared after them:
    // members are made in this order and destroyed in reverse, and the folder is removed only
    // after the database object is gone.
    UserData data{ProgramFolder(directory.path()), settings, clock};
    RouteBuffers routes;
};

// Fills the chart and sets up the painters once, outside the timing, then paints the same overlay
// into one picture in each round. The scale sets both the viewport and the zoom level, so the two
// agree.
void RedrawUserOverlays(benchmark::State& state, int scale, ToolObject picking, const char* what) {
    const FullChart chart;
    const InteractionState interaction{.RouteSelectionMode = picking};
    const ObjectPainter objects({chart.data, chart.routes, interaction, chart.settings, chart.clock});
    const RoutePainter routes(chart.routes, interaction);
    const Viewport viewport{.centre = chart.port, .scale = static_cast<double>(scale), .size = {1620, 1030}};
    const ViewState view{.ZoomLevel = ZoomLevelOfScale(scale)};
    const ChartColours colours;
    // What is painted later covers what is already there, so the symbols end up on top of the
    // routes.
    const Overlay all = [&](const PaintContext& context) {
        objects.PaintShapesAndLines(context);
        routes.DrawRouteWaypoints(context, RouteSlot::kPrimary);
        objects.PaintStoredRoutes(context);
        objects.PaintSymbols(context);
    };

    QImage picture(viewport.size, QImage::Format_RGB32);
    const std::vector<double> times = TimeRounds(state, [&] {
        // The painter lives for one round: its start and its end, when it is destroyed, are both
        // within the time.
        QPainter painter(&picture);
        PaintOverlay(all, {painter, viewport, colours, view, chart.settings});
    });
    Report({what, Percentile(times, 50), "ms", 20});
}
BENCHMARK_CAPTURE(RedrawUserOverlays, coastal, 100'000, ToolObject::kNone, "200 routes, 10,000 symbols at 1:100,000")
    ->Iterations(30);
// This title and the next refer back to the row printed above them. Benchmarks run in the order
// they are registered, so the coastal one must stay first.
BENCHMARK_CAPTURE(RedrawUserOverlays, picking, 100'000, ToolObject::kRoute, "the same with every route shown")
    ->Iterations(30);
BENCHMARK_CAPTURE(RedrawUserOverlays, all_in_view, 1'500'000, ToolObject::kNone, "the same with every symbol in view")
    ->Iterations(30);

/// A year of day trips out of the port.
void AddYearOfTracks(FullChart& chart) {
    // 365 trips of 1,370 points make 500,050 points, the 500,000 of the title. At 0.1 miles a
    // step, a trip is about 137 miles long.
    constexpr int kTrips = 365;
    constexpr int kPointsPerTrip = 1370;
    chart.settings.track_btn_down = true;
    chart.settings.track_select_last_num_days = 2000;
    chart.data.database.Transact([&] {
        for (int trip = 0; trip < kTrips; ++trip) {
            GeoPoint position = chart.Somewhere();
            UserObjectRecord track = UserObjectRecord::Path(ObjectKind::kTrack, position, 1 + trip % 6, 0);
            // The track goes in before its points, because each point is made with track.id and
            // they are stored under it.
            chart.data.database.AddObject(track, IdRange::kTrack, OnClash::kMoveNorth);
            std::vector<UserPointRecord> points;
            // The course drifts by at most 3 degrees a step, equally to either side, so a trip
            // wanders without a steady curl.
            for (double course = chart.Between(0, 360); points.size() < kPointsPerTrip;
                 course += chart.Between(-3, 3)) {
                // The point is stored before the position moves on, so the first one is the
                // position the track itself was made with.
                points.push_back(TrackPointRecord(track.id, static_cast<int>(points.size()), {.position = position}));
                position = RL_DirPosComputation(position, 0.1, course);
            }
            chart.data.database.ReplacePoints(track.id, points);
        }
    });
}

void RedrawTracks(benchmark::State& state, int scale, const char* what) {
    FullChart chart;
    AddYearOfTracks(chart);
    const InteractionState interaction;
    const TrackPainter tracks({chart.data, chart.routes, interaction, chart.settings, chart.clock});
    const Viewport viewport{.centre = chart.port, .scale = static_cast<double>(scale), .size = {1620, 1030}};
    const ViewState view{.ZoomLevel = ZoomLevelOfScale(scale)};
    const ChartColours colours;
    QImage picture(viewport.size, QImage::Format_RGB32);
    const std::vector<double> times = TimeRounds(state, [&] {
        QPainter painter(&picture);
        PaintOverlay([&](const PaintContext& context) { tracks.Paint(context); },
                     {painter, viewport, colours, view, chart.settings});
    });
    Report({what, Percentile(times, 50), "ms", 30});
}
BENCHMARK_CAPTURE(RedrawTracks, coastal, 100'000, "500,000 track points at 1:100,000")->Iterations(10);
BENCHMARK_CAPTURE(RedrawTracks, all_in_view, 3'000'000, "the same with every track in view")->Iterations(10);

}  // namespace
}  // namespace kestrova
