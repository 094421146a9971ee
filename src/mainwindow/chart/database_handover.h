/// Takes a chart database from the views while the chart loader changes it, and gives it back.
#pragma once

#include <QString>

namespace kestrova {

class ChartSystem;
struct RouteBuffers;

class DatabaseHandover {
public:
    DatabaseHandover(ChartSystem& charts, RouteBuffers& routes) : charts_(charts), routes_(routes) {}

    /// False when it was not in use.
    bool RemoveChartDatabase(const QString& name);
    /// Loads and ticks it, unless a load into it is still unfinished; the routes are then checked against the charts
    /// as they are now. The empty name is the one last removed.
    void AddChartDatabase(const QString& name);

private:
    void AddToViews(const QString& database);

    ChartSystem& charts_;
    RouteBuffers& routes_;
    QString PendingDatabaseName;
};

}  // namespace kestrova
