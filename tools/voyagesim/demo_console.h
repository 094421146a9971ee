/// Sets a console up for a simulated voyage, as its installer and its navigator would.
#pragma once

#include "platform/program_folder.h"
#include "voyagesim/voyage.h"

namespace kestrova {

/// Whether the console is to steer her.
enum class Autopilot {
    kNone,
    /// COM1 is the line to her autopilot, which she makes as she sets out: the console must be started after her.
    kOnCom1,
};

/// Puts every sensor on a UDP line of this port, names the ship, and lets the next start begin where the voyage does. A
/// console that has no stored route in use gets the voyage's, and the navigator's first choices for it; one that has
/// keeps them, and whatever else was changed since, unless its charts changed since the last preparation: then the
/// voyage's route is laid anew, since a route of other charts lies out of her reach.
[[nodiscard]] bool PrepareConsole(const ProgramFolder& folder, const Voyage& voyage, int port,
                                  Autopilot autopilot = Autopilot::kNone);

/// Where the console finds the line to her autopilot.
QString AutopilotLinkPath(const ProgramFolder& folder);
/// The console has been given that line.
bool HasAutopilotLine(const ProgramFolder& folder);

/// Each console folder gets a port of its own, so that several demos on one computer do not share a sensor line:
/// 10110 and up by the folder's path, the next free one if that is held. Stored by `PrepareConsole`.
quint16 ChooseDemoPort(const ProgramFolder& folder);
/// The port that `PrepareConsole` stored, or else the one that `ChooseDemoPort` would choose.
quint16 PreparedDemoPort(const ProgramFolder& folder);

}  // namespace kestrova
