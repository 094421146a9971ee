/// What the parts of the emulation layer share among themselves.
#pragma once

#include <stop_token>

namespace itron_layer {

/// The stop request of the calling task; one that never comes outside a task.
std::stop_token CurrentStop();

}  // namespace itron_layer
