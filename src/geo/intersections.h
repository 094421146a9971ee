/// Where segments meet segments, boxes and circles, on the screen and on the chart. On the chart a segment is straight
/// in latitude and longitude and takes the shorter way round, so all of it holds across 180 degrees.
#pragma once

#include <QLine>
#include <array>
#include <optional>
#include <vector>

#include "geo/leg.h"

namespace kestrova {

/// Where the lines through two segments meet, seen along each segment.
enum class Crossing {
    kCollinear = -2,
    kParallel = -1,
    kWithinBoth = 1,
    kBeyondFirst = 2,
    kBeforeFirst = 3,
    kBeyondSecond = 4,
    kBeforeSecond = 5,
    kBeyondBoth = 6,
    kBeyondFirstBeforeSecond = 7,
    kBeforeFirstBeyondSecond = 8,
    kBeforeBoth = 9,
};

template <typename Point>
struct Intersection {
    Crossing code = Crossing::kParallel;
    std::optional<Point> point;  ///< Of the two lines, also when it lies outside the segments.
};

Intersection<QPoint> IntersectScreenSegments(QLine first, QLine second);
Intersection<GeoPoint> IntersectGeoSegments(GeoSegment first, GeoSegment second);

bool NrmSegmentsCross(GeoSegment first, GeoSegment second);

/// Whether the segment crosses a side of the box with these opposite corners. One wholly inside does not.
bool SegmentCrossesBox(GeoSegment segment, GeoPoint corner, GeoPoint opposite_corner);
/// Whether the segment crosses the circle's rim.
bool LineIntersectsCircle(GeoSegment segment, GeoPoint centre, GeoPoint on_rim);

enum class ClipEnd { kOpen, kStopAtEnd };

/// The points, at most two, where the line through the segment crosses the sides of the quadrilateral. With kStopAtEnd
/// a crossing that lies before the segment's end is replaced by that end.
std::vector<GeoPoint> ClipSegmentToQuad(GeoSegment segment, const std::array<GeoPoint, 4>& quad, ClipEnd end);

}  // namespace kestrova
