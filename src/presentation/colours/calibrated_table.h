/// The display colours of one scheme on this monitor: from a ready table, or calibrated from its measurements.
#pragma once

#include "presentation/colours/colour_table.h"

namespace kestrova::ColorCalibrator {

/// "S52-DAY.PAL", "INT1-NIGHT.PAL".
QString PalFileName(Presentation presentation, ColourScheme scheme);

/// The ready tables to try, in turn. For S-52 the monitor's own Auto_ table, where there is one, goes first.
QStringList PalFilesOf(const QString& colour_folder, Presentation presentation, ColourScheme scheme);

/// Without a ready table it calibrates the .COL table by the .MON file, and the first time reports in a .CAL file.
std::optional<ColourTable> GetCalibratedTable(const QString& colour_folder, ColourScheme scheme,
                                              Presentation presentation);

}  // namespace kestrova::ColorCalibrator
