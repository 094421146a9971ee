/// Sets a console up for a simulated voyage, as its installer and its navigator would.
#pragma once

#include "platform/program_folder.h"
#include "voyagesim/voyage.h"

namespace kestrova {

/// Puts every sensor on a UDP line of this port, names the ship, stores the voyage's route as the one in use, and lets
/// the next start begin where the voyage does.
[[nodiscard]] bool PrepareConsole(const ProgramFolder& folder, const Voyage& voyage, int port);

}  // namespace kestrova
