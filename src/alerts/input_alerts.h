/// Which alerts the loss of a monitored input raises, and its return clears.
#pragma once

#include "core/state/sensor_data_age.h"

namespace kestrova {

class AlarmManager;

struct InputCircumstances {
    bool legacy_mode = false;
    bool twin_present = false;  ///< The other of two like sensors still delivers.
    bool ais_messages_received = false;
    bool monitor_alarm = false;
};

/// For a change of state only: an input that was never present is not missed.
void ReportInput(AlarmManager& alerts, SensorInput input, bool present, const InputCircumstances& circumstances);

}  // namespace kestrova
