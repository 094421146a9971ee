/// Has GDAL read a base cell and apply its updates, and hands over the result as plain nodes, edges and features.
#pragma once

#include <map>
#include <vector>

#include "apps/cellcompiler/record_ledger.h"
#include "chartengine/cell/cell_draft.h"

namespace kestrova {

/// A feature's pointer to a node or an edge.
struct SpatialLink {
    RecordName target;
    bool reversed = false;
    EdgeFlags flags;
};

struct LinkedFeature {
    std::uint32_t number = 0;
    FeatureDraft draft;  ///< Still without attributes and geometry.
    std::vector<SpatialLink> links;
};

struct GdalCell {
    CellInfo info;  ///< Without name and dates.
    /// A node's points (a cluster of soundings has many); an edge's, with its two nodes.
    std::map<RecordName, std::vector<Sounding>> geometry;
    std::vector<LinkedFeature> features;
};

/// Throws a Refusal.
GdalCell ReadWithGdal(const std::map<QString, QByteArray>& sources);

}  // namespace kestrova
