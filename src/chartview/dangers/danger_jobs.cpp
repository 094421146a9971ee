/*
 * Runs a danger search over the water ahead of the ship or over each piece of a route, and reduces
 * what it finds to the findings that count. Both checks drop findings by their dates and leave a
 * marker where a search did not complete. CheckRoute also stamps the findings with their piece's
 * leg, which Tidy needs for its order and for telling repeats.
 */
#include "chartview/dangers/danger_jobs.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

void Tidy(std::vector<TDangerObject>& findings, RepeatedAreas repeated) {
    // False sorts before true, so negating the flag puts a leg's turn ahead of the rest of that
    // leg.
    std::ranges::stable_sort(findings, {}, [](const TDangerObject& f) { return std::pair(f.LegIndex, !f.LegFlag); });
    std::set<std::tuple<ChartObjectId, int, bool>> seen;
    std::vector<TDangerObject> kept;
    for (TDangerObject& finding : findings) {
        // Once per route, an area met on legs 1 and 3 stays on leg 1 only, thanks to the sort.
        // Failures keep their leg in the key, so that one failed leg does not hide another.
        const bool per_leg = repeated == RepeatedAreas::kOncePerLeg || finding.IsFailure();
        if (seen.emplace(finding.ObjectId, per_leg ? finding.LegIndex : 0, per_leg && finding.LegFlag).second) {
            kept.push_back(std::move(finding));
        }
    }
    findings = std::move(kept);
}

void AppendForPiece(std::vector<TDangerObject>& all, std::vector<TDangerObject>& found, const TRouteCheckLeg& piece) {
    for (TDangerObject& finding : found) {
        finding.LegIndex = piece.LegIndex;
        finding.LegFlag = piece.LegFlag;
        all.push_back(std::move(finding));
    }
}

}  // namespace

DangerSector LayDangerSector(const ReferencePosition& ship, double seconds, double half_angle) {
    const auto end = [&](double off_course) {
        return DirPosComputation(ship.position, ship.speed * seconds / kSecondsPerHour, ship.direction + off_course);
    };
    // A negative turn widens the port side only: with a half angle of 10 and a turn of -15 the
    // ends lie at -25 and +10 off the course.
    return {ship.position, end(-half_angle + std::min(ship.turn, 0.0)), end(0),
            end(half_angle + std::max(ship.turn, 0.0)), ship.position};
}

DangerLists CheckAhead(const DangerSearch& search, std::span<const GeoPoint> area, std::stop_token stop) {
    DangerLists found;
    const bool complete = search.Run(area, found, stop);
    // Ahead of the ship only what is in force today is a finding.
    const auto out_of_force = [](const TDangerObject& finding) { return finding.Expired || finding.NotYetValid; };
    std::erase_if(found.dangers, out_of_force);
    std::erase_if(found.areas, out_of_force);
    // What was found before the search broke off is kept beside the marker.
    if (!complete) found.dangers.push_back(TDangerObject::FailureMarker(kNoChartName));
    return found;
}

DangerLists CheckRoute(const DangerSearch& search, std::span<const TRouteCheckLeg> pieces, RepeatedAreas repeated,
                       std::stop_token stop) {
    DangerLists all;
    for (const TRouteCheckLeg& piece : pieces) {
        DangerLists found;
        // After a stop request the remaining pieces are not searched, but each still leaves its
        // marker, so an unsearched piece cannot pass for one without findings.
        if (stop.stop_requested() || !search.Run(piece.Points, found, stop)) {
            found.areas.push_back(TDangerObject::FailureMarker());
        }
        // Along a route what has not yet come into force may have by the time she gets there.
        const auto expired = [](const TDangerObject& finding) { return finding.Expired; };
        std::erase_if(found.dangers, expired);
        std::erase_if(found.areas, expired);
        AppendForPiece(all.dangers, found.dangers, piece);
        AppendForPiece(all.areas, found.areas, piece);
    }
    Tidy(all.dangers, RepeatedAreas::kOncePerLeg);
    Tidy(all.areas, repeated);
    return all;
}

}  // namespace kestrova
