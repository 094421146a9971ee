/// Keeps the route generator attached to its chart database while the chart loader takes it away and brings it back.
#pragma once

#include <QObject>

#include "chartview/map_manager.h"
#include "routeservices/croutes_manager.h"

namespace kestrova {

/// Follows the database that "CRoutes.ini" names, else the default database: attaches when it is loaded, also
/// again after an update, and detaches when it is removed.
class CRoutesFollower : public QObject {
public:
    CRoutesFollower(MapManager& charts, CRoutesManager& routes);

    /// The database followed.
    const QString& Followed() const { return followed_; }

private:
    void Added(const QString& name);
    void Removed(const QString& name);

    MapManager& charts_;
    CRoutesManager& routes_;
    QString followed_;
};

}  // namespace kestrova
