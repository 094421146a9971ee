/// Puts the layers of a scene on the canvas.
#pragma once

#include <functional>

#include "chartengine/render/chart_scene.h"
#include "chartengine/render/line_painter.h"
#include "chartengine/render/shared_edges.h"
#include "chartengine/render/symbol_sprites.h"

namespace kestrova {

class ScenePainter {
public:
    ScenePainter(QImage& image, const DrawSettings& settings, double magnification, SymbolSprites& symbols,
                 InkRecord& ink);

    /// Paints on into another image of the same size: the layers that follow are kept apart.
    void Retarget(QImage& image);
    /// What lies beneath the chart, and shows where there is none.
    void DrawNoChartBackground(const Quilt& quilt);
    /// Keeps what is now beneath the labels, to be put back around their letters.
    void RememberGround(std::span<const TextItem> texts);
    void PaintLayer(const SceneLayer& layer, std::stop_token stop);
    /// Hatches the cells that are blown up beside larger-scale ones.
    void PaintOverscale(const Quilt& quilt);
    /// The line where the drawn cells border the part of the window without a chart.
    void DrawCoverageBoundary(const Quilt& quilt);
    /// The lines where a drawn cell borders a drawn cell of another compilation scale.
    void DrawScaleBoundaries(const Quilt& quilt);
    /// Tells, in a corner, that SCAMIN hides soundings somewhere in the picture, so that no one takes it for deep
    /// water.
    void PaintDepthsHiddenNote();

private:
    template <typename Visitor>
    void ScanArea(const Patch& patch, const Feature& area, Visitor&& visit);
    /// Each is in pixels_ while it is visited.
    template <typename Visitor>
    void ForEachVisibleEdge(const Patch& patch, const Feature& feature, Visitor&& visit);
    void PaintSpecks(const Quilt& quilt);
    /// The pieces of the cells' borders for which `drawn` (the cell, the cell beyond or none) is true.
    void DrawBorders(const Quilt& quilt, double width, const std::function<bool(const Patch&, const Patch*)>& drawn);
    void PaintFill(const ShapeItem<AreaFill>& item);
    void PaintLine(const ShapeItem<Pen>& item, LinePainter& lines);
    void PaintSectors(std::span<const SectorItem> sectors, LinePainter& lines);
    void PaintSprites(std::span<const SpriteItem> sprites);
    void PaintTexts(std::span<const TextItem> texts);

    QImage* image_;
    Canvas canvas_;
    PixelMask everywhere_;
    const DrawSettings& settings_;
    const Palette& palette_;
    double magnification_;
    SymbolSprites& symbols_;
    InkRecord& ink_;
    PolygonScanner scanner_;
    SharedEdges shared_edges_;
    std::vector<QPointF> pixels_;
    std::vector<QImage> grounds_;  ///< One for each label.
};

}  // namespace kestrova
