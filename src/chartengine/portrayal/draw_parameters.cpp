/*
 * Holds the numbered parameter values and translates the check boxes of the chart page into them.
 * One table row per option supplies its caption, when it can be changed, its first mark, its
 * object classes and the parameters it drives. ApplyDisplayOptions writes the category, then what
 * the rows say, then the few values that depend on both category and marks; that last step
 * overrides a row, so it must stay last.
 */
#include "chartengine/portrayal/draw_parameters.h"

#include <utility>
#include <vector>

namespace kestrova {
namespace {

using enum DrawParameter;

/// Every parameter that does not start at 0, by number.
constexpr std::pair<int, double> kDefaults[] = {
    {0, 5},  {1, 10}, {2, 20},      {7, 10}, {8, 1},  {10, 2}, {23, 1}, {24, 1}, {40, 1}, {41, 1},
    {44, 1}, {51, 2}, {52, 401769}, {54, 1}, {55, 1}, {60, 1}, {64, 1}, {81, 1}, {87, 1}, {99, 1},
};

/// A set of display categories.
enum Categories : std::uint8_t { kNever = 0, kInAll = 0b100, kFromStandard = 0b110, kAlways = 0b111 };

// Bit n stands for category n. kFromStandard is 0b110: shifted by 1 for kStandard its lowest bit
// is 1, shifted by 0 for kBase it is 0.
bool Holds(Categories categories, DisplayCategory category) {
    return (categories >> static_cast<int>(category) & 1) != 0;
}

// The two enabled sets are chosen by presentation. Parameters in on_when_checked take the mark
// itself and those in on_when_clear its opposite, which suits the ones that hide something.
struct OptionRow {
    std::string_view caption;
    Categories enabled_s52;
    Categories enabled_int1;
    Categories checked_at_first;
    std::vector<DrawParameter> on_when_checked = {};
    std::vector<DrawParameter> on_when_clear = {};
    std::vector<std::uint16_t> classes = {};
};

// Rows are found by position, so they must stand in the order of DisplayOption. A surplus row
// fails to compile, but a missing one leaves an empty row at the end and shifts those after the
// gap. The table is built on the first call and kept, so references and spans into it stay valid
// after the call.
const OptionRow& RowOf(DisplayOption option) {
    constexpr std::uint16_t kCblare = 20, kCblsub = 22, kPipare = 92, kPipsol = 94, kSmcfac = 128;
    static const std::array<OptionRow, kDisplayOptionCount> rows{{
        {"Soundings", kAlways, kAlways, kFromStandard, {}, {kHideSoundings}},
        {"Shallow water dangers", kAlways, kAlways, kNever, {kShallowWaterDangers}},
        {"Names", kFromStandard, kFromStandard, kFromStandard, {kNames}},
        {"Important text", kInAll, kInAll, kFromStandard, {}, {kHideText}},
        {"Other text", kInAll, kInAll, kNever, {}, {kHideOtherText}},
        {"Depth contours", kAlways, kAlways, kFromStandard, {kContourLabels}, {kHideDepthContours}},
        {"Two depth shades", kAlways, kAlways, kNever, {kTwoShades}},
        {"Cables and pipelines", kInAll, kInAll, kInAll, {}, {}, {kCblare, kCblsub, kPipare, kPipsol}},
        {"Bottom type", kInAll, kInAll, kInAll, {}, {kHideSeabed}},
        {"Grid", kFromStandard, kFromStandard, kNever},
        {"Light descriptions", kAlways, kAlways, kInAll, {kLightDescriptions}},
        {"Light names", kAlways, kAlways, kNever},
        {"Light flashing", kAlways, kAlways, kNever},
        {"Light sectors", kAlways, kAlways, kNever},
        {"Small craft facilities", kInAll, kInAll, kInAll, {}, {}, {kSmcfac}},
        {"Simplified symbols", kFromStandard, kNever, kNever, {kSimplifiedSymbols}},
        {"Plain boundaries", kInAll, kNever, kNever, {}, {kSymbolisedBoundaries}},
        {"Shallow pattern", kAlways, kNever, kNever, {kShallowPattern}},
        {"Coloured buoys", kNever, kFromStandard, kFromStandard, {kColouredMarks}},
        {"Data quality", kAlways, kAlways, kNever, {kQualityPattern, kLowAccuracyMarks, kOverscalePattern}},
        {"All dates", kAlways, kAlways, kNever},
    }};
    return rows[static_cast<std::size_t>(option)];
}

}  // namespace

DrawParameters::DrawParameters() {
    for (const auto& [number, value] : kDefaults) Set(number, value);
}

double DrawParameters::Get(int number) const {
    return number >= 0 && number < kCount ? values_[number] : 0;
}

void DrawParameters::Set(int number, double value) {
    if (number >= 0 && number < kCount) values_[number] = value;
}

// Every stored number maps to a category: 0 and below to base, exactly 1 to standard, and anything
// else, 1.5 as well as 2, to all.
DisplayCategory DrawParameters::Category() const {
    const double value = Get(kDisplayCategory);
    if (value <= 0) return DisplayCategory::kBase;
    return value == 1 ? DisplayCategory::kStandard : DisplayCategory::kAll;
}

// Unlike in Category(), a negative number does not fall back to the first choice: whatever is
// neither 0 nor 1 reads as fathoms.
DepthUnit DrawParameters::Unit() const {
    const double value = Get(kDepthUnit);
    if (value == 0) return DepthUnit::kMetres;
    return value == 1 ? DepthUnit::kFeet : DepthUnit::kFathoms;
}

std::string_view DisplayOptionCaption(DisplayOption option) {
    return RowOf(option).caption;
}

bool IsDisplayOptionEnabled(DisplayOption option, Presentation presentation, DisplayCategory category,
                            const DisplayOptions& options) {
    // Names and other text need the important text, so it is locked while either is checked.
    const bool needed = IsChecked(options, DisplayOption::kNames) || IsChecked(options, DisplayOption::kOtherText);
    if (option == DisplayOption::kImportantText && needed) return false;
    const OptionRow& row = RowOf(option);
    // The presentation picks the set and the category the bit: "Simplified symbols" can be changed
    // in S-52 from the standard display on, and in INT 1 not at all.
    return Holds(presentation == Presentation::kS52 ? row.enabled_s52 : row.enabled_int1, category);
}

DisplayOptions DefaultDisplayOptions(DisplayCategory category) {
    DisplayOptions options;
    for (int i = 0; i < kDisplayOptionCount; ++i) {
        options[i] = Holds(RowOf(static_cast<DisplayOption>(i)).checked_at_first, category);
    }
    return options;
}

std::span<const std::uint16_t> ClassesOfDisplayOption(DisplayOption option) {
    // The span points into the lasting table, so the caller need not copy it. It is empty for
    // options that switch no classes.
    return RowOf(option).classes;
}

void ApplyDisplayOptions(const DisplayOptions& options, DisplayCategory category, DrawParameters& parameters) {
    parameters.SetCategory(category);
    for (int i = 0; i < kDisplayOptionCount; ++i) {
        const OptionRow& row = RowOf(static_cast<DisplayOption>(i));
        // The mark is stored as 1 or 0. A parameter named in two rows would keep the value of the
        // later one.
        for (const DrawParameter key : row.on_when_checked) parameters.Set(key, options[i]);
        for (const DrawParameter key : row.on_when_clear) parameters.Set(key, !options[i]);
    }
    const bool base = category == DisplayCategory::kBase;
    // Danger depths are on outside the base display whatever the marks say; in the base display
    // they follow the soundings box.
    parameters.Set(kDangerDepths, !base || IsChecked(options, DisplayOption::kSoundings));
    // Overrides what the names row has just written. The mark in options is untouched, so names
    // return when a higher category is applied.
    if (base) parameters.Set(kNames, false);
    parameters.Set(CarriedParameter::kNamesInAll,
                   category == DisplayCategory::kAll && !IsChecked(options, DisplayOption::kNames));
    parameters.Set(CarriedParameter::kBaseDisplay, base);
}

}  // namespace kestrova
