/// Sets a console up for a simulated voyage, as its installer and its navigator would.
#pragma once

#include "platform/program_folder.h"
#include "voyagesim/voyage.h"

namespace kestrova {

/// Puts every sensor on a UDP line of this port, names the ship, stores the voyage's route as the one in use, and lets
/// the next start begin where the voyage does.
[[nodiscard]] bool PrepareConsole(const ProgramFolder& folder, const Voyage& voyage, int port);

/// Each console folder gets a port of its own, so that several demos on one computer do not share a sensor line:
/// 10110 and up by the folder's path, the next free one if that is held. Stored by `PrepareConsole`.
quint16 ChooseDemoPort(const ProgramFolder& folder);
/// The port that `PrepareConsole` stored, or else the one that `ChooseDemoPort` would choose.
quint16 PreparedDemoPort(const ProgramFolder& folder);

}  // namespace kestrova
