/*
 * Gathers the lights in and around a picture and describes each in the terms of a flasher: a
 * pattern, a period class and a colour. CollectLights widens the picture's area, opens the cells
 * that would show there, and keeps a light only from the cell that has precedence at its place.
 * DescribeLight then turns the chart attributes into a record. Bounds on the search and on both
 * lists keep the work limited, and a list that reaches its limit is returned empty.
 */
#include "chartview/chart_lights.h"

#include <algorithm>

#include "chartengine/portrayal/visibility.h"
#include "chartengine/query/object_query.h"
#include "chartview/scene.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

/// Values of LITCHR.
enum Character {
    // A value not listed, such as 1 for a fixed light, falls to the default in RhythmOf and gets
    // no pattern.
    kFlashing = 2,
    kLongFlashing = 3,
    kQuick = 4,
    kVeryQuick = 5,
    kUltraQuick = 6,
    kIsophase = 7,
    kOcculting = 8,
    kInterruptedQuick = 9,
    kInterruptedVeryQuick = 10,
    kInterruptedUltraQuick = 11,
    kMorse = 12,
    kQuickAndLongFlash = 25,
    kVeryQuickAndLongFlash = 26,
    kUltraQuickAndLongFlash = 27,
};
constexpr int kFloodlight = 8;  // A value of CATLIT.
constexpr int kOwnRhythm = LightRecord::kOwnRhythm;
constexpr int kNotFlashed = LightRecord::kNotFlashed;

// A pattern is a single bit, 1 to 128, or 0 for none. The class is an index from PeriodClassOf, or
// says that the pattern has its own rhythm or is not flashed.
struct Rhythm {
    int pattern = 0;
    int period_class = kNotFlashed;
};

/// The last one named.
int ColourCodeOf(const Feature& light) {
    int last = 0;
    for (const int code : light.List(Attribute::COLOUR)) {
        // Zeros are passed over: 3, 1, 0 gives 1. A light with no usable colour gives 0, which
        // ColourOf turns into kNone.
        if (code != 0) last = code;
    }
    return last;
}

LightColour ColourOf(int code) {
    using enum LightColour;
    // The code is the index, and several share a colour: 2 and 3 are red, 4 and 5 green, 6 to 9
    // white, 10 and 11 orange. Codes beyond the table give kNone.
    constexpr LightColour kByCode[] = {kNone,  kWhite, kRed,   kRed,   kGreen,  kGreen,
                                       kWhite, kWhite, kWhite, kWhite, kOrange, kOrange};
    return code > 0 && code < std::ssize(kByCode) ? kByCode[code] : kNone;
}

std::optional<int> GroupOf(const Feature& light) {
    const QString text = light.Text(Attribute::SIGGRP);
    // Anything shorter than a pair of brackets with one character inside, such as "()", counts as
    // no group.
    if (text.size() < 3) return std::nullopt;
    const QString inside_brackets = text.mid(1, text.size() - 2);
    // "(3)" gives 3. A zero fails this test and ends as kOtherGroup.
    if (const int flashes = ParseInt(inside_brackets).value_or(0)) return flashes;
    if (inside_brackets == u'A') return LightRecord::kMorseA;
    return inside_brackets == u'U' ? LightRecord::kMorseU : LightRecord::kOtherGroup;
}

int PeriodClassOf(std::optional<double> period) {
    constexpr double kUpperLimits[] = {2.6, 3.6, 4.6, 5.6, 7, 9, 11, 15};
    if (!period || *period < 1) return kNotFlashed;
    // Finds the first limit above the period: 5 s gives class 3 and 10 s class 6. A period equal
    // to a limit belongs to the next class, so 2.6 s is class 1 and 15 s has none.
    const auto* limit = std::ranges::upper_bound(kUpperLimits, *period);
    return limit == std::end(kUpperLimits) ? kNotFlashed : static_cast<int>(limit - kUpperLimits);
}

Rhythm QuickRhythm(bool very_quick, int group, std::optional<double> period) {
    const int by_period = PeriodClassOf(period);
    // The classes of 5 s and 10 s, the periods of very quick and quick groups of three on an east
    // cardinal mark. They serve when the chart gives no period.
    const int east_cardinal_class = very_quick ? 3 : 6;
    switch (group) {
        // Class 7, from 11 s to just under 15 s, is lowered to 6 here; a group of four below has
        // class 6 lowered to 5 instead.
        case 2: return {32, by_period == 7 ? 6 : by_period};
        case 3: return {64, !period ? east_cardinal_class : by_period == 7 ? 6 : by_period};
        case 4: return {128, by_period == 6 ? 5 : by_period};
        // Nine flashes ignore the charted period.
        case 9: return very_quick ? Rhythm{1, 6} : Rhythm{128, kOwnRhythm};
        default: return {very_quick ? 1 : 2, kOwnRhythm};
    }
}

/// The flasher knows eight patterns in each period class; a rhythm that it lacks gets the nearest, or none.
Rhythm RhythmOf(int character, int group, std::optional<double> period) {
    const int by_period = PeriodClassOf(period);
    switch (character) {
        case kFlashing:
        // The group picks the bit: one flash gives 16, two 32, three 64 and four 128. Larger
        // groups would shift past the eighth pattern, so they get 16 and are not flashed.
        case kLongFlashing: return group > 4 ? Rhythm{16, kNotFlashed} : Rhythm{8 << std::max(group, 1), by_period};
        case kQuick: return QuickRhythm(false, group, period);
        case kVeryQuick:
        case kUltraQuick: return QuickRhythm(true, group, period);
        // A period of 10 s, class 6, is lowered to 5; pattern 1 in class 6 is what nine very quick
        // flashes get.
        case kIsophase: return {1, period ? std::min(by_period, 5) : kNotFlashed};
        // Groups of one, two and three give 2, 4 and 8, just below the bits for flashing lights.
        case kOcculting: return group > 3 ? Rhythm{2, kNotFlashed} : Rhythm{1 << std::max(group, 1), by_period};
        case kInterruptedQuick: return {4, kOwnRhythm};
        case kInterruptedVeryQuick:
        case kInterruptedUltraQuick: return {8, kOwnRhythm};
        case kMorse:
            // A letter other than A or U is treated as A when there is a period, else as U.
            return {group == LightRecord::kMorseA || (group != LightRecord::kMorseU && period) ? 16 : 32, kOwnRhythm};
        case kQuickAndLongFlash: return {64, kOwnRhythm};
        case kVeryQuickAndLongFlash:
        case kUltraQuickAndLongFlash: return {128, 6};
        default: return {};
    }
}

/// Charts give sector limits as seen from seaward.
int BearingFromLight(double from_seaward) {
    // Works in tenths of a degree: 270 becomes 4500 and wraps to 900, a bearing of 90 degrees. 180
    // becomes 3600 and stays so, since only larger values wrap.
    const int turned = Truncate<std::int16_t>(10 * from_seaward) + 1800;
    return turned > 3600 ? turned - 3600 : turned;
}

/// The cells that would show in `area` were the picture that large, the one that takes precedence first.
std::vector<DrawnCell> CellsAround(const Scene& scene, const GeoRect& area) {
    const auto& drawn = scene.picture.cells;
    // Without a drawn cell there is no finest scale, and the minimum below would have no element
    // to read.
    if (drawn.empty()) return {};
    const auto scale_of = [](const DrawnCell& cell) { return cell.Info().scale; };
    const std::uint32_t finest = scale_of(*std::ranges::min_element(drawn, {}, scale_of));

    std::vector<DrawnCell> cells;
    for (const ChartDatabasePtr& database : scene.databases) {
        for (const std::size_t index : database->CellsIn(area)) {
            // A cell more detailed than those drawn would not show at this scale. With 22000 as
            // the finest, one of 12000 is left out and one of 80000 stays.
            if (database->Cells()[index].scale < finest) continue;
            if (CellPtr cell = database->OpenCell(index)) cells.push_back({database, index, std::move(cell), {}, {}});
        }
    }
    // The stable sort keeps the order of the databases among cells that IsBetterCell does not tell
    // apart.
    std::ranges::stable_sort(cells, IsBetterCell, &DrawnCell::Info);
    return cells;
}

/// Overlapping cells hold the same light; it counts once, in the cell that has its place.
bool HoldsPlace(const Scene& scene, const std::vector<DrawnCell>& around, const Cell& cell, GeoPoint position) {
    // Inside the picture the drawn cell decides; elsewhere the first in order that covers the
    // place. Cells are compared by address, so OpenCell must yield the very object that the
    // picture holds.
    if (const DrawnCell* shown = scene.GetDataSetAt(position)) return shown->cell.get() == &cell;
    const auto first =
        std::ranges::find_if(around, [&](const DrawnCell& other) { return other.Info().Covers(position); });
    return first != around.end() && first->cell.get() == &cell;
}

/// Only scale and season hide a light from this search.
DrawSettings WithAllLightsShown(DrawSettings settings) {
    settings.hidden_classes.clear();
    settings.shown_classes = {ObjectClass::LIGHTS};
    return settings;
}

void AddName(const Feature& light, std::vector<LightName>& names) {
    // Successive lights at one place, such as the sectors of one lighthouse, give a single name.
    // Only the last entry is compared, and a nameless light adds none, so a named one after it
    // still counts.
    if (!names.empty() && names.back().position == light.Position()) return;
    if (QString name = ObjectName(light); !name.isEmpty()) names.push_back({std::move(name), light.Position()});
}

}  // namespace

std::optional<LightRecord> DescribeLight(const Feature& light) {
    if (light.Integer(Attribute::CATLIT) == kFloodlight) return std::nullopt;
    const auto period = light.Number(Attribute::SIGPER);
    const auto character = light.Integer(Attribute::LITCHR);
    const auto group = GroupOf(light);
    // A missing group is treated as a single flash for the rhythm, while the record below still
    // marks it as absent.
    const Rhythm rhythm = RhythmOf(character.value_or(0), group.value_or(1), period);

    LightRecord record;
    // A group that could not be read keeps a pattern but is not flashed.
    record.period_class = group == LightRecord::kOtherGroup ? kNotFlashed : rhythm.period_class;
    record.pattern = rhythm.pattern;
    record.colour_code = ColourCodeOf(light);
    record.colour = ColourOf(record.colour_code);
    record.character = character.value_or(LightRecord::kAbsent);
    record.group = group.value_or(LightRecord::kAbsent);
    record.position = light.Position();
    // The record holds whole seconds, 2.5 becoming 2; the class was already chosen from the exact
    // period.
    if (period) record.period = Truncate<std::uint8_t>(*period);
    if (const auto range = light.Number(Attribute::VALNMR)) record.range = Truncate<std::uint8_t>(10 * *range);
    if (const auto height = light.Number(Attribute::HEIGHT)) record.height = Truncate<std::int16_t>(10 * *height);
    const auto sector_start = light.Number(Attribute::SECTR1);
    const auto sector_end = light.Number(Attribute::SECTR2);
    // One limit alone describes no sector, so both fields are then left at their defaults.
    if (sector_start && sector_end) {
        record.sector_start = BearingFromLight(*sector_start);
        record.sector_end = BearingFromLight(*sector_end);
    }
    return record;
}

ChartLights CollectLights(const Scene& scene, double zoom_factor, const GeoRect& named_area) {
    // The search runs in the main loop: it stops at a bound however dense the lights are. Once a list's worth is
    // held, only lights in the named area are kept, so that those can still be told apart.
    constexpr std::size_t kMostExamined = 10'001;
    // Twice the limit leaves room for lights of the named area after the first list's worth is
    // full.
    constexpr std::size_t kMostCollected = 2 * ChartLights::kLimit;
    struct Collected {
        std::optional<LightRecord> record;  ///< None for a floodlight.
        bool inside = false;
    };

    const Viewport& viewport = scene.picture.viewport;
    const Projection projection(viewport);
    // The picture's size is scaled about its centre: a factor of 2 turns 800 by 600 pixels into
    // 1600 by 1200.
    QRectF pixels(QPointF(), QSizeF(viewport.size) * zoom_factor);
    pixels.moveCenter(viewport.CentrePixel());
    const GeoRect area = viewport.BoxOf(pixels);
    const DrawSettings settings = WithAllLightsShown(scene.settings);
    const std::vector<DrawnCell> cells = CellsAround(scene, area);

    ChartLights found;
    std::vector<Collected> collected;
    std::size_t examined = 0;
    for (const DrawnCell& cell : cells) {
        for (const ChartObject& object : LightsInBox(cell.database->Name(), cell.cell, area)) {
            const Feature light = object.GetFeature();
            const GeoPoint position = light.Position();
            if (!IsObjectShown(light, settings, viewport.scale) || !HoldsPlace(scene, cells, *cell.cell, position))
                continue;
            // Only lights that passed the filters count towards the bounds. The break leaves this
            // cell; each later cell stops at its first light that passes.
            if (examined == kMostExamined || collected.size() == kMostCollected) break;
            ++examined;
            const bool inside = named_area.Contains(position);
            // Names are taken before the test below and before floodlights are told apart, so a
            // floodlight can supply one.
            if (inside && found.names.size() < ChartLights::kLimit) AddName(light, found.names);
            if (collected.size() >= ChartLights::kLimit && !inside) continue;
            Collected each{DescribeLight(light), inside};
            if (each.record) each.record->pixel = projection.ToWholePixel(position);
            collected.push_back(std::move(each));
        }
    }

    // When the collection has reached the limit, lights outside the named area are dropped,
    // including those gathered early.
    const bool inside_only = collected.size() >= ChartLights::kLimit;
    for (const Collected& each : collected) {
        if (found.lights.size() == ChartLights::kLimit) break;
        if (each.record && (each.inside || !inside_only)) found.lights.push_back(*each.record);
    }
    // A full list may be cut short, so it is given as empty instead of partial. A caller gets at
    // most one fewer than the limit, and the names follow the same rule.
    if (found.lights.size() == ChartLights::kLimit) found.lights.clear();
    if (found.names.size() == ChartLights::kLimit) found.names.clear();
    return found;
}

}  // namespace kestrova
