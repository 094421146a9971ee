/// The repair must not run beside the console, nor the console start during the repair.
#pragma once

#include <QString>
#include <optional>

#include "platform/instance_lock.h"

namespace kestrova {

/// Holds the console's own lock on the folder, so that the console cannot start while it is held. Nothing when a
/// console runs there; `running` then names it.
std::optional<InstanceLock> LockOutConsole(const ProgramFolder& folder, QString& running);

}  // namespace kestrova
