/// Importing and editing the longest route, and finding what to draw in a well-filled database.
#include <QTemporaryDir>
#include <random>

#include "chartengine/view/viewport.h"
#include "geo/geodesy.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/figure.h"
#include "userdata/exchange/exchange_fields.h"
#include "userdata/tracks/track_points.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

// Wanderings start around this point and turn back to it, and FindWhatToDraw centres its view on
// it, so the filled objects lie about the part that is drawn.
const GeoPoint kHomePort = ToGeoPoint(LatLon{58, 5});

struct Console {
    Console() { data.Open(); }

    // The order of the members counts: `data` is built from the folder, the settings and the
    // clock, so it has to come after them, and it is destroyed before them.
    QTemporaryDir directory;
    Settings settings;
    ManualClock clock;
    UserData data{ProgramFolder(directory.path()), settings, clock};
};

/// A ship that wanders about within some 200 miles of its home port.
std::vector<GeoPoint> Wander(std::mt19937& random, int count, double step_miles) {
    std::uniform_real_distribution<double> share(-1, 1);
    double course = 180 * share(random);
    std::vector<GeoPoint> points{DirPosComputation(kHomePort, 200 * share(random), 180 * share(random))};
    while (std::ssize(points) < count) {
        const RangeBearing home = RL_InvPosComputation(points.back(), kHomePort);
        // Beyond 200 miles the ship steers straight for home; within them it turns by at most 10
        // degrees a step. It can thus overshoot the limit by about one step: at 203 miles it heads
        // home, and with steps of 5 miles it is back at 198.
        course = home.distance > 200 ? home.bearing : course + 10 * share(random);
        points.push_back(RL_DirPosComputation(points.back(), step_miles, course));
    }
    return points;
}

/// 200 routes, 10,000 symbols and 500,000 track points.
void Fill(UserData& data) {
    std::mt19937 random(1);
    data.database.Transact([&] {
        for (int route = 0; route < 200; ++route) data.routes.Create(Wander(random, 50, 5));
        // AddObjectWithId is given the id in the record, so the symbols are numbered here, from
        // 20001 to 30000.
        std::int32_t id = 20000;
        for (const GeoPoint position : Wander(random, 10000, 3)) {
            UserObjectRecord symbol = UserObjectRecord::Symbol(position, 1, user_colour::kRed, 0);
            symbol.id = ++id;
            data.database.AddObjectWithId(symbol);
        }
        for (int count = 0; count < 100; ++count) {
            std::vector<UserPointRecord> points;
            for (const GeoPoint position : Wander(random, 5000, 0.2)) {
                // The size is read before the point is added, so the points are numbered from 0
                // without gaps.
                points.push_back(TrackPointRecord(0, static_cast<int>(points.size()), {.position = position}));
            }
            // The count must agree with the 5,000 points stored for the track below.
            UserObjectRecord track{.kind = ObjectKind::kTrack, .start = points[0].position, .length = 1, .count = 5000};
            // Comes before ReplacePoints, which files the points under the track's id.
            data.database.AddObject(track, IdRange::kTrack);
            data.database.ReplacePoints(track.id, points);
        }
    });
}

/// All that a painter does but paint. Gives the number of points it would be handed.
int ProjectShownPoints(const UserPicture& picture, const Viewport& view) {
    const Projection projection(view);
    const GeoRect box = view.VisibleBox();
    int count = 0;
    // DoNotOptimize makes the compiler work out each pixel although nothing uses it; without it
    // the projection could vanish from the timing.
    const auto project = [&](GeoPoint position) {
        benchmark::DoNotOptimize(projection.ToPixel(position));
        ++count;
    };
    for (const PictureObject* symbol : picture.ObjectsIn(ObjectKind::kSymbol, box)) project(symbol->start);
    for (const ObjectKind kind : {ObjectKind::kTrack, ObjectKind::kRoute}) {
        for (const PictureObject* path : picture.ObjectsIn(kind, box)) {
            // The tolerance is half a pixel, turned into the projection's units: at 0.01 pixels a
            // unit it is 50 units. A stretch holds indices into the line's points, not the points
            // themselves, so the count covers just the points handed on.
            path->line.ForEachStretch(box, 0.5 / projection.PixelsPerUnit(), [&](std::span<const int> stretch) {
                for (const int index : stretch) project(path->line.Points()[index]);
            });
        }
    }
    return count;
}

void ImportLongestRoute(benchmark::State& state) {
    Console console;
    std::mt19937 random(1);
    QByteArray file = "$PZWQR,0,0,Long\r\n";
    for (const GeoPoint position : Wander(random, kMaxWaypoints, 5)) {
        file += "$PZWQP,9," + FormatPosition(ToMinutePoint(position)) + ",10,50,120,0,L,N,0\r\n$PZWQI,A note\r\n";
    }
    const QString path = console.directory.filePath("long.lst");
    if (!SaveFile(path, file)) return state.SkipWithError("cannot write the route file");

    // Declared outside the timed lambda, so that the route loaded by the last round can be checked
    // afterwards.
    R_typ route;
    const std::vector<double> times = TimeRounds(state, [&] {
        const ImportReport report = console.data.importer.ReadRouteExchangeFile(path, ImportOptions::OneRoute());
        console.data.routes.Load(route, report.route_id);
    });
    // A route cut short would load faster and give a flattering time, so nothing is reported
    // unless all the waypoints arrived.
    if (route.Count() != kMaxWaypoints) return state.SkipWithError("the route was not imported");
    Report({"import and load a route of 500 waypoints", Percentile(times, 50), "ms", 100});
}
BENCHMARK(ImportLongestRoute)->Iterations(15);

void OpenFullDatabase(benchmark::State& state) {
    Console console;
    Fill(console.data);
    // The Console's constructor has already opened the data while it was empty; this opens it
    // again now that it is full.
    const std::vector<double> times = TimeRounds(state, [&] { console.data.Open(); });
    Report({"open user data with 500,000 track points", Percentile(times, 50), "ms", 1000});
}
BENCHMARK(OpenFullDatabase)->Iterations(3);

void FindWhatToDraw(benchmark::State& state) {
    Console console;
    Fill(console.data);
    const Viewport view{.centre = kHomePort, .scale = 3'000'000, .size = {1920, 1080}};
    int points = 0;
    const std::vector<double> times =
        TimeRounds(state, [&] { points = ProjectShownPoints(console.data.picture, view); });
    // Shown beside the time, so that a faster run can be told from one that merely had fewer
    // points to project.
    state.counters["points"] = points;
    Report({"select and project all user objects for a redraw", Percentile(times, 50), "ms", 5});
}
BENCHMARK(FindWhatToDraw)->Iterations(30);

}  // namespace
}  // namespace kestrova
