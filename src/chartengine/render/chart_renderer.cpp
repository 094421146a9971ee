#include "chartengine/render/chart_renderer.h"

#include <QPainter>

#include "chartengine/render/scene_builder.h"
#include "chartengine/render/scene_painter.h"

namespace kestrova {
namespace {

/// The overscale pattern lies under the areas' own lines and everything above them.
constexpr int kOverscaleLayer = 4;

double MagnificationOf(const DrawSettings& settings) {
    const double size = static_cast<double>(settings.symbol_resolution) / kNormalSymbolResolution;
    return std::clamp(size, 0.25, 4.0) * settings.device_pixel_ratio;
}

/// Soundings that the mariner has switched off are not hidden by SCAMIN.
bool HidesDepths(const RenderJob& job, const CellInfo& cell) {
    return !job.settings.parameters.IsOn(DrawParameter::kHideSoundings) && cell.HidesDepthsAt(job.viewport.scale);
}

LayerRecordPtr CallBeforeLayer(const BetweenLayers& before_layer, QImage& image, int z_priority,
                               const LayerFrame& frame) {
    if (!before_layer) return nullptr;
    QPainter painter(&image);
    painter.scale(image.devicePixelRatio(), image.devicePixelRatio());
    return before_layer(painter, z_priority, frame);
}

QImage TransparentLike(const QImage& image) {
    QImage empty(image.size(), QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    empty.setDevicePixelRatio(image.devicePixelRatio());
    return empty;
}

bool IsKeptApart(const RenderJob& job, int z_priority) {
    return std::ranges::find(job.kept_apart, z_priority) != job.kept_apart.end();
}

std::vector<DrawnCell> RecordOf(const RenderJob& job, const Quilt& quilt, const ChartScene& scene) {
    std::vector<DrawnCell> cells;
    for (std::size_t i = 0; i < quilt.Patches().size(); ++i) {
        const Patch& patch = quilt.Patches()[i];
        const QRegion region = patch.mask.ToRegion(job.settings.device_pixel_ratio);
        // At both ends of a view of the whole world.
        if (!cells.empty() && cells.back().cell == patch.cell) {
            cells.back().region += region;
        } else {
            cells.push_back({patch.database, patch.index, patch.cell, region, scene.safety_contours[i],
                             HidesDepths(job, patch.cell->Info())});
        }
    }
    return cells;
}

/// A stage that fails leaves its part of the picture out; the stages after it still run.
template <typename Stage>
void Guarded(ChartPicture& picture, DrawStage stage, Stage&& draw) {
    try {
        draw();
    } catch (const std::exception&) {
        if (std::ranges::find(picture.failed_stages, stage) == picture.failed_stages.end())
            picture.failed_stages.push_back(stage);
    }
}

void PaintBetweenLayers(const RenderJob& job, ChartPicture& picture, QImage& target, int z_priority) {
    Guarded(picture, DrawStage::kLayers, [&] {
        const LayerFrame frame{job.viewport, job.settings.palette, picture.cells, picture.layer_records};
        if (LayerRecordPtr record = CallBeforeLayer(job.before_layer, target, z_priority, frame))
            picture.layer_records[z_priority] = std::move(record);
    });
}

}  // namespace

const DrawnCell* ChartPicture::CellAt(QPoint pixel) const {
    const auto found = std::ranges::find_if(cells, [&](const DrawnCell& cell) { return cell.region.contains(pixel); });
    return found == cells.end() ? nullptr : &*found;
}

QImage ChartPicture::Composed(const BetweenLayers& between, const Palette& palette) const {
    if (strata.empty()) return image;
    QImage composed = strata.front().image.copy();
    composed.setDevicePixelRatio(strata.front().image.devicePixelRatio());
    for (std::size_t i = 1; i < strata.size(); ++i) {
        // What a painter hands back here is not kept: a picture that is put together anew is not searched anew.
        const LayerFrame frame{viewport, palette, cells, layer_records};
        CallBeforeLayer(between, composed, strata[i].z_priority, frame);
        QPainter painter(&composed);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(0, 0), strata[i].image);
    }
    return composed;
}

struct ChartRenderer::Caches {
    SymbolSprites symbols;
    TextSprites texts;
    InkRecord ink;
};

QImage CreateDrawingBitmap(QSize window, double device_pixel_ratio) {
    return QImage(window * device_pixel_ratio, QImage::Format_RGB32);
}

ChartRenderer::ChartRenderer() : caches_(std::make_unique<Caches>()) {}
ChartRenderer::~ChartRenderer() = default;

ChartPicture ChartRenderer::Render(const RenderJob& job, std::stop_token stop) {
    const double ratio = job.settings.device_pixel_ratio;
    ChartPicture picture{.viewport = job.viewport, .image = CreateDrawingBitmap(job.viewport.size, ratio)};
    if (picture.image.isNull() || !(job.viewport.MetresPerPixel() > 0)) return picture;
    const double magnification = MagnificationOf(job.settings);
    caches_->symbols.Prepare(job.settings.palette, magnification);
    caches_->texts.Prepare(magnification);

    const QSize size = picture.image.size();
    const Quilt quilt(job, size, stop);
    ChartScene scene;
    Guarded(picture, DrawStage::kChartData, [&] {
        scene = SceneBuilder(job, quilt, size, magnification, caches_->symbols, caches_->texts).Build(stop);
    });
    scene.safety_contours.resize(quilt.Patches().size());

    // Each stratum is drawn in a picture of its own; the top one is the painter's target.
    QImage target = std::exchange(picture.image, QImage());
    target.setDevicePixelRatio(ratio);
    std::vector<ChartStratum> below;
    int target_z = 0;
    ScenePainter painter(target, job.settings, magnification, caches_->symbols, caches_->ink);
    const bool depths_hidden =
        std::ranges::any_of(quilt.Patches(), [&](const Patch& patch) { return HidesDepths(job, patch.cell->Info()); });
    if (stop.stop_requested()) return picture;
    // The painters between the layers are told which cell shows where.
    picture.cells = RecordOf(job, quilt, scene);
    painter.DrawNoChartBackground(quilt);
    for (int layer = 0; layer < kLayerCount && !stop.stop_requested(); ++layer) {
        const int z_priority = ZPriorityOfLayer(layer);
        if (layer == kFirstLineLayer) painter.RememberGround(scene.layers[kTextLayer].texts);
        if (layer == kOverscaleLayer) Guarded(picture, DrawStage::kBoundaries, [&] { painter.PaintOverscale(quilt); });
        if (IsKeptApart(job, z_priority)) {
            below.push_back({std::exchange(target_z, z_priority), std::exchange(target, TransparentLike(target))});
            painter.Retarget(target);
        } else {
            PaintBetweenLayers(job, picture, target, z_priority);
        }
        Guarded(picture, DrawStage::kLayers, [&] { painter.PaintLayer(scene.layers[layer], stop); });
    }
    if (stop.stop_requested()) return picture;
    PaintBetweenLayers(job, picture, target, ZPriorityOfLayer(kLayerCount));
    // Over the chart and over what the painters laid between its layers, so that no echo or notice hides where a
    // chart ends. They go in the top stratum, which stays on top when the strata are put together anew.
    Guarded(picture, DrawStage::kBoundaries, [&] {
        painter.DrawCoverageBoundary(quilt);
        painter.DrawScaleBoundaries(quilt);
    });
    if (depths_hidden) painter.PaintDepthsHiddenNote();

    if (below.empty()) {
        picture.image = std::move(target);
    } else {
        picture.strata = std::move(below);
        picture.strata.push_back({target_z, std::move(target)});
        picture.image = picture.Composed(job.before_layer, job.settings.palette);
    }
    picture.unreadable_cells = quilt.UnreadableCells();
    picture.complete = true;
    return picture;
}

}  // namespace kestrova
