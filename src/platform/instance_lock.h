/// Tells whether a program already runs on a program folder.
#pragma once

#include <QString>
#include <optional>

#include "platform/file_descriptor.h"

namespace kestrova {

class ProgramFolder;

/// The names under which our programs lock a program folder.
inline constexpr const char* kMainProgramInstance = "Kestrova ECS";
inline constexpr const char* kOtherEditionInstance = "Holmvik";
inline constexpr const char* kSetupProgramInstance = "Holmvik Setup";

/// Held for as long as it lives. It writes nothing, so it works on a full or read-only disk, and the system lets go of
/// it however the process ends.
class InstanceLock {
public:
    /// Nothing when somebody else holds it.
    static std::optional<InstanceLock> Acquire(const ProgramFolder& folder, const QString& name);
    static bool IsHeld(const ProgramFolder& folder, const QString& name);

private:
    explicit InstanceLock(FileDescriptor folder) : folder_(std::move(folder)) {}

    FileDescriptor folder_;
};

}  // namespace kestrova
