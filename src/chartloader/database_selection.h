/// Lets the programs that install charts beside the main program choose them for display.
#pragma once

#include <QString>

namespace kestrova {

class ProgramFolder;

/// Ticks the database in the settings file: the main program shows no other, and leaves an empty database, or one whose
/// load it finds unfinished, unticked. False when the file could not be saved.
bool SelectForDisplay(const ProgramFolder& folder, const QString& database);

}  // namespace kestrova
