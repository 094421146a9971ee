/// Which piracy incidents the main chart shows: a period and the incident types.
#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <array>
#include <vector>

#include "chartview/map_manager.h"

namespace kestrova {

inline constexpr int kPiracyTypes = 8;

struct PiracyFilter {
    QDateTime from{QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc()};
    QDateTime to{QDate(2099, 1, 1), QTime(0, 0), QTimeZone::utc()};
    std::array<bool, kPiracyTypes> types{true, true, true, true, true, true, true, true};

    /// Both ends of the period belong to it. An incident that states no day, or no type, is not held back by it; one
    /// of a type outside 1 to 8 is.
    bool PiracyIncidentShown(const Feature& incident) const;
};

/// The incidents of the databases that have their piracy data on, inside the box, that pass the filter.
std::vector<TMapPiracy> ShownPiracyIncidents(const MapManager& manager, const GeoRect& box, const PiracyFilter& filter);

}  // namespace kestrova
