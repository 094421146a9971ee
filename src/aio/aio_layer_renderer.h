/// The notice overlay's two painters: the areas under the chart's layer 4100 and the names under 8100. Each pass is
/// a value: it takes the overlay's snapshot, its options and the selection along, and what it drew travels with the
/// picture, so that the hit tests and the window's list work on the picture that is shown.
#pragma once

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <map>
#include <set>

#include "aio/aio_manager.h"
#include "chartview/view_display.h"

class QPainter;

namespace kestrova {

/// A notice is known by its chart object's identity. No notice: none.
using AioFeatureId = ChartObjectId;

/// One notice that a pass drew, or recorded undrawn for the hit test. It shows where its outline lies within its
/// clip: its own cells that show, within the picture.
struct RenderedFeature {
    int class_code = 0;
    AioFeature feature;
    QPainterPath path;  ///< Its outline, cut to its dataset's coverage, in the picture's pixels.
    QRegion clip;

    bool Contains(QPointF pixel) const;
    /// Of the part that shows.
    QRectF Bounds() const;
};

/// By identity; a later notice of the same identity replaces the earlier.
using RenderedFeatures = std::map<AioFeatureId, RenderedFeature>;

/// What the notice areas of one picture drew.
struct AioLayerRecord : LayerRecord {
    RenderedFeatures features;
    /// Notices that could not be drawn and datasets that could not be read; the others were drawn all the same.
    QStringList faults;
};

/// The diamond outline in a transparent 7-pixel tile with which the selected notice is filled.
QImage CreateSelectionPattern(QRgb colour);

/// The brushes that notices are filled with, kept from one picture to the next, so that a pattern's tile is drawn
/// once for its colour rather than in every pass. Only the view's drawing thread uses them.
class AioBrushes {
public:
    /// The selected notice's diamonds: made anew only when the selection colour changes.
    const QBrush& Selection(QRgb colour);
    /// The hatch of an area, in lines `width` pixels wide (0: the finest).
    const QBrush& Hatch(QRgb colour, int width);

private:
    std::optional<QRgb> selection_colour_;
    QBrush selection_;
    std::map<std::pair<QRgb, int>, QBrush> hatches_;
};
using AioBrushesPtr = std::shared_ptr<AioBrushes>;

/// The notices at a point of the picture, in identity order.
std::vector<AioFeature> FeaturesAtPoint(const RenderedFeatures& features, QPointF pixel);
/// All that the picture drew, in identity order.
std::vector<AioFeature> GetRenderedFeatures(const RenderedFeatures& features);

/// Draws the notice areas of one picture.
class KetrellAIOLayerRenderer {
public:
    /// The brushes outlast the renderer: the view's notice layer hands the same ones to every renderer it makes.
    KetrellAIOLayerRenderer(AioWorkspacePtr workspace, const AioVisibility& visibility,
                            std::optional<AioFeatureId> selected,
                            AioBrushesPtr brushes = std::make_shared<AioBrushes>())
        : workspace_(std::move(workspace)),
          visibility_(visibility),
          selected_(selected),
          brushes_(std::move(brushes)) {}

    /// Null when there is no overlay to draw from.
    std::shared_ptr<const AioLayerRecord> Render(QPainter& painter, const LayerFrame& frame) const;
    const AioVisibility& Visibility() const { return visibility_; }

private:
    AioWorkspacePtr workspace_;
    AioVisibility visibility_;
    std::optional<AioFeatureId> selected_;
    AioBrushesPtr brushes_;
};

/// Writes each drawn notice's name at its centre, from what the area painter of the same picture recorded.
class KetrellAIOTextLayerRenderer {
public:
    KetrellAIOTextLayerRenderer(bool texts_visible, std::optional<AioFeatureId> selected)
        : texts_visible_(texts_visible), selected_(selected) {}

    void Render(QPainter& painter, const LayerFrame& frame) const;

private:
    /// The names are written at 0.75 of the full size, the selected notice's at the full size.
    struct LabelFont {
        explicit LabelFont(double scale);
        QFont font;
        QFontMetricsF metrics;
        QRawFont glyphs;  ///< Of this picture's thread.
    };
    /// A name laid out once in glyphs of the label font, with its line's ascent and its width. It holds no font, which
    /// belongs to one thread, so that it may outlive the picture. Without glyphs for a name that takes letters from
    /// another font.
    struct ShapedLabel {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        double ascent = 0;
        double advance = 0;
    };
    static const ShapedLabel& Shaped(const LabelFont& font, const QString& name);
    static void DrawFeatureLabel(QPainter& painter, const LabelFont& font, const RenderedFeature& rendered);

    bool texts_visible_;
    std::optional<AioFeatureId> selected_;
};

/// The painters of a picture's notices, for the view's layer hooks: the areas, and their names above them.
LayerPainters AioLayerPainters(AioWorkspacePtr workspace, const AioVisibility& visibility,
                               std::optional<AioFeatureId> selected,
                               AioBrushesPtr brushes = std::make_shared<AioBrushes>());

}  // namespace kestrova
