/*
 * Draws charts, mostly of several cells at once, and checks which cell each place is taken from
 * and that the joins leave no trace. Cells differ in coverage, compilation scale, usage band and
 * SCAMIN; the tests read the outcome from the image and from the record beside it, through CellAt,
 * cells and region. Several tests build one job and then change its view or settings between
 * renders. Features are fixed to the ground by layout when they are built, so a larger
 * job.viewport.scale shrinks the chart about the middle of the view.
 */
#include <QPainter>

#include "chartengine/store/chart_library.h"
#include "drawing_fixture.h"
#include "s57writer/s57_writer.h"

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

    // The two halves meet at x = 200.3, inside a pixel and not on its edge, and kMiddle is 200
    // pixels square but set off by 0.4. The halves reach far beyond the view so that a turned one,
    // 500 pixels across its diagonal, still finds chart in its corners.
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
    // Zero gives the choice back to the scale of the view, which at 1:90,000 also favours the
    // coast cell.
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
        // The buoy outlasts the soundings by 12,000: 17999 gives 29999, so from 1:18,000 to
        // 1:29,999 the harbour cell shows its buoy but no soundings.
        buoy.attributes[Attribute::SCAMIN] = std::to_string(std::stoi(scamin) + 12000);
        return MakeCell({Water(area, 5), soundings, buoy}, area, scale, name);
    };
    const QRectF everywhere(-8000, -8000, 16000, 16000);
    RenderJob job = JobFor({charted(kWhole, 15000, "17999", "HARBOUR"), charted(kLeft, 80000, "89999", "APPROACH"),
                            charted(everywhere, 1500000, "9999999", "OCEAN")});
    // The view shrinks about (200, 150), so at 1:200,000 these 20 pixels are 200 of the layout's:
    // the right point falls at x = 400, still inside the harbour cell, which ends at 420.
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
        // Its soundings have gone, but not its buoys: it stays, and says that it has depths to show.
        {22000, "HARBOUR", "HARBOUR", true},
        {30000, "APPROACH", "HARBOUR", true},
        {80000, "APPROACH", "HARBOUR", true},
        // Blown up no more than eight times, the ocean chart reads better than cells that SCAMIN has emptied.
        {200000, "OCEAN", "OCEAN", false},
    };
    // On the right the harbour cell has just the ocean chart to yield to. At 1:80,000 that chart
    // would be blown up 18.75 times, past the limit of eight, so the emptied cell stays; at
    // 1:200,000 it is 7.5 times and the ocean chart takes over.
    for (const auto& each : cases) {
        job.viewport.scale = each.scale;
        const ChartPicture picture = renderer.Render(job);
        EXPECT_EQ(NameAt(picture, left), each.at_left) << each.scale;
        EXPECT_EQ(NameAt(picture, right), each.at_right) << each.scale;
        EXPECT_EQ(picture.CellAt(right)->depths_hidden, each.depths_hidden) << each.scale;
    }

    // Which the officer is told of, unless the soundings are switched off anyway.
    const auto note = [&] {
        // The box holds 2,400 pixels where the note appears. The chart's water here is 5 m deep
        // and not in the deep shade, so a count above 1,000 comes from the note.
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

TEST_F(QuiltTest, AHarboursAidsOutliveItsSoundingsOneZoomStepOut) {
    // Written as a producer writes them, and installed as the console installs them. The harbour cell's soundings go
    // at 1:18,000, its lateral buoys, beacons and lights at 1:30,000; an approach cell lies around it.
    layout.scale = 22000;
    // The pixels below are those of a view at 1:22,000, set before any feature is built; the first
    // render uses the same scale.
    const QRectF harbour(40, 30, 320, 240);
    std::vector<FeatureDraft> features{Water(harbour, 5),
                                       Area(ObjectClass::M_COVR, harbour, {{Attribute::CATCOV, "1"}})};
    FeatureDraft soundings = Soundings({{{80, 60}, 4.2F}, {{320, 240}, 6.1F}});
    soundings.attributes[Attribute::SCAMIN] = "18000";
    features.push_back(soundings);
    std::vector<std::pair<GeoPoint, ColourToken>> marks;
    std::vector<std::pair<GeoPoint, ColourToken>> lights;
    // Adds the aid to the cell and notes its place and expected colour. The place is kept in
    // geographic terms because its pixel changes with the scale of the render.
    const auto aid = [&](ObjectClass object_class, QPointF pixel, bool red) {
        Attributes attributes{{Attribute::SCAMIN, "30000"}, {Attribute::COLOUR, red ? "3" : "4"}};
        if (object_class != LIGHTS) attributes[Attribute::CATLAM] = red ? "1" : "2";
        features.push_back(Point(object_class, pixel, attributes));
        (object_class == LIGHTS ? lights : marks)
            .emplace_back(layout.ToGeo(pixel), object_class == LIGHTS ? (red ? LITRD : LITGN) : (red ? CHRED : CHGRN));
    };
    // Eight buoys and six beacons along a channel, each lit, and four more lights ashore.
    for (int i = 0; i < 14; ++i) {
        // Two rows of seven, 40 pixels apart, red above and green below. The first four of a row
        // are buoys and the other three beacons, which gives eight and six.
        const QPointF pixel(70 + 40 * (i % 7), i < 7 ? 110 : 190);
        aid(i % 7 < 4 ? BOYLAT : BCNLAT, pixel, i < 7);
        aid(LIGHTS, pixel, i < 7);
    }
    for (int i = 0; i < 4; ++i) aid(LIGHTS, {90.0 + 70 * i, 150}, i % 2 == 0);
    ASSERT_EQ(marks.size() + lights.size(), 8U + 6 + 18);

    const QRectF around(-2000, -2000, 4400, 4300);
    const CellDraft harbour_cell{.info = {.name = "ZZ5HARBR", .edition = 1, .issue_date = {2025, 1, 1}, .scale = 15000},
                                 .features = features};
    FeatureDraft approach_soundings = Soundings({{{200, 150}, 7.5F}, {{20, 20}, 9.3F}});
    approach_soundings.attributes[Attribute::SCAMIN] = "90000";
    const CellDraft approach_cell{
        .info = {.name = "ZZ4APPRO", .edition = 1, .issue_date = {2025, 1, 1}, .scale = 80000},
        .features = {Water(around, 5), approach_soundings,
                     Area(ObjectClass::M_COVR, around, {{Attribute::CATCOV, "1"}})}};
    const TempFolder folder;
    folder.Write("enc/ZZ5HARBR.000", WriteBaseCell(harbour_cell));
    folder.Write("enc/ZZ4APPRO.000", WriteBaseCell(approach_cell));
    const ChartLibrary library(folder.Path("Charts"));
    ASSERT_TRUE(library.Install("ENC", {folder.Path("enc")}).Succeeded());
    RenderJob job{{library.Open("ENC")}, layout, settings};

    const auto aids_shown = [&](const ChartPicture& picture, const auto& aids) {
        // An aid counts if the harbour cell supplied the place and the colour appears within 12
        // pixels, so a place given over to the approach cell fails at once.
        return std::ranges::count_if(aids, [&](const auto& each) {
            const QPoint pixel = picture.viewport.ToPixel(each.first).toPoint();
            const DrawnCell* cell = picture.CellAt(pixel);
            return cell && cell->Info().name == "ZZ5HARBR" && Count(picture.image, Around(pixel, 12), each.second) > 0;
        });
    };
    const auto note = [&](const ChartPicture& picture) {
        return Count(picture.image, {44, 272, 150, 16}, DEPDW) > 1000;
    };
    // 1:22,000 lies between the two SCAMIN values, 18000 for the soundings and 30000 for the aids,
    // so the aids stay and the missing depths are announced.
    job.viewport.scale = 22000;
    const ChartPicture one_step_out = renderer.Render(job);
    EXPECT_EQ(aids_shown(one_step_out, marks), 14);
    EXPECT_EQ(aids_shown(one_step_out, lights), 18);
    ASSERT_NE(one_step_out.CellAt({200, 150}), nullptr);
    EXPECT_TRUE(one_step_out.CellAt({200, 150})->depths_hidden);
    EXPECT_TRUE(note(one_step_out));

    job.viewport.scale = 15000;
    const ChartPicture at_its_scale = renderer.Render(job);
    EXPECT_EQ(aids_shown(at_its_scale, marks), 14);
    EXPECT_FALSE(note(at_its_scale));

    // Once its aids have gone too, the approach cell shows the place with its own soundings.
    job.viewport.scale = 32000;
    const ChartPicture further_out = renderer.Render(job);
    ASSERT_NE(further_out.CellAt({200, 150}), nullptr);
    // The approach cell's soundings have SCAMIN 90000 and still show at 1:32,000, so no note is
    // due.
    EXPECT_EQ(further_out.CellAt({200, 150})->Info().name, "ZZ4APPRO");
    EXPECT_FALSE(note(further_out));
}

TEST_F(QuiltTest, AChosenBandKeepsTheCellsOfItsIntendedUsage) {
    // An approach cell compiled at 1:80,000 is of the approach band, though its scale would make it coastal.
    const auto cell = [&](const QRectF& area, std::uint32_t scale, UsageBand usage, const QString& name) {
        // Built by hand because MakeCell does not set a usage band.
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
    // The view stays at 1:15,000, so the results differ by the chosen band alone. Zero chooses
    // none, and the harbour cell suits the view; 100000 and 300000 both lead to the coastal cell,
    // the coarsest there is.
    for (const auto& each : cases) {
        job.chart_scale = each.band_scale;
        EXPECT_EQ(NameAt(renderer.Render(job), {200, 150}), each.shown) << each.band_scale;
    }
}

TEST_F(QuiltTest, NeighboursLeaveNoSeamAtAnyRotationOrAcross180Degrees) {
    for (const double longitude : {10.0, 179.995}) {
        // Moved before the cells are made, because kLeft and kRight are placed by it. The second
        // longitude is 0.005 degrees short of 180, near enough for the right half to cross it.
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
    // Around the cut at x = 200.3 there is plain water, but at x = 100 the true edge of the
    // fairway is drawn.
    EXPECT_EQ(Count(image, Around({200, 150}, 20), DEPDW), 41 * 41);
    EXPECT_LT(Count(image, Around({100, 150}, 20), DEPDW), 41 * 41);
}

TEST_F(QuiltTest, ASymbolIsDrawnOnceAndWholeAtABorder) {
    const auto buoy = [&](QPointF pixel) { return Point(BOYLAT, pixel, {{Attribute::COLOUR, "3"}}); };
    // The buoy lies a tenth of a pixel left of the border, so its symbol spreads over both cells.
    // The picture from a single cell tells how it should look.
    const QImage expected = Draw({Water(kWhole, 50), buoy({200.2, 100})});
    const auto quilted = [&](std::vector<CellPtr> cells) { return renderer.Render(JobFor(std::move(cells))).image; };

    EXPECT_EQ(quilted({MakeCell({Water(kLeft, 50), buoy({200.2, 100})}, kLeft, 20000, "A"),
                       MakeCell({Water(kRight, 50)}, kRight, 20000, "B")}),
              expected);
    // The coarse cell has the same buoy 8 pixels to the right and 4 down, as a less exact chart
    // might. That point lies in the fine cell's region, so it must not show as a second buoy.
    EXPECT_EQ(quilted({MakeCell({Water(kMiddle, 50), buoy({200.2, 100})}, kMiddle, 20000, "FINE"),
                       MakeCell({Water(kWhole, 50), buoy({208, 104})}, kWhole, 50000, "COARSE")}),
              expected);
}

TEST_F(QuiltTest, ACellTooSmallToDrawIsStillMarked) {
    RenderJob job = JobFor({MakeCell({Water(kWhole, 50)})});
    // At a hundredth of the layout's scale the cell shrinks from 440 by 340 pixels to about 4 by
    // 3.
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
    // The image is counted in device pixels, 400 by 400 for the 200 by 200 of the coverage, while
    // the region further down is in the pixels of the view.
    EXPECT_EQ(Count(picture.image, picture.image.rect(), DEPVS), 400 * 400);
    EXPECT_LE((picture.cells.at(0).region.boundingRect().center() - QPoint(200, 150)).manhattanLength(), 2);
    EXPECT_EQ(picture.cells[0].region.boundingRect().size(), QSize(200, 200));
}

TEST_F(QuiltTest, OverlaysGoBetweenTheLayersAndAJobCanBeStopped) {
    RenderJob job = JobFor({MakeCell({Water(kWhole, 50), Point(BOYLAT, {200, 150}, {{Attribute::COLOUR, "3"}})})});
    std::vector<int> priorities;
    job.before_layer = [&](QPainter& painter, int z_priority, const LayerFrame&) -> LayerRecordPtr {
        priorities.push_back(z_priority);
        // Filled just before layer 5100: what lies below, such as the water, is covered, and what
        // is drawn later, such as the buoy, stands on top.
        if (z_priority == 5100) painter.fillRect(0, 0, 400, 300, QColor(settings.palette[RADLO]));
        return nullptr;
    };
    const ChartPicture picture = renderer.Render(job);
    EXPECT_TRUE(picture.complete);
    EXPECT_THAT(priorities, testing::ElementsAre(100, 1100, 2100, 3100, 4100, 5100, 6100, 7100, 8100, 9100, 10100));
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
    // Compares a box of 5 by 5 pixels with the picture without boundaries. It reads job by
    // reference, so it follows the switches set between the calls.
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

TEST_F(QuiltTest, NoEchoOrNoticeHidesTheBoundaries) {
    const QRectF coast(-100, -100, 450, 500);
    RenderJob job =
        JobFor({MakeCell({Water(coast, 50)}, coast, 50000, "COAST"), MakeCell({Water(kMiddle, 50)}, kMiddle)});
    job.settings.coverage_boundary = true;
    job.settings.scale_boundaries = true;
    // The notices, the radar echoes, the notices' labels and the chart catalogue each cover the whole window.
    job.before_layer = [&](QPainter& painter, int z_priority, const LayerFrame&) -> LayerRecordPtr {
        // Layer 10100 is the last to call the hook, so the lines must be painted after it to
        // survive this.
        if (z_priority == 4100 || z_priority == 5100 || z_priority == 8100 || z_priority == 10100)
            painter.fillRect(0, 0, 400, 300, QColor(settings.palette[RADHI]));
        return nullptr;
    };
    // Where a line crosses the echoes, they do not cover the whole box.
    const auto boundaries_seen = [&](const QImage& image) {
        return Count(image, Around({350, 150}, 2), RADHI) < 25 && Count(image, Around({100, 150}, 2), RADHI) < 25;
    };
    EXPECT_EQ(Count(renderer.Render(job).image, Around({50, 20}, 2), RADHI), 25) << "the echoes cover the chart";
    EXPECT_TRUE(boundaries_seen(renderer.Render(job).image));

    // The echoes on a stratum of their own, painted anew without the chart.
    job.kept_apart = {5100};
    const ChartPicture picture = renderer.Render(job);
    EXPECT_TRUE(boundaries_seen(picture.image));
    // Composed is handed the hook to paint the echoes again; the lines have to end up on top here
    // as well as in the image first rendered.
    EXPECT_TRUE(boundaries_seen(picture.Composed(job.before_layer, job.settings.palette)));
}

}  // namespace
}  // namespace kestrova
