/*
 * Cuts the lines and boundaries of a cell's features into edges between nodes. The constructor
 * turns the features into paths of whole numbers, finds the nodes over all paths together, and
 * only then cuts, because a node that one feature causes must split the paths of the others too.
 * Edges are numbered as they are first met, and uses_ lists them for each feature in path order.
 */
#include "s57writer/topology.h"

#include <algorithm>

#include "geo/units.h"

namespace kestrova {
namespace {

using Path = Topology::Path;

bool RunsClockwise(const Path& ring) {
    double sum = 0;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        // Each step adds its eastward move times twice its mean height above the first vertex, so
        // a ring that goes north, east, south and west sums to above 0. Doubles keep the 32-bit
        // sums from overflowing.
        sum += (static_cast<double>(ring[i].lon) - ring[i - 1].lon) *
               (static_cast<double>(ring[i].lat) + ring[i - 1].lat - 2.0 * ring[0].lat);
    }
    return sum > 0;
}

std::vector<Path> PathsOf(const FeatureDraft& feature) {
    std::vector<Path> paths;
    if (feature.kind != Primitive::kLine && feature.kind != Primitive::kArea) return paths;
    for (const PathDraft& part : feature.parts) {
        Path path;
        for (const GeoPoint point : part.points) path.push_back(Topology::ToVertex(point));
        // Rounding can make neighbouring points equal, and a step between them would have no
        // length.
        path.erase(std::unique(path.begin(), path.end()), path.end());
        if (path.size() < 2) continue;
        if (feature.kind == Primitive::kArea) {
            if (path.front() != path.back()) path.push_back(path.front());
            if (RunsClockwise(path) != paths.empty()) std::ranges::reverse(path);
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace

Topology::Vertex Topology::ToVertex(GeoPoint point) {
    return {.lat = Round(nrm2deg(point.Fi) * kUnitsPerDegree), .lon = Round(nrm2deg(point.La) * kUnitsPerDegree)};
}

Topology::Topology(const std::vector<FeatureDraft>& features) : uses_(features.size()) {
    std::vector<std::vector<Path>> paths;
    paths.reserve(features.size());
    for (const FeatureDraft& feature : features) paths.push_back(PathsOf(feature));
    FindNodes(paths);
    for (std::size_t feature = 0; feature < features.size(); ++feature) {
        for (std::size_t part = 0; part < paths[feature].size(); ++part) {
            CutIntoEdges(paths[feature][part], features[feature].kind == Primitive::kArea && part > 0, uses_[feature]);
        }
    }
}

/// A node is where a path begins or ends, or where paths part.
void Topology::FindNodes(const std::vector<std::vector<Path>>& paths) {
    std::map<Vertex, std::set<Vertex>> neighbours;
    for (const std::vector<Path>& parts : paths) {
        for (const Path& path : parts) {
            nodes_.emplace(path.front(), nodes_.size());
            nodes_.emplace(path.back(), nodes_.size());
            for (std::size_t i = 1; i < path.size(); ++i) {
                neighbours[path[i]].insert(path[i - 1]);
                neighbours[path[i - 1]].insert(path[i]);
            }
        }
    }
    for (const auto& [vertex, others] : neighbours) {
        // With two neighbours, paths just pass through. Where two areas cease to share a border
        // the vertex has three, and where a path turns back on itself it can have one.
        if (others.size() != 2) nodes_.emplace(vertex, nodes_.size());
    }
}

void Topology::CutIntoEdges(const Path& path, bool in_hole, std::vector<EdgeUse>& uses) {
    const auto is_node = [&](Vertex vertex) { return nodes_.contains(vertex); };
    for (auto start = path.begin(); start + 1 != path.end();) {
        const auto end = std::find_if(start + 1, path.end(), is_node);
        // Between nodes a vertex has exactly two neighbours, so the first step settles the whole
        // edge.
        const auto [found, is_new] = by_first_step_.try_emplace({start[0], start[1]}, EdgeUse{.edge = edges_.size()});
        if (is_new) {
            // The edge is also filed under its first step from the far end. Once ABC is stored, a
            // path through CBA finds the step CB and reuses the edge as reversed.
            by_first_step_.try_emplace({end[0], end[-1]}, EdgeUse{.edge = edges_.size(), .reversed = true});
            edges_.emplace_back(start, end + 1);
        }
        uses.push_back({found->second.edge, found->second.reversed, in_hole});
        start = end;
    }
}

}  // namespace kestrova
