/// The main program's reading of the text settings, which hold over the records. Set the screen size first.
#pragma once

#include "core/state/navtex_state.h"

namespace kestrova {

class IniFile;
class ProgramFolder;
class Prompts;

/// Reads "Kestrova.ini" and the monitor calibration file. A missing file gives defaults; one that cannot be read is
/// reported and ends the reading.
void LoadSettingsFile(const ProgramFolder& folder, Settings& settings, Prompts& prompts);

/// The first half of LoadSettingsFile: the keys, their limits and what follows from them.
void ApplySettingsFile(const IniFile& ini, Settings& settings);
/// The second half.
void ApplyMonitorCalibration(const IniFile& ini, Settings& settings);

/// Completes the settings and, when NAVTEX is on, reads its stations. Follows LoadSettingsFile, however that ended.
void LoadCompanionFiles(const ProgramFolder& folder, Settings& settings, NavtexStationTable& stations,
                        Prompts& prompts);

}  // namespace kestrova
