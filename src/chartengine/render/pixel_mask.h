/// A set of pixels held as runs along each row, and the scan conversion of polygons into such runs.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <span>
#include <vector>

namespace kestrova {

/// The pixels from `from` up to, but without, `to`.
struct PixelRun {
    int from = 0;
    int to = 0;
};

class PixelMask {
public:
    PixelMask() = default;
    explicit PixelMask(const QRect& rectangle);

    /// Runs are added in reading order.
    void Add(int y, PixelRun run);

    bool IsEmpty() const { return runs_.empty(); }
    const QRect& Bounds() const { return bounds_; }
    bool Contains(QPoint pixel) const;
    /// With every length divided by `ratio`.
    QRegion ToRegion(double ratio) const;

    std::span<const PixelRun> Row(int y) const {
        const auto row = static_cast<std::size_t>(y - bounds_.top());
        if (row >= row_starts_.size()) return {};
        const std::size_t end = row + 1 < row_starts_.size() ? row_starts_[row + 1] : runs_.size();
        return {runs_.data() + row_starts_[row], runs_.data() + end};
    }

    /// Calls `visit(y, run)` for the parts of a run that are in the mask.
    template <typename Visitor>
    void Clip(int y, PixelRun run, Visitor&& visit) const {
        for (const PixelRun& own : Row(y)) {
            const PixelRun part{std::max(run.from, own.from), std::min(run.to, own.to)};
            if (part.from < part.to) visit(y, part);
        }
    }

    template <typename Visitor>
    void ForEachRun(Visitor&& visit) const {
        for (int y = bounds_.top(); y <= bounds_.bottom(); ++y) {
            for (const PixelRun& run : Row(y)) visit(y, run);
        }
    }

private:
    QRect bounds_;
    std::vector<std::size_t> row_starts_;
    std::vector<PixelRun> runs_;
};

/// Finds the pixels whose centres lie in a polygon, by the even-odd rule. Polygons that share an edge thus share no
/// pixel and leave none out, which anti-aliased fills cannot promise.
class PolygonScanner {
public:
    /// Starts a polygon, of which only what lies in `window` matters.
    void Begin(const QRect& window);
    void AddRing(std::span<const QPointF> ring);

    /// Calls `visit(y, run)` in reading order.
    template <typename Visitor>
    void Scan(Visitor&& visit) {
        for (int row = first_row_; row < end_row_; ++row) {
            std::vector<int>& crossings = rows_[row];
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 1; i < crossings.size(); i += 2) {
                if (crossings[i - 1] < crossings[i])
                    visit(window_.top() + row, PixelRun{crossings[i - 1], crossings[i]});
            }
        }
    }

private:
    void AddEdge(QPointF upper, QPointF lower);

    QRect window_;
    std::vector<std::vector<int>> rows_;  ///< For each row of the window, where edges cross it.
    int first_row_ = 0;
    int end_row_ = 0;
};

}  // namespace kestrova
