/*
 * Works out which charted depths surround an object, or meet along a line, while a cell is
 * compiled. The constructor goes over the features once and fills two indexes: water areas with
 * their boxes, for lookups by point, and the sides of water and land rings, for lookups by
 * segment. Around picks an index by object class: contours use the sides, hazards and buildings
 * the areas. Widen merges what several lookups find into one range.
 */
#include "chartengine/cell/seabed.h"

#include <algorithm>
#include <bit>

#include "chartengine/cell/cell.h"
#include "chartengine/cell/draft_geometry.h"
#include "chartengine/s57/attribute_text.h"
#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {
namespace {

using enum ObjectClass;

constexpr ObjectClass kWaterClasses[] = {DEPARE, DRGARE};
constexpr ObjectClass kDepthlessClasses[] = {LNDARE, UNSARE, FLODOC, HULKES, PONTON};
constexpr ObjectClass kHazardClasses[] = {WRECKS, UWTROC, OBSTRN};
constexpr ObjectClass kBuildingClasses[] = {BUISGL, CRANES, DAYMAR, FORSTC, LNDMRK, SILTNK};

/// So many points of a hazard's outline are looked up, beside its middle.
constexpr std::size_t kOutlineSamples = 8;

bool IsOneOf(const FeatureDraft& feature, std::span<const ObjectClass> classes) {
    return std::ranges::find(classes, MaritimeClass(feature.object_class)) != classes.end();
}

void Widen(std::optional<SurroundingDepth>& range, std::optional<SurroundingDepth> by) {
    if (!by) return;
    range =
        range ? SurroundingDepth{std::min(range->shoalest, by->shoalest), std::max(range->deepest, by->deepest)} : by;
}

}  // namespace

Seabed::Seabed(const std::vector<FeatureDraft>& features, const CellPlane& plane) : plane_(plane) {
    for (const FeatureDraft& feature : features) {
        const auto depth = LeastDepthOf(feature);
        if (!depth) continue;
        // Land goes into the sides only, so a point on land finds a depth only where a water area
        // covers it too.
        if (IsOneOf(feature, kWaterClasses))
            waters_.push_back({&feature, plane.BoxOf(feature.parts.front().points), *depth});
        for (const PathDraft& ring : feature.parts) {
            for (std::size_t i = 1; i < ring.points.size(); ++i) {
                const Side side = SideOf(ring.points[i - 1], ring.points[i]);
                // A side that is already known keeps its range here and is widened by the next
                // statement: areas of 5 and 10 metres that share a side leave shoalest 5 and
                // deepest 10.
                SurroundingDepth& depths = sides_.try_emplace(side, SurroundingDepth{*depth, *depth}).first->second;
                depths = {std::min(depths.shoalest, *depth), std::max(depths.deepest, *depth)};
            }
        }
    }
}

std::optional<float> Seabed::LeastDepthOf(const FeatureDraft& feature) {
    if (feature.kind != Primitive::kArea) return std::nullopt;
    if (IsOneOf(feature, kDepthlessClasses)) return DepthEdge::kNoDepth;
    if (!IsOneOf(feature, kWaterClasses)) return std::nullopt;
    const auto text = feature.attributes.find(Attribute::DRVAL1);
    const auto depth = text != feature.attributes.end() ? LeadingNumber(text->second) : std::nullopt;
    // Water without a readable depth still gives a value; returning nothing would make the
    // constructor drop the area and its sides.
    return depth ? static_cast<float>(*depth) : DepthEdge::kNoDepth;
}

// Two areas may run along their shared side in opposite directions, so the ends are put in order
// to give one key. Points match only when they are equal to the bit.
Seabed::Side Seabed::SideOf(GeoPoint a, GeoPoint b) {
    return std::minmax({std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b)});
}

std::optional<SurroundingDepth> Seabed::Beside(GeoPoint a, GeoPoint b) const {
    const auto found = sides_.find(SideOf(a, b));
    return found != sides_.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<SurroundingDepth> Seabed::At(GeoPoint point) const {
    std::optional<SurroundingDepth> depths;
    for (const Water& water : waters_) {
        // The box is a cheap test that spares most areas the walk along their rings.
        if (water.box.Contains(point) && AreaContains(*water.area, point, plane_)) {
            Widen(depths, SurroundingDepth{water.least_depth, water.least_depth});
        }
    }
    return depths;
}

std::optional<SurroundingDepth> Seabed::Around(const FeatureDraft& feature, GeoPoint anchor) const {
    if (feature.parts.empty()) return std::nullopt;
    if (IsOneOf(feature, kBuildingClasses)) return At(anchor);

    std::optional<SurroundingDepth> depths;
    if (feature.object_class == DEPCNT) {
        for (const PathDraft& part : feature.parts) {
            for (std::size_t i = 1; i < part.points.size(); ++i)
                Widen(depths, Beside(part.points[i - 1], part.points[i]));
        }
    } else if (IsOneOf(feature, kHazardClasses)) {
        depths = At(anchor);
        const std::vector<GeoPoint>& outline = feature.parts.front().points;
        // The step keeps this to eight lookups at most: 100 points give a step of 13 and the
        // indexes 1, 14 and so on to 92. An outline of one point adds nothing to the anchor.
        for (std::size_t i = 1; i < outline.size(); i += outline.size() / kOutlineSamples + 1)
            Widen(depths, At(outline[i]));
    }
    return depths;
}

}  // namespace kestrova
