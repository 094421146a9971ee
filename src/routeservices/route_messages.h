/// What the operator is told when a route cannot be generated.
#pragma once

#include <QString>
#include <cstdint>

namespace kestrova {

/// The text for a failed generation's result code. "\n" breaks the line.
QString GenerationErrorText(std::int32_t result);

}  // namespace kestrova
