/*
 * Moves routes between the database and the route buffers. Load reads a stored route, puts its
 * points into the buffer in sailing order, fills in the other fields and lays the route;
 * LoadRoute, Reverse and Merge use Load or lay the buffer themselves. The other way, Copy and
 * Create build a StoredRoute and pass it to StoreAsNew. The flag check_pending records that the
 * legs' findings may not fit the route or the settings, and reloading the same route does not
 * lower it.
 */
#include "userdata/routes/route_store.h"

#include "core/settings/settings.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "userdata/routes/route_geometry.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

/// Added to the stamp when only ENC cells were checked.
constexpr int kEncOnlyStamp = 100;

// With a safety of 10 and ag_world off, the stamp is 110. It becomes stale when ag_world is
// switched on, or when safety becomes 12, since 110 - 100 is not 12. The other way round differs:
// a stamp of 10, made with ag_world on, stays valid when ag_world is switched off.
bool FindingsAreStale(int stamp, const Settings& settings) {
    const bool enc_only = stamp > kEncOnlyStamp;
    return (enc_only && settings.ag_world) || stamp - (enc_only ? kEncOnlyStamp : 0) != settings.safety;
}

// Each value falls back by itself: a route with a speed but no lane keeps its speed and takes the
// standard lane. Zero and negative values both count as missing.
RouteDefaults WithStandards(RouteDefaults own, const Settings& settings) {
    const RouteDefaults standard = StandardRouteDefaults(settings);
    return RouteDefaults{own.speed > 0 ? own.speed : standard.speed, own.lane > 0 ? own.lane : standard.lane,
                         own.turn_radius > 0 ? own.turn_radius : standard.turn_radius}
        .Completed();
}

RouteDirection DirectionOf(const R_typ& route) {
    return route.RouteDirectionForward ? RouteDirection::kForward : RouteDirection::kReversed;
}

/// Gives the buffer the points of a stored route. True when great circles were cut up.
bool TakePoints(R_typ& route, const StoredRoute& stored, RouteDirection direction) {
    R_typ loaded = ToSailingOrder(stored, direction);
    route.waypoints = std::move(loaded.waypoints);
    route.critical_points = std::move(loaded.critical_points);
    route.provisional.reset();
    if (route.EditMode == RouteMode::kNone) route.EditMode = RouteMode::kDefined;
    // The mode has to be settled by now: a buffer still at kNone would fail this test and keep its
    // great circles whole.
    return route.EditMode == RouteMode::kDefined && ExpandGreatCircles(route);
}

}  // namespace

RouteDefaults StandardRouteDefaults(const Settings& settings) {
    return {static_cast<std::int16_t>(settings.wp_spd_std), static_cast<std::int16_t>(settings.wp_index_std),
            static_cast<std::int16_t>(settings.wp_turn_std)};
}

int RouteCheckStamp(const Settings& settings) {
    return settings.safety + (settings.ag_world ? 0 : kEncOnlyStamp);
}

RouteStore::RouteStore(UserDatabase& database, const Settings& settings, const Clock& clock)
    : database_(database), settings_(settings), clock_(clock) {}

QString RouteStore::DisplayName(const UserObjectRecord& header, RouteDirection direction) const {
    const QString name = header.name.isEmpty() ? Format("id: %d", header.id) : header.name;
    return direction == RouteDirection::kForward ? name : Format("%s (%s)", name, retour_caption_);
}

bool RouteStore::Load(R_typ& route, std::int32_t id, RouteDirection direction) const {
    // Read before the buffer is touched, so that a failure changes nothing in it.
    const std::optional<StoredRoute> stored = ReadRoute(database_, id);
    if (!stored) return false;

    const bool expanded = TakePoints(route, *stored, direction);
    // Has to be worked out before route.id is overwritten below. A pending check outlasts the
    // reloading of the same route, but not the loading of another.
    const bool was_pending = route.check_pending && route.id == id;
    route.check_pending = was_pending || expanded || FindingsAreStale(stored->check_stamp, settings_);
    route.id = id;
    route.name = DisplayName(stored->header, direction);
    route.name_suffix.clear();
    route.defaults = WithStandards(stored->defaults, settings_);
    route.RouteDirectionForward = direction == RouteDirection::kForward;
    route.Modified = route.extended = false;
    route.date = stored->header.time;
    route.length = static_cast<float>(stored->header.LengthMiles());
    LayRoute(route, settings_);
    return true;
}

bool RouteStore::LoadRoute(R_typ& route) const {
    if (route.IsStored()) return Load(route, route.id, DirectionOf(route));
    LayRoute(route, settings_);
    return true;
}

bool RouteStore::Reverse(R_typ& route) const {
    // After a merge the id names just the route added last, so reading it back would lose the
    // rest. Such a route is turned by way of its stored form instead.
    if (route.IsStored() && !route.extended) {
        if (!Load(route, route.id, route.RouteDirectionForward ? RouteDirection::kReversed : RouteDirection::kForward))
            return false;
    } else {
        // ToStoredOrder returns a separate route, so TakePoints can overwrite the buffer that it
        // was made from.
        TakePoints(route, ToStoredOrder(route), RouteDirection::kReversed);
        route.RouteDirectionForward = !route.RouteDirectionForward;
        LayRoute(route, settings_);
    }
    // Comes last because Load assigns the flag itself and may have cleared it.
    route.check_pending = true;
    return true;
}

bool RouteStore::Merge(R_typ& route, std::int32_t id, RouteDirection direction) const {
    if (route.waypoints.empty()) return Load(route, id, direction);
    // Loaded into a buffer of its own, so that a failure leaves the present route alone.
    R_typ added;
    if (!Load(added, id, direction)) return false;

    MergeRoutes(route, added);
    // The buffer keeps its own name but takes the id and direction of the added route. With A in
    // the buffer and B merged into it, RouteTitle gives "A /--/ B". The `extended` flag keeps
    // Reverse from reloading by this id.
    route.id = id;
    route.name_suffix = added.name;
    route.RouteDirectionForward = added.RouteDirectionForward;
    route.EditMode = RouteMode::kDefined;
    route.extended = route.check_pending = true;
    LayRoute(route, settings_);
    return true;
}

std::optional<int> RouteStore::RepairNumbering(std::int32_t id) {
    std::optional<StoredRoute> stored = ReadRoute(database_, id);
    // Kept aside because WriteRoute clears first_gap as it renumbers the waypoints.
    const std::optional<int> gap = stored ? stored->first_gap : std::nullopt;
    if (gap) WriteRoute(database_, *stored);
    return gap;
}

std::optional<std::int32_t> RouteStore::Copy(const R_typ& route) {
    StoredRoute copy = AsSailed(route);
    // Shared tags would let deleting the copy take the other route's weather-routing files along.
    copy.tags = {};
    return StoreAsNew(std::move(copy));
}

std::optional<std::int32_t> RouteStore::Create(const std::vector<GeoPoint>& positions, const QString& name,
                                               const RouteDefaults& defaults) {
    StoredRoute route{.defaults = defaults};
    route.header.name = name;
    for (const GeoPoint position : positions) {
        if (route.Count() < kMaxWaypoints) route.waypoints.push_back({.position = ToMinutePoint(position)});
    }
    return StoreAsNew(std::move(route));
}

// Expects a header id of 0, which makes WriteRoute add a new object and leave its id in the
// header. A route without waypoints is turned down before anything is written.
std::optional<std::int32_t> RouteStore::StoreAsNew(StoredRoute route) {
    route.header.time = static_cast<std::uint32_t>(clock_.UtcSeconds());
    if (route.waypoints.empty() || WriteRoute(database_, route) != RecordResult::kOk) return std::nullopt;
    return route.header.id;
}

// The route's tags share note 1 with the text and picture of the first waypoint.
RouteTags RouteStore::ReadRouteInfoTags(std::int32_t id) const {
    return TaggedInfo::ParseRouteInfo(database_.Note(id, 1)).route;
}

StoredRoute RouteStore::AsSailed(const R_typ& route) const {
    StoredRoute stored = ToStoredOrder(
        route, [&](std::int32_t id) { return database_.IndexLines(id).value_or(std::vector<IndexLine>()); });
    if (route.IsStored()) stored.tags = ReadRouteInfoTags(route.id);
    // Walks the stored waypoints in step with the buffer's. Pieces of great circles are skipped
    // because they have no stored waypoint; counting them would put pictures on the wrong
    // waypoints. After a merge the waypoints come from different routes, so each note is looked up
    // by the waypoint's own ObjectId. Number counts from 0, the notes from 1.
    auto target = stored.waypoints.begin();
    for (const WP_typ& waypoint : route.waypoints) {
        if (waypoint.leg_type == LegType::kGreatCirclePiece) continue;
        (target++)->picture = TaggedInfo::Parse(database_.Note(waypoint.ObjectId, waypoint.Number + 1)).picture;
    }
    return stored;
}

}  // namespace kestrova
