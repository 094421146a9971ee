/// Keeps the computer's time zone in step with the ship's.
#pragma once

#include "platform/host_control.h"

namespace kestrova {

/// `bias` is UTC minus local time, in minutes. False where Platform.ini does not allow it or no zone has that offset.
inline bool SetSystemTimeZone(HostControl& host, int bias) {
    return host.TimeZoneMinutesEast() == -bias || host.SetTimeZone(-bias);
}

}  // namespace kestrova
