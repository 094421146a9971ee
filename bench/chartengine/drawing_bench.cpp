/*
 * Times chart pictures drawn from real cells in a temporary library. Each benchmark installs the
 * cells, opens a job for a view and has a renderer draw it, mostly with the view moved slightly
 * from one picture to the next. Elapsed time tells how long a picture is waited for, while
 * processor time is used where two databases are compared. For that comparison the small database
 * is opened first, then thousands of shifted copies of one cell are written to the same folder and
 * it is opened again.
 */
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <ctime>

#include "chartengine/cell/cell_draft.h"
#include "chartengine/render/chart_renderer.h"
#include "chartengine/store/chart_library.h"
#include "chartengine/store/database_folder.h"
#include "support/figure.h"

namespace kestrova {
namespace {

constexpr int kRounds = 41;
constexpr int kManyCells = 2000;
// The two views are of 1920 by 1080 pixels and differ in scale by a factor of eight, so Cook Inlet
// takes in far more ground than Boston.
const Viewport kBoston{.centre = ToGeoPoint(LatLon{42.33, -71.0}), .scale = 25000, .size = {1920, 1080}};
const Viewport kCookInlet{.centre = ToGeoPoint(LatLon{59.5, -151.8}), .scale = 200000, .size = {1920, 1080}};

/// The real cells, installed for one benchmark.
class RealCharts {
public:
    // The folder is declared ahead of the library because the library is built from its path, and
    // it goes away with this object.
    explicit RealCharts(const QString& source) { library_.Install("ENC", {source}); }

    QString Folder() const { return library_.FolderOf("ENC"); }
    // Opens the database anew at the call, so a job shows the cells that were committed by then.
    // PicturesAmongManyCells depends on this.
    RenderJob OpenFor(const Viewport& viewport) const {
        return {{library_.Open("ENC")},
                viewport,
                DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDay, DisplayCategory::kAll)};
    }

private:
    QTemporaryDir directory_;
    ChartLibrary library_{directory_.path()};
};

// Elapsed time, waiting included, unlike NextPictureCpuMs. Nanoseconds divided by a million keep
// the fractions of a millisecond.
double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// The processor time of a picture a little further on, as under way.
double NextPictureCpuMs(ChartRenderer& renderer, RenderJob& job) {
    // The new centre is kept in the job, so 41 calls move the view by about 53 by 29 pixels in
    // all. A fresh view each time keeps the renderer from being asked for the identical picture
    // twice.
    job.viewport.centre = job.viewport.ToGeo(job.viewport.CentrePixel() + QPointF(1.3, 0.7));
    const std::clock_t start = std::clock();
    renderer.Render(job);
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

FeatureDraft MovedCopy(const Feature& feature, GeoPoint shift) {
    // Longitudes go through AddLongitude, while latitudes are simply added, so a shift must not
    // carry a point past a pole.
    const auto moved = [&](GeoPoint point) { return GeoPoint{AddLongitude(point.La, shift.La), point.Fi + shift.Fi}; };
    FeatureDraft copy{feature.Class(), feature.Kind()};
    for (const RawAttribute& attribute : feature.Attributes()) copy.attributes[attribute.code] = attribute.text;
    for (const Sounding& sounding : feature.Soundings())
        copy.soundings.push_back({moved(sounding.position), sounding.depth});
    // A point has its place in Position rather than in Parts, so it becomes one part with one
    // point, and the loop below is skipped.
    if (feature.Kind() == Primitive::kPoint) {
        copy.parts = {{{moved(feature.Position())}}};
        return copy;
    }
    for (const GeoPath part : feature.Parts()) {
        // The emplace_back runs once per part: it adds an empty path to the copy, and the moved
        // points are appended to that path.
        std::ranges::transform(part.points, std::back_inserter(copy.parts.emplace_back().points), moved);
    }
    return copy;
}

/// Tiles the Atlantic with copies of a harbour cell, and returns the middle of the field. Only the copies near the
/// middle are whole: no view of it opens the others, and 2,000 whole ones would fill gigabytes.
GeoPoint AddManyCells(const RealCharts& charts) {
    constexpr int kColumns = 62;
    // 2000 tiles in 62 columns fill 32 rows and 16 tiles of another. The middle is tile 31, 16.
    // The rectangle includes both its corners, so the whole copies are columns 24 to 38 and rows
    // 12 to 20, 135 in number.
    constexpr QPoint kMiddle(kColumns / 2, kManyCells / kColumns / 2);
    constexpr QRect kWholeCopies(kMiddle - QPoint(7, 4), kMiddle + QPoint(7, 4));
    DatabaseWriter writer(charts.Folder());
    // This cell must be among the installed ones, as every copy takes its info, box and features
    // from it.
    const CellPtr model = writer.OpenCell("US5BOSCD");
    const GeoRect box = model->Info().box;
    // The first tile lies 10 degrees east of the model, and from there each step is one box width
    // or height, so neighbouring boxes share an edge.
    const auto shift_of = [&](QPoint tile) {
        return GeoPoint{deg2nrm(10) + tile.x() * static_cast<std::int32_t>(box.Width()),
                        tile.y() * (box.north - box.south)};
    };
    for (int i = 0; i < kManyCells; ++i) {
        const QPoint tile(i % kColumns, i / kColumns);
        CellDraft draft{.info = model->Info()};
        // Padding with zeros keeps the names at eight characters: copy 7 becomes XX500007.
        draft.info.name = QString("XX5%1").arg(i, 5, 10, QChar('0'));
        for (const Feature& feature :
             kWholeCopies.contains(tile) ? model->FeaturesIn(box) : model->FeaturesOf(ObjectClass::M_COVR)) {
            draft.features.push_back(MovedCopy(feature, shift_of(tile)));
        }
        // The draft is given up here, so the info for the index comes from the compiled bytes.
        const QByteArray compiled = CompileCell(std::move(draft));
        if (!writer.Put(Cell::FromBytes(compiled)->Info(), compiled)) qFatal("A cell cannot be written");
    }
    if (!writer.Commit()) qFatal("The index cannot be written");
    // The centre of the middle tile, which is one of the whole copies.
    return {box.Centre().La + shift_of(kMiddle).La, box.Centre().Fi + shift_of(kMiddle).Fi};
}

// It comes first, so that it also pays for the fonts and the portrayal tables.
void FirstPicture(benchmark::State& state) {
    const auto source = BenchData(state, "enc");
    if (!source) return;
    const RealCharts charts(*source);
    // The renderer and the opened database are both made inside the timed work, so their cost
    // belongs to this picture. With one iteration, the front is the sole time.
    const auto times = TimeRounds(state, [&] { ChartRenderer().Render(charts.OpenFor(kBoston)); });
    Report({"First picture after start, Boston 1:25,000", times.front(), "ms", 150});
}
BENCHMARK(FirstPicture)->Iterations(1);

void Picture(benchmark::State& state, const std::string& name, const Viewport& viewport) {
    const auto source = BenchData(state, "enc");
    if (!source) return;
    const RealCharts charts(*source);
    // Opened once before the rounds, so unlike in FirstPicture the opening is not timed.
    RenderJob job = charts.OpenFor(viewport);
    ChartRenderer renderer;
    std::vector<double> cpu_times;
    // One pass gives both figures: TimeRounds times the whole call and the call returns its
    // processor time. The latter sums over threads, so it can exceed the former when work runs in
    // parallel.
    const auto times = TimeRounds(state, [&] { cpu_times.push_back(NextPictureCpuMs(renderer, job)); });
    Report({"Picture of " + name + ", median", Percentile(times, 50), "ms", 30});
    Report({"Picture of " + name + ", median processor time", Percentile(cpu_times, 50), "ms", 30});
}
BENCHMARK_CAPTURE(Picture, boston, "Boston 1:25,000", kBoston)->Iterations(kRounds);
BENCHMARK_CAPTURE(Picture, cook_inlet, "Cook Inlet 1:200,000", kCookInlet)->Iterations(kRounds);

void PicturesAmongManyCells(benchmark::State& state) {
    const auto source = BenchData(state, "enc");
    if (!source) return;
    const RealCharts charts(*source);
    // The order of these three steps matters. This job must open the database before the copies
    // are added, and the other after they are committed; otherwise both would see the same cells.
    RenderJob few = charts.OpenFor(kBoston);
    const GeoPoint middle = AddManyCells(charts);
    RenderJob many = charts.OpenFor(kBoston);

    ChartRenderer renderer;
    std::vector<double> ratios;
    // Both jobs start from the same view and move by the same step, so the ratio compares pictures
    // of the same place.
    TimeRounds(state, [&] { ratios.push_back(NextPictureCpuMs(renderer, many) / NextPictureCpuMs(renderer, few)); });
    Report({"Picture with 2,000 cells installed, against 17", Percentile(ratios, 50), "times", 1.2});

    // Zooming out until all are in view: the slowest picture is where most cells are still drawn in full.
    double slowest = 0;
    // The scales rise, so the last picture shows the widest area. The memory is read after the
    // loop for that reason.
    for (const double scale : {30e3, 50e3, 75e3, 100e3, 150e3, 200e3, 300e3, 500e3, 1500e3}) {
        many.viewport.centre = middle;
        many.viewport.scale = scale;
        slowest = std::max(slowest, Milliseconds([&] { renderer.Render(many); }));
    }
    Report({"Slowest picture zooming out to all 2,000 cells", slowest, "ms", 200});
    Report({"Memory with all 2,000 cells in view", ResidentMegabytes(), "MB", 500});
}
BENCHMARK(PicturesAmongManyCells)->Iterations(kRounds);

}  // namespace
}  // namespace kestrova
