/// Takes a chart database from the views while the chart loader changes it, and gives it back.
#pragma once

#include <QString>

namespace kestrova {

class ChartSystem;

class DatabaseHandover {
public:
    explicit DatabaseHandover(ChartSystem& charts) : charts_(charts) {}

    /// False when it was not in use.
    bool RemoveChartDatabase(const QString& name);
    /// Loads and ticks it, unless a load into it is still unfinished. The empty name is the one last removed.
    void AddChartDatabase(const QString& name);

private:
    ChartSystem& charts_;
    QString PendingDatabaseName;
};

}  // namespace kestrova
