/*
 * Goes through the cells best first, lets each take its share of the polygon and searches that
 * share with a DangerRule made for the cell. The loop ends early once the whole area is taken;
 * otherwise the rest is reported as uncovered water. Trouble on the way clears `complete` but
 * keeps the dangers found so far.
 */
#include "chartengine/query/danger_search.h"

#include <algorithm>
#include <cmath>

#include "chartengine/query/cell_order.h"
#include "chartengine/query/danger_rule.h"
#include "chartengine/query/search_area.h"
#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {
namespace {

void SearchCell(const QString& database, const CellPtr& cell, const SearchRegion& region,
                const DangerCriteria& criteria, std::vector<ChartDanger>& found) {
    const DangerRule rule(*cell, criteria);
    const auto report = [&](ObjectClass object_class, bool is_danger, const ChartObject& object) {
        found.push_back({object_class, is_danger, object.Id(), object});
    };
    // The box only narrows the choice; Contains and Meets below decide against the region itself.
    for (const Feature& feature : cell->FeaturesIn(region.Box())) {
        const auto soundings = feature.Soundings();
        for (std::uint32_t index = 0; index < soundings.size(); ++index) {
            if (rule.IsDanger(soundings[index]) && region.Contains(soundings[index].position)) {
                report(ObjectClass::SOUNDG, true, {database, cell, feature.Index(), index});
            }
        }
        const auto danger_class = rule.DangerClassOf(feature);
        const bool is_special = DangerRule::HasSpecialConditions(feature);
        // The region is tested last, so only features that would be reported need the geometry.
        if ((!danger_class && !is_special) || !region.Meets(feature)) continue;
        if (danger_class) report(*danger_class, true, {database, cell, feature.Index()});
        if (is_special) report(MaritimeClass(feature.Class()), false, {database, cell, feature.Index()});
    }
}

}  // namespace

DangerSearchResult SearchDangers(std::span<const ChartDatabasePtr> databases, std::span<const GeoPoint> polygon,
                                 const DangerCriteria& criteria, std::stop_token stop) {
    DangerSearchResult result;
    // A limit that is infinite or not a number makes the result incomplete from the start, though
    // the search still runs. A missing safety depth passes as 0, which is finite.
    result.complete = std::isfinite(criteria.safety_contour) && std::isfinite(criteria.safety_depth.value_or(0));
    try {
        SearchArea area(polygon);
        for (const CellCandidate& candidate : CellsBestFirst(databases, area.Box())) {
            if (area.IsAllTaken()) break;
            if (stop.stop_requested()) return {.found = std::move(result.found), .complete = false};
            const CellPtr cell = candidate.database->OpenCell(candidate.index);
            // The file may be newer than the snapshot's index: what counts is the coverage of the data that is read.
            const auto share = area.TakeShare(cell ? cell->Info() : candidate.Info());
            if (share && cell) SearchCell(candidate.database->Name(), cell, *share, criteria, result.found);
            // The share of a cell that did not open goes unsearched, so the result must not pass
            // as complete.
            if (share && !cell) result.complete = false;
        }
        if (!area.IsAllTaken()) result.found.push_back({.object_class = ObjectClass::UNSARE, .id = kUncoveredWaterId});
    } catch (const GeometryError&) {
        result.complete = false;
    }
    return result;
}

}  // namespace kestrova
