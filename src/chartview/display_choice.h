/// What the operator has chosen to see of the chart, as the settings keep it.
#pragma once

#include "chartview/view_settings.h"
#include "core/settings/settings.h"
#include "presentation/object_class_settings.h"

namespace kestrova {

/// At start-up: `user_chart` holds over `pres_mode`, and a symbol size that is out of range becomes the normal one.
void RestoreDisplayChoice(Settings& settings);

DisplaySelection SelectionOf(const Settings& settings);
DisplayCategory CategoryOf(const Settings& settings);
Presentation PresentationOf(const Settings& settings);

/// The check marks of the chosen selection.
const DisplayChecks& ChecksOf(const Settings& settings);
DisplayChecks& ChecksOf(Settings& settings);
DisplayOptions OptionsOf(const Settings& settings);
bool IsChecked(const Settings& settings, DisplayOption option);
/// The grid of latitude and longitude: its box checked, outside the base display, and the chart north up.
bool IsGraticuleGridShown(const Settings& settings);

void ChoosePresentation(Settings& settings, PresentationMode mode);
void ChooseSelection(Settings& settings, DisplaySelection selection);
/// In the chosen selection. Names and other text cannot be had without the important text.
void SetDisplayOption(Settings& settings, DisplayOption option, bool on);
/// Switches the shallow water dangers with a danger ahead, as far as `auto_safe_haz` asks. True when that is a change.
bool FollowDangerAhead(Settings& settings, bool danger);

/// For MapManager::SetSymbolizationResolution, from the operator's and the monitor's symbol size.
int SymbolResolutionOf(const Settings& settings);
MonitorGeometry MonitorOf(const Settings& settings);

}  // namespace kestrova
