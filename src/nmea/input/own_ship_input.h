/// Takes a sensor's position, course or heading into the own-ship state, whichever sentence brought it.
#pragma once

#include <QDate>
#include <QTime>
#include <optional>

#include "nmea/input/sensor_context.h"

namespace kestrova {

struct PositionFix {
    GeoPoint position;
    FixQuality quality = FixQuality::kNone;
    PositionKind talker = PositionKind::kNone;
    FixStatus status = FixStatus::kNone;
    std::optional<QTime> time;
};

struct GroundMotion {
    std::optional<double> cog = 0;  ///< None when the sensor gave none: a receiver at rest sends no course.
    double sog = 0;
    MotionSource cog_source = MotionSource::kPositionSensor;
    MotionSource sog_source = MotionSource::kPositionSensor;
    bool complete = true;  ///< False when one of the two is "not available": the sensor then counts as silent.
};

class OwnShipInput {
public:
    /// How long a heading, a speed or a bearing stays valid.
    static constexpr int kValidSeconds = 10;

    OwnShipInput(const SensorContext& context, ParseFlags& flags) : context_(context), flags_(flags) {}

    /// Goes into the sensors' records. The primary sensor's fix is own position too, and may set the computer's clock.
    void ApplyPositionFix(SensorPair sensors, const PositionFix& fix);
    /// Counts only for a sensor that has a fix.
    void ApplyGroundMotion(SensorPair sensors, const GroundMotion& motion);
    /// Sensor 1's heading, or sensor 2's while sensor 1 is missing, is own heading.
    void ApplyOwnHeading(SensorPair sensors, double heading);
    void ApplySecondHeading(double heading);

    void SetUtcTime(QTime time);
    /// An invalid date changes nothing.
    void SetUtcDate(QDate date);

private:
    void AcceptOwnPosition(const PositionFix& fix);
    void SetComputerClock();

    const SensorContext& context_;
    ParseFlags& flags_;
};

}  // namespace kestrova
