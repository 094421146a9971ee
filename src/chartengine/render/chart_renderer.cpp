#include "chartengine/render/chart_renderer.h"

#include <QPainter>

#include "chartengine/render/scene_builder.h"
#include "chartengine/render/scene_painter.h"

namespace kestrova {
namespace {

constexpr int kBoundaryLayer = 4;

double MagnificationOf(const DrawSettings& settings) {
    const double size = static_cast<double>(settings.symbol_resolution) / kNormalSymbolResolution;
    return std::clamp(size, 0.25, 4.0) * settings.device_pixel_ratio;
}

/// Soundings that the mariner has switched off are not hidden by SCAMIN.
bool HidesDepths(const RenderJob& job, const CellInfo& cell) {
    return !job.settings.parameters.IsOn(DrawParameter::kHideSoundings) && cell.HidesDepthsAt(job.viewport.scale);
}

void CallBeforeLayer(const RenderJob& job, ChartPicture& picture, int layer) {
    if (!job.before_layer) return;
    QPainter painter(&picture.image);
    painter.scale(job.settings.device_pixel_ratio, job.settings.device_pixel_ratio);
    const LayerFrame frame{job.viewport, job.settings.palette, picture.cells, picture.layer_records};
    const int z_priority = ZPriorityOfLayer(layer);
    if (LayerRecordPtr record = job.before_layer(painter, z_priority, frame)) {
        picture.layer_records[z_priority] = std::move(record);
    }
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

}  // namespace

const DrawnCell* ChartPicture::CellAt(QPoint pixel) const {
    const auto found = std::ranges::find_if(cells, [&](const DrawnCell& cell) { return cell.region.contains(pixel); });
    return found == cells.end() ? nullptr : &*found;
}

struct ChartRenderer::Caches {
    SymbolSprites symbols;
    TextSprites texts;
    InkRecord ink;
};

ChartRenderer::ChartRenderer() : caches_(std::make_unique<Caches>()) {}
ChartRenderer::~ChartRenderer() = default;

ChartPicture ChartRenderer::Render(const RenderJob& job, std::stop_token stop) {
    const double ratio = job.settings.device_pixel_ratio;
    ChartPicture picture{.viewport = job.viewport, .image = QImage(job.viewport.size * ratio, QImage::Format_RGB32)};
    if (picture.image.isNull() || !(job.viewport.MetresPerPixel() > 0)) return picture;
    const double magnification = MagnificationOf(job.settings);
    caches_->symbols.Prepare(job.settings.palette, magnification);
    caches_->texts.Prepare(magnification);

    const QSize size = picture.image.size();
    const Quilt quilt(job, size, stop);
    const ChartScene scene =
        SceneBuilder(job, quilt, size, magnification, caches_->symbols, caches_->texts).Build(stop);

    ScenePainter painter(picture.image, job.settings, magnification, caches_->symbols, caches_->ink);
    const bool depths_hidden =
        std::ranges::any_of(quilt.Patches(), [&](const Patch& patch) { return HidesDepths(job, patch.cell->Info()); });
    if (stop.stop_requested()) return picture;
    // The painters between the layers are told which cell shows where.
    picture.cells = RecordOf(job, quilt, scene);
    painter.PaintBackground(quilt);
    for (int layer = 0; layer < kLayerCount && !stop.stop_requested(); ++layer) {
        if (layer == kFirstLineLayer) painter.RememberGround(scene.layers[kTextLayer].texts);
        if (layer == kBoundaryLayer) {
            painter.PaintOverscale(quilt);
            painter.PaintBoundaries(quilt);
        }
        CallBeforeLayer(job, picture, layer);
        painter.PaintLayer(scene.layers[layer], stop);
    }
    if (stop.stop_requested()) return picture;
    if (depths_hidden) painter.PaintDepthsHiddenNote();

    picture.image.setDevicePixelRatio(ratio);
    picture.unreadable_cells = quilt.UnreadableCells();
    picture.complete = true;
    return picture;
}

}  // namespace kestrova
