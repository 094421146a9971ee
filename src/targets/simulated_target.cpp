/*
 * Creates targets from a start position and a motion, and steps the speed that the operator sets
 * for them.
 */
#include "targets/simulated_target.h"

#include <algorithm>
#include <cmath>

#include "targets/target_slots.h"

namespace kestrova {

std::optional<int> AddSimulatedTarget(TargetTable& table, TargetSlots& slots, GeoPoint start, SimulatedMotion motion) {
    // The slot is claimed before anything is written, so a full table is left unchanged.
    const std::optional<int> slot = slots.TakeSimulated();
    if (!slot) return std::nullopt;
    Arpa_typ& target = table[*slot];
    target.name = "SIM. TARGET";
    target.status = TargetStatus::kTracked;
    target.activated = true;
    target.sim_start_pos = target.last_pos = target.pos = start;
    SetSimulatedMotion(target, motion);
    return slot;
}

void SetSimulatedMotion(Arpa_typ& target, SimulatedMotion motion) {
    target.course = motion.course;
    target.speed = motion.speed;
    // The start position stays as it was, so the time must be that of the target being there.
    target.sim_start_time = motion.start_time;
}

double StepSimulatedSpeed(double knots, bool up) {
    // In tenths, so that the thresholds are exact.
    const long tenths = std::lround(knots * 10);
    if (up) {
        // Upwards, 4.9 goes to 5.0, 5.0 to 5.2, 10 to 11 and 100 to 110; from 499 knots the speed
        // stays put.
        const long step = tenths >= 4990 ? 0 : tenths > 990 ? 100 : tenths > 99 ? 10 : tenths > 49 ? 2 : 1;
        return static_cast<double>(tenths + step) / 10;
    }
    // These limits mirror the upward ones, so 110 returns to 100 and 5.0 to 4.9. The result stops
    // at 0.
    const long step = tenths >= 1010 ? 100 : tenths >= 101 ? 10 : tenths >= 51 ? 2 : 1;
    return static_cast<double>(std::max(tenths - step, 0L)) / 10;
}

}  // namespace kestrova
