/// Installing cells, opening a large database, and searching for dangers.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "chartengine/cell/cell_draft.h"
#include "chartengine/query/danger_search.h"
#include "chartengine/store/chart_library.h"
#include "chartengine/store/database_folder.h"
#include "geo/geodesy.h"
#include "support/figure.h"

namespace kestrova {
namespace {

// The yardstick is measured once, by converting the same cells one after another with an outside
// program; the installing is then given as a fraction of that time. A result of 0.5 means
// installing took half as long.
void InstallCells(benchmark::State& state) {
    const auto cells = BenchData(state, "enc");
    if (!cells) return;
    const QTemporaryDir temp;
    QElapsedTimer converting;
    converting.start();
    for (QDirIterator file(*cells, {"*.000"}, QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
        const QFileInfo cell = file.nextFileInfo();
        QProcess converter;
        converter.start("ogr2ogr", {"-f", "GPKG", temp.filePath(cell.baseName() + ".gpkg"), cell.filePath()});
        // The -1 waits without a time limit. The wait also fails when the program could not be
        // started, which is the case the message names.
        if (!converter.waitForFinished(-1)) return state.SkipWithError("ogr2ogr is not installed");
    }
    const auto converting_ms = static_cast<double>(converting.elapsed());
    int round = 0;
    bool installed = true;
    // Each round installs under a new name, "1", "2" and so on, so no round finds the cells
    // already in its database. Failures are gathered in the flag and looked at after the timing.
    const auto times = TimeRounds(
        state, [&] { installed &= ChartLibrary(temp.path()).Install(QString::number(++round), {*cells}).Succeeded(); });
    if (!installed) return state.SkipWithError("The cells were not installed");
    Report({"Installing the cells, as a share of ogr2ogr's time", Percentile(times, 50) / converting_ms, "", 0.5});
}
BENCHMARK(InstallCells)->Iterations(3);

void OpenLargeDatabase(benchmark::State& state) {
    constexpr int kCells = 2000;
    constexpr int kCoveragePoints = 100;
    // The cells lie in rows of 50, 0.2 degrees apart.
    constexpr int kCellsPerRow = 50;
    // At 0.2 degrees the centres are about 12 nautical miles apart, and the coverage rings have a
    // radius of 5, so neighbours do not touch. Cell 1999 is in row 39, column 49, at 7.8 north,
    // 9.8 east.
    constexpr double kSpacing = 0.2;
    const QTemporaryDir temp;
    const ChartLibrary library(temp.path());
    DatabaseWriter writer(library.FolderOf("ENC"));
    for (int number = 0; number < kCells; ++number) {
        const int row = number / kCellsPerRow;
        const int column = number % kCellsPerRow;
        const GeoPoint centre = ToGeoPoint(LatLon{row * kSpacing, column * kSpacing});
        PathDraft limit;
        for (int i = 0; i < kCoveragePoints; ++i)
            limit.points.push_back(DirPosComputation(centre, 5, 360.0 * i / kCoveragePoints));
        const QByteArray bytes = CompileCell({.info = {.name = QString("XX5%1").arg(number), .scale = 22000},
                                              .features = {{ObjectClass::M_COVR, Primitive::kArea, {}, {limit}}}});
        // The info is read back from the compiled bytes, so it describes the cell as it is stored.
        if (!writer.Put(Cell::FromBytes(bytes)->Info(), bytes)) return state.SkipWithError("A cell was not saved");
    }
    // Committing comes before the timed opening, which needs the index on disk.
    if (!writer.Commit()) return state.SkipWithError("The index was not saved");
    Report({"Opening a database of 2,000 cells", Percentile(TimeRounds(state, [&] { library.Open("ENC"); }), 50), "ms",
            100});
}
BENCHMARK(OpenLargeDatabase)->Iterations(10);

/// Times `search` on the real cells.
void TimeSearch(benchmark::State& state, Figure figure, double percentile,
                const std::function<void(const ChartDatabases&)>& search) {
    // Installing and opening happen before the timing, so the figure covers the search alone. The
    // caller passes the figure with a value of 0, which is filled in here.
    const auto cells = BenchData(state, "enc");
    if (!cells) return;
    const QTemporaryDir temp;
    const ChartLibrary library(temp.path());
    if (!library.Install("ENC", {*cells}).Succeeded()) return state.SkipWithError("The cells were not installed");
    const ChartDatabases databases{library.Open("ENC")};
    figure.value = Percentile(TimeRounds(state, [&] { search(databases); }), percentile);
    Report(figure);
}

void LookAhead(benchmark::State& state) {
    // Kept outside the search, which holds it by reference, so that it carries over between
    // rounds. At one degree a round, 360 rounds look once around the compass.
    double heading = 0;
    TimeSearch(state, {"Look-ahead search of 2 NM in Boston harbour, 95th percentile", 0, "ms", 5}, 95,
               [&](const ChartDatabases& databases) {
                   const GeoPoint ship = ToGeoPoint(LatLon{42.34, -71.015});
                   // The polygon is the ship and three points 2 miles off, at 20 degrees to port,
                   // ahead and 20 degrees to starboard. At heading 0 the first bearing is -20.
                   std::vector<GeoPoint> sector{ship};
                   for (const double off_bow : {-20, 0, 20})
                       sector.push_back(DirPosComputation(ship, 2, heading + off_bow));
                   heading += 1;
                   SearchDangers(databases, sector, {10});
               });
}
BENCHMARK(LookAhead)->Iterations(360);

void LongRoute(benchmark::State& state) {
    TimeSearch(
        state, {"Searching a route of 500 waypoints across Cook Inlet", 0, "ms", 1000}, 50,
        [](const ChartDatabases& databases) {
            const auto waypoint = [](int i) {
                // Odd waypoints lie 0.03 degrees further north, which makes a zigzag: 0 is at
                // 59.1, 1 at 59.131, 2 at 59.102. The legs therefore run nearly north and south.
                return ToGeoPoint(LatLon{59.1 + i * 0.001 + i % 2 * 0.03, -153.5 + i * 0.0045});
            };
            // Starts at 1 because each leg reaches back to the waypoint before it: 499 legs, with
            // two searches for each.
            for (int i = 1; i < 500; ++i) {
                // The side is a true bearing, not one relative to the leg. West and east suit
                // these legs and give a corridor 0.4 miles wide.
                const auto beside = [&](int end, double side) { return DirPosComputation(waypoint(end), 0.2, side); };
                // The corners go up the west side and down the east side; another order could make
                // the outline cross itself.
                SearchDangers(databases,
                              std::vector{beside(i - 1, 270), beside(i, 270), beside(i, 90), beside(i - 1, 90)}, {10});
                // A diamond around the waypoint covers the turn, where the corridors of two legs
                // meet at an angle.
                SearchDangers(databases, std::vector{beside(i, 0), beside(i, 90), beside(i, 180), beside(i, 270)},
                              {10});
            }
        });
}
BENCHMARK(LongRoute)->Iterations(3);

}  // namespace
}  // namespace kestrova
