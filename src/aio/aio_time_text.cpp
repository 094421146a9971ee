/*
 * Joins the six parts, day first, each with its separator; a part whose mask bit is clear becomes
 * a dash, whatever value the time holds for it.
 */
#include "aio/aio_time_text.h"

namespace kestrova {

QString FormatSdkTime(const std::optional<AioTime>& time, std::uint64_t mask) {
    if (!time) return {};
    const auto part = [mask](AioTimePart bit, int value, const char* after, const char* missing) {
        return (mask & bit) ? QString::number(value) + after : QString(missing);
    };
    return part(kAioDay, time->day, ".", "-.") + part(kAioMonth, time->month, ".", "-.") +
           part(kAioYear, time->year, "; ", "-;") + part(kAioHour, time->hour, ":", "-:") +
           part(kAioMinute, time->minute, ":", "-:") + part(kAioSecond, time->second, "", "-");
}

}  // namespace kestrova
