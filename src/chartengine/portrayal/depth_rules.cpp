/*
 * Decides how depth areas, seabed dangers, soundings and restrictions are drawn. Both danger tests
 * rest on the depth that DepthOverDanger reckons with and hold it against the safety contour,
 * while area shades are chosen by contour from the least depth. The Depict functions only append
 * to the instructions they are given.
 */
#include <algorithm>

#include "chartengine/cell/cell.h"
#include "chartengine/portrayal/conditional_rules.h"

namespace kestrova {
namespace {

using enum Attribute;
using enum DrawParameter;

constexpr int kNonDangerousWreck = 1;  // CATWRK
constexpr int kFoulGround = 7;         // CATOBS
constexpr int kWithinAreaDepths = 1;   // EXPSOU
constexpr int kDeeperThanArea = 3;
constexpr int kSweptByWireDrag = 6;  // TECSOU

/// The depth to reckon with over a danger: the worst, unless the chart says better.
double DepthOverDanger(const Feature& feature, const SurroundingDepth& around) {
    // A sounded depth overrides every estimate below, so the order of these tests matters.
    if (const auto sounded = feature.Number(VALSOU)) return *sounded;
    const int exposition = feature.Integer(EXPSOU).value_or(0);
    if (exposition == kWithinAreaDepths || exposition == kDeeperThanArea) return around.shoalest;
    if (feature.Integer(CATOBS) == kFoulGround) return around.deepest;
    constexpr double kOverNonDangerousWreck = 20.1;
    constexpr double kTallestWreck = 66;
    if (feature.Integer(CATWRK) == kNonDangerousWreck) {
        // With surroundings of 100 m at the shoalest, 34 m is assumed over the wreck; with 50 m
        // the difference is -16, and 20.1 holds.
        return std::max(kOverNonDangerousWreck, around.shoalest - kTallestWreck);
    }
    // With nothing known the danger is taken to reach the surface, which puts it within any safety
    // contour of 0 or more.
    return 0;
}

// With contours at 5, 10 and 20 m, depths of 3, 7, 15 and 30 give DEPVS, DEPMS, DEPMD and DEPDW.
// With two shades, 7 gives DEPVS and 15 gives DEPDW. Drying areas keep DEPIT either way.
ColourToken ShadeOf(float least_depth, const DrawParameters& parameters) {
    const auto shoaler_than = [&](DrawParameter contour) {
        return DepthEdge::IsShoal(least_depth, parameters.Get(contour));
    };
    if (least_depth < 0) return ColourToken::DEPIT;
    // The safety contour is asked first: whatever the other two are set to, unsafe water never looks safe.
    const bool two_shades = parameters.IsOn(kTwoShades);
    if (shoaler_than(kSafetyContour)) {
        return two_shades || shoaler_than(kShallowContour) ? ColourToken::DEPVS : ColourToken::DEPMS;
    }
    return !two_shades && shoaler_than(kDeepContour) ? ColourToken::DEPMD : ColourToken::DEPDW;
}

}  // namespace

bool IsSeabedDanger(ObjectClass object_class) {
    using enum ObjectClass;
    return object_class == WRECKS || object_class == UWTROC || object_class == OBSTRN;
}

bool IsIsolatedDanger(const Feature& feature, const DrawSettings& settings) {
    if (!IsSeabedDanger(feature.Class())) return false;
    const auto around = feature.Surroundings();
    if (!around) return false;
    const double safety_contour = settings.parameters.Get(kSafetyContour);
    // Both sides are narrowed to float, so a difference finer than that does not decide. A danger
    // exactly at the contour still counts.
    if (static_cast<float>(DepthOverDanger(feature, *around)) > static_cast<float>(safety_contour)) return false;
    // Where the deepest water around is not shoal, the danger stands in water that otherwise looks
    // passable. In shoal water it is marked only on request, and not where even the deepest part
    // dries.
    if (!DepthEdge::IsShoal(around->deepest, safety_contour)) return true;
    return settings.parameters.IsOn(kShallowWaterDangers) && around->deepest >= 0;
}

bool IsDangerWithinSafetyContour(const Feature& feature, const DrawSettings& settings) {
    if (!IsSeabedDanger(feature.Class())) return false;
    // Without surroundings a default SurroundingDepth stands in, so the danger is still judged,
    // whereas IsIsolatedDanger then answers false.
    const double depth = DepthOverDanger(feature, feature.Surroundings().value_or(SurroundingDepth{}));
    return static_cast<float>(depth) <= static_cast<float>(settings.parameters.Get(kSafetyContour));
}

void DepictDepthShade(const Feature& feature, const DrawSettings& settings, Instructions& out) {
    // An area of unknown depth may dry, unless it was dredged.
    const double unknown = feature.Class() == ObjectClass::DRGARE ? 0 : -1;
    // The substitute -1 lies below 0 and so makes ShadeOf return DEPIT; 0 does not, and goes on to
    // the contour tests.
    const auto least_depth = static_cast<float>(feature.Number(DRVAL1).value_or(unknown));
    out.push_back(AreaFill{ShadeOf(least_depth, settings.parameters)});
    if (settings.parameters.IsOn(kShallowPattern) && !IsPaperChart(settings) &&
        DepthEdge::IsShoal(least_depth, settings.parameters.Get(kSafetyContour))) {
        out.push_back(AreaPattern{SymbolNamed("shallow-water")});
    }
}

void DepictDangerDepth(const Feature& feature, const DrawSettings& settings, Instructions& out) {
    const auto depth = feature.Number(VALSOU);
    // Only a sounded depth is written. The estimate from DepthOverDanger serves the tests and
    // never appears as a figure.
    if (!depth || !settings.parameters.IsOn(kDangerDepths)) return;
    out.push_back(DangerDepth{*depth});
    if (feature.ListContains(TECSOU, kSweptByWireDrag)) out.push_back(PointMark{SymbolNamed("swept-sounding")});
}

void DepictSoundings(const Feature&, const DrawSettings&, Instructions& out) {
    out.push_back(SoundingField{});
}

void DepictRestriction(const Feature& feature, const DrawSettings&, Instructions& out) {
    struct Restriction {
        // Shorter lists are filled up with 0, which applies() must skip so that padding never
        // counts as a match.
        std::array<int, 4> values;  // Of RESTRN.
        std::string_view symbol;
    };
    static constexpr Restriction kGravestFirst[] = {
        {{7, 8, 14}, "no-entry"},
        {{1, 2}, "no-anchoring"},
        {{3, 4, 5, 6}, "no-fishing"},
    };
    const AttributeValues values = feature.List(RESTRN);
    const auto applies = [&](int value) { return value != 0 && values.contains(value); };
    // The fallback when no row below matches: a RESARE gets the caution sign even without values,
    // another class only if it has some.
    std::string_view symbol = values.isEmpty() && feature.Class() != ObjectClass::RESARE ? "" : "caution-area";
    for (const Restriction& restriction : kGravestFirst) {
        // The first matching row wins, so the order of the table is the ranking: values 1 and 7
        // together give only "no-entry".
        if (std::ranges::none_of(restriction.values, applies)) continue;
        symbol = restriction.symbol;
        break;
    }
    if (!symbol.empty()) out.push_back(PointMark{SymbolNamed(symbol), PointMark::Role::kAreaNote});
}

}  // namespace kestrova
