/// Sets a console up for a simulated voyage, as its installer and its navigator would.
#pragma once

#include "platform/program_folder.h"
#include "voyagesim/voyage.h"

namespace kestrova {

/// Puts every sensor on a UDP line of this port, names the ship, gives COM1 to her autopilot, and lets the next start
/// begin where the voyage does. A console that has no stored route in use gets the voyage's, and the navigator's first
/// choices for it; one that has keeps them, and whatever else was changed since.
[[nodiscard]] bool PrepareConsole(const ProgramFolder& folder, const Voyage& voyage, int port);

/// Where the console finds the line to her autopilot, which she makes as she sails.
QString AutopilotLinkPath(const ProgramFolder& folder);

}  // namespace kestrova
