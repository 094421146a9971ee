/*
 * Chooses the pixels where symbols and labels go, on what a patch really shows of an object. An
 * area is scanned into runs and clipped by the patch's mask, and a few rows of the result are
 * searched for the roomiest place. A line is walked at a fixed spacing, and the places that the
 * mask hides are dropped. AnchorFinder reuses its scanner and its pixel buffer from call to call,
 * so one finder cannot serve two threads at once.
 */
#include "chartengine/render/anchors.h"

#include <cmath>

#include "chartengine/render/line_painter.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr int kSampledRows = 12;
constexpr double kLineSampleSpacing = 16;

/// How far a mask reaches above and below a pixel, whichever is less, but not more than `limit`.
int VerticalRoom(const PixelMask& mask, QPoint pixel, int limit) {
    int room = 0;
    // The steps grow, so only some rows are looked at. With a limit of 10 these are 1, 3 and 7
    // pixels away; if the mask holds them all, the answer is 10. It is an estimate.
    for (int step = 1; room + step <= limit; step += step / 2 + 1) {
        const QPoint reach(0, room + step);
        if (!mask.Contains(pixel + reach) || !mask.Contains(pixel - reach)) return room;
        room += step;
    }
    return limit;
}

bool Overlap(const QRectF& a, const QRectF& b) {
    // Touching edges count, and so do boxes without width or height, which QRectF::intersects
    // would reject.
    return a.right() >= b.left() && a.left() <= b.right() && a.bottom() >= b.top() && a.top() <= b.bottom();
}

}  // namespace

QPoint PixelOf(QPointF point) {
    const auto whole = [](double value) {
        constexpr double kFarOff = 1e6;
        // The limit keeps the value within an int, and the comparison sends a NaN to the far
        // negative side. Rounding goes down, so -0.2 belongs to pixel -1 and not to 0.
        return static_cast<int>(std::floor(value > -kFarOff ? std::min(value, kFarOff) : -kFarOff));
    };
    return {whole(point.x()), whole(point.y())};
}

void TraceArea(const Patch& patch, const Feature& area, PolygonScanner& scanner, std::vector<QPointF>& pixels) {
    scanner.Begin(patch.mask.Bounds());
    const GeoPaths rings = area.Parts();
    for (const GeoPath ring : rings) {
        // A ring whose bounds miss the mask cannot change what is inside it, so projecting it
        // would be wasted. A single ring is passed on without the test.
        if (rings.size() > 1 && !Overlap(patch.projector.BoundsOf(ring.box), patch.mask.Bounds())) continue;
        patch.projector.Project(ring, pixels);
        scanner.AddRing(pixels);
    }
}

std::optional<Anchor> AnchorFinder::Middle(const Patch& patch, const Feature& feature) {
    const QPoint own = PixelOf(patch.projector.ToPixel(feature.Position()));
    const QRectF bounds = patch.projector.BoundsOf(feature.Box());
    const bool wholly_shown = QRectF(patch.mask.Bounds()).contains(bounds) && patch.mask.Contains(own);
    if (feature.Kind() == Primitive::kArea) {
        // The object's own middle stays put when the chart moves, so it is used whenever it will do.
        constexpr double kSmallArea = 24;
        const double extent = std::min(bounds.width(), bounds.height());
        // No scan is needed here: an area of 20 by 9 pixels gets a room of 4, half its narrower
        // side rounded down.
        if (wholly_shown && extent < kSmallArea) return Anchor{own, static_cast<int>(extent / 2)};
        auto anchor = MiddleOfArea(patch, feature);
        if (anchor && wholly_shown) anchor->pixel = own;
        return anchor;
    }
    if (patch.mask.Contains(own)) return Anchor{own};
    const std::vector<QPoint> samples = Along(patch, feature, kLineSampleSpacing);
    if (samples.empty()) return std::nullopt;
    // The middle one of the visible places, not of the whole line: of five places it is the third.
    return Anchor{samples[samples.size() / 2]};
}

std::optional<Anchor> AnchorFinder::MiddleOfArea(const Patch& patch, const Feature& area) {
    TraceArea(patch, area, scanner_, pixels_);
    PixelMask visible;
    scanner_.Scan(
        [&](int y, PixelRun run) { patch.mask.Clip(y, run, [&](int row, PixelRun part) { visible.Add(row, part); }); });
    std::optional<Anchor> best;
    const QRect bounds = visible.Bounds();
    for (int sample = 0; sample < kSampledRows && !visible.IsEmpty(); ++sample) {
        // From the middle row outwards, so that of equal places the central one wins.
        const int rows_out = (sample + 1) / 2 * (sample % 2 == 0 ? 1 : -1);
        // The rows lie a thirteenth of the height apart. For a height of 130 they are 0, -10, 10,
        // -20 and so on from the centre, ending with -60.
        const int y = bounds.center().y() + rows_out * bounds.height() / (kSampledRows + 1);
        for (const PixelRun& run : visible.Row(y)) {
            const int half_width = (run.to - run.from) / 2;
            // Half the width is the upper limit of the room, so a run that is no wider than the
            // best room cannot win and need not be measured.
            if (best && half_width <= best->room) continue;
            const QPoint middle(run.from + half_width, y);
            const int room = VerticalRoom(visible, middle, half_width);
            if (!best || room > best->room) best = Anchor{middle, room};
        }
    }
    return best;
}

std::vector<QPoint> AnchorFinder::Along(const Patch& patch, const Feature& line, double spacing) {
    std::vector<QPoint> places;
    for (const GeoPath part : line.Parts()) {
        patch.projector.Project(part, pixels_);
        // Starting half a spacing ahead puts the first place half a spacing from the beginning of
        // the part.
        double travelled = spacing / 2;
        for (std::size_t i = 1; i < pixels_.size(); ++i) {
            const QPointF step = pixels_[i] - pixels_[i - 1];
            const double length = std::sqrt(QPointF::dotProduct(step, step));
            if (const auto visible = VisibleFractions(pixels_[i - 1], pixels_[i], patch.mask.Bounds())) {
                // Hidden stretches are counted too, so the places do not shift with what is
                // visible. With a spacing of 16, a first side of 40 pixels in full view has places
                // at 8 and 24; the one at 40 falls to the start of the next side.
                const double first = std::ceil((travelled + visible->first * length) / spacing) * spacing - travelled;
                // The end of the side is left out, so a corner does not get two places. A side of
                // length zero gives no places, and the division by its length is not reached.
                const int count = Truncate(std::ceil((visible->second * length - first) / spacing));
                for (int n = 0; n < count; ++n) {
                    const double at = first + n * spacing;
                    const QPoint place = PixelOf(pixels_[i - 1] + step * (at / length));
                    if (patch.mask.Contains(place)) places.push_back(place);
                }
            }
            travelled += length;
        }
    }
    return places;
}

}  // namespace kestrova
