/*
 * Chooses the symbols and paint of buoys, beacons, topmarks and landmarks. Attribute values index
 * tables of symbol names, and the Depict functions append the resulting marks to the instructions.
 * DepictMark and DepictTopmark both rely on TraditionalSymbol, so that a topmark is fitted to the
 * very symbol drawn beneath it. With simplified symbols the mark is drawn another way and its
 * topmark is dropped. CarrierOf finds what a topmark or a light stands on, and the light rules use
 * it too.
 */
#include <span>

#include "chartengine/cell/cell.h"
#include "chartengine/portrayal/conditional_rules.h"
#include "chartengine/portrayal/mark_colours.h"

namespace kestrova {
namespace {

using enum Attribute;
using enum ObjectClass;

// Symbols by the value of an attribute; the first serves for any other value.
constexpr std::string_view kByBuoyShape[] = {"buoy-pillar", "buoy-cone",   "buoy-can",   "buoy-sphere", "buoy-pillar",
                                             "buoy-spar",   "buoy-barrel", "buoy-super", "buoy-spar"};
constexpr std::string_view kByBeaconShape[] = {"beacon",         "beacon-stake", "beacon-withy", "beacon-tower",
                                               "beacon-lattice", "beacon",       "beacon-cairn", "beacon"};
constexpr std::string_view kByQuadrant[] = {"simple-round", "simple-north", "simple-east", "simple-south",
                                            "simple-west"};
// The position in the list is the value of TOPSHP, so entries can't be moved or left out even
// where a symbol is repeated. The list ends at 32; a value of 33 gives "top-other".
constexpr std::string_view kByTopmarkShape[] = {
    "top-other",       "top-cone-up",     "top-cone-down",      "top-sphere",
    "top-spheres",     "top-can",         "top-board",          "top-saltire",
    "top-cross",       "top-diamond",     "top-west",           "top-east",
    "top-diamond",     "top-north",       "top-south",          "top-besom-down",
    "top-besom-up",    "top-flag",        "top-sphere-diamond", "top-square",
    "top-board",       "top-can",         "top-trapezium",      "top-trapezium-down",
    "top-cone-up",     "top-cone-down",   "top-sphere",         "top-crosses",
    "top-tee",         "top-cone-sphere", "top-cross-sphere",   "top-diamond-sphere",
    "top-sphere-cone",
};

// Indexed by CATLMK from 1 to 20. Where a category has no symbol of its own, the ring is repeated
// to keep the later ones in place.
constexpr std::string_view kByLandmarkCategory[] = {
    "ring",  "cairn",     "ring",     "chimney",  "aerial",   "flagstaff",    "flare-stack",
    "mast",  "flagstaff", "monument", "monument", "ring",     "monument",     "monument",
    "cross", "dome",      "aerial",   "tower",    "windmill", "wind-turbine", "church",
};

std::string_view Pick(std::span<const std::string_view> symbols, std::optional<int> value) {
    // A missing, zero, negative or too large value gives entry 0, so the table must not be empty.
    // In kByQuadrant 4 gives "simple-west" and 5 gives "simple-round".
    return symbols[value && *value > 0 && *value < std::ssize(symbols) ? *value : 0];
}

bool IsBeacon(ObjectClass object_class) {
    // The comparison holds only while nothing but beacons is numbered between BCNCAR and BCNSPP;
    // IsMark relies on the same for buoys.
    return (object_class >= BCNCAR && object_class <= BCNSPP) || object_class == bcnwtw;
}

bool IsMark(ObjectClass object_class) {
    return IsBeacon(object_class) || (object_class >= BOYCAR && object_class <= BOYSPP) || object_class == boywtw ||
           object_class == LITFLT || object_class == LITVES;
}

// DepictMark asks this as well, to write in letters the colours that the paint can't show.
bool IsPrintedInBlack(const DrawSettings& settings) {
    return IsPaperChart(settings) && !settings.parameters.IsOn(DrawParameter::kColouredMarks);
}

Paintwork PaintworkOf(const Feature& feature, const DrawSettings& settings) {
    using enum Paintwork::Bands;
    // By COLPAT. The entry for 0 is never read, as a missing or unlisted pattern keeps the
    // horizontal bands that Paintwork starts with.
    constexpr Paintwork::Bands kByPattern[] = {kHorizontal, kHorizontal, kVertical, kVertical,
                                               kSquared,    kHorizontal, kBorder};
    Paintwork paintwork;
    for (const int value : feature.List(COLOUR)) {
        // Paintwork has room for four colours; further ones are left out.
        if (paintwork.count == paintwork.colours.size()) break;
        const MarkColour colour = MarkColourOf(value);
        // Colours not printed black take that of deep water, which is white on the paper chart by
        // day. A green and white mark becomes black and white, a red one wholly white.
        const ColourToken ink = colour.printed_black ? ColourToken::CHBLK : ColourToken::DEPDW;
        paintwork.colours[paintwork.count++] = IsPrintedInBlack(settings) ? ink : colour.paint;
    }
    // A mark without colours is grey, also on a chart printed in black.
    if (paintwork.count == 0) return Paintwork::Plain(MarkColourOf(0).paint);
    const int pattern = feature.Integer(COLPAT).value_or(0);
    if (pattern > 0 && pattern < std::ssize(kByPattern)) paintwork.bands = kByPattern[pattern];
    return paintwork;
}

std::string_view TraditionalSymbol(const Feature& mark) {
    if (mark.Class() == LITFLT) return "light-float";
    if (mark.Class() == LITVES) return "light-vessel";
    if (IsBeacon(mark.Class())) return Pick(kByBeaconShape, mark.Integer(BCNSHP));
    // Whatever is neither a light float, a light vessel nor a beacon is taken for a buoy.
    return Pick(kByBuoyShape, mark.Integer(BOYSHP));
}

std::string_view SimplifiedLateralBuoy(const Feature& buoy) {
    constexpr int kConical = 1, kCan = 2;  // BOYSHP
    const int shape = buoy.Integer(BOYSHP).value_or(0);
    // The shape, if conical or can, wins over CATLAM. A pillar buoy, shape 4, goes on to CATLAM,
    // where 1 gives a can and 2 a cone.
    if (shape == kConical) return "simple-cone";
    if (shape == kCan) return "simple-can";
    const int hand = buoy.Integer(CATLAM).value_or(0);
    if (hand == 0) return "simple-round";
    // In both regions of buoyage the marks to be left to port, the odd values, are cans.
    return hand % 2 == 1 ? "simple-can" : "simple-cone";
}

PointMark SimplifiedMark(const Feature& mark, const DrawSettings& settings) {
    const Paintwork colours = PaintworkOf(mark, settings);
    const auto symbol = [&](std::string_view name) {
        return PointMark{SymbolNamed(name), PointMark::Role::kAid, colours};
    };
    switch (mark.Class()) {
        case BOYCAR: return symbol(Pick(kByQuadrant, mark.Integer(CATCAM)));
        // Each name of kByQuadrant is thus asked for with a suffix as well: CATCAM 1 gives
        // "simple-north-beacon", and a missing value "simple-round-beacon".
        case BCNCAR: return symbol(std::string(Pick(kByQuadrant, mark.Integer(CATCAM))) + "-beacon");
        case BOYISD:
        case BCNISD: return symbol("simple-isolated");
        case BOYSAW: return symbol("simple-safe-water");
        case BOYLAT:
        case boywtw: return symbol(SimplifiedLateralBuoy(mark));
        case BOYINB:
        case LITFLT:
        case LITVES: return symbol("simple-large");
        default: return symbol(IsBeacon(mark.Class()) ? "simple-beacon" : "simple-round");
    }
}

}  // namespace

std::optional<Feature> CarrierOf(const Feature& feature) {
    // The recorded master is returned whatever its class, which is why DepictTopmark still tests
    // it with IsMark.
    if (auto master = feature.Master()) return master;
    // Not every producer records the relation.
    for (const Feature& other : feature.Owner().FeaturesIn(GeoRect::At(feature.Position()))) {
        // An area or line that touches the position can't be a carrier. If several points qualify,
        // the first one found is taken.
        if (other.Kind() == Primitive::kPoint && (IsMark(other.Class()) || other.Class() == LNDMRK)) return other;
    }
    return std::nullopt;
}

void DepictMark(const Feature& feature, const DrawSettings& settings, Instructions& out) {
    if (UsesSimplifiedSymbols(settings)) {
        out.push_back(SimplifiedMark(feature, settings));
        return;
    }
    out.push_back(
        PointMark{SymbolNamed(TraditionalSymbol(feature)), PointMark::Role::kAid, PaintworkOf(feature, settings)});
    // The letters stand in for colours lost in print, so they appear only where the paint is black
    // and white.
    if (!IsPrintedInBlack(settings) || !settings.parameters.IsOn(DrawParameter::kPaperChartDetail)) return;
    std::string letters;
    // The letters keep the order and repeats of the attribute, and are not cut at four: 3, 1, 3
    // gives "RWR". Unknown values add nothing.
    for (const int value : feature.List(COLOUR)) letters += MarkColourOf(value).letters;
    if (!letters.empty()) out.push_back(Label{QString::fromStdString(letters), Label::Kind::kImportant});
}

void DepictTopmark(const Feature& feature, const DrawSettings& settings, Instructions& out) {
    const auto carrier = CarrierOf(feature);
    const bool on_mark = carrier && IsMark(carrier->Class());
    // A simplified symbol tells by its own shape what the topmark would.
    if (on_mark && UsesSimplifiedSymbols(settings)) return;

    // On a mark the symbol is looked up only for the place and lean of its top, as DepictMark
    // draws it. Without a mark the post has to be drawn here.
    const Symbol* support = SymbolNamed(on_mark ? TraditionalSymbol(*carrier) : "daymark-post");
    if (!on_mark) out.push_back(PointMark{support, PointMark::Role::kAid});
    // A topmark without colours takes those of the mark under it; standing alone it is grey.
    const Feature& painted = feature.List(COLOUR).isEmpty() && on_mark ? *carrier : feature;
    out.push_back(PointMark{.symbol = SymbolNamed(Pick(kByTopmarkShape, feature.Integer(TOPSHP))),
                            .role = PointMark::Role::kAid,
                            .paintwork = PaintworkOf(painted, settings),
                            .lean = support->top_lean,
                            .offset = support->top});
}

void DepictLandmark(const Feature& feature, const DrawSettings& settings, Instructions& out) {
    constexpr int kMosque = 26, kTelevision = 30, kRadio = 31, kLightSupport = 33;  // FUNCTN
    const AttributeValues functions = feature.List(FUNCTN);
    std::string_view symbol = Pick(kByLandmarkCategory, feature.Integer(CATLMK));
    // Each later test overrides the earlier ones: a mosque that is also a radio mast is drawn as a
    // mast, and on the paper chart a light support becomes a star whatever else it is.
    if (functions.contains(kMosque)) symbol = "minaret";
    if (functions.contains(kTelevision) || functions.contains(kRadio)) symbol = "radio-mast";
    const bool lighthouse = functions.contains(kLightSupport);
    // DepictLight adds no star where it finds a carrier, so the lighthouse has to bring it.
    if (lighthouse && IsPaperChart(settings)) symbol = "light-star";
    // Supporting a light makes a landmark conspicuous, and so black, even if CONVIS is missing.
    const bool conspicuous = lighthouse || feature.Integer(CONVIS) == 1;
    out.push_back(PointMark{SymbolNamed(symbol), lighthouse ? PointMark::Role::kAid : PointMark::Role::kObject,
                            Paintwork::Plain(conspicuous ? ColourToken::CHBLK : ColourToken::LANDF)});
}

}  // namespace kestrova
