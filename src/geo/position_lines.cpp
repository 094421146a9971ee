#include "geo/position_lines.h"

#include "geo/units.h"

namespace kestrova {
namespace {

QPoint ToPixel(QPointF point) {
    return {Truncate(point.x()), Truncate(point.y())};
}

double OtherSideOfTriangle(double hypotenuse, double side) {
    return FiniteOrZero(std::sqrt(hypotenuse * hypotenuse - side * side));
}

}  // namespace

std::vector<QPoint> ComputeAutoDr(const BearingLine& bearing, RangeCircle circle, double tolerance) {
    const QPointF start = bearing.line.p1();
    const double length = bearing.line.length();
    if (length == 0 || circle.radius == 0) return {};
    const QPointF direction = (bearing.line.p2() - start) / length;
    const double to_foot = QPointF::dotProduct(direction, circle.centre - start);
    const double miss = QLineF(circle.centre, start + to_foot * direction).length();
    if (miss > circle.radius) return {};

    std::vector<QPoint> points;
    const auto offer = [&](double run) {
        if ((run > 0 || bearing.extend_before) && (run < length || bearing.extend_after)) {
            points.push_back(ToPixel(start + run * direction));
        }
    };
    if (miss >= circle.radius - tolerance) offer(to_foot);
    if (points.empty()) {
        const double half_chord = OtherSideOfTriangle(circle.radius, miss);
        offer(to_foot - half_chord);
        offer(to_foot + half_chord);
    }
    return points;
}

std::vector<QPoint> FitDeadReckoningLine(RangeCircle first, RangeCircle second, double separation) {
    const double apart = QLineF(first.centre, second.centre).length();
    if (apart == 0 || first.radius + second.radius < apart || std::abs(first.radius - second.radius) > apart) return {};

    const QPointF direction = (second.centre - first.centre) / apart;
    const double to_chord = (first.radius * first.radius - second.radius * second.radius + apart * apart) / (2 * apart);
    const QPointF middle = first.centre + to_chord * direction;
    const double half_chord = OtherSideOfTriangle(first.radius, to_chord);
    if (2 * half_chord < separation) return {ToPixel(middle)};
    const QPointF across = half_chord * QPointF(-direction.y(), direction.x());
    return {ToPixel(middle + across), ToPixel(middle - across)};
}

}  // namespace kestrova
