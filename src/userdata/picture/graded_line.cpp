/*
 * Keeps a long line in chunks of 128 segments, each with its own box, and gives each point the
 * largest tolerance at which it is still needed. Append does this grading; ForEachStretch then
 * skips the chunks outside the view and drops the points whose weight is below the tolerance, so
 * that nothing has to be graded again for a view.
 */
#include "userdata/picture/graded_line.h"

#include "chartengine/view/mercator.h"
#include "userdata/tracks/simplification.h"

namespace kestrova {
namespace {

constexpr float kAlwaysNeeded = std::numeric_limits<float>::max();

/// Weighs the inner points by Douglas-Peucker. None weighs more than the split that led to it.
void Weigh(std::span<const QPointF> points, std::span<float> weights, float limit) {
    if (points.size() < 3) return;
    std::size_t farthest = points.size() / 2;
    double largest = 0;
    for (std::size_t index = 1; index + 1 < points.size(); ++index) {
        const double distance = PointToSegmentDistance(points[index], points.front(), points.back());
        if (distance > largest) {
            largest = distance;
            farthest = index;
        }
    }
    const float weight = weights[farthest] = std::min(static_cast<float>(largest), limit);
    // The split point belongs to both halves, and being an inner point it makes each of them
    // shorter, so the recursion ends.
    Weigh(points.first(farthest + 1), weights.first(farthest + 1), weight);
    Weigh(points.subspan(farthest), weights.subspan(farthest), weight);
}

}  // namespace

void GradedLine::Append(std::span<const GeoPoint> points) {
    if (points.empty()) return;
    if (points_.empty()) box_ = GeoRect::At(points.front());
    for (const GeoPoint point : points) box_.Extend(point);
    points_.insert(points_.end(), points.begin(), points.end());
    weights_.resize(points_.size());

    // The last chunk may have been only partly full, so it is graded again with the new points.
    const int first_changed = std::max(static_cast<int>(chunk_boxes_.size()) - 1, 0);
    const int segments = static_cast<int>(points_.size()) - 1;
    // Rounds up: 129 points make 128 segments and one chunk, 130 points make two.
    chunk_boxes_.resize(std::max((segments + kChunkSegments - 1) / kChunkSegments, 1));
    for (int chunk = first_changed; chunk < std::ssize(chunk_boxes_); ++chunk) GradeChunk(chunk);
}

int GradedLine::LastPointOf(int chunk) const {
    return std::min((chunk + 1) * kChunkSegments, static_cast<int>(points_.size()) - 1);
}

void GradedLine::GradeChunk(int chunk) {
    const int first = chunk * kChunkSegments;
    const int last = LastPointOf(chunk);
    GeoRect& box = chunk_boxes_[chunk] = GeoRect::At(points_[first]);
    std::vector<QPointF> projected;
    double east = 0;
    for (int index = first; index <= last; ++index) {
        box.Extend(points_[index]);
        // Adding up the differences keeps the line unbroken where it crosses the date line.
        if (index > first) east += LongitudeDifference(points_[index - 1].La, points_[index].La);
        projected.emplace_back(east, MercatorNorthing(points_[index].Fi));
    }
    weights_[first] = weights_[last] = kAlwaysNeeded;
    Weigh(projected, std::span(weights_).subspan(first, projected.size()), kAlwaysNeeded);
}

void GradedLine::ForEachStretch(const GeoRect& box, double tolerance, const StretchVisitor& visit) const {
    std::vector<int> stretch;
    const auto flush = [&] {
        if (!stretch.empty()) visit(stretch);
        stretch.clear();
    };
    for (int chunk = 0; chunk < std::ssize(chunk_boxes_); ++chunk) {
        if (!chunk_boxes_[chunk].Intersects(box)) {
            flush();
            continue;
        }
        const int last = LastPointOf(chunk);
        // Neighbouring chunks share a point, which is skipped when the stretch already ends in it.
        for (int index = chunk * kChunkSegments + !stretch.empty(); index <= last; ++index) {
            if (weights_[index] >= tolerance) stretch.push_back(index);
        }
    }
    flush();
}

}  // namespace kestrova
