/// Small charts built in memory, laid out in the pixels of a standard view.
#pragma once

#include "chartengine/cell/cell_draft.h"
#include "chartengine/render/chart_renderer.h"
#include "support/test_support.h"

namespace kestrova {

// Lets a test state its chart and its expectations in the same pixels. The builders turn pixel
// positions into geographic ones through layout, MakeCell compiles the drafts into a cell with a
// coverage area added, and JobFor and Draw render it with the current layout and settings. A draft
// is fixed to the ground when it is built, so a test that moves or rescales layout does so before
// it builds its features; settings are read when a job is made.
class DrawingTest : public testing::Test {
protected:
    using Attributes = std::map<Attribute, std::string>;

    // These boundaries would put lines of their own into pictures whose pixels are counted, so the
    // tests about them turn them on in their job.
    DrawingTest() {
        settings.coverage_boundary = false;
        settings.scale_boundaries = false;
    }

    FeatureDraft Point(ObjectClass object_class, QPointF pixel, Attributes attributes = {}) const {
        return {object_class, Primitive::kPoint, std::move(attributes), {{{layout.ToGeo(pixel)}}}};
    }
    FeatureDraft Line(ObjectClass object_class, const QPolygonF& pixels, Attributes attributes = {}) const {
        PathDraft path;
        for (const QPointF& pixel : pixels) path.points.push_back(layout.ToGeo(pixel));
        return {object_class, Primitive::kLine, std::move(attributes), {path}};
    }
    FeatureDraft Area(ObjectClass object_class, const QRectF& pixels, Attributes attributes = {}) const {
        FeatureDraft area = Line(object_class, pixels, std::move(attributes));
        area.kind = Primitive::kArea;
        return area;
    }
    FeatureDraft Water(const QRectF& pixels, double least_depth) const {
        return Area(ObjectClass::DEPARE, pixels, {{Attribute::DRVAL1, std::to_string(least_depth)}});
    }
    FeatureDraft Soundings(const std::vector<std::pair<QPointF, float>>& depths) const {
        FeatureDraft cluster{ObjectClass::SOUNDG, Primitive::kSoundings};
        for (const auto& [pixel, depth] : depths) cluster.soundings.push_back({layout.ToGeo(pixel), depth});
        return cluster;
    }

    CellPtr MakeCell(std::vector<FeatureDraft> features, const QRectF& coverage = kWhole, std::uint32_t scale = 20000,
                     const QString& name = "XX5TEST") const {
        features.push_back(Area(ObjectClass::M_COVR, coverage, {{Attribute::CATCOV, "1"}}));
        return Cell::FromBytes(CompileCell({{.name = name, .scale = scale}, std::move(features)}));
    }
    // The job holds copies, so later changes to the fixture's layout or settings do not reach it;
    // alter job.viewport and job.settings instead.
    RenderJob JobFor(std::vector<CellPtr> cells) const {
        return {{ChartDatabase::FromCells("Test", std::move(cells))}, layout, settings};
    }
    QImage Draw(std::vector<FeatureDraft> features) {
        return renderer.Render(JobFor({MakeCell(std::move(features))})).image;
    }

    /// How many pixels of a box have exactly that colour.
    int Count(const QImage& image, const QRect& box, ColourToken token) const {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) count += image.pixel(x, y) == settings.palette[token];
        }
        return count;
    }
    // Reach counts from the pixel itself, so a side is 2 * reach + 1: reach 2 gives 25 pixels,
    // reach 20 gives 41 * 41.
    static QRect Around(QPoint pixel, int reach) { return QRect(pixel, pixel) + (QMargins() + reach); }

    static constexpr QRectF kWhole{-20, -20, 440, 340};

    Viewport layout{.centre = ToGeoPoint(LatLon{55, 10}), .scale = 20000, .size = {400, 300}};
    DrawSettings settings = DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDay, DisplayCategory::kAll);
    ChartRenderer renderer;
};

}  // namespace kestrova
