/// The stop list of the route generator's window: one row a stop, tinted green, yellow or red by whether the ship
/// can reach it at her draught.
#pragma once

#include <QTableWidget>
#include <functional>
#include <vector>

#include "routeservices/croutes_manager.h"

namespace kestrova {

class ChartColours;

class StopGrid : public QTableWidget {
public:
    /// `colours` may be null: the day scheme then.
    explicit StopGrid(const ChartColours* colours);

    /// The rows anew, each with its stop's marker: 0 deep enough, 1 no depth known (or the draught ignored), 2 too
    /// shallow.
    void Fill(const std::vector<TCRoutesStop>& stops, const std::function<int(const TCRoutesStop&)>& marker);
    /// The rows in the colours of their markers; the chosen row stands out.
    void PaintRows();
    /// The current row while it is one of `count` stops, else -1.
    int CurrentStop(std::size_t count) const;
    void SelectStop(int row);

private:
    const ChartColours* colours_;
};

}  // namespace kestrova
