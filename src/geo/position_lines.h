/// Where bearing lines and range circles meet in the plane of the chart window: the candidates for a fix.
#pragma once

#include <QLineF>
#include <QPoint>
#include <vector>

namespace kestrova {

struct RangeCircle {
    QPointF centre;
    double radius = 0;
};

struct BearingLine {
    QLineF line;
    bool extend_before = false;  ///< Points behind its start count too.
    bool extend_after = false;   ///< Points beyond its end count too.
};

/// At most two points, in their order along the line; one when the line is within `tolerance` of being a tangent.
std::vector<QPoint> ComputeAutoDr(const BearingLine& bearing, RangeCircle circle, double tolerance);

/// At most two points; only the one between them when they are less than `separation` apart.
std::vector<QPoint> FitDeadReckoningLine(RangeCircle first, RangeCircle second, double separation);

}  // namespace kestrova
