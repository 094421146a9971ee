#include <QPainter>

#include "drawing_fixture.h"

namespace kestrova {
namespace {

using enum ObjectClass;
using enum ColourToken;

class QuiltTest : public DrawingTest {
protected:
    static QString NameAt(const ChartPicture& picture, QPoint pixel) {
        const DrawnCell* cell = picture.CellAt(pixel);
        return cell ? cell->Info().name : "none";
    }

    static constexpr QRectF kLeft{-400, -400, 600.3, 1100};
    static constexpr QRectF kRight{200.3, -400, 600, 1100};
    static constexpr QRectF kMiddle{99.6, 49.6, 200, 200};
};

TEST_F(QuiltTest, EachPlaceGoesToTheBestCellForTheScale) {
    const QRectF coast(-3000, -3000, 3350, 6000);
    RenderJob job = JobFor(
        {MakeCell({Water(coast, 50)}, coast, 90000, "COAST"), MakeCell({Water(kWhole, 2)}, kMiddle, 15000, "HARBOUR")});
    ChartPicture picture = renderer.Render(job);
    EXPECT_EQ(NameAt(picture, {200, 150}), "HARBOUR");
    EXPECT_EQ(NameAt(picture, {90, 150}), "COAST");
    EXPECT_EQ(NameAt(picture, {380, 150}), "none");
    EXPECT_EQ(Count(picture.image, picture.image.rect(), DEPVS), 200 * 200) << "clipped to its coverage";
    EXPECT_GT(Count(picture.image, {355, 0, 45, 300}, CHGRD), 0) << "the no-data pattern";
    EXPECT_FALSE(picture.cells[0].region.intersects(picture.cells[1].region));

    job.chart_scale = 90000;
    EXPECT_EQ(NameAt(renderer.Render(job), {200, 150}), "COAST") << "the band that the mariner chose";
    job.chart_scale = 0;
    job.viewport.scale = 90000;
    EXPECT_EQ(NameAt(renderer.Render(job), {200, 150}), "COAST");
}

TEST_F(QuiltTest, WhereSCAMINHidesACellsDepthsAndAidsASmallerScaleCellThatShowsThemTakesOver) {
    // As producers set it: the harbour cell's soundings go at 1:18,000 and its buoys at 1:30,000, for the approach
    // cell to be shown instead. It covers only the left half; an ocean chart lies under everything.
    const auto charted = [&](const QRectF& area, std::uint32_t scale, const char* scamin, const QString& name) {
        FeatureDraft soundings = Soundings({{area.center(), 3.5F}});
        soundings.attributes[Attribute::SCAMIN] = scamin;
        FeatureDraft buoy = Point(BOYLAT, area.center() + QPointF(10, 10), {{Attribute::COLOUR, "3"}});
        buoy.attributes[Attribute::SCAMIN] = std::to_string(std::stoi(scamin) + 12000);
        return MakeCell({Water(area, 5), soundings, buoy}, area, scale, name);
    };
    const QRectF everywhere(-8000, -8000, 16000, 16000);
    RenderJob job = JobFor({charted(kWhole, 15000, "17999", "HARBOUR"), charted(kLeft, 80000, "89999", "APPROACH"),
                            charted(everywhere, 1500000, "9999999", "OCEAN")});
    const QPoint left(180, 150);
    const QPoint right(220, 150);
    const struct {
        double scale;
        const char* at_left;
        const char* at_right;
        bool depths_hidden;  ///< Of the cell on the right.
    } cases[] = {
        {5000, "HARBOUR", "HARBOUR", false},
        {15000, "HARBOUR", "HARBOUR", false},
        {17999, "HARBOUR", "HARBOUR", false},
        {22000, "APPROACH", "HARBOUR", true},
        {30000, "APPROACH", "HARBOUR", true},
        {80000, "APPROACH", "HARBOUR", true},
        // Blown up no more than eight times, the ocean chart reads better than cells that SCAMIN has emptied.
        {200000, "OCEAN", "OCEAN", false},
    };
    for (const auto& each : cases) {
        job.viewport.scale = each.scale;
        const ChartPicture picture = renderer.Render(job);
        EXPECT_EQ(NameAt(picture, left), each.at_left) << each.scale;
        EXPECT_EQ(NameAt(picture, right), each.at_right) << each.scale;
        EXPECT_EQ(picture.CellAt(right)->depths_hidden, each.depths_hidden) << each.scale;
    }

    // Which the officer is told of, unless the soundings are switched off anyway.
    const auto note = [&] {
        const QImage image = renderer.Render(job).image;
        return Count(image, {44, 272, 150, 16}, DEPDW) > 1000;
    };
    job.viewport.scale = 15000;
    EXPECT_FALSE(note());
    job.viewport.scale = 22000;
    EXPECT_TRUE(note());
    job.settings.parameters.Set(DrawParameter::kHideSoundings, true);
    EXPECT_FALSE(note());
}

TEST_F(QuiltTest, AChosenBandKeepsTheCellsOfItsIntendedUsage) {
    // An approach cell compiled at 1:80,000 is of the approach band, though its scale would make it coastal.
    const auto cell = [&](const QRectF& area, std::uint32_t scale, UsageBand usage, const QString& name) {
        CellDraft draft{.info = {.name = name, .scale = scale, .usage = usage},
                        .features = {Water(area, 5), Area(ObjectClass::M_COVR, area, {{Attribute::CATCOV, "1"}})}};
        return Cell::FromBytes(CompileCell(std::move(draft)));
    };
    RenderJob job = JobFor({cell(kWhole, 15000, UsageBand::kHarbour, "HARBOUR"),
                            cell(kWhole, 80000, UsageBand::kApproach, "APPROACH"),
                            cell(kWhole, 90000, UsageBand::kCoastal, "COASTAL")});
    job.viewport.scale = 15000;
    const struct {
        std::uint32_t band_scale;
        const char* shown;
    } cases[] = {{0, "HARBOUR"}, {10000, "HARBOUR"}, {30000, "APPROACH"}, {100000, "COASTAL"}, {300000, "COASTAL"}};
    for (const auto& each : cases) {
        job.chart_scale = each.band_scale;
        EXPECT_EQ(NameAt(renderer.Render(job), {200, 150}), each.shown) << each.band_scale;
    }
}

TEST_F(QuiltTest, NeighboursLeaveNoSeamAtAnyRotationOrAcross180Degrees) {
    for (const double longitude : {10.0, 179.995}) {
        layout.centre = ToGeoPoint(LatLon{70, longitude});
        RenderJob job = JobFor(
            {MakeCell({Water(kLeft, 50)}, kLeft, 20000, "A"), MakeCell({Water(kRight, 50)}, kRight, 20000, "B")});
        for (const double rotation : {0.0, 33.0, 90.0, 211.5}) {
            job.viewport.rotation = rotation;
            const ChartPicture picture = renderer.Render(job);
            EXPECT_EQ(Count(picture.image, picture.image.rect(), DEPDW), 400 * 300) << longitude << ' ' << rotation;
            EXPECT_EQ(picture.cells.size(), 2U);
        }
    }
}

TEST_F(QuiltTest, AnAreaThatTwoCellsShareHasNoLimitBetweenThem) {
    const auto half = [&](const QRectF& side, const QString& name) {
        return MakeCell({Water(side, 50), Area(FAIRWY, side & kMiddle)}, side, 20000, name);
    };
    const QImage image = renderer.Render(JobFor({half(kLeft, "A"), half(kRight, "B")})).image;
    EXPECT_EQ(Count(image, Around({200, 150}, 20), DEPDW), 41 * 41);
    EXPECT_LT(Count(image, Around({100, 150}, 20), DEPDW), 41 * 41);
}

TEST_F(QuiltTest, ASymbolIsDrawnOnceAndWholeAtABorder) {
    const auto buoy = [&](QPointF pixel) { return Point(BOYLAT, pixel, {{Attribute::COLOUR, "3"}}); };
    const QImage expected = Draw({Water(kWhole, 50), buoy({200.2, 100})});
    const auto quilted = [&](std::vector<CellPtr> cells) { return renderer.Render(JobFor(std::move(cells))).image; };

    EXPECT_EQ(quilted({MakeCell({Water(kLeft, 50), buoy({200.2, 100})}, kLeft, 20000, "A"),
                       MakeCell({Water(kRight, 50)}, kRight, 20000, "B")}),
              expected);
    EXPECT_EQ(quilted({MakeCell({Water(kMiddle, 50), buoy({200.2, 100})}, kMiddle, 20000, "FINE"),
                       MakeCell({Water(kWhole, 50), buoy({208, 104})}, kWhole, 50000, "COARSE")}),
              expected);
}

TEST_F(QuiltTest, ACellTooSmallToDrawIsStillMarked) {
    RenderJob job = JobFor({MakeCell({Water(kWhole, 50)})});
    job.viewport.scale = 2e6;
    job.settings.no_data_pattern = false;
    const ChartPicture picture = renderer.Render(job);
    EXPECT_LT(Count(picture.image, Around({200, 150}, 5), NODTA), 11 * 11);
    EXPECT_TRUE(picture.cells.empty());
}

TEST_F(QuiltTest, ADenseScreenGetsMorePixelsButTheSameRecord) {
    RenderJob job = JobFor({MakeCell({Water(kMiddle, 2)}, kMiddle)});
    job.settings.device_pixel_ratio = 2;
    const ChartPicture picture = renderer.Render(job);
    EXPECT_EQ(picture.image.deviceIndependentSize(), QSizeF(400, 300));
    EXPECT_EQ(Count(picture.image, picture.image.rect(), DEPVS), 400 * 400);
    EXPECT_LE((picture.cells.at(0).region.boundingRect().center() - QPoint(200, 150)).manhattanLength(), 2);
    EXPECT_EQ(picture.cells[0].region.boundingRect().size(), QSize(200, 200));
}

TEST_F(QuiltTest, OverlaysGoBetweenTheLayersAndAJobCanBeStopped) {
    RenderJob job = JobFor({MakeCell({Water(kWhole, 50), Point(BOYLAT, {200, 150}, {{Attribute::COLOUR, "3"}})})});
    std::vector<int> priorities;
    job.before_layer = [&](QPainter& painter, int z_priority, const LayerFrame&) -> LayerRecordPtr {
        priorities.push_back(z_priority);
        if (z_priority == 5100) painter.fillRect(0, 0, 400, 300, QColor(settings.palette[RADLO]));
        return nullptr;
    };
    const ChartPicture picture = renderer.Render(job);
    EXPECT_TRUE(picture.complete);
    EXPECT_THAT(priorities, testing::ElementsAre(100, 1100, 2100, 3100, 4100, 5100, 6100, 7100, 8100, 9100));
    EXPECT_EQ(Count(picture.image, {0, 0, 400, 130}, DEPDW), 0);
    EXPECT_GT(Count(picture.image, Around({200, 145}, 10), CHRED), 10);

    std::stop_source stop;
    job.before_layer = [&](QPainter&, int, const LayerFrame&) -> LayerRecordPtr {
        stop.request_stop();
        return nullptr;
    };
    EXPECT_FALSE(renderer.Render(job, stop.get_token()).complete);
}

TEST_F(QuiltTest, BoundariesShowWhereChartsEndAndWhereTheirScaleChanges) {
    const QRectF coast(-100, -100, 450, 500);
    RenderJob job =
        JobFor({MakeCell({Water(coast, 50)}, coast, 50000, "COAST"), MakeCell({Water(kMiddle, 50)}, kMiddle)});
    const QImage plain = renderer.Render(job).image;
    const auto lines_at = [&](int x) {
        const QRect box = Around({x, 150}, 2);
        return renderer.Render(job).image.copy(box) != plain.copy(box);
    };
    job.settings.coverage_boundary = true;
    EXPECT_TRUE(lines_at(350));
    EXPECT_FALSE(lines_at(100));
    job.settings.coverage_boundary = false;
    job.settings.scale_boundaries = true;
    EXPECT_FALSE(lines_at(350));
    EXPECT_TRUE(lines_at(100));
}

}  // namespace
}  // namespace kestrova
