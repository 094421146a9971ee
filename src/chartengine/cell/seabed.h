/// The depth areas and land of a cell being compiled: which depths meet along a side, and what an object lies in.
#pragma once

#include <unordered_map>
#include <vector>

#include "chartengine/cell/cell_draft.h"
#include "chartengine/cell/cell_plane.h"

namespace kestrova {

class Seabed {
public:
    /// The features must outlive it.
    Seabed(const std::vector<FeatureDraft>& features, const CellPlane& plane);

    /// DRVAL1 of a depth or dredged area, DepthEdge::kNoDepth for land or an unknown depth, nothing for other features.
    static std::optional<float> LeastDepthOf(const FeatureDraft& feature);

    /// The least depths of the areas that have this side in their boundary.
    std::optional<SurroundingDepth> Beside(GeoPoint a, GeoPoint b) const;
    /// See Feature::Surroundings.
    std::optional<SurroundingDepth> Around(const FeatureDraft& feature, GeoPoint anchor) const;

private:
    using Side = std::pair<std::uint64_t, std::uint64_t>;
    struct SideHash {
        std::size_t operator()(const Side& side) const { return qHashMulti(0, side.first, side.second); }
    };
    struct Water {
        const FeatureDraft* area;
        GeoRect box;
        float least_depth;
    };

    static Side SideOf(GeoPoint a, GeoPoint b);
    std::optional<SurroundingDepth> At(GeoPoint point) const;

    CellPlane plane_;
    std::vector<Water> waters_;
    std::unordered_map<Side, SurroundingDepth, SideHash> sides_;
};

}  // namespace kestrova
