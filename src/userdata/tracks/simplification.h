/// Reduces a line of many points to the few that keep all of them within a tolerance.
#pragma once

#include <QPointF>
#include <vector>

namespace kestrova {

double PointToSegmentDistance(QPointF point, QPointF start, QPointF end);

/// Splits at the farthest point, after Douglas and Peucker. A point that is kept may be shifted outwards, by at most
/// the tolerance, where that saves further splits. A closed line gives a closed line.
std::vector<QPointF> SimplifyPolyline(const std::vector<QPointF>& points, double tolerance);

}  // namespace kestrova
