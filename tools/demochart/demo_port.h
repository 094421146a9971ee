/// The demo chart's harbour in a console's port table, so that the route generator can plan to it. Not for navigation.
#pragma once

#include <QString>

namespace kestrova {

inline constexpr char kDemoPortName[] = "Port Alder";

/// Adds the harbour to CRoutesPorts.txt in the console folder, once; the table's other lines are kept.
[[nodiscard]] bool AddDemoPort(const QString& console_folder);

}  // namespace kestrova
