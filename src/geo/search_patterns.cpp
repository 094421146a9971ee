#include "geo/search_patterns.h"

#include <algorithm>

#include "geo/geodesy.h"

namespace kestrova {
namespace {

constexpr int kMostSectorLegs = 14;

double Normalised(double course) {
    if (course >= 360) return course - 360;
    if (course < 0) return course + 360;
    return course;
}

}  // namespace

std::vector<GeoPoint> LaySarPattern(const SarPattern& pattern) {
    const double start_course = pattern.course;
    const double d = pattern.distance;
    const int k = std::max(pattern.iterations, 1);
    int legs = 0;
    switch (pattern.type) {
        case SarType::kSector: legs = std::min(7 * k, kMostSectorLegs); break;
        case SarType::kExtendedSquare: legs = 4 * k; break;
        case SarType::kParallel: legs = 2 * k + 1; break;
        case SarType::kQrs: return {};
    }

    double leg = pattern.type == SarType::kParallel ? pattern.width / 2 : d;
    double along = 0;
    double course = start_course;
    bool toggle = true;
    bool left = false;
    GeoPoint point = pattern.start;
    std::vector<GeoPoint> points;
    for (int i = 1; i <= legs + 1; ++i) {
        points.push_back(point);
        if (i == legs + 1) break;
        switch (pattern.type) {
            case SarType::kExtendedSquare:
                if (i > 1) {
                    if (toggle) leg += d;
                    course += 90;
                }
                break;
            case SarType::kSector:
                leg = toggle ? d : 2 * d;
                if (i == 1 || i == 7 || i == 14) {
                    leg = d;
                    toggle = false;
                }
                if (i == 8) {
                    course += 30;
                    toggle = false;
                } else if (i > 1) {
                    course += 120;
                }
                break;
            case SarType::kParallel:
                if (toggle) {
                    left = !left;
                } else {
                    along += d;
                }
                point = DirPosComputation(pattern.start, along, start_course);
                course = left ? start_course - 90 : start_course + 90;
                break;
            case SarType::kQrs: break;
        }
        course = Normalised(course);
        point = DirPosComputation(point, leg, course);
        toggle = !toggle;
    }
    return points;
}

}  // namespace kestrova
