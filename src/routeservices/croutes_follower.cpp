/*
 * Ties the route generator to one database name, settled once in the constructor. The chart
 * loader's signals then drive it: an added database of that name is attached afresh, and the
 * removal of the attached one detaches it.
 */
#include "routeservices/croutes_follower.h"

#include <QLoggingCategory>

namespace kestrova {

Q_LOGGING_CATEGORY(RouteGenerationLog, "kestrova.routes.generation")

CRoutesFollower::CRoutesFollower(MapManager& charts, CRoutesManager& routes) : charts_(charts), routes_(routes) {
    followed_ = routes.LoadSettings();
    if (followed_.isEmpty()) followed_ = charts.Library().DefaultName();
    connect(&charts, &MapManager::DatabaseAdded, this, &CRoutesFollower::Added);
    connect(&charts, &MapManager::DatabaseRemoved, this, &CRoutesFollower::Removed);
    // A database loaded before the signals were connected is attached here, since its signal may
    // already have passed.
    if (charts.HasDatabase(followed_)) Added(followed_);
}

void CRoutesFollower::Added(const QString& name) {
    if (name != followed_) return;
    // After an update the database comes back with other cells: plan on those.
    if (routes_.Attached) routes_.RemoveDatabase();
    charts_.SendProgress(QStringLiteral("C-Routes Info"));
    const std::int32_t result = routes_.AttachDatabase(charts_.FindDatabase(name));
    qCInfo(RouteGenerationLog).noquote() << "C-Routes Info: attached to" << name << "result" << result;
}

void CRoutesFollower::Removed(const QString& name) {
    if (name == routes_.AttachedDatabase()) routes_.RemoveDatabase();
}

}  // namespace kestrova
