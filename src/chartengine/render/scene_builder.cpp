/*
 * Walks the patches in order of precedence, looks up how a feature is portrayed, and passes the
 * resulting instructions to the Add overload for their type. Fills, patterns, lines and light
 * sectors go straight into the scene, while soundings, area notes and labels are offered to the
 * layout and wait for its Finish. Symbols are drawn at once but reserve their place there. A
 * Subject carries the anchor and what has been drawn so far from one instruction of a feature to
 * the next, so the order of the instructions matters.
 */
#include "chartengine/render/scene_builder.h"

#include <cmath>

#include "chartengine/portrayal/portrayal_table.h"
#include "chartengine/portrayal/visibility.h"

namespace kestrova {
namespace {

/// How far from its position the symbol of an object may reach: the sector legs of a light do.
constexpr double kSymbolReach = 100;
constexpr double kContourLabelSpacing = 110;
/// A cell shrunk more than this is drawn with finer lines.
constexpr double kCrowdedShrink = 4;
// Serves both as the shrink beyond which rings are left out and as the one from which sectors
// begin to get smaller.
constexpr double kRingShrink = 1.5;
constexpr double kFullSectorScale = 300000;
constexpr double kLeastSectorSize = 0.35;
/// Detail that is smaller than this on the picture gets no name.
constexpr double kLeastNamedExtent = 10;
constexpr double kLeastRoomForDepth = 6;

}  // namespace

// Keeps references into the job and to the quilt, and gives scene items the addresses of patches,
// so the quilt must outlive the scene as well.
SceneBuilder::SceneBuilder(const RenderJob& job, const Quilt& quilt, QSize size, double magnification,
                           SymbolSprites& symbols, TextSprites& texts)
    : viewport_(job.viewport),
      settings_(job.settings),
      quilt_(quilt),
      window_(QPoint(0, 0), size),
      magnification_(magnification),
      symbols_(symbols),
      texts_(texts),
      layout_(size, magnification, texts) {}

// Gives its scene away, so a builder serves for one call. A stop is noticed between patches and
// yields an empty scene, not a partial one.
ChartScene SceneBuilder::Build(std::stop_token stop) && {
    for (const Patch& patch : quilt_.Patches()) {
        if (stop.stop_requested()) return {};
        AddPatch(patch);
    }
    // Must wait for the last patch, since offers from different cells compete for the same room.
    layout_.Finish(scene_);
    for (SceneLayer& layer : scene_.layers) {
        // Lines of one colour are drawn together, so that where they coincide they do not add up.
        std::ranges::stable_sort(layer.lines, std::greater(), [](const auto& line) { return line.what.colour; });
    }
    return std::move(scene_);
}

void SceneBuilder::AddPatch(const Patch& patch) {
    const double ratio = settings_.device_pixel_ratio;
    const QRectF shown = patch.mask.Bounds();
    const QRectF reach = shown + (QMarginsF() + kSymbolReach * magnification_);
    // The reach is in device pixels but the viewport counts in logical ones: with ratio 2 and
    // magnification 2, the margin of 200 becomes 100.
    const GeoRect box = viewport_.BoxOf({reach.topLeft() / ratio, reach.size() / ratio});

    Instructions instructions;
    for (const Feature& feature : patch.cell->FeaturesIn(box)) {
        const PortrayalRow* row = RowIfShown(feature, settings_, viewport_.scale);
        if (!row) continue;
        Subject subject{patch, feature, row->layer};
        if (feature.Kind() == Primitive::kPoint) {
            const QPoint pixel = PixelOf(patch.projector.ToPixel(feature.Position()));
            // Asks the quilt as well, or an object that two overlapping cells both hold would be
            // drawn twice.
            if (!reach.contains(pixel) || !quilt_.Shows(patch, feature.Position(), pixel)) continue;
            subject.anchor = Anchor{pixel};
        } else if (!(patch.projector.BoundsOf(feature.Box()) + (QMarginsF() + 16 * magnification_)).intersects(shown)) {
            continue;
        }
        instructions.clear();
        row->Depict(feature, settings_, instructions);
        for (const Instruction& instruction : instructions) {
            // Tested before each instruction, because a symbol that is dropped takes along what
            // follows it, though not what came before.
            if (!subject.crowded_out) std::visit([&](const auto& what) { Add(subject, what); }, instruction);
        }
    }
    AddSafetyContour(patch, box);
}

void SceneBuilder::AddSafetyContour(const Patch& patch, const GeoRect& box) {
    std::optional<double> depth;
    for (const DepthEdge& edge :
         patch.cell->SafetyContour(settings_.parameters.Get(DrawParameter::kSafetyContour), box)) {
        scene_.layers[kSafetyContourLayer].safety_contour.push_back({&patch, edge.path});
        depth = std::min<double>(depth.value_or(edge.deep_side), edge.deep_side);
    }
    // Adds one entry per patch, empty if it has no such contour, so that the indexes match those
    // of the quilt's patches. Edges with deep sides of 15 and 20 give 15.
    scene_.safety_contours.push_back(depth);
}

const std::optional<Anchor>& SceneBuilder::AnchorOf(Subject& subject) {
    // The outer optional tells whether the anchor was sought, the inner one whether it was found,
    // so a search that fails is not repeated.
    if (!subject.anchor) subject.anchor = anchors_.Middle(subject.patch, subject.feature);
    return *subject.anchor;
}

bool SceneBuilder::IsUnsafe(double depth) const {
    // Compared as floats, with equal depths unsafe. A 10.1 that was once a float widens to about
    // 10.1000004 and would, as a double, pass for deeper than a setting of 10.1.
    return static_cast<float>(depth) <= static_cast<float>(settings_.parameters.Get(DrawParameter::kSafetyDepth));
}

SpriteItem SceneBuilder::FigureAt(QPoint pixel, double depth) {
    const bool unsafe = IsUnsafe(depth);
    const DepthFigure figure = FigureOfDepth(depth, settings_.parameters.Unit());
    return {&texts_.SoundingOf(figure, unsafe, IsPaperChart(settings_)), pixel,
            unsafe ? ColourToken::SNDG2 : ColourToken::SNDG1};
}

void SceneBuilder::Add(Subject& subject, const AreaFill& fill) {
    if (subject.feature.Kind() != Primitive::kArea) return;
    scene_.layers[subject.layer].fills.push_back({&subject.patch, subject.feature, fill});
}

void SceneBuilder::Add(Subject& subject, const AreaPattern& pattern) {
    if (subject.feature.Kind() != Primitive::kArea) return;
    // Lines and patterns of an object from a lower layer are lifted to the first line layer; its
    // fill stays where it was.
    scene_.layers[std::max(subject.layer, kFirstLineLayer)].patterns.push_back(
        {&subject.patch, subject.feature, pattern});
}

void SceneBuilder::Add(Subject& subject, Pen pen) {
    if (subject.feature.Kind() == Primitive::kPoint) return;
    // At a shrink of 5 a pen of width 3 becomes 1, while one of 0.5 keeps its width.
    if (subject.patch.shrink > kCrowdedShrink) pen.width = std::min(pen.width, 1.0F);
    scene_.layers[std::max(subject.layer, kFirstLineLayer)].lines.push_back({&subject.patch, subject.feature, pen});
}

void SceneBuilder::Add(Subject& subject, const PointMark& mark) {
    const auto& anchor = AnchorOf(subject);
    if (!anchor) return;
    // A bearing turns with the chart, a lean stays fixed to the screen: bearing 30 on a chart
    // rotated by 90 gives -60. An angle that is not a number is drawn as 0.
    const double angle = std::fmod(mark.bearing ? *mark.bearing - viewport_.rotation : mark.lean, 360);
    const SpriteItem item{&symbols_.SpriteOf(*mark.symbol, mark.paintwork, std::isnan(angle) ? 0 : qRound(angle)),
                          anchor->pixel + (mark.offset * magnification_).toPoint()};
    if (!item.Box().intersects(window_)) return;
    const int layer = std::max(subject.layer, kFirstLineLayer);
    // Goes one layer lower and reserves nothing, nor does it count as the object's symbol.
    if (mark.role == PointMark::Role::kRim) {
        scene_.layers[layer - 1].symbols.push_back(item);
        return;
    }

    if (mark.role == PointMark::Role::kAreaNote && subject.feature.Kind() == Primitive::kArea) {
        const int size = std::min(item.Box().width(), item.Box().height());
        // A note of size 20 needs a room of 10. Its leeway is then 1 at room 15, 30 at room 50
        // and, held to twice the size, 40 at room 100.
        if (anchor->room < size / 2) return;
        // An arrow stays in the middle of its lane.
        layout_.Offer(item, layer, mark.bearing ? 0 : std::clamp(anchor->room - size, 1, 2 * size));
        return;
    }
    const bool aid = mark.role == PointMark::Role::kAid;
    // Nothing that has a depth to tell gives way to a twin: it might be the shoaler one.
    const bool plain = !aid && !subject.has_symbol && subject.feature.Class() != ObjectClass::LIGHTS &&
                       !(subject.feature.Number(Attribute::VALSOU) > 0);
    // Set after `plain` is worked out, so that just the first symbol of an object can give way to
    // a twin.
    subject.has_symbol = true;
    // Lines and areas are not crowded out: their symbol is drawn whatever Reserve returns.
    subject.crowded_out = !layout_.Reserve(item, plain) && subject.feature.Kind() == Primitive::kPoint;
    if (!subject.crowded_out) (aid ? scene_.layers[layer].aids : scene_.layers[layer].symbols).push_back(item);
}

void SceneBuilder::Add(Subject& subject, const Label& label) {
    using enum PageLayout::Anchoring;
    const Primitive kind = subject.feature.Kind();
    if (label.kind == Label::Kind::kContour && kind == Primitive::kLine) {
        for (const QPoint place :
             anchors_.Along(subject.patch, subject.feature, kContourLabelSpacing * magnification_)) {
            layout_.Offer(label, place, kExactly, 0);
        }
        return;
    }
    const QRectF bounds = subject.patch.projector.BoundsOf(subject.feature.Box());
    const double extent = std::max(bounds.width(), bounds.height());
    // Relies on the order of Label::Kind: whatever comes from kTown on counts as a name.
    const bool is_name = label.kind >= Label::Kind::kTown;
    if (kind != Primitive::kPoint && is_name && !subject.has_symbol && extent < kLeastNamedExtent * magnification_)
        return;
    const auto& anchor = AnchorOf(subject);
    // Judged by the anchor alone, even if the text would reach into the window.
    if (!anchor || !window_.contains(anchor->pixel)) return;
    if (label.kind == Label::Kind::kAreaDepth) {
        // Moved aside, it would seem to be the depth of the next area.
        if (anchor->room >= kLeastRoomForDepth * magnification_) layout_.Offer(label, anchor->pixel, kExactly, extent);
        return;
    }
    // Depends on symbols having been added before the label, as they set `has_symbol`. A name
    // without one may sit right on the middle of its area.
    const bool beside = subject.has_symbol || kind == Primitive::kLine || label.kind < Label::Kind::kTown;
    layout_.Offer(label, anchor->pixel, beside ? kBeside : kAround, extent);
}

void SceneBuilder::Add(Subject& subject, const DangerDepth& depth) {
    const auto& anchor = AnchorOf(subject);
    if (!anchor) return;
    // The figure counts as a symbol, so a later label goes beside it and a later mark is not
    // dropped for a twin.
    subject.has_symbol = true;
    // Inked by the safety depth as any sounding is, but always given its place.
    layout_.Offer(FigureAt(anchor->pixel, depth.metres), static_cast<float>(depth.metres), true, 1);
}

void SceneBuilder::Add(Subject& subject, const SoundingField&) {
    // At the scale of its cell every sounding has room. Smaller, they are spaced out, or they would make a carpet.
    const int margin = subject.patch.shrink > 1.2 ? 5 : 1;
    // Wider than the window, because a figure centred just outside may still show some of its
    // digits.
    const QRect reach = window_ + (QMargins() + qRound(16 * magnification_));
    for (const Sounding& sounding : subject.feature.Soundings()) {
        const QPoint pixel = PixelOf(subject.patch.projector.ToPixel(sounding.position));
        // Tested for each sounding, since one field may lie partly under a cell that takes
        // precedence.
        if (!reach.contains(pixel) || !quilt_.Shows(subject.patch, sounding.position, pixel)) continue;
        layout_.Offer(FigureAt(pixel, sounding.depth), sounding.depth, IsUnsafe(sounding.depth), margin);
    }
}

void SceneBuilder::Add(Subject& subject, const LightSector& sector) {
    const auto& anchor = AnchorOf(subject);
    if (!anchor) return;
    // Arcs keep their size on the screen while lights draw closer, so a shrunk cell gets smaller ones and no rings.
    const double shrink = std::max(subject.patch.shrink, viewport_.scale / kFullSectorScale);
    if (sector.leg_length == 0 && shrink > kRingShrink) return;
    LightSector on_screen = sector;
    on_screen.from -= viewport_.rotation;
    const double size = std::clamp(kRingShrink / shrink, kLeastSectorSize, 1.0);
    on_screen.radius *= size * magnification_;
    on_screen.leg_length *= size * magnification_;
    // The half pixel moves the centre of the arcs to the middle of the anchor's pixel. Sectors
    // reserve no room in the layout.
    scene_.layers[subject.layer].sectors.push_back({anchor->pixel + QPointF(0.5, 0.5), on_screen});
}

}  // namespace kestrova
