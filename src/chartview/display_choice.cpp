/*
 * Translates between the packed display settings and the types that the chart is drawn with. The
 * bits of `user_chart` hold both the presentation and the selection, and SelectionOf decodes the
 * latter. The selection in turn picks one of five sets of check marks, so each selection remembers
 * its own. Readers and writers of check marks go through ChecksOf and thus act on the selection
 * chosen at that moment, which is why ChooseSelection changes the bits before it touches a check
 * mark.
 */
#include "chartview/display_choice.h"

#include "geo/units.h"

namespace kestrova {
namespace {

/// By DisplaySelection.
constexpr std::array kChecks = {&Settings::show_1, &Settings::show_std, &Settings::show_2, &Settings::show_3,
                                &Settings::show_4};
constexpr int kNormalSymbolTenths = 10;
/// A monitor's nominal diagonal includes a strip that its frame hides.
constexpr double kHiddenInches = 0.2;

// Both ends of the range count: 5 and 15 are kept, while 4 and 16 become 10.
int SymbolTenthsOf(const Settings& settings) {
    return settings.user_res >= 5 && settings.user_res <= 15 ? settings.user_res : kNormalSymbolTenths;
}

}  // namespace

void RestoreDisplayChoice(Settings& settings) {
    // The bit wins here; ChoosePresentation later writes both fields together, so they stay in
    // step.
    settings.pres_mode = settings.user_chart & kUserChartInt1 ? PresentationMode::kInt1 : PresentationMode::kS52;
    settings.user_res = SymbolTenthsOf(settings);
}

DisplaySelection SelectionOf(const Settings& settings) {
    using enum DisplaySelection;
    // Tested first, so whatever the selection bits hold has no effect while this flag is set.
    if (settings.user_chart & kUserChartStandard) return kStandard;
    // The masked bits index four entries, so the mask must not let a value above 3 through.
    return std::array{kBase, kFull1, kFull2, kFull3}[settings.user_chart & kUserChartSelectionMask];
}

DisplayCategory CategoryOf(const Settings& settings) {
    const DisplaySelection selection = SelectionOf(settings);
    if (selection == DisplaySelection::kBase) return DisplayCategory::kBase;
    return selection == DisplaySelection::kStandard ? DisplayCategory::kStandard : DisplayCategory::kAll;
}

Presentation PresentationOf(const Settings& settings) {
    return settings.pres_mode == PresentationMode::kInt1 ? Presentation::kInt1 : Presentation::kS52;
}

const DisplayChecks& ChecksOf(const Settings& settings) {
    // The enum's value is the index, so the order of DisplaySelection must match kChecks, and
    // kBits in ChooseSelection as well.
    return settings.*kChecks[static_cast<std::size_t>(SelectionOf(settings))];
}

// The reference stays with the set chosen now; it does not follow a later change of selection.
DisplayChecks& ChecksOf(Settings& settings) {
    return settings.*kChecks[static_cast<std::size_t>(SelectionOf(settings))];
}

DisplayOptions OptionsOf(const Settings& settings) {
    DisplayOptions options;
    for (std::size_t i = 0; i < options.size(); ++i) options[i] = ChecksOf(settings)[i];
    return options;
}

bool IsChecked(const Settings& settings, DisplayOption option) {
    return ChecksOf(settings)[static_cast<std::size_t>(option)];
}

void ChoosePresentation(Settings& settings, PresentationMode mode) {
    settings.pres_mode = mode;
    // Keeps the selection and drops the other bits, so a former INT 1 bit cannot survive a change
    // to S-52.
    settings.user_chart &= kUserChartSelectionMask | kUserChartStandard;
    if (mode == PresentationMode::kInt1) settings.user_chart |= kUserChartInt1;
}

void ChooseSelection(Settings& settings, DisplaySelection selection) {
    constexpr std::array kBits = {0, kUserChartStandard, 1, 2, 3};
    settings.user_chart &= ~(kUserChartSelectionMask | kUserChartStandard);
    settings.user_chart |= kBits[static_cast<std::size_t>(selection)];
    using enum DisplayOption;
    if (selection != DisplaySelection::kBase) {
        // Coloured marks belong to the paper-chart symbols: under S-52 the box is cleared, not left checked and dead.
        if (settings.pres_mode == PresentationMode::kS52) SetDisplayOption(settings, kColouredMarks, false);
        return;
    }

    // The order matters: names and other text are cleared before the important text, because
    // SetDisplayOption checks the important text again while either of them is on.
    for (const DisplayOption option : {kNames, kOtherText, kImportantText, kCablesAndPipelines, kBottomType, kGrid,
                                       kSmallCraft, kPlainBoundaries, kShallowPattern, kColouredMarks}) {
        SetDisplayOption(settings, option, false);
    }
}

bool IsGraticuleGridShown(const Settings& settings) {
    constexpr int kNorthUp = 0;  // The first entry of DispMode.
    // Choosing the base display clears the grid's box, but it can be checked again afterwards, so
    // the selection is tested too.
    return IsChecked(settings, DisplayOption::kGrid) && SelectionOf(settings) != DisplaySelection::kBase &&
           settings.disp_mode == kNorthUp;
}

void SetDisplayOption(Settings& settings, DisplayOption option, bool on) {
    DisplayChecks& checks = ChecksOf(settings);
    checks[static_cast<std::size_t>(option)] = on;
    // Runs after the change, so clearing the important text while names are on puts it straight
    // back.
    if (IsChecked(settings, DisplayOption::kNames) || IsChecked(settings, DisplayOption::kOtherText)) {
        checks[static_cast<std::size_t>(DisplayOption::kImportantText)] = true;
    }
}

bool FollowDangerAhead(Settings& settings, bool danger) {
    const SafeHazardsMode mode = settings.auto_safe_haz;
    // A danger switches the option on in any mode but kAutoOff; its end switches it off only in
    // kAutoOnAndOff.
    const bool follows = danger ? mode != SafeHazardsMode::kAutoOff : mode == SafeHazardsMode::kAutoOnAndOff;
    if (!follows || IsChecked(settings, DisplayOption::kShallowWaterDangers) == danger) return false;
    SetDisplayOption(settings, DisplayOption::kShallowWaterDangers, danger);
    return true;
}

int SymbolResolutionOf(const Settings& settings) {
    const int tenths = SymbolTenthsOf(settings);
    // The symbol size counts twice, in the factor and in the product. At a `ResFactMap` of 100,
    // size 10 gives 10 * 1 * 300 + 1900 = 4900, and size 15 gives 15 * 1.25 * 300 + 1900 = 7525.
    const double factor = (1 + (tenths - kNormalSymbolTenths) * 0.05) * settings.ResFactMap / 100;
    return Truncate(tenths * factor * 300 + 1900);
}

MonitorGeometry MonitorOf(const Settings& settings) {
    return {.diagonal = settings.ScreenSize - kHiddenInches,
            .aspect_width = settings.AspectX,
            .aspect_height = settings.AspectY,
            .pixels = {settings.ScreenWidth, settings.ScreenHeight}};
}

}  // namespace kestrova
