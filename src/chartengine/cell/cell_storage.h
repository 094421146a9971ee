/// The memory behind a Cell. Private to the engine.
#pragma once

#include "chartengine/cell/cell.h"
#include "chartengine/cell/cell_format.h"

namespace kestrova {

/// Laid out like stored::Extent.
struct FeatureExtent {
    GeoRect box;
    std::uint32_t minimum_scale;
};

struct Cell::Storage {
    Storage() = default;
    Storage(const Storage&) = delete;

    /// Sets the views below and checks every index in them, so that no reader has to.
    bool Verify();
    GeoPath PathOf(const stored::Path& path) const;

    QByteArray bytes;

    const stored::CellFile* root = nullptr;
    std::uint32_t cell_key = 0;
    std::span<const stored::Feature> features;
    std::span<const FeatureExtent> extents;
    std::span<const stored::Attribute> attributes;
    std::string_view texts;
    std::span<const stored::Path> paths;
    std::span<const GeoPoint> points;
    std::span<const std::uint8_t> weights;
    std::span<const Sounding> soundings;
    std::span<const std::uint32_t> sounding_id_parts;
    std::span<const stored::DepthEdge> depth_edges;
};

}  // namespace kestrova
