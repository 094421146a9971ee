/*
 * Marks an input as present for the alerts and restarts its data age, with a hold time that
 * depends on the kind of input.
 */
#include "nmea/input/sensor_context.h"

#include "alerts/alarm_manager.h"

namespace kestrova {
namespace {

int HoldSeconds(SensorInput input) {
    using enum SensorInput;
    switch (input) {
        case kAis: return 180;
        case kStreamerContours: return 120;
        case kStreamerPositions: return 60;
        case kAlertKeepAlive: return 59;
        case kAlertSentences: return 35;
        case kDepth:
        case kWind:
        case kMonitorPanel: return 30;
        default: return 10;
    }
}

}  // namespace

void SensorContext::SensorDataReceived(SensorInput input) const {
    SensorDataReceived(input, HoldSeconds(input));
}

void SensorContext::SensorDataReceived(SensorInput input, int seconds) const {
    // With 0 seconds the age is still set, but the input is not reported as present.
    if (seconds > 0) alerts.SetSensorStatus(input, true);
    ship.SensorDataAge[input] = seconds;
}

}  // namespace kestrova
