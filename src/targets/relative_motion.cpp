/*
 * Finds a target's true motion by adding own ship's motion to the relative one as vectors;
 * OwnMotion picks the figures for own ship first.
 */
#include "targets/relative_motion.h"

#include "core/state/own_ship_state.h"
#include "core/state/target_table.h"
#include "geo/units.h"

namespace kestrova {
namespace {

Motion OwnMotion(const OwnShipState& ship, const OsdRecord& radar, OwnMotionChoice choice) {
    Motion own{ship.Cog, ship.Sog};
    // While the radar's data is current, `choice` is ignored. A figure without a reference keeps
    // its value over ground, so course and speed may come from different sources.
    if (radar.osd_age > 0) {
        if (radar.course_reference != OsdRecord::kNoReference) own.course = radar.course;
        if (radar.speed_reference != OsdRecord::kNoReference) own.speed = radar.speed;
        return own;
    }
    if (choice.heading) own.course = ship.HeadingCopy;
    if (choice.water_speed && ship.WaterSpeedValid > 0) own.speed = ship.WaterSpeed;
    return own;
}

}  // namespace

Motion ConvertRelativeMotion(Motion relative, const OwnShipState& ship, const OsdRecord& radar,
                             OwnMotionChoice choice) {
    const Motion own = OwnMotion(ship, radar, choice);
    // Courses run clockwise from north, so cosine gives north and sine east. Own ship at 10 knots
    // on 0 and a relative 10 knots on 90 give course 45 at 14.1 knots.
    const double north =
        own.speed * std::cos(deg2rad(own.course)) + relative.speed * std::cos(deg2rad(relative.course));
    const double east = own.speed * std::sin(deg2rad(own.course)) + relative.speed * std::sin(deg2rad(relative.course));
    return {.course = NormaliseCourse(rad2deg(std::atan2(east, north))), .speed = std::hypot(north, east)};
}

}  // namespace kestrova
