/*
 * Judges features by class tables and by the depths in the criteria. The constructor goes through
 * the cell's depth contours to settle which one is in use, and DangerClassOf needs that to judge
 * contours, so a rule fits only the cell it was built from. Classes pass through MaritimeClass
 * before they are looked up in a table. A depth area or underwater object without a depth counts
 * as a danger.
 */
#include "chartengine/query/danger_rule.h"

#include <algorithm>

#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {
namespace {

using enum ObjectClass;

constexpr ObjectClass kLandAndUnknownWater[] = {LNDARE, UNSARE};
constexpr ObjectClass kConstructions[] = {CAUSWY, DAMCON, DRYDOC, DYKCON, FLODOC, FSHFAC, GATCON, GRIDRN, HULKES,
                                          LOGPON, MORFAC, OFSPLF, OILBAR, PILPNT, PONTON, PYLONS, SLCONS};
constexpr ObjectClass kMarks[] = {BCNCAR, BCNISD, BCNLAT, BCNSAW, BCNSPP, BOYCAR, BOYINB, BOYISD,
                                  BOYLAT, BOYSAW, BOYSPP, LITFLT, LITVES, bcnwtw, boywtw};
constexpr ObjectClass kOverhead[] = {BRIDGE, CBLOHD, CONVYR, PIPOHD};
/// These mostly stand on land, which is reported itself.
constexpr ObjectClass kBuildings[] = {BUISGL, CRANES, DAYMAR, FORSTC, LNDMRK, SILTNK};
constexpr ObjectClass kDepthAreas[] = {DEPARE, DRGARE};
constexpr ObjectClass kUnderwater[] = {OBSTRN, UWTROC, WRECKS};
constexpr ObjectClass kSpecialAreas[] = {ACHARE, CBLARE, CANALS, CTSARE, CTNARE, DWRTPT, DRGARE, DMPGRD,
                                         FAIRWY, FERYRT, FSHGRD, ICEARE, ICNARE, ISTZNE, MARCUL, MIPARE,
                                         OSPARE, PIPARE, PRCARE, RECTRC, RCTLPT, RESARE, SPLARE, SUBTLN,
                                         TESARE, TSELNE, TSSBND, TSSCRS, TSSLPT, TSSRON, TSEZNE, TWRTPT};

// The order matters: VerticalClearance stops at the first one that the feature has.
constexpr Attribute kClearances[] = {Attribute::VERCSA, Attribute::VERCLR, Attribute::VERCCL, Attribute::VERCOP};

bool IsOneOf(ObjectClass object_class, std::span<const ObjectClass> classes) {
    return std::ranges::find(classes, object_class) != classes.end();
}

/// Depths are compared in single precision, like the soundings and like the contour that is drawn, so that a setting
/// of 5.4 equals a charted 5.4 however it was stored.
bool IsUnder(double depth, double limit) {
    return static_cast<float>(depth) < static_cast<float>(limit);
}

}  // namespace

DangerRule::DangerRule(const Cell& cell, const DangerCriteria& criteria) : criteria_(criteria) {
    for (const Feature& contour : cell.FeaturesOf(DEPCNT)) {
        const auto depth = contour.Number(Attribute::VALDCO);
        // Keeps the shallowest contour that is not under the setting, in whatever order they come.
        // With a setting of 8 and contours of 20, 5 and 10, it takes 20, passes over 5 and ends
        // with 10. If all are shallower it stays empty.
        if (depth && !IsUnder(*depth, criteria.safety_contour))
            contour_in_use_ = std::min(*depth, contour_in_use_.value_or(*depth));
    }
}

std::optional<ObjectClass> DangerRule::DangerClassOf(const Feature& feature) const {
    const ObjectClass kind = MaritimeClass(feature.Class());
    if (IsOneOf(kind, kDepthAreas)) {
        const auto least = feature.Number(Attribute::DRVAL1);
        // The limit itself is not a danger here: with a safety contour of 10, a least depth of 9.9
        // is one and 10 is not. A dredged area is also reported as DEPARE.
        return !least || IsUnder(*least, criteria_.safety_contour) ? std::optional(DEPARE) : std::nullopt;
    }
    bool is_danger = IsOneOf(kind, kLandAndUnknownWater) || IsOneOf(kind, kConstructions) || IsOneOf(kind, kMarks) ||
                     IsOneOf(kind, kOverhead) || (IsOneOf(kind, kBuildings) && feature.Surroundings()) ||
                     (kind == DEPCNT && IsSafetyContour(feature));
    if (IsOneOf(kind, kUnderwater)) {
        const auto depth = feature.Number(Attribute::VALSOU);
        // Here the limit itself is a danger, unlike for depth areas: with a safety depth of 10, a
        // wreck at 10 is one and a wreck at 10.1 is not.
        is_danger = !depth || !IsUnder(SafetyDepth(), *depth);
    }
    return is_danger ? std::optional(kind) : std::nullopt;
}

/// A cell may have a contour in one part only; elsewhere a deeper one then bounds the unsafe water.
bool DangerRule::IsSafetyContour(const Feature& contour) const {
    const auto depth = contour.Number(Attribute::VALDCO);
    // The test of `depth` is needed because two empty optionals compare equal: a contour without a
    // value would otherwise match when no contour is in use.
    if (depth && depth == contour_in_use_) return true;
    const auto sides = contour.Surroundings();
    // With a safety contour of 10 and a 10 contour elsewhere in the cell, a 20 contour with a
    // shoalest side of 5 still counts, since 5 is under 10 and 20 is not. A contour without a
    // value is judged by its deepest side instead.
    return sides && IsUnder(sides->shoalest, criteria_.safety_contour) &&
           !IsUnder(depth.value_or(sides->deepest), criteria_.safety_contour);
}

bool DangerRule::IsDanger(const Sounding& sounding) const {
    return !IsUnder(SafetyDepth(), sounding.depth);
}

bool DangerRule::HasSpecialConditions(const Feature& feature) {
    return IsOneOf(MaritimeClass(feature.Class()), kSpecialAreas);
}

std::optional<double> VerticalClearance(const Feature& feature) {
    if (!IsOneOf(MaritimeClass(feature.Class()), kOverhead)) return std::nullopt;
    // The first clearance that the object has is its clearance; an unknown one is not made up by the next.
    for (const Attribute attribute : kClearances) {
        if (feature.Has(attribute)) return feature.Number(attribute);
    }
    return std::nullopt;
}

bool IsOverhead(const Feature& feature) {
    return IsOneOf(MaritimeClass(feature.Class()), kOverhead);
}

bool PassesUnder(const Feature& feature, double ship_height) {
    const auto clearance = VerticalClearance(feature);
    // A clearance equal to the height is not enough. A feature that is not overhead has no
    // clearance, so the answer is false for it too.
    return clearance && *clearance > ship_height;
}

}  // namespace kestrova
