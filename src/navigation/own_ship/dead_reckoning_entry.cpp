/*
 * Applies the operator's course and speed entries to the dead-reckoning record, limiting the
 * stored setting and updating the record at once. What an entry means depends on the motion
 * source: a correction to heading or log, or a value in its own right. With another source the
 * entry is ignored.
 */
#include "navigation/own_ship/dead_reckoning_entry.h"

#include <algorithm>

#include "core/state/own_ship_state.h"
#include "geo/units.h"

namespace kestrova {

void SetDeadReckoningCourse(OwnShipState& ship, int degrees) {
    PositionSensorRecord& record = ship.Record(PositionSource::kDeadReckoning);
    int& setting = ship.dead_reckoning.course_setting;
    if (record.CourseMode == MotionSource::kHeadingAndLog) {
        setting = std::clamp(degrees, -kMaxCourseCorrection, kMaxCourseCorrection);
        record.Cog = static_cast<float>(NormaliseCourse(ship.Heading + static_cast<float>(setting)));
    } else if (record.CourseMode == MotionSource::kLastKnown) {
        // Here the entry is a whole course, brought into range: -10 is stored as 350.
        setting = Round(NormaliseCourse(degrees));
        record.Cog = static_cast<float>(setting);
    }
}

void SetDeadReckoningSpeed(OwnShipState& ship, int tenths) {
    PositionSensorRecord& record = ship.Record(PositionSource::kDeadReckoning);
    int& setting = ship.dead_reckoning.speed_setting;
    // For speed the source is read from CourseStatus, not CourseMode.
    if (record.CourseStatus == MotionSource::kHeadingAndLog) {
        setting = std::clamp(tenths, -kMaxSpeedCorrection, kMaxSpeedCorrection);
        // The setting is in tenths: -5 on a water speed of 12 gives 11.5.
        record.Sog = ship.WaterSpeed + static_cast<float>(setting) / 10;
    } else if (record.CourseStatus == MotionSource::kLastKnown) {
        setting = std::clamp(tenths, 0, kMaxReckonedSpeed);
        record.Sog = static_cast<float>(setting) / 10;
    }
}

}  // namespace kestrova
