/// The date-times of the routing service's documents, and the texts made from them.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace kestrova {

/// "yyyy-mm-ddThh:mm:ss"; only the first 19 characters count, and a field that is not a number takes its default
/// (1899-12-30 12:00:00). A text shorter than 19 gives 0; an impossible date or time gives nothing.
std::optional<DayCount> ParseServiceTime(std::string_view text);

/// As ParseServiceTime; 0 for a missing text and for an impossible date.
DayCount ServiceTimeOf(const std::optional<std::string>& text);

/// "2 days, 12.0 hours"; "Unknown" for a negative span, and empty for one of a tenth of an hour or less.
QString FormatDurationText(DayCount from, DayCount to);

/// The unit's short ("kn") or long ("Knots") name; empty for a code that is none.
QString GetUnitText(std::uint32_t unit, bool short_text);

}  // namespace kestrova
