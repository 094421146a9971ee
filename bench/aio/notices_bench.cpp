/// The notice overlay's share of a chart picture.
#include <QTemporaryDir>
#include <ctime>

#include "aio/aio_layer_renderer.h"
#include "chartengine/cell/cell_draft.h"
#include "chartengine/render/chart_renderer.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "support/figure.h"

namespace kestrova {
namespace {

// An odd number of rounds, so the sorted ratios have a single middle one.
constexpr int kRounds = 41;
constexpr int kNotices = 500;

/// The demo chart, and an overlay of small notices of every category, 25 by 20 of them over the approaches: a fifth
/// of the picture lies under them.
class DemoWithNotices {
public:
    // The demo chart must be on disk before it is installed. If it cannot be written the run ends
    // here, since both pictures are drawn from it.
    DemoWithNotices() {
        if (!WriteDemoChart(directory_.filePath("demo"))) qFatal("The demo chart cannot be written");
        library_.Install("ENC", {directory_.filePath("demo")});
        CellDraft draft{.info = {.name = "ZZ9MANY1", .edition = 1, .scale = 45'000}};
        draft.features.push_back(
            {ObjectClass::M_COVR, Primitive::kArea, {{Attribute::CATCOV, "1"}}, {Ring(-30, -30, 30, 30)}});
        constexpr int kColumns = 25;
        for (int i = 0; i < kNotices; ++i) {
            const int column = i % kColumns;
            const int row = i / kColumns;
            // Steps of 0.64 by 0.6 leave gaps between boxes of 0.25 by 0.22. Notice 499 falls in
            // column 24, row 19, with its corner at 7.36, 5.4, still well inside the coverage of
            // -30 to 30.
            const double west = -8 + 0.64 * column, south = -6 + 0.6 * row;
            // Kinds 1 and 2 share a class and differ by the suffix: notice 2 is "NM 202(EP)/26",
            // notice 3 is "NM 203/26" of class 21384. As 25 is not a multiple of 4, the kinds
            // shift by one from row to row.
            const int kind = i % 4;
            const int object_class = kind == 3 ? 21384 : kind == 0 ? 21385 : 21386;
            const std::string name = "NM " + std::to_string(200 + i) + (kind == 2 ? "(EP)" : "") + "/26";
            draft.features.push_back({ObjectClass{static_cast<std::uint16_t>(object_class)},
                                      Primitive::kArea,
                                      {{Attribute::OBJNAM, name}, {Attribute{22284}, "ZZ4ALDER ZZ5ALDER"}},
                                      {Ring(west, south, west + 0.25, south + 0.22)}});
        }
        workspace_ = std::make_shared<const AioWorkspace>(
            ChartDatabase::FromCells("AIO", {Cell::FromBytes(CompileCell(std::move(draft)))}));
    }

    // View, scale and settings are the same either way, so the painters of the notices are the
    // sole difference between the two pictures.
    RenderJob Job(bool with_notices) const {
        RenderJob job{{library_.Open("ENC")},
                      {.centre = ToGeoPoint(Spot{0, 0}), .scale = 45'000, .size = {1920, 1080}},
                      DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDay, DisplayCategory::kStandard)};
        if (with_notices) job.before_layer = PaintersBetweenLayers(AioLayerPainters(workspace_, {}, {}));
        return job;
    }

private:
    // The first corner is repeated at the end to close the ring, which makes five points.
    static PathDraft Ring(double west, double south, double east, double north) {
        PathDraft ring;
        for (const Spot spot : {Spot{west, south}, Spot{west, north}, Spot{east, north}, Spot{east, south}})
            ring.points.push_back(ToGeoPoint(spot));
        ring.points.push_back(ring.points.front());
        return ring;
    }

    // Declared before the library, whose initialiser reads its path; the folder is also removed
    // after the library is gone.
    QTemporaryDir directory_;
    ChartLibrary library_{directory_.filePath("Charts")};
    AioWorkspacePtr workspace_;
};

/// The processor time of a picture a little further on, as under way.
double NextPictureCpuMs(ChartRenderer& renderer, RenderJob& job) {
    // The shift stays in the job, so successive calls walk the view onwards. It is made before the
    // clock is read and is not timed.
    job.viewport.centre = job.viewport.ToGeo(job.viewport.CentrePixel() + QPointF(1.3, 0.7));
    const std::clock_t start = std::clock();
    renderer.Render(job);
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

void PictureWithNotices(benchmark::State& state) {
    const DemoWithNotices demo;
    RenderJob plain = demo.Job(false), noticed = demo.Job(true);
    ChartRenderer renderer;
    // An untimed picture first, so that one-time costs do not land in the first ratio.
    renderer.Render(noticed);
    std::vector<double> ratios;
    TimeRounds(state, [&] {
        // A statement of its own fixes the order: plain, then noticed. Both jobs have taken the
        // same number of steps by then, so they show the same place.
        const double without = NextPictureCpuMs(renderer, plain);
        ratios.push_back(NextPictureCpuMs(renderer, noticed) / without);
    });
    Report({"Demo picture with 500 notices in view, against none", Percentile(ratios, 50), "times", 1.2});
}
BENCHMARK(PictureWithNotices)->Iterations(kRounds);

}  // namespace
}  // namespace kestrova
