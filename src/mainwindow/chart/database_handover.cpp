#include "mainwindow/chart/database_handover.h"

#include <utility>

#include "aio/aio_workspace.h"
#include "core/state/route_buffers.h"
#include "mainwindow/chart/chart_system.h"

namespace kestrova {

bool DatabaseHandover::RemoveChartDatabase(const QString& name) {
    charts_.aio.GetWorkspaceProvider().DatabaseNeeded(name);
    charts_.notices.RemoveAioLayer();
    const bool removed = charts_.manager.HasDatabase(name) && charts_.manager.RemoveBase(name);
    PendingDatabaseName = removed ? name : QString();
    return removed;
}

void DatabaseHandover::AddChartDatabase(const QString& name) {
    const QString pending = std::exchange(PendingDatabaseName, {});
    const QString database = name.isEmpty() ? pending : name;
    // The notices come back with any database, and are read afresh with their own.
    charts_.aio.GetWorkspaceProvider().DatabaseReleased(database);
    AddToViews(database);
    charts_.notices.InitAioLayer();
    // What the operator last chose for them holds again; without a stored choice they stay as they are.
    if (database == kAioDatabase)
        charts_.manager.LoadSupplementarySwitches(KetrellAIOManager::kAvcsDatabase, kAioSupplementaryCode);
}

void DatabaseHandover::AddToViews(const QString& database) {
    const bool usable =
        !database.isEmpty() && database != kAioDatabase && !charts_.manager.IsDatabaseBeingUpdated(database);
    // The list first: whoever shows it follows the manager's news.
    charts_.chartsets.RefreshChartsetList(charts_.InstalledDatabases(), false);
    charts_.chartsets.SetChecked(database, usable);
    if (!usable) return;
    if (!charts_.manager.AddBase(database) && !charts_.manager.ReloadDatabase(database)) {
        charts_.chartsets.SetChecked(database, false);
        return;
    }
    routes_.CheckRoutesAgain();
}

}  // namespace kestrova
