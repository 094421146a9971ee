// The radar overlay over the demo chart: a turn of the simulated radar's sweeps drawn into the chart at its layer, and
// measured against the land that the chart draws.
#include <gtest/gtest.h>

#include "chartengine/render/chart_renderer.h"
#include "chartengine/store/chart_library.h"
#include "chartview/view_settings.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "noticeset/notice_set.h"
#include "overlays/radar/echo_drawing.h"
#include "radarsim/picture.h"
#include "radarsim/radar_scene.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr int kRadarLayer = 5100;
constexpr int kSamples = 496;
constexpr int kRangeIndex = 9;  // 6 NM
constexpr int kSweepStep = 4;   // the radar sends every fourth sweep number

/// Over the sound, where the ship sails in the demo: West Head and Tern Point lie about four miles off on either
/// bow, the land round Port Alder ahead.
constexpr Spot kShip{0.3, -1.5};
constexpr Spot kWestHead{-3.1, 1.1};
constexpr Spot kTernPoint{3.4, 1.1};
constexpr Spot kPortAlder{-1.0, 4.1};

/// A console's charts as a new one gets them: the demo chart, and the notices to mariners over it.
class RadarPictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        home = std::make_unique<TempFolder>();
        ASSERT_TRUE(WriteDemoChart(home->Path("enc")));
        ASSERT_TRUE(WriteNoticeSet(home->Path("notices")));
        const ChartLibrary library(home->Path("Charts"));
        ASSERT_TRUE(library.Install("ENC", {home->Path("enc")}).Succeeded());
        ASSERT_TRUE(library.Install("AIO", {home->Path("notices")}).Succeeded());
    }
    static void TearDownTestSuite() { home.reset(); }

    /// One turn of the simulated radar, every second sweep number stored, as the link delivers it.
    static EchoSnapshot TurnAt(Spot spot) {
        radarsim::RadarScene scene(radarsim::InstalledCharts(home->Path("Charts")), {});
        const radarsim::PolarGrid grid{
            .bearings = kSweepsPerTurn / kSweepStep, .cells = kSamples, .cell_nm = 6.0 / kSamples};
        scene.Follow(ToLatLon(spot), grid);
        auto store = std::make_shared<EchoStore>();
        std::vector<std::uint8_t> samples(kSamples);
        for (int bearing = 0; bearing < grid.bearings; ++bearing) {
            scene.Sweep(bearing, samples);
            for (int half = 0; half < kSweepStep / 2; ++half) {
                RadarSweep& sweep = (*store)[bearing * kSweepStep / 2 + half];
                sweep.sweep_number = static_cast<std::uint16_t>(bearing * kSweepStep + 2 * half);
                sweep.sample_count = kSamples;
                sweep.range_value = kSamples;
                sweep.range_index = kRangeIndex;
                sweep.kind = 1;
                std::ranges::copy(samples, sweep.samples.begin());
            }
        }
        return store;
    }

    /// The chart as the console draws it, with the echoes at their layer.
    void Draw() {
        const ChartLibrary library(home->Path("Charts"));
        RenderJob job{{library.Open("ENC")}, view, settings};
        job.kept_apart = {kRadarLayer};
        chart = renderer.Render(job);
        ASSERT_EQ(chart.strata.size(), 2u);
        const EchoDrawingJob echo_job{.store = TurnAt(kShip),
                                      .viewport = view,
                                      .antenna = ToGeoPoint(kShip),
                                      .colours = EchoColours::Ramp(qRgb(0, 235, 0), 1.0)};
        echoes = DrawEchoes(echo_job).image;
        ASSERT_FALSE(echoes.isNull());
        composed = chart.Composed(
            [&](QPainter& painter, int z, const LayerFrame&) -> LayerRecordPtr {
                if (z == kRadarLayer) painter.drawImage(0, 0, echoes);
                return nullptr;
            },
            settings.palette);
    }

    bool IsEcho(QPoint pixel) const { return qAlpha(echoes.pixel(pixel)) > 0; }
    /// Land as the chart fills it below the echoes, the built-up land of the port too, or within a pixel of it.
    bool IsNearLand(QPoint pixel) const {
        const QImage& below = chart.strata.front().image;
        const QRgb land = settings.palette[ColourToken::LANDA], town = settings.palette[ColourToken::LAND2];
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint near = pixel + QPoint(dx, dy);
                if (below.valid(near) && (below.pixel(near) == land || below.pixel(near) == town)) return true;
            }
        }
        return false;
    }
    int EchoesAround(Spot spot, int reach) const {
        const QPoint centre = view.ToPixel(ToGeoPoint(spot)).toPoint();
        int count = 0;
        for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
            for (int x = centre.x() - reach; x <= centre.x() + reach; ++x)
                count += echoes.valid(x, y) && IsEcho({x, y});
        return count;
    }

    static inline std::unique_ptr<TempFolder> home;
    Viewport view{.centre = ToGeoPoint(Spot{0.3, 0.5}), .scale = 50000, .size = {1280, 1024}};
    DrawSettings settings = DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDay, DisplayCategory::kStandard);
    ChartRenderer renderer;
    ChartPicture chart;
    QImage echoes;
    QImage composed;
};

TEST_F(RadarPictureTest, EchoesLieOnTheChartsLandOnEveryBearing) {
    ASSERT_NO_FATAL_FAILURE(Draw());
    int echo_pixels = 0;
    int on_land = 0;

    for (int y = 0; y < echoes.height(); ++y) {
        for (int x = 0; x < echoes.width(); ++x) {
            if (!IsEcho({x, y})) continue;
            ++echo_pixels;
            on_land += IsNearLand({x, y});
        }
    }

    ASSERT_GT(echo_pixels, 10000);
    EXPECT_GT(100.0 * on_land / echo_pixels, 95) << on_land << " of " << echo_pixels;
    // The headlands on either bow show as well as the land ahead, though the notices' cells cover them.
    for (const auto& [what, spot] :
         {std::pair("West Head", kWestHead), {"Tern Point", kTernPoint}, {"Port Alder", kPortAlder}}) {
        EXPECT_GT(EchoesAround(spot, 10), 300) << what;
    }
}

TEST_F(RadarPictureTest, TheChartsUpperLayersLieOverTheEchoes) {
    ASSERT_NO_FATAL_FAILURE(Draw());
    const QImage& upper = chart.strata.back().image;
    int covered = 0;
    for (int y = 0; y < composed.height(); ++y) {
        for (int x = 0; x < composed.width(); ++x) {
            const QRgb top = upper.pixel(x, y);
            if (qAlpha(top) != 255) continue;
            ASSERT_EQ(composed.pixel(x, y), top) << x << "," << y;
            covered += IsEcho({x, y});
        }
    }
    // The coastline, the names and the land marks over the land's echoes.
    EXPECT_GT(covered, 500);
    // Where nothing lies above, the echo shows over the land's colour.
    const QPoint inland = view.ToPixel(ToGeoPoint(Spot{-2.5, 1.6})).toPoint();
    ASSERT_TRUE(IsEcho(inland));
    const QColor shown = composed.pixel(inland);
    EXPECT_NE(shown.rgb(), chart.strata.front().image.pixel(inland));
    EXPECT_GT(shown.green(), 2 * shown.red());
}

}  // namespace
}  // namespace kestrova
