/// A line of very many points, from which those that a view needs are found without looking at the rest.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "geo/position.h"

namespace kestrova {

class GradedLine {
public:
    /// Gets the indexes of one connected stretch.
    using StretchVisitor = std::function<void(std::span<const int> indexes)>;

    void Append(std::span<const GeoPoint> points);

    const std::vector<GeoPoint>& Points() const { return points_; }
    /// Only for a line that has points.
    GeoRect Box() const { return box_; }

    /// Visits the stretches that may cross the box, without the points whose absence moves the line by less than the
    /// tolerance. That is in Mercator units: pixels / Projection::PixelsPerUnit(). With 0 every point is given.
    void ForEachStretch(const GeoRect& box, double tolerance, const StretchVisitor& visit) const;

private:
    /// Chunk n runs from point n * kChunkSegments to the first point of the next.
    static constexpr int kChunkSegments = 128;

    int LastPointOf(int chunk) const;
    void GradeChunk(int chunk);

    std::vector<GeoPoint> points_;
    std::vector<float> weights_;  ///< The largest tolerance at which each point is needed.
    std::vector<GeoRect> chunk_boxes_;
    GeoRect box_;
};

}  // namespace kestrova
