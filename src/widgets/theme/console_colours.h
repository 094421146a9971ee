/// The day, dusk or night scheme that the console last chose, for the programs that run beside it.
#pragma once

namespace kestrova {

class ProgramFolder;

/// The companion programs are used on the bridge, at any hour: they follow the console's scheme.
void ApplyConsoleColours(const ProgramFolder& folder);

}  // namespace kestrova
