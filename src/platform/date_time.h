/// The date-time of stored records: days since 30 December 1899, with the time of day as the fraction.
#pragma once

#include <QDateTime>

namespace kestrova {

using DayCount = double;

/// Counts the date and time as they read, whatever zone they are in. An invalid date-time gives 0.
DayCount ToDayCount(const QDateTime& time);
/// The result is marked as UTC, so that it reads the same in every zone. Nonsense gives day 0.
QDateTime FromDayCount(DayCount days);

}  // namespace kestrova
