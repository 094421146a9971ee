/*
 * Keeps the lines of position up to date and crosses the shown ones into a fix. An observation
 * goes into the slot that TakeObservationSlot picks, AgeLines then moves the transferred points
 * from the taken ones, and LopWindowLines projects the lines to pixels for ComputeLopFix. The
 * geometry of the fix is done wholly in those pixels, so its result depends on the view. LopState
 * is shared by these steps, and computing a fix changes it too, as unused ranges lose their
 * `shown` flag.
 */
#include "navigation/tools/lines_of_position.h"

#include <cmath>
#include <cstdlib>

#include "geo/geodesy.h"
#include "geo/intersections.h"
#include "geo/position_lines.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kSecondsPerDay = 86400;
constexpr double kTangentTolerance = 10;  ///< Pixels.
constexpr double kCircleSeparation = 20;  ///< Pixels: closer crossings of two circles are taken as one.
constexpr double kNearLine = 10;          ///< Pixels.

int ManhattanLength(QPoint vector) {
    // The sum along both axes, not the straight distance, and the two can rank points differently:
    // (6,6) counts 12 and (0,10) counts 10, though (6,6) is nearer in a straight line.
    return std::abs(vector.x()) + std::abs(vector.y());
}

/// Of two candidates the one nearer own ship; the first when they are as near.
QPoint NearerToShip(const std::vector<QPoint>& candidates, QPoint own_ship) {
    // The list must not be empty; both callers check that first.
    QPoint best = candidates.front();
    for (const QPoint& candidate : candidates) {
        if (ManhattanLength(candidate - own_ship) < ManhattanLength(best - own_ship)) best = candidate;
    }
    return best;
}

RangeCircle CircleOf(const QLine& line) {
    // Relies on the segment running from centre to rim: (100,100) to (103,104) gives a radius of 5
    // pixels.
    return {.centre = line.p1(), .radius = QLineF(line).length()};
}

std::optional<QPoint> Crossing(const QLine& first, const QLine& second) {
    const Intersection<QPoint> meeting = IntersectScreenSegments(first, second);
    // A meeting point counts only within both segments, so bearing lines extended to the window's
    // edges can give a fix where the short ones give none.
    if (meeting.code != Crossing::kWithinBoth || !meeting.point) return std::nullopt;
    return meeting.point;
}

std::optional<QPoint> BearingsFix(const std::vector<int>& bearings, const std::array<QLine, kLopCount>& lines) {
    // Two bearings may sit in any two of the three slots, hence the lookup through `bearings`.
    // With three, the slots are 0, 1 and 2, and the pairs below can be fixed.
    if (bearings.size() == 2) return Crossing(lines[bearings[0]], lines[bearings[1]]);
    std::vector<QPoint> found;
    for (const auto& [first, second] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
        if (const auto point = Crossing(lines[first], lines[second])) found.push_back(*point);
    }
    if (found.empty()) return std::nullopt;
    int x = 0;
    int y = 0;
    for (const QPoint& point : found) {
        x += point.x();
        y += point.y();
    }
    const int count = static_cast<int>(found.size());
    // The mean of the crossings found, which may be fewer than three. (100,100), (110,100) and
    // (105,112) give (105,104). The integer division drops fractions of a pixel.
    return QPoint(x / count, y / count);
}

std::optional<QPoint> BearingAndRangeFix(LopState& state, int bearing, const std::array<QLine, kLopCount>& lines,
                                         QPoint own_ship) {
    int range = -1;
    for (int index = kBearingLopCount; index < kLopCount && range < 0; ++index) {
        if (state.lines[index].shown) range = index;
    }
    // Leaves before any flag is touched. Past this point the later ranges are unticked even if no
    // crossing is found.
    if (range < 0) return std::nullopt;
    // The ranges after the one taken are left out.
    for (int index = range + 1; index < kLopCount; ++index) state.lines[index].shown = false;
    const std::vector<QPoint> crossings =
        ComputeAutoDr({.line = QLineF(lines[bearing])}, CircleOf(lines[range]), kTangentTolerance);
    if (crossings.empty()) return std::nullopt;
    return NearerToShip(crossings, own_ship);
}

std::optional<QPoint> RangesFix(LopState& state, const std::array<QLine, kLopCount>& lines, QPoint own_ship) {
    auto& line = state.lines;
    constexpr int kFirst = kBearingLopCount;
    int first = -1;
    int second = -1;
    // Pairs are tried in index order, so with all three ranges shown the first two are used and
    // the third is unticked. With fewer than two shown, no flag changes.
    if (line[kFirst].shown && line[kFirst + 1].shown) {
        first = kFirst, second = kFirst + 1, line[kFirst + 2].shown = false;
    } else if (line[kFirst].shown && line[kFirst + 2].shown) {
        first = kFirst, second = kFirst + 2, line[kFirst + 1].shown = false;
    } else if (line[kFirst + 1].shown && line[kFirst + 2].shown) {
        first = kFirst + 1, second = kFirst + 2, line[kFirst].shown = false;
    } else {
        return std::nullopt;
    }
    const std::vector<QPoint> crossings =
        FitDeadReckoningLine(CircleOf(lines[first]), CircleOf(lines[second]), kCircleSeparation);
    if (crossings.empty()) return std::nullopt;
    return NearerToShip(crossings, own_ship);
}

}  // namespace

QString DefaultLopLabel(int index) {
    return index < kBearingLopCount ? Format("Brg.%d", index + 1) : Format("Rng.%d", index - kBearingLopCount + 1);
}

LopState::LopState() {
    for (int index = 0; index < kLopCount; ++index) lines[index].label = DefaultLopLabel(index);
}

void LopState::ClearLine(int index) {
    lines[index] = LopLine{};
    // The fresh LopLine has an empty label, so the default must be put back.
    lines[index].label = DefaultLopLabel(index);
}

void LopState::ClearAll() {
    // The extend and auto settings and the carried fraction of a second survive this.
    for (int index = 0; index < kLopCount; ++index) ClearLine(index);
    MovingLine = -1;
}

int LopState::ShownCount() const {
    int count = 0;
    for (const LopLine& line : lines) count += line.shown ? 1 : 0;
    return count;
}

QString LopAgeText(int age) {
    // Minutes are not folded into hours: 125 seconds read "2:05" and 3600 read "60:00".
    return Format("%d:%02d", age / 60, age % 60);
}

int AgeFromTime(const QString& time, int now_seconds) {
    const auto digit = [&time](int position) {
        if (position >= time.size()) return 0;
        const QChar character = time.at(position);
        return character >= '0' && character <= '9' ? character.unicode() - '0' : 0;
    };
    // The text starts with a blank, so the hour digits are at 1 and 2 and the minutes at 4 and 5.
    // " 23:50" gives 85800; at 600 seconds into the day the age is -85200, and adding a day makes
    // it 1200, or 20 minutes.
    const int taken = digit(1) * 36000 + digit(2) * 3600 + digit(4) * 600 + digit(5) * 60;
    int age = now_seconds - taken;
    // A time ahead of now was taken yesterday.
    if (age < 0) age += kSecondsPerDay;
    // Digits that form no real time, as in " 99:99", can leave the age below 0 even after a day is
    // added; it then becomes 0.
    return std::clamp(age, 0, kSecondsPerDay - 1);
}

void AgeLines(LopState& state, double elapsed_seconds, double course, double sog, int being_set) {
    // The fraction is carried over, so frequent short calls do not lose time: three calls of 0.4
    // seconds add 0, 0 and 1 second and leave about 0.2. A negative step counts as none.
    state.age_carry += std::max(elapsed_seconds, 0.0);
    const int seconds = static_cast<int>(state.age_carry);
    state.age_carry -= seconds;
    for (int index = 0; index < kLopCount; ++index) {
        LopLine& line = state.lines[index];
        if (!line.IsSet() || index == being_set) continue;
        line.Age += seconds;
        if (line.Age >= kLopMaxAge) {
            state.ClearLine(index);
            continue;
        }
        // The run is worked out afresh from the taken points over the whole age, so rounding does
        // not build up and a new course or speed applies to all of it. 12 knots at an age of 1800
        // seconds make 6 NM.
        const double run = sog * line.Age / 3600.0;
        line.TransferredStart = DirPosComputation(line.TakenStart, run, course);
        line.TransferredEnd = DirPosComputation(line.TakenEnd, run, course);
    }
}

int TakeObservationSlot(LopState& state) {
    for (int index = 0; index < kBearingLopCount; ++index) {
        // A line that is set but unticked counts as free here.
        if (!state.lines[index].shown) return index;
    }
    // Ascending order matters: each line is copied down before its own slot is overwritten.
    for (int index = 0; index + 1 < kBearingLopCount; ++index) state.lines[index] = state.lines[index + 1];
    return kBearingLopCount - 1;
}

void ApplyObservation(LopState& state, int index, int number, double bearing, const ObservedLine& observed) {
    LopLine& line = state.lines[index];
    line.shown = true;
    line.label = Format("OBD %02d", number);
    line.ObservedBearing = static_cast<float>(bearing * M_PI / 180);
    line.value = Format(" %05.1f °", bearing);
    // The far point is the start and own ship the end, matching the landmark-first order of the
    // other bearing lines.
    line.TakenStart = observed.far_point;
    line.TakenEnd = observed.observer;
    // No run has been made yet, so the transferred points begin equal to the taken ones until
    // AgeLines moves them.
    line.TransferredStart = line.TakenStart;
    line.TransferredEnd = line.TakenEnd;
    line.Anchored = false;
}

std::optional<LopFix> ComputeLopFix(LopState& state, const std::array<QLine, kLopCount>& lines, QPoint own_ship) {
    std::vector<int> bearings;
    for (int index = 0; index < kBearingLopCount; ++index) {
        if (state.lines[index].shown) bearings.push_back(index);
    }
    std::optional<QPoint> fix;
    if (bearings.size() >= 2) {
        fix = BearingsFix(bearings, lines);
        if (fix) {
            // The ranges are unticked only once the bearings have given a fix; a failed try with
            // two bearings leaves them for RangesFix.
            for (int index = kBearingLopCount; index < kLopCount; ++index) state.lines[index].shown = false;
            return LopFix{.pixel = *fix, .bearings_only = true};
        }
        // Three bearings that do not cross give nothing; two that do not are helped by the ranges.
        if (bearings.size() == 3) return std::nullopt;
    } else if (bearings.size() == 1) {
        // A single bearing is tried with one range only. If that fails, two shown ranges are not
        // tried on their own.
        fix = BearingAndRangeFix(state, bearings.front(), lines, own_ship);
        if (!fix) return std::nullopt;
        return LopFix{.pixel = *fix};
    }
    // Reached with no bearing shown, or with two that do not cross.
    fix = RangesFix(state, lines, own_ship);
    if (!fix) return std::nullopt;
    return LopFix{.pixel = *fix};
}

std::optional<QLine> LopWindowLine(const LopState& state, int index, bool transferred, const Projection& projection,
                                   QRectF window, bool may_extend) {
    const LopLine& line = state.lines[index];
    if (!line.IsSet()) return std::nullopt;
    GeoPoint start = transferred ? line.TransferredStart : line.TakenStart;
    GeoPoint end = transferred ? line.TransferredEnd : line.TakenEnd;
    // If either transferred point is missing, both taken points are used, so that the two kinds
    // are never mixed in one line.
    if (!start.IsSet() || !end.IsSet()) start = line.TakenStart, end = line.TakenEnd;
    // Ranges are left alone because their length is the radius. A line whose ends coincide has no
    // direction to extend in.
    if (may_extend && state.extend && line.IsBearing(index) && start != end) {
        const std::array<GeoPoint, 4> quad = {projection.ToGeo(window.topLeft()), projection.ToGeo(window.topRight()),
                                              projection.ToGeo(window.bottomRight()),
                                              projection.ToGeo(window.bottomLeft())};
        const std::vector<GeoPoint> cut = ClipSegmentToQuad({start, end}, quad, ClipEnd::kOpen);
        // Without exactly two cut points the line keeps its own ends.
        if (cut.size() == 2) start = cut[0], end = cut[1];
    }
    return QLine(projection.ToWholePixel(start), projection.ToWholePixel(end));
}

std::array<QLine, kLopCount> LopWindowLines(const LopState& state, bool transferred, const Projection& projection,
                                            QRectF window) {
    std::array<QLine, kLopCount> lines{};
    for (int index = 0; index < kLopCount; ++index) {
        // A line that is not set stays a null QLine in its place, so that the indexes keep
        // matching those of the state.
        if (const auto line = LopWindowLine(state, index, transferred, projection, window)) lines[index] = *line;
    }
    return lines;
}

bool CursorNearLine(QPoint end, QPoint start, QPoint cursor) {
    // Equal end points would make the length below 0 and the division invalid.
    if (end == start || cursor == start) return false;
    const QPointF along = end - start;
    const QPointF away = cursor - start;
    // The cross product divided by the line's length is the perpendicular distance. With start
    // (0,0), end (30,40) and cursor (10,0) it is 400 / 50 = 8 pixels, which is near.
    const double distance = std::abs(along.x() * away.y() - along.y() * away.x()) / std::hypot(along.x(), along.y());
    // The fraction is cut off first, so 10.9 pixels still count as near.
    return std::trunc(distance) <= kNearLine;
}

}  // namespace kestrova
