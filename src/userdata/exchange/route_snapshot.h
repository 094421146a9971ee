/// The copy of a route that is kept before it is changed or deleted, so that the last such step can be undone.
#pragma once

#include <QString>
#include <optional>

#include "platform/program_folder.h"
#include "userdata/routes/route_store.h"

namespace kestrova {

enum class RouteOperation { kEdit, kDelete, kContinueDrawing, kIndexLineEdit };

struct SnapshotInfo {
    std::int32_t route_id = 0;
    QString route_name;  ///< Empty for a route that has none.
    QString operation;
    bool restored = false;

    /// For the box titled "Undo route operation?".
    QString UndoQuestion() const;
};

class RouteSnapshot {
public:
    RouteSnapshot(ProgramFolder folder, UserDatabase& database, const RouteStore& routes, const Settings& settings);

    /// False, with the last snapshot kept, for a route without id or with fewer than two waypoints.
    bool SaveRouteSnapshot(const R_typ& route, RouteOperation operation);
    /// Nothing when no snapshot has been made.
    std::optional<SnapshotInfo> Info() const;
    /// Puts the snapshot in the stored route's place, in one transaction, and gives the id to load. That is a new one
    /// if the old id has since gone to something else. On failure nothing has changed.
    std::optional<std::int32_t> Restore();

    /// A snapshot was made in this run and has not been restored.
    bool RouteUndoAvailable() const { return undo_available_; }

private:
    bool WriteInfo(const SnapshotInfo& info) const;
    bool OwnsId(const SnapshotInfo& info) const;

    ProgramFolder folder_;
    UserDatabase& database_;
    const RouteStore& routes_;
    const Settings& settings_;
    bool undo_available_ = false;
};

}  // namespace kestrova
