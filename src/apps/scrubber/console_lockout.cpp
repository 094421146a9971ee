/*
 * Checks for the other edition before taking the main program's lock, so a refusal leaves no lock
 * held and `running` names the holder.
 */
#include "apps/scrubber/console_lockout.h"

namespace kestrova {

std::optional<InstanceLock> LockOutConsole(const ProgramFolder& folder, QString& running) {
    if (InstanceLock::IsHeld(folder, kOtherEditionInstance)) {
        running = kOtherEditionInstance;
        return std::nullopt;
    }
    std::optional<InstanceLock> lock = InstanceLock::Acquire(folder, kMainProgramInstance);
    if (!lock) running = kMainProgramInstance;
    return lock;
}

}  // namespace kestrova
