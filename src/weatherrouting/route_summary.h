/// The summary that compares route 1 and route 2 of the routing service: times, fuel and energy with what one route
/// saves against the other, distance, speed, and the loading and optimiser settings of the requests.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {

class SWRoutingManager;

struct RouteSummary {
    /// A row's mark.
    enum Mark : int { kHeading = -1, kPlain = 0, kRoute1Better = 1, kRoute2Better = 2 };

    QStringList labels;
    QStringList route1;
    QStringList route2;  ///< Empty unless a second route is shown.
    std::vector<int> marks;
};

/// False when there is nothing to compare; the caller then keeps what it shows.
bool BuildRouteSummary(const SWRoutingManager& manager, RouteSummary& summary);

/// "dddddd t": the locale's long date, a blank and its short time.
QString SummaryTimeText(double day_count);

}  // namespace kestrova
