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
    job.before_layer = [&](QPainter& painter, int z_priority) {
        priorities.push_back(z_priority);
        if (z_priority == 5100) painter.fillRect(0, 0, 400, 300, QColor(settings.palette[RADLO]));
    };
    const ChartPicture picture = renderer.Render(job);
    EXPECT_TRUE(picture.complete);
    EXPECT_THAT(priorities, testing::ElementsAre(100, 1100, 2100, 3100, 4100, 5100, 6100, 7100, 8100, 9100));
    EXPECT_EQ(Count(picture.image, {0, 0, 400, 130}, DEPDW), 0);
    EXPECT_GT(Count(picture.image, Around({200, 145}, 10), CHRED), 10);

    std::stop_source stop;
    job.before_layer = [&](QPainter&, int) { stop.request_stop(); };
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
