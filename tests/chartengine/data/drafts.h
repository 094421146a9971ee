/// Small cells written out in degrees.
#pragma once

#include "chartengine/cell/cell_draft.h"
#include "chartengine/store/chart_database.h"
#include "support/test_support.h"

namespace kestrova::drafts {

using Attributes = std::map<Attribute, std::string>;

inline GeoPoint Deg(double lat, double lon) {
    return ToGeoPoint(LatLon{lat, lon});
}

// The ring is left open: the first corner is not repeated. For a box across 180 degrees, west is
// the larger number, as in 179.8 to -179.8.
inline std::vector<GeoPoint> Box(double south, double west, double north, double east) {
    return {Deg(south, west), Deg(north, west), Deg(north, east), Deg(south, east)};
}

inline FeatureDraft Area(ObjectClass object_class, std::vector<GeoPoint> ring, Attributes attributes = {}) {
    return {object_class, Primitive::kArea, std::move(attributes), {{std::move(ring)}}};
}

inline FeatureDraft Point(ObjectClass object_class, GeoPoint position, Attributes attributes = {}) {
    return {object_class, Primitive::kPoint, std::move(attributes), {{{position}}}};
}

// An empty `least_depth` still sets DRVAL1, as a depth that is unknown.
inline FeatureDraft Water(std::vector<GeoPoint> ring, const char* least_depth) {
    return Area(ObjectClass::DEPARE, std::move(ring), {{Attribute::DRVAL1, least_depth}});
}

// The cell is read back from compiled bytes, so tests see what survives compiling, not the drafts
// themselves. Edition, update and dates keep their defaults.
inline CellPtr Compiled(const QString& name, std::uint32_t scale, std::vector<FeatureDraft> features) {
    return Cell::FromBytes(CompileCell({.info = {.name = name, .scale = scale}, .features = std::move(features)}));
}

}  // namespace kestrova::drafts
