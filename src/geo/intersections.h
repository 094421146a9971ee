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

/// Which side of the line from a to b the point c lies on: 1 where (b - a) x (c - a) is positive, -1 on the other
/// side, 0 on the line.
int PointOrientation(QPoint a, QPoint b, QPoint c);
/// Whether each segment's ends lie on different sides of the other's line. A touching end counts only when the
/// orientations of the two ends differ.
bool ScreenSegmentsCross(QPoint a, QPoint b, QPoint c, QPoint d);

/// A point in radians, longitude first.
struct RadianPoint {
    double x = 0;
    double y = 0;
};

/// Whether p1, p2, p3 make a left turn: (p2 - p1) x (p3 - p1) is positive.
bool TurnsLeft(RadianPoint p1, RadianPoint p2, RadianPoint p3);
/// Whether the segment p1 to p2 crosses the segment p3 to p4, all four free of the wrap at 180 degrees.
bool GeoSegmentsIntersect(RadianPoint p1, RadianPoint p2, RadianPoint p3, RadianPoint p4);
/// Whether the two chart segments cross.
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
