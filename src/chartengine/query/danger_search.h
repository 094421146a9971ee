/// Finds what endangers a ship inside a polygon, in the best-scale cell of each place, whatever is displayed.
#pragma once

#include <span>
#include <stop_token>
#include <vector>

#include "chartengine/query/chart_object.h"

namespace kestrova {

struct DangerCriteria {
    double safety_contour = 0;                ///< Metres. Areas whose least depth is under it are dangers.
    std::optional<double> safety_depth = {};  ///< Soundings, wrecks, ... at or under it. Default: the safety contour.
};

struct ChartDanger {
    /// As it is to be reported: a shoal dredged area comes twice, as DRGARE and as DEPARE.
    ObjectClass object_class{};
    bool is_danger = true;  ///< False for an area with special conditions.
    ChartObjectId id;
    /// None for water that no cell covers, which is reported as UNSARE with the id kUncoveredWaterId.
    std::optional<ChartObject> object;
};

inline constexpr ChartObjectId kUncoveredWaterId{{'N', 'o', ' ', 'c', 'h', 'a', 'r', 't', ' ', 'd', 'a', 't', 'a'}};

struct DangerSearchResult {
    std::vector<ChartDanger> found;
    /// False when the polygon was unusable, a cell could not be read or the search was stopped. The water must then
    /// not be taken for clear, whatever was found.
    bool complete = true;
};

/// The polygon may be open or closed, concave, self-crossing or flat, and may cross 180 degrees. Its sides are rhumb
/// lines. The databases are searched as one chart. Overhead objects come whatever their clearance, and dated ones
/// whatever their dates: those are for the caller to judge. Safe on any thread.
DangerSearchResult SearchDangers(std::span<const ChartDatabasePtr> databases, std::span<const GeoPoint> polygon,
                                 const DangerCriteria& criteria, std::stop_token stop = {});

/// Metres under a bridge, cable, pipe or conveyor: the value of the first of VERCSA, VERCLR, VERCCL and VERCOP that it
/// has; none when that one holds no number.
std::optional<double> VerticalClearance(const Feature& feature);
bool IsOverhead(const Feature& feature);
/// A bridge, cable, pipe or conveyor whose clearance is known and above a ship of that height (metres): she passes
/// under it. One of unknown clearance closes the water below.
bool PassesUnder(const Feature& feature, double ship_height);

}  // namespace kestrova
