#include "userdata/tracks/simplification.h"

#include <algorithm>

namespace kestrova {
namespace {

double Length(QPointF vector) {
    return std::sqrt(QPointF::dotProduct(vector, vector));
}

double Cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

/// The points strictly between two indexes, running on from the last point to the first.
struct Segment {
    std::size_t first = 0;
    std::size_t last = 0;
};

/// Splits deeper than this are left undone.
constexpr int kMostSplitDepth = 32000;

struct Outlier {
    std::size_t index = 0;
    double distance = 0;
};

class Simplifier {
public:
    Simplifier(std::vector<QPointF> points, double tolerance)
        : points_(std::move(points)), kept_(points_.size()), tolerance_(tolerance) {}

    /// Keeps the two points, and what the two ways between them need: first the way from `a` to `b`, then the way
    /// back. Each split is finished, depth first, before the next way is searched, since a shifted point moves the
    /// ends of the ways beside it.
    void SplitSegment(std::size_t a, std::size_t b) {
        kept_[a] = kept_[b] = true;
        std::vector<std::pair<Segment, int>> open;
        if (a != b) open.push_back({{b, a}, 0});
        open.push_back({{a, b}, 0});
        while (!open.empty()) {
            const auto [segment, depth] = open.back();
            open.pop_back();
            const std::optional<Outlier> outlier = FarthestPointOfSegment(segment);
            if (!outlier) continue;
            ShiftSplitPoint(outlier->index, segment);
            if (depth + 1 > kMostSplitDepth) continue;
            kept_[outlier->index] = true;
            open.push_back({{outlier->index, segment.last}, depth + 1});
            open.push_back({{segment.first, outlier->index}, depth + 1});
        }
    }

    std::vector<QPointF> Kept() const {
        std::vector<QPointF> kept;
        for (std::size_t index = 0; index < points_.size(); ++index) {
            if (kept_[index]) kept.push_back(points_[index]);
        }
        return kept;
    }

private:
    std::size_t After(std::size_t index) const { return index + 1 < points_.size() ? index + 1 : 0; }

    std::optional<Outlier> FarthestPointOfSegment(Segment segment) const {
        std::optional<Outlier> farthest;
        for (std::size_t index = After(segment.first); index != segment.last; index = After(index)) {
            const double distance =
                PointToSegmentDistance(points_[index], points_[segment.first], points_[segment.last]);
            if (distance > (farthest ? farthest->distance : tolerance_)) farthest = {index, distance};
        }
        return farthest;
    }

    /// How far the segment's points bulge away from `opposite`; negative when they bulge towards it.
    std::optional<double> Bulge(Segment segment, QPointF opposite) const {
        const std::optional<Outlier> outlier = FarthestPointOfSegment(segment);
        if (!outlier) return std::nullopt;
        const QPointF start = points_[segment.first];
        const QPointF along = points_[segment.last] - start;
        const bool same_side = Cross(along, points_[outlier->index] - start) * Cross(along, opposite - start) > 0;
        return same_side ? -outlier->distance : outlier->distance;
    }

    void ShiftSplitPoint(std::size_t index, Segment segment) {
        const Segment before{segment.first, index};
        const Segment after{index, segment.last};
        const std::optional<double> bulge_before = Bulge(before, points_[segment.last]);
        const std::optional<double> bulge_after = bulge_before ? Bulge(after, points_[segment.first]) : std::nullopt;
        if (!bulge_after) return;

        const QPointF home = points_[index];
        const QPointF from_first = home - points_[segment.first];
        const QPointF from_last = home - points_[segment.last];
        if (Length(from_first) == 0 || Length(from_last) == 0) return;
        const QPointF shift =
            *bulge_before * from_last / Length(from_last) + *bulge_after * from_first / Length(from_first);
        if (Length(shift) == 0) return;

        // The first step is the tolerance. Should it fail, ten more tries follow, each step half the last after a
        // failure and half as large again after a success; the point stays moved only when the last try held.
        constexpr int kFurtherTries = 10;
        const auto try_step = [&](double step) {
            points_[index] = home + shift * (step / Length(shift));
            return !FarthestPointOfSegment(before) && !FarthestPointOfSegment(after);
        };
        double step = tolerance_;
        bool held = try_step(step);
        for (int tries = 0; tries < kFurtherTries && (tries > 0 || !held); ++tries) {
            step *= held ? 1.5 : 0.5;
            held = try_step(step);
        }
        if (!held) points_[index] = home;
    }

    std::vector<QPointF> points_;
    std::vector<bool> kept_;
    double tolerance_;
};

}  // namespace

double PointToSegmentDistance(QPointF point, QPointF start, QPointF end) {
    const QPointF along = end - start;
    const double projection = QPointF::dotProduct(point - start, along);
    if (projection <= 0) return Length(point - start);
    if (projection >= QPointF::dotProduct(along, along)) return Length(point - end);
    return std::abs(Cross(along, point - start)) / Length(along);
}

std::vector<QPointF> SimplifyPolyline(const std::vector<QPointF>& points, double tolerance) {
    if (points.size() < 3) return points;
    Simplifier simplifier(points, tolerance);
    if (Length(points.back() - points.front()) > 0) {
        simplifier.SplitSegment(0, points.size() - 1);
        return simplifier.Kept();
    }
    const auto south = std::ranges::min_element(points, {}, &QPointF::y);
    const auto north = std::ranges::max_element(points, {}, &QPointF::y);
    simplifier.SplitSegment(south - points.begin(), north - points.begin());
    std::vector<QPointF> kept = simplifier.Kept();
    kept.push_back(kept.front());
    return kept;
}

}  // namespace kestrova
