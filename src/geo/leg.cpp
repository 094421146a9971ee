#include "geo/leg.h"

#include <limits>

#include "geo/units.h"

namespace kestrova {
namespace {

constexpr double kPieceNm = 20;

double Distance(GeoPoint from, GeoPoint to) {
    return RhumbLineInverse(from, to).distance;
}

double DistanceToEnds(GeoSegment piece, GeoPoint position) {
    return Distance(piece.start, position) + Distance(piece.end, position);
}

bool StillNearest(GeoSegment piece, GeoPoint leg_end, GeoPoint position) {
    const double to_go = Distance(position, leg_end);
    // The last piece lies on the same line as the one before it, so it serves anywhere within a piece of the end.
    if (piece.end == leg_end) return to_go <= kPieceNm;
    if (to_go > Distance(piece.start, leg_end)) return false;
    const GeoSegment following = *LegWalker({piece.end, leg_end}, kPieceNm).AdvanceAlongLeg();
    return following.end != leg_end && DistanceToEnds(following, position) > DistanceToEnds(piece, position);
}

GeoSegment SearchPieces(GeoSegment leg, GeoPoint position) {
    GeoSegment best = leg;
    double best_sum = std::numeric_limits<double>::infinity();
    for (LegWalker walker(leg, kPieceNm); const auto piece = walker.AdvanceAlongLeg();) {
        if (piece->end == leg.end) {
            // The last piece is shorter, so its sum cannot be compared: it is the one once the position is abreast.
            const double off_course = walker.Leg().bearing - RhumbLineInverse(piece->start, position).bearing;
            return std::cos(deg2rad(off_course)) >= 0 || piece->start == leg.start ? *piece : best;
        }
        const double sum = DistanceToEnds(*piece, position);
        if (sum > best_sum) break;
        best = *piece;
        best_sum = sum;
    }
    return best;
}

}  // namespace

LegWalker::LegWalker(GeoSegment leg, double step)
    : leg_(leg), way_(RhumbLineInverse(leg.start, leg.end)), step_(step), current_(leg.start) {}

std::optional<GeoSegment> LegWalker::AdvanceAlongLeg() {
    if (arrived_) return std::nullopt;
    const GeoPoint previous = current_;
    const double run = ++steps_made_ * step_;
    current_ = step_ > 0 && run < way_.distance ? RL_DirPosComputation(leg_.start, run, way_.bearing) : leg_.end;
    arrived_ = current_ == leg_.end;
    return GeoSegment{previous, current_};
}

GeoSegment ProjectOntoLeg(GeoSegment leg, GeoPoint position, LegPieceCache* cache) {
    if (cache && cache->leg == leg && StillNearest(cache->piece, leg.end, position)) return cache->piece;
    const GeoSegment piece = SearchPieces(leg, position);
    if (cache) *cache = {leg, piece};
    return piece;
}

}  // namespace kestrova
