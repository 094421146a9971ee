/// Chain-node topology: lines and boundaries cut into edges, each stored once however many objects share it.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "chartengine/cell/cell_draft.h"

namespace kestrova {

class Topology {
public:
    /// A position in the file's unit.
    struct Vertex {
        std::int32_t lat = 0;
        std::int32_t lon = 0;

        auto operator<=>(const Vertex&) const = default;
    };
    using Path = std::vector<Vertex>;

    struct EdgeUse {
        std::size_t edge = 0;
        bool reversed = false;
        bool in_hole = false;
    };

    static constexpr std::int32_t kUnitsPerDegree = 10'000'000;
    static Vertex ToVertex(GeoPoint point);

    /// An area's first part is its outline and the others its holes.
    explicit Topology(const std::vector<FeatureDraft>& features);

    /// The ends of edges, each with its number.
    const std::map<Vertex, std::size_t>& Nodes() const { return nodes_; }
    const std::vector<Path>& Edges() const { return edges_; }
    /// Outlines run clockwise and holes the other way.
    const std::vector<EdgeUse>& EdgesOf(std::size_t feature) const { return uses_[feature]; }

private:
    void FindNodes(const std::vector<std::vector<Path>>& paths);
    void CutIntoEdges(const Path& path, bool in_hole, std::vector<EdgeUse>& uses);

    std::map<Vertex, std::size_t> nodes_;
    std::vector<Path> edges_;
    std::map<std::pair<Vertex, Vertex>, EdgeUse> by_first_step_;
    std::vector<std::vector<EdgeUse>> uses_;
};

}  // namespace kestrova
