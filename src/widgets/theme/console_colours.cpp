/*
 * Loads a settings record from the folder and applies the chart colours that go with its daylight
 * setting.
 */
#include "widgets/theme/console_colours.h"

#include "core/settings/settings_records.h"
#include "widgets/theme/theme.h"

namespace kestrova {

void ApplyConsoleColours(const ProgramFolder& folder) {
    Settings settings;
    SettingsRecord(SettingsRecordFile::kFirst).Load(folder, settings);
    ApplyColourScheme(ChartColours({.scheme = ColourSchemeOf(settings.daylight)}));
}

}  // namespace kestrova
