/// The leg table of the routing window: a row per waypoint of the active result slot with its time, the ship's
/// performance on the leg and the weather along it, and the cells that reach the wind or wave limit marked.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {

class SWRoutingManager;

struct LegTable {
    static constexpr int kLimitReached = 1;  ///< A cell's mark.

    QStringList headers;
    std::vector<int> header_marks;
    std::vector<QStringList> rows;  ///< One per waypoint, a text per column.
    std::vector<std::vector<int>> marks;
};

/// Nothing when the active slot has no route with waypoints: the caller keeps what it shows.
bool FillLegTable(const SWRoutingManager& manager, LegTable& table);

/// A direction relative to the leg's course, as the relative direction mode shows it (0 to 360, -180 to 180, or
/// port and starboard). `reversed` for the directions that waves go to.
QString RelativeDirectionText(double direction, double course, int mode, bool reversed);

/// "d/mmm t": the day, the locale's short month and its short time.
QString LegTimeText(double day_count);

}  // namespace kestrova
