/// The text of a date and time of which only some parts are known, as the notices window shows it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kestrova {

/// Which parts a time value carries.
enum AioTimePart : std::uint64_t {
    kAioYear = 0x01,
    kAioMonth = 0x02,
    kAioDay = 0x04,
    kAioHour = 0x08,
    kAioMinute = 0x10,
    kAioSecond = 0x20,
};

struct AioTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// "d.m.yyyy; h:m:s" without leading zeros, a dash for each part that the mask lacks: "-.-.-;14:30:5". The blank after
/// the semicolon comes only with the year. Empty for no time.
QString FormatSdkTime(const std::optional<AioTime>& time, std::uint64_t mask);

}  // namespace kestrova
