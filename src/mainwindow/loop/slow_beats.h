/// Says when the once-a-minute and the hourly work are due.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace kestrova {

class MinuteBeat {
public:
    /// Once a second. True the first time, and whenever the clock shows another minute.
    bool IsDue(std::int64_t utc_seconds) {
        const std::int64_t minute = utc_seconds / 60;
        return std::exchange(MinuteMarker, minute) != minute;
    }
    void Force() { MinuteMarker.reset(); }

private:
    std::optional<std::int64_t> MinuteMarker;
};

class HourBeat {
public:
    /// Every ten seconds. It waits for a drawing to finish.
    bool IsDue(bool drawing) {
        constexpr int kBeatsPerHour = 360;
        if (++HourlyTickCount <= kBeatsPerHour || drawing) return false;
        HourlyTickCount = 0;
        return true;
    }

private:
    int HourlyTickCount = 0;
};

}  // namespace kestrova
