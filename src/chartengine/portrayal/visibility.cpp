#include "chartengine/portrayal/visibility.h"

#include <algorithm>

#include "chartengine/cell/cell.h"
#include "chartengine/portrayal/portrayal_table.h"
#include "platform/date_time.h"

namespace kestrova {
namespace {

using enum ObjectClass;

// Not every producer gives SCAMIN. Shrunk by more than these factors, a cell would drown in its own symbols.
constexpr double kDetailShrinkLimit = 3.5;
constexpr double kStandardShrinkLimit = 10;
constexpr double kBaseShrinkLimit = 20;

/// Land and water: they show at any scale, or the chart would have holes.
bool IsSkinOfTheEarth(const Feature& feature) {
    switch (feature.Class()) {
        case DEPARE:
        case depare:
        case DRGARE:
        case UNSARE:
        case LNDARE:
        case FLODOC:
        case HULKES:
        case PONTON: return feature.Kind() == Primitive::kArea;
        case COALNE: return true;
        default: return false;
    }
}

enum class Switched { kNot, kShown, kHidden };

/// The operator's switch over an object: its class's own, and for a class without a switch of its own that is drawn
/// as an unknown object, the unknown object's.
Switched SwitchOf(const Feature& feature, ObjectClass switched_as, const DrawSettings& settings) {
    for (const ObjectClass object_class : {feature.Class(), switched_as}) {
        if (settings.shown_classes.contains(object_class)) return Switched::kShown;
        if (settings.hidden_classes.contains(object_class)) return Switched::kHidden;
    }
    return Switched::kNot;
}

bool IsSwitchedOff(const Feature& feature, Switched switched) {
    if (switched != Switched::kHidden) return false;
    const ObjectClass object_class = feature.Class();
    const bool shoreline = object_class == DAMCON || object_class == GATCON || object_class == LOGPON;
    return !shoreline || feature.Kind() == Primitive::kPoint;
}

bool IsInDateWindow(const Feature& feature, const DrawParameters& parameters) {
    if (!parameters.IsOn(DrawParameter::kUseDateWindow) || !feature.IsDateDependent()) return true;
    return feature.IsInForce(FromDayCount(parameters.Get(DrawParameter::kDateWindowStart)).date(),
                             FromDayCount(parameters.Get(DrawParameter::kDateWindowEnd)).date());
}

/// How many times smaller than it was compiled the cell may be shown with an object that has no SCAMIN.
double ShrinkLimit(const Feature& feature, DisplayCategory category) {
    if (category == DisplayCategory::kBase) return kBaseShrinkLimit;
    const bool detail = category == DisplayCategory::kAll && feature.Kind() != Primitive::kArea;
    return detail ? kDetailShrinkLimit : kStandardShrinkLimit;
}

}  // namespace

const PortrayalRow* RowIfShown(const Feature& feature, const DrawSettings& settings, double scale) {
    const bool skin = IsSkinOfTheEarth(feature);
    const double shrink = scale / std::max(1U, feature.Owner().Info().scale);
    if (!skin && shrink > kBaseShrinkLimit) return nullptr;
    // An isolated danger belongs to the display base, and outlasts its SCAMIN while the cell is of any use.
    const bool danger = IsIsolatedDanger(feature, settings);
    if (!skin && scale > feature.MinimumScale() && !(danger && shrink <= kStandardShrinkLimit)) return nullptr;

    const PortrayalTable& table = PortrayalTable::BuiltIn();
    const ObjectClass switched_as = table.RowsOf(feature.Class()).empty() ? kUnknownObjectClass : feature.Class();
    const Switched switched = SwitchOf(feature, switched_as, settings);
    if (IsSwitchedOff(feature, switched)) return nullptr;
    const PortrayalRow* row = table.RowFor(feature, settings);
    if (!row) return nullptr;

    // Soundings without the wrecks and rocks between them would promise more water than there is.
    const bool among_soundings =
        IsSeabedDanger(feature.Class()) && !settings.parameters.IsOn(DrawParameter::kHideSoundings);
    const auto category = danger || among_soundings ? DisplayCategory::kBase : row->category;
    const bool in_category = category && *category <= settings.parameters.Category();
    if (!in_category && switched != Switched::kShown) return nullptr;
    if (!skin && feature.MinimumScale() == UINT32_MAX &&
        shrink > ShrinkLimit(feature, danger ? DisplayCategory::kStandard : CategoryOfClass(switched_as))) {
        return nullptr;
    }
    if (!IsInDateWindow(feature, settings.parameters)) return nullptr;
    return !settings.filter || settings.filter(feature) ? row : nullptr;
}

bool IsObjectShown(const Feature& feature, const DrawSettings& settings, double scale) {
    return RowIfShown(feature, settings, scale) != nullptr;
}

DisplayCategory CategoryOfClass(ObjectClass object_class) {
    const auto rows = PortrayalTable::BuiltIn().RowsOf(object_class);
    if (rows.empty()) return DisplayCategory::kStandard;
    DisplayCategory lowest = DisplayCategory::kAll;
    for (const PortrayalRow& row : rows) {
        if (row.conditions.empty() && row.category) lowest = std::min(lowest, *row.category);
    }
    return lowest;
}

}  // namespace kestrova
