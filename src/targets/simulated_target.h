/// Targets that the operator makes up: a ship whose last known position, course and speed are all there is.
#pragma once

#include <cstdint>
#include <optional>

#include "core/state/target_table.h"

namespace kestrova {

class TargetSlots;

struct SimulatedMotion {
    float course = 0;
    float speed = 0;
    std::int64_t start_time = 0;  ///< When it was at its start, seconds since 1970.
};

/// Gives its slot; nothing when the table is full.
std::optional<int> AddSimulatedTarget(TargetTable& table, TargetSlots& slots, GeoPoint start, SimulatedMotion motion);
void SetSimulatedMotion(Arpa_typ& target, SimulatedMotion motion);

/// The next speed up or down, in steps that grow with it.
double StepSimulatedSpeed(double knots, bool up);

}  // namespace kestrova
