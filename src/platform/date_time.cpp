#include "platform/date_time.h"

#include <cmath>

namespace kestrova {
namespace {

constexpr double kMillisecondsPerDay = 86'400'000;
constexpr double kLastDay = 2'958'465;  // 31 December 9999

QDateTime DayZero() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

}  // namespace

DayCount ToDayCount(const QDateTime& time) {
    if (!time.isValid()) return 0;
    return static_cast<double>(DayZero().date().daysTo(time.date())) +
           time.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
}

QDateTime FromDayCount(DayCount days) {
    if (!(std::abs(days) <= kLastDay)) return DayZero();
    return DayZero().addMSecs(std::llround(days * kMillisecondsPerDay));
}

}  // namespace kestrova
