/// The operator's course and speed for dead reckoning: each a correction to its sensor or, without one, the value.
#pragma once

namespace kestrova {

struct OwnShipState;

inline constexpr int kMaxCourseCorrection = 30;  ///< Degrees.
inline constexpr int kMaxSpeedCorrection = 100;  ///< 0.1 kn
inline constexpr int kMaxReckonedSpeed = 999;    ///< 0.1 kn

void SetDeadReckoningCourse(OwnShipState& ship, int degrees);
void SetDeadReckoningSpeed(OwnShipState& ship, int tenths);

}  // namespace kestrova
