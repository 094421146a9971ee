/*
 * Turns a quilt of chart cells and the item lists of a scene layer into pixels. Areas are scanned
 * into runs and clipped to their patch's mask, edges are projected into the shared buffer pixels_
 * and handed to a LinePainter, and symbols and letters arrive ready-made as sprites. PaintLayer
 * fixes the order of painting: its fills enter shore edges into shared_edges_, against which the
 * patterned area limits are checked later. RememberGround has to run before PaintLayer paints the
 * same texts, because their halos put the saved ground back.
 */
#include "chartengine/render/scene_painter.h"

#include <QPainter>
#include <QtMath>

#include "chartengine/portrayal/conditional_rules.h"
#include "chartengine/render/anchors.h"
#include "chartengine/render/text_sprites.h"

namespace kestrova {
namespace {

constexpr double kSafetyContourWidth = 2;
constexpr double kFineSafetyContourWidth = 1.3;
// Above this shrink the safety contour gets the finer width; a shrink of exactly 4 still gets the
// wide one.
constexpr double kFineSafetyContourShrink = 4;
constexpr double kOverscaleShrink = 0.5;
constexpr double kCoverageBoundaryWidth = 2;
constexpr double kScaleBoundaryWidth = 1;
constexpr char kDepthsHiddenNote[] = "Soundings hidden by SCAMIN: zoom in";
constexpr double kNoteTextSize = 12;
/// From the bottom left corner, clear of the scale bar along the left edge.
constexpr QPointF kNoteOffset(44, 8);

bool IsShore(ObjectClass object_class) {
    using enum ObjectClass;
    return object_class == LNDARE || object_class == PONTON || object_class == HULKES || object_class == FLODOC;
}

// Bearings run clockwise from the top and y grows downwards, hence the minus: bearing 0 gives (0,
// -distance), bearing 90 gives (distance, 0).
QPointF Towards(double bearing, double distance) {
    const double radians = qDegreesToRadians(bearing);
    return QPointF(std::sin(radians), -std::cos(radians)) * distance;
}

std::vector<QPointF> ArcOf(const SectorItem& item) {
    constexpr double kStepDegrees = 5;
    // Rounding down and adding one keeps each step below 5 degrees and avoids a division by zero
    // for a sweep of 0. A sweep of 12 gives 3 steps of 4 degrees, and so 4 points with both ends.
    const int steps = static_cast<int>(item.sector.sweep / kStepDegrees) + 1;
    std::vector<QPointF> arc;
    for (int i = 0; i <= steps; ++i) {
        arc.push_back(item.centre + Towards(item.sector.from + item.sector.sweep * i / steps, item.sector.radius));
    }
    return arc;
}

/// Whether the area lies to the left of one of its edges. Cells ought to have it on the right; not all do.
bool IsInsideOnTheLeft(const Feature& area, const GeoPath& edge) {
    const GeoPaths rings = area.Parts();
    for (std::uint32_t i = 0; i < rings.size(); ++i) {
        const std::span<const GeoPoint> ring = rings[i].points;
        // The ring is found by address, not by comparing points, so the edge has to be a view into
        // the same storage as Parts(). An edge found in no ring gives false.
        if (edge.points.data() < ring.data() || edge.points.data() >= ring.data() + ring.size()) continue;
        double twice_area = 0;
        // The sign of this trapezoid sum tells which way the ring runs. Taking latitudes from the
        // first point changes nothing on a closed ring but keeps the products small. No closing
        // segment is added, so the ring has to repeat its first point at the end.
        for (std::size_t k = 1; k < ring.size(); ++k) {
            twice_area -= LongitudeDifference(ring[k - 1].La, ring[k].La) *
                          (static_cast<double>(ring[k - 1].Fi) + ring[k].Fi - 2.0 * ring[0].Fi);
        }
        // The first ring is the outer one. Around a hole the area lies on the other side, so the
        // answer flips.
        const bool is_hole = i > 0;
        return (twice_area > 0) != is_hole;
    }
    return false;
}

/// Calls `visit(from, to, beyond)` for short pieces of a patch's border; `beyond` is the patch outside it, or null.
template <typename Visitor>
void WalkBorder(const Quilt& quilt, const Patch& patch, const QRect& window, Visitor&& visit) {
    constexpr double kPieceLength = 4;
    constexpr double kProbeDistance = 1.5;
    for (const GeoRing& ring : patch.cell->Info().coverage) {
        for (std::size_t i = 1; i < ring.size(); ++i) {
            const QLineF side(patch.projector.ToPixel(ring[i - 1]), patch.projector.ToPixel(ring[i]));
            const auto visible = VisibleFractions(side.p1(), side.p2(), window);
            const double length = side.length();
            if (!visible || !(length > 0)) continue;
            const QPointF across = QPointF(side.dy(), -side.dx()) * (kProbeDistance / length);
            // Counted, not stepped: on a long side the step is a tiny fraction, which a sum of them would lose.
            const double step = kPieceLength / length;
            // On a side of 100 pixels visible from 0.25 to 0.75 the step is 0.04, which gives 13
            // pieces; the last starts at 0.73 and is cut off at 0.75.
            const auto pieces = static_cast<int>(std::ceil((visible->second - visible->first) / step));
            for (int n = 0; n < pieces; ++n) {
                const double t = visible->first + n * step;
                const QLineF piece(side.pointAt(t), side.pointAt(std::min(t + step, visible->second)));
                QPoint inside = PixelOf(piece.center() + across);
                QPoint outside = PixelOf(piece.center() - across);
                // The direction of the ring is not relied on: the probes swap roles if the first
                // misses the mask. If neither hits it, the patch does not show along this piece. A
                // piece whose outer probe leaves the window is dropped too, so that the window's
                // edge does not pass for a border.
                if (!patch.mask.Contains(inside)) std::swap(inside, outside);
                if (!patch.mask.Contains(inside) || !window.contains(outside)) continue;
                visit(piece.p1(), piece.p2(), quilt.PatchAt(outside));
            }
        }
    }
}

}  // namespace

// The image is held by pointer and the settings, palette, symbols and ink record by reference, so
// they have to outlive the painter.
ScenePainter::ScenePainter(QImage& image, const DrawSettings& settings, double magnification, SymbolSprites& symbols,
                           InkRecord& ink)
    : image_(&image),
      canvas_(image),
      everywhere_(image.rect()),
      settings_(settings),
      palette_(settings.palette),
      magnification_(magnification),
      symbols_(symbols),
      ink_(ink) {}

// everywhere_ keeps the bounds of the first image, which is why the size must not change. The
// claimed edges and the remembered grounds carry over as well, so a limit drawn into one image is
// not drawn again in the next.
void ScenePainter::Retarget(QImage& image) {
    image_ = &image;
    canvas_ = Canvas(image);
}

void ScenePainter::DrawNoChartBackground(const Quilt& quilt) {
    image_->fill(palette_[ColourToken::NODTA]);
    if (!settings_.no_data_pattern && !settings_.background.isNull()) {
        // The logical size times the picture's pixel ratio gives the size in device pixels,
        // whatever ratio the background image itself has.
        QRectF place(QPointF(), settings_.background.deviceIndependentSize() * settings_.device_pixel_ratio);
        place.moveCenter(QRectF(image_->rect()).center());
        QPainter(image_).drawImage(place.toRect(), settings_.background);
    } else if (settings_.no_data_pattern && !IsPaperChart(settings_)) {
        const Tile& tile = symbols_.TileOf(*SymbolNamed("no-data"));
        quilt.Uncovered().ForEachRun([&](int y, PixelRun run) { canvas_.Repeat(y, run, tile); });
    }
    if (!quilt.Uncovered().IsEmpty()) PaintSpecks(quilt);
}

void ScenePainter::PaintSpecks(const Quilt& quilt) {
    // All specks are filled before the first outline is drawn, so that no fill covers a
    // neighbour's outline. The fills are bounded by the canvas only, while the outlines are
    // clipped to the uncovered part.
    for (const QPolygonF& outline : quilt.Specks()) {
        scanner_.Begin(canvas_.Bounds());
        scanner_.AddRing(outline);
        scanner_.Scan([&](int y, PixelRun run) { canvas_.Fill(y, run, palette_[ColourToken::DEPMD]); });
    }
    LinePainter lines(canvas_, ink_, magnification_);
    lines.SetPen(palette_[ColourToken::CHMGD], 1);
    for (const QPolygonF& outline : quilt.Specks()) lines.Draw(outline, quilt.Uncovered());
}

void ScenePainter::RememberGround(std::span<const TextItem> texts) {
    // PaintTexts looks these up by index, so they have to be taken for the same texts in the same
    // order, before anything is painted that the halos should cut through.
    for (const TextItem& text : texts)
        grounds_.push_back(image_->copy(text.lettering->halo.box.translated(text.pivot)));
}

template <typename Visitor>
void ScenePainter::ScanArea(const Patch& patch, const Feature& area, Visitor&& visit) {
    TraceArea(patch, area, scanner_, pixels_);
    scanner_.Scan([&](int y, PixelRun run) { patch.mask.Clip(y, run, visit); });
}

template <typename Visitor>
void ScenePainter::ForEachVisibleEdge(const Patch& patch, const Feature& feature, Visitor&& visit) {
    const QRectF window = patch.mask.Bounds();
    // Lets an edge just outside the patch's bounds through if its pen width or ornaments may still
    // reach in: 16 pixels at magnification 2.
    const QMarginsF pen_reach = QMarginsF() + 8 * magnification_;
    const GeoPaths edges = feature.Edges();
    for (const GeoPath edge : edges) {
        if (!edge.flags.IsDrawn()) continue;
        if (edges.size() > 1 && !(patch.projector.BoundsOf(edge.box) + pen_reach).intersects(window)) continue;
        // Each projection replaces the one before, so a visitor has to finish with pixels_ before
        // it returns.
        patch.projector.Project(edge, pixels_);
        visit(edge);
    }
}

// Later groups cover earlier ones, and all fills come before the lines because they enter the
// shore that PaintLine has to leave out. A stop is noticed between items up to the lines and
// leaves the image half painted; from the sectors on, the layer is finished.
void ScenePainter::PaintLayer(const SceneLayer& layer, std::stop_token stop) {
    for (const auto& fill : layer.fills) {
        if (stop.stop_requested()) return;
        PaintFill(fill);
    }
    for (const auto& pattern : layer.patterns) {
        if (stop.stop_requested()) return;
        const Tile& tile = symbols_.TileOf(*pattern.what.symbol);
        ScanArea(*pattern.patch, pattern.feature, [&](int y, PixelRun run) { canvas_.Repeat(y, run, tile); });
    }
    LinePainter lines(canvas_, ink_, magnification_);
    for (const PathItem& edge : layer.safety_contour) {
        if (stop.stop_requested()) return;
        const bool fine = edge.patch->shrink > kFineSafetyContourShrink;
        lines.SetPen(palette_[ColourToken::DEPSC], fine ? kFineSafetyContourWidth : kSafetyContourWidth);
        edge.patch->projector.Project(edge.path, pixels_);
        lines.Draw(pixels_, edge.patch->mask);
    }
    for (const auto& line : layer.lines) {
        if (stop.stop_requested()) return;
        PaintLine(line, lines);
    }
    PaintSectors(layer.sectors, lines);
    PaintSprites(layer.soundings);
    PaintSprites(layer.symbols);
    PaintSprites(layer.aids);
    PaintTexts(layer.texts);
}

void ScenePainter::PaintFill(const ShapeItem<AreaFill>& item) {
    const QRgb colour = palette_[item.what.colour];
    const unsigned opacity = item.what.opacity;
    // The shore is entered here and not when lines are drawn, so that by then the shores of all
    // fills are known, whatever their order.
    if (IsShore(item.feature.Class())) {
        ForEachVisibleEdge(*item.patch, item.feature, [&](const GeoPath&) { shared_edges_.AddShore(pixels_); });
    }
    if (opacity == UINT8_MAX) {
        ScanArea(*item.patch, item.feature, [&](int y, PixelRun run) { canvas_.Fill(y, run, colour); });
    } else {
        ScanArea(*item.patch, item.feature, [&](int y, PixelRun run) { canvas_.Tint(y, run, colour, opacity); });
    }
}

void ScenePainter::PaintLine(const ShapeItem<Pen>& item, LinePainter& lines) {
    const Pen& pen = item.what;
    const PixelMask& clip = item.patch->mask;
    const bool solid = pen.shape->period == 0;
    const bool shows_accuracy = solid && settings_.parameters.IsOn(DrawParameter::kLowAccuracyMarks);
    // Built from the shape's address, so two areas share a style only if they use the same
    // LineShape object in the same colour.
    const std::uint64_t style =
        std::hash<const LineShape*>()(pen.shape) * kColourTokenCount + qToUnderlying(pen.colour);
    lines.SetPen(palette_[pen.colour], pen.width);
    ForEachVisibleEdge(*item.patch, item.feature, [&](const GeoPath& edge) {
        // Only patterned limits of areas go through Claim. A solid line can be drawn twice along a
        // shared edge without harm, whereas two runs of dashes or ornaments would fill each
        // other's gaps.
        if (solid || item.feature.Kind() != Primitive::kArea) {
            const bool doubtful = shows_accuracy && edge.flags.approximate;
            lines.Draw(pixels_, doubtful ? *LineNamed("short-dash") : *pen.shape, false, clip);
            return;
        }
        const auto stretches = shared_edges_.Claim(pixels_, style, clip);
        // Tested in this order so that the ring's area is summed only when there is something to
        // draw and ornaments that have a side. The stretches are views into pixels_, so they are
        // drawn before the next edge is projected.
        const bool mirrored =
            !stretches.empty() && !pen.shape->ornaments.empty() && IsInsideOnTheLeft(item.feature, edge);
        for (const auto stretch : stretches) lines.Draw(stretch, *pen.shape, mirrored, clip);
    });
}

void ScenePainter::PaintSectors(std::span<const SectorItem> sectors, LinePainter& lines) {
    constexpr double kArcWidth = 2.4;
    constexpr double kArcRim = 1.4;
    const LineShape& dashes = *LineNamed("short-dash");
    for (const SectorItem& item : sectors) {
        const LightSector& sector = item.sector;
        lines.SetPen(palette_[ColourToken::CHBLK], 0.8);
        // An uncoloured sector gets a thin dashed arc instead of the coloured one below. Sectors
        // are clipped to the image only, not to a patch, so they can run on across cell borders.
        if (!sector.colour && sector.sweep > 0) lines.Draw(ArcOf(item), dashes, false, everywhere_);
        if (sector.leg_length == 0) continue;
        for (const double bearing : {sector.from, sector.from + sector.sweep}) {
            const QPointF leg[] = {item.centre, item.centre + Towards(bearing, sector.leg_length)};
            lines.Draw(leg, dashes, false, everywhere_);
        }
    }
    // All rims are drawn before all colours, so that no rim covers a neighbouring sector's arc.
    // The rim is 3.8 wide under an arc of 2.4, which leaves 0.7 on either side.
    for (const bool rim : {true, false}) {
        for (const SectorItem& item : sectors) {
            if (!item.sector.colour) continue;
            lines.SetPen(palette_[rim ? ColourToken::OUTLW : *item.sector.colour], kArcWidth + (rim ? kArcRim : 0));
            lines.Draw(ArcOf(item), everywhere_);
        }
    }
}

void ScenePainter::PaintSprites(std::span<const SpriteItem> sprites) {
    for (const SpriteItem& item : sprites) {
        // With an ink the sprite serves as a mask for one palette colour; without one it brings
        // its own colours.
        if (item.ink) {
            canvas_.DrawText(*item.sprite, item.pivot, palette_[*item.ink]);
        } else {
            canvas_.DrawSymbol(*item.sprite, item.pivot);
        }
    }
}

void ScenePainter::PaintTexts(std::span<const TextItem> texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Label by label, so a later halo also clears the letters of an earlier label beneath it:
        // the saved ground holds neither.
        canvas_.DrawThrough(texts[i].lettering->halo, texts[i].pivot, grounds_[i]);
        canvas_.DrawText(texts[i].lettering->ink, texts[i].pivot, palette_[texts[i].ink]);
    }
}

void ScenePainter::PaintOverscale(const Quilt& quilt) {
    if (!settings_.parameters.IsOn(DrawParameter::kOverscalePattern) || quilt.Patches().empty()) return;
    // The largest shrink belongs to the finest cell. With shrinks of 0.25, 0.5 and 2 the first two
    // are hatched; a lone patch of 0.25 is itself the finest and stays plain. The check for no
    // patches has to come first, as there would be no element to read.
    const double finest = std::ranges::max_element(quilt.Patches(), {}, &Patch::shrink)->shrink;
    for (const Patch& patch : quilt.Patches()) {
        if (patch.shrink > kOverscaleShrink || patch.shrink == finest) continue;
        const Tile& tile = symbols_.TileOf(*SymbolNamed("overscale"));
        patch.mask.ForEachRun([&](int y, PixelRun run) { canvas_.Repeat(y, run, tile); });
    }
}

void ScenePainter::DrawCoverageBoundary(const Quilt& quilt) {
    if (!settings_.coverage_boundary) return;
    DrawBorders(quilt, kCoverageBoundaryWidth, [](const Patch&, const Patch* beyond) { return !beyond; });
}

void ScenePainter::DrawScaleBoundaries(const Quilt& quilt) {
    if (!settings_.scale_boundaries) return;
    DrawBorders(quilt, kScaleBoundaryWidth,
                [](const Patch& patch, const Patch* beyond) { return beyond && beyond->shrink != patch.shrink; });
}

void ScenePainter::DrawBorders(const Quilt& quilt, double width,
                               const std::function<bool(const Patch&, const Patch*)>& drawn) {
    LinePainter lines(canvas_, ink_, magnification_);
    lines.SetPen(palette_[ColourToken::CHGRF], width);
    for (const Patch& patch : quilt.Patches()) {
        WalkBorder(quilt, patch, canvas_.Bounds(), [&](QPointF from, QPointF to, const Patch* beyond) {
            if (drawn(patch, beyond)) lines.Draw(std::array{from, to}, everywhere_);
        });
    }
}

void ScenePainter::PaintDepthsHiddenNote() {
    const QFont font = ChartFont(kNoteTextSize * magnification_);
    const QFontMetricsF metrics(font);
    const QSizeF text(metrics.horizontalAdvance(kDepthsHiddenNote), metrics.height());
    const double margin = 3 * magnification_;
    // The offset follows the pixel ratio, the font and margin follow the magnification. At ratio 1
    // and a height of 600 the box ends at 592, however tall the text is.
    const QPointF offset = kNoteOffset * settings_.device_pixel_ratio;
    const QRectF box(QPointF(offset.x(), image_->height() - offset.y() - text.height() - 2 * margin),
                     text + QSizeF(2 * margin, 2 * margin));
    QPainter painter(image_);
    painter.setPen(QPen(QColor(palette_[ColourToken::CHGRD]), 1));
    painter.setBrush(QColor(palette_[ColourToken::DEPDW]));
    painter.drawRect(box);
    painter.setFont(font);
    painter.setPen(QColor(palette_[ColourToken::CHBLK]));
    painter.drawText(box, Qt::AlignCenter, kDepthsHiddenNote);
}

}  // namespace kestrova
