/*
 * Draws a light as a sector arc or a flare and adds, where they apply, a ring, a star or dot, and
 * a description. DepictLight is called for one light at a time and nothing is remembered between
 * calls. It first collects the lights at the same position, and these neighbours decide how far
 * out an arc lies, which way a flare leans and which light writes the shared text. The calls agree
 * with each other because each sees the same neighbours and settles ties by cell order or sector
 * width.
 */
#include <algorithm>
#include <cmath>

#include "chartengine/cell/cell.h"
#include "chartengine/portrayal/conditional_rules.h"
#include "chartengine/portrayal/light_description.h"
#include "chartengine/portrayal/mark_colours.h"

namespace kestrova {
namespace {

using enum Attribute;

constexpr double kSectorRadius = 68;
// An arc that a wider one overlaps moves out to this radius so that both can be seen; the legs are
// longer than either radius.
constexpr double kOverlappedSectorRadius = 82;
constexpr double kLegLength = 92;
constexpr double kRingRadius = 48;
constexpr double kMajorLightMiles = 10;
constexpr double kFlareLean = 135;
constexpr double kSecondFlareLean = 45;

struct Arc {
    double from;
    double sweep;

    bool Overlaps(const Arc& other) const {
        constexpr double kTouching = 0.01;
        // How far clockwise the other arc starts from this one, from 0 up to 360. Adding 720 keeps
        // the operand of fmod positive.
        const double start = std::fmod(other.from - from + 720, 360);
        // The second test catches an arc that starts outside and runs into this one: for 10 with
        // sweep 90 and 350 with sweep 30, start is 340 and 340 + 30 passes 360. Arcs that merely
        // share a limit do not count.
        return start < sweep - kTouching || start + other.sweep > 360 + kTouching;
    }
};

/// The cell gives bearings from seaward; the chart draws them from the light.
std::optional<Arc> SectorOf(const Feature& light) {
    const auto first = light.Number(SECTR1);
    const auto last = light.Number(SECTR2);
    if (!first || !last) return std::nullopt;
    const double sweep = std::fmod(*last - *first + 720, 360);
    // Equal limits and a full circle, 0 to 360, both come out as 0 and count as no sector. Limits
    // of 350 and 20 give 30.
    if (!(sweep > 0)) return std::nullopt;
    return Arc{std::fmod(*first + 180, 360), sweep};
}

ColourToken ColourOf(const Feature& light) {
    const AttributeValues colours = light.List(COLOUR);
    // An alternating light is shown in the colour that it has besides white.
    const auto coloured = std::ranges::find_if(colours, [](int colour) { return colour != kWhite; });
    if (coloured != colours.end()) return MarkColourOf(*coloured).light;
    // Reached when the list is empty or white alone; an empty one takes the colour of an unknown
    // value.
    return MarkColourOf(colours.isEmpty() ? 0 : kWhite).light;
}

bool IsHardToSee(const Feature& light) {
    constexpr int kFaint = 3, kObscured = 7, kPartlyObscured = 8;  // LITVIS
    const AttributeValues visibility = light.List(LITVIS);
    return visibility.contains(kFaint) || visibility.contains(kObscured) || visibility.contains(kPartlyObscured);
}

/// The lights at the position of one, itself included, in cell order.
std::vector<Feature> LightsAt(const Feature& light) {
    std::vector<Feature> lights = light.Owner().FeaturesIn(GeoRect::At(light.Position()));
    std::erase_if(lights, [](const Feature& other) { return other.Class() != ObjectClass::LIGHTS; });
    return lights;
}

void AddSector(const Feature& light, Arc arc, const std::vector<Feature>& neighbours, Instructions& out) {
    const bool overlapped = std::ranges::any_of(neighbours, [&](const Feature& other) {
        const auto wider = SectorOf(other);
        // The light is among its own neighbours, but nothing is strictly wider than itself. Of a
        // 30 degree sector inside one of 200, only the narrow one moves out.
        return wider && wider->sweep > arc.sweep && wider->Overlaps(arc);
    });
    out.push_back(LightSector{arc.from, arc.sweep, overlapped ? kOverlappedSectorRadius : kSectorRadius, kLegLength,
                              IsHardToSee(light) ? std::nullopt : std::optional(ColourOf(light))});
}

void AddFlare(const Feature& light, const std::vector<Feature>& neighbours, Instructions& out) {
    PointMark flare{.symbol = SymbolNamed("flare"), .paintwork = Paintwork::Plain(ColourOf(light)), .lean = kFlareLean};
    const auto other_colour = [&](const Feature& other) {
        // Looking only at earlier lights keeps the first flare in its place and turns the later
        // one of another colour aside; without the index test both would turn.
        return other.Index() < light.Index() && !SectorOf(other) && ColourOf(other) != ColourOf(light);
    };
    if (std::ranges::any_of(neighbours, other_colour)) flare.lean = kSecondFlareLean;
    if (const auto direction = light.Number(ORIENT)) {
        // The bearing now sets the direction, so the screen lean must not be added to it.
        flare.lean = 0;
        flare.bearing = *direction + 180;
        out.push_back(LightSector{.from = *flare.bearing, .leg_length = kLegLength});
    }
    out.push_back(flare);
}

/// The sectors of one light share one description, which the first of them writes.
void AddDescription(const Feature& light, std::vector<Feature> sectors, ChartTextStyle style, Instructions& out) {
    // The list is a copy, so the caller's neighbours stay whole. The period is compared as a
    // number, the other two as they are written.
    std::erase_if(sectors, [&](const Feature& other) {
        return other.Raw(LITCHR) != light.Raw(LITCHR) || other.Raw(SIGGRP) != light.Raw(SIGGRP) ||
               other.Number(SIGPER) != light.Number(SIGPER);
    });
    if (sectors.empty() || sectors.front() != light) return;
    const QString description = LightDescription(sectors);
    if (!description.isEmpty()) out.push_back(Label{description, Label::Kind::kLight, style});
}

}  // namespace

void DepictLight(const Feature& feature, const DrawSettings& settings, Instructions& out) {
    const std::vector<Feature> neighbours = LightsAt(feature);
    const bool paper = IsPaperChart(settings);
    const auto sector = SectorOf(feature);
    if (sector && (!paper || settings.parameters.IsOn(DrawParameter::kPaperChartDetail))) {
        AddSector(feature, *sector, neighbours, out);
    } else {
        AddFlare(feature, neighbours, out);
    }
    // Only an all-round light outside the paper chart gets the ring, in addition to its flare. A
    // missing range counts as 0 and gets none; 10 miles is enough.
    if (!paper && !sector && feature.Number(VALNMR).value_or(0) >= kMajorLightMiles && !feature.Number(ORIENT)) {
        out.push_back(LightSector{.sweep = 360, .radius = kRingRadius, .colour = ColourOf(feature)});
    }

    const auto carrier = CarrierOf(feature);
    // A light on a mark or landmark leaves the position to the symbol of its carrier.
    if (!carrier) out.push_back(PointMark{SymbolNamed(paper ? "light-star" : "light-dot"), PointMark::Role::kAid});
    if (settings.parameters.IsOn(DrawParameter::kLightDescriptions)) {
        // The paper chart slopes the lettering of all that floats.
        const bool afloat = paper && carrier && carrier->Has(BOYSHP);
        AddDescription(feature, neighbours, afloat ? ChartTextStyle::kSmallItalic : ChartTextStyle::kSmall, out);
    }
}

}  // namespace kestrova
