/*
 * Scan-converts polygons by noting where their edges cross the centre line of a pixel row, and
 * stores such runs in a mask that can be turned back into rectangles. A scanner needs Begin, then
 * AddRing for the rings of one polygon, then Scan, which pairs the sorted crossings. The mask
 * depends on runs arriving row by row, left to right, because its row index is a list of rising
 * offsets into one array.
 */
#include "chartengine/render/pixel_mask.h"

#include <cmath>

namespace kestrova {
namespace {

/// The first pixel whose centre is at or beyond a coordinate, held to a range.
int FirstPixelFrom(double coordinate, int low, int high) {
    const double edge = coordinate - 0.5;
    // Negated so that NaN lands on `low` too, and the cast below cannot overflow. Coordinate 2.5
    // gives edge 2 and pixel 2; 2.6 gives edge 2.1 and pixel 3.
    if (!(edge > low)) return low;
    if (edge >= high) return high;
    const int whole = static_cast<int>(edge);
    return whole + (edge > whole);
}

}  // namespace

PixelMask::PixelMask(const QRect& rectangle) {
    for (int y = rectangle.top(); y <= rectangle.bottom(); ++y) Add(y, {rectangle.left(), rectangle.right() + 1});
}

void PixelMask::Add(int y, PixelRun run) {
    if (run.from >= run.to) return;
    // Worked out before `bounds_` grows, while its bottom is still the last row written.
    const bool continues = !runs_.empty() && y == bounds_.bottom() && run.from == runs_.back().to;
    bounds_ |= QRect(run.from, y, run.to - run.from, 1);
    // Rows that were skipped get the same start as the new one and so read as empty: a run on row
    // 5 and then one on row 8 give the starts 0, 1, 1, 1.
    row_starts_.resize(bounds_.height(), runs_.size());
    if (continues) {
        runs_.back().to = run.to;
    } else {
        runs_.push_back(run);
    }
}

bool PixelMask::Contains(QPoint pixel) const {
    return std::ranges::any_of(Row(pixel.y()),
                               [&](PixelRun run) { return pixel.x() >= run.from && pixel.x() < run.to; });
}

QRegion PixelMask::ToRegion(double ratio) const {
    if (IsEmpty()) return {};
    // Keeps an output pixel if its centre is in the run: at ratio 2, the run 3 to 7 becomes 1 to
    // 3, pixels 1 and 2.
    const auto scaled = [&](int length) { return static_cast<int>(std::ceil(length / ratio - 0.5)); };
    std::vector<QRect> rectangles;
    std::size_t band = 0;  // The first rectangle of the last row. A row like it only makes those taller.
    for (int y = scaled(bounds_.top()); y < scaled(bounds_.bottom() + 1); ++y) {
        const std::size_t row = rectangles.size();
        for (const PixelRun& run : Row(static_cast<int>((y + 0.5) * ratio))) {
            const QRect next(QPoint(scaled(run.from), y), QPoint(scaled(run.to) - 1, y));
            if (rectangles.size() > row && rectangles.back().right() + 1 == next.left()) {
                rectangles.back().setRight(next.right());
            } else if (next.isValid()) {
                rectangles.push_back(next);
            }
        }
        const auto alike = [](const QRect& a, const QRect& b) {
            return a.left() == b.left() && a.right() == b.right();
        };
        const auto at = [&rectangles](std::size_t index) {
            return rectangles.begin() + static_cast<std::ptrdiff_t>(index);
        };
        // An empty row leaves an empty band behind, so that like rows on both sides of a gap are
        // not joined across it.
        if (std::equal(at(band), at(row), at(row), rectangles.end(), alike)) {
            rectangles.resize(row);
            for (std::size_t i = band; i < row; ++i) rectangles[i].setBottom(y);
        } else {
            band = row;
        }
    }
    QRegion region;
    region.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
    return region;
}

void PolygonScanner::Begin(const QRect& window) {
    for (int row = first_row_; row < end_row_; ++row) rows_[row].clear();
    window_ = window;
    if (std::ssize(rows_) < window.height()) rows_.resize(window.height());
    first_row_ = window.height();
    end_row_ = 0;
}

void PolygonScanner::AddRing(std::span<const QPointF> ring) {
    if (ring.empty()) return;
    QPointF from = ring.back();
    for (const QPointF& to : ring) {
        // Always downwards, so that both owners of an edge round it alike.
        if (from.y() < to.y()) {
            AddEdge(from, to);
        } else {
            AddEdge(to, from);
        }
        from = to;
    }
}

void PolygonScanner::AddEdge(QPointF upper, QPointF lower) {
    const int top = window_.top();
    const int first = FirstPixelFrom(upper.y(), top, top + window_.height());
    const int end = FirstPixelFrom(lower.y(), top, top + window_.height());
    // Level edges end here too, before the division by their zero height.
    if (first >= end) return;
    const double slope = (lower.x() - upper.x()) / (lower.y() - upper.y());
    for (int y = first; y < end; ++y) {
        const double x = upper.x() + (y + 0.5 - upper.y()) * slope;
        // A crossing outside the window is moved to its border, not dropped, or the pairing in
        // Scan would shift: with a window from 0, a polygon from -50 to 20 still gives the run 0
        // to 20.
        rows_[y - top].push_back(FirstPixelFrom(x, window_.left(), window_.right() + 1));
    }
    first_row_ = std::min(first_row_, first - top);
    end_row_ = std::max(end_row_, end - top);
}

}  // namespace kestrova
