/// Brings stored routes into the route buffers, and stores new ones.
#pragma once

#include <optional>
#include <vector>

#include "userdata/routes/route_conversion.h"

namespace kestrova {

class Clock;
struct Settings;

/// Whatever it loads is laid (route_geometry.h). An operation that fails leaves the buffer as it was.
class RouteStore {
public:
    RouteStore(UserDatabase& database, const Settings& settings, const Clock& clock);

    /// The word that is put, in brackets, after the name of a reversed route.
    void SetRetourCaption(const QString& caption) { retour_caption_ = caption; }

    /// Puts a stored route in the buffer. Set the buffer's EditMode first: great circles are cut into pieces unless
    /// it is kDrawing or kEditing, and kNone becomes kDefined.
    bool Load(R_typ& route, std::int32_t id, RouteDirection direction = RouteDirection::kForward) const;
    /// Loads the buffer's route anew, after its EditMode or RouteDirectionForward changed. One that is not stored is
    /// only laid.
    bool LoadRoute(R_typ& route) const;
    /// Turns the route round. A merged or temporary one is turned in the buffer.
    bool Reverse(R_typ& route) const;
    /// Splices a stored route into the buffer, which becomes `extended`; into an empty buffer it is loaded. The result
    /// exists only in the buffer until it is copied.
    bool Merge(R_typ& route, std::int32_t id, RouteDirection direction) const;

    /// Closes any gap in the waypoint numbers, and gives the number from which the operator should check the route.
    std::optional<int> RepairNumbering(std::int32_t id);
    /// Stores the buffer's route, as it is sailed, as a new route without a name. Gives its id.
    std::optional<std::int32_t> Copy(const R_typ& route);
    /// Stores a new route through the first 500 positions. Gives its id.
    std::optional<std::int32_t> Create(const std::vector<GeoPoint>& positions, const QString& name = {},
                                       const RouteDefaults& defaults = {});

    RouteTags ReadRouteInfoTags(std::int32_t id) const;
    /// ToStoredOrder with the index lines, tags and pictures of the stored routes that the waypoints come from.
    StoredRoute AsSailed(const R_typ& route) const;

private:
    std::optional<std::int32_t> StoreAsNew(StoredRoute route);
    QString DisplayName(const UserObjectRecord& header, RouteDirection direction) const;

    UserDatabase& database_;
    const Settings& settings_;
    const Clock& clock_;
    QString retour_caption_ = QStringLiteral("Retour");
};

/// The defaults of a route that has none of its own.
RouteDefaults StandardRouteDefaults(const Settings& settings);
/// The stamp of findings that are made under these settings.
int RouteCheckStamp(const Settings& settings);

}  // namespace kestrova
