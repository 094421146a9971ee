/// An open, empty user data set in a folder of its own.
#pragma once

#include <csignal>

#include <sys/resource.h>

#include "geo/geodesy.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "userdata/user_data.h"

namespace kestrova {

/// Exact in every unit that positions are kept in.
inline GeoPoint At(double latitude, double longitude) {
    // Rounded here, before a test uses it, a position can be compared by plain equality with the
    // one read back.
    return ToGeoPoint(ToMinutePoint(LatLon{latitude, longitude}));
}

inline double MilesBetween(GeoPoint a, GeoPoint b) {
    return InvPosComputation(a, b).distance;
}

inline std::vector<GeoPoint> Positions(const R_typ& route) {
    std::vector<GeoPoint> positions;
    for (const WP_typ& waypoint : route.waypoints) positions.push_back(waypoint.Pos);
    return positions;
}

/// While it lives, no file can be written.
class BrokenDisk {
public:
    BrokenDisk() {
        // Going past the limit raises SIGXFSZ, which by default ends the process; ignored, it
        // leaves the write to fail with an error.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        // The hard limit stays as it was: a process without privileges could not raise it again,
        // and the destructor could not restore before_.
        const rlimit nothing{0, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &nothing);
    }
    ~BrokenDisk() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

struct UserDataTest : testing::Test {
    UserDataTest() {
        // Connected before Open, so that errors raised while opening are recorded too.
        QObject::connect(&database, &UserDatabase::ErrorOccurred,
                         [this](const DatabaseError& error) { errors.push_back(error); });
        EXPECT_TRUE(data.Open());
    }

    /// Stores a route through the positions, and loads it.
    R_typ NewRoute(const std::vector<GeoPoint>& positions, const QString& name = {}) {
        return Loaded(data.routes.Create(positions, name).value());
    }
    R_typ Loaded(std::int32_t id, RouteDirection direction = RouteDirection::kForward) {
        R_typ route;
        EXPECT_TRUE(data.routes.Load(route, id, direction));
        return route;
    }
    void Edit(R_typ& route, int index, const std::function<void(WP_typ&)>& change) {
        // A copy, so the route changes only through the editor.
        WP_typ waypoint = route.waypoints.at(index);
        change(waypoint);
        EXPECT_TRUE(data.route_editor.ChangeWaypoint(route, index, waypoint));
    }
    UserObjectRecord Add(UserObjectRecord object) {
        EXPECT_EQ(database.AddObject(object, IdRange::kSymbol), RecordResult::kOk);
        // AddObject sets the id and may move the start, so the caller gets the object as stored.
        return object;
    }
    std::vector<UserObjectRecord> All(ObjectKind kind) { return database.Objects(kind).value(); }

    // Declared before data, which is built from it and must be destroyed first.
    TempFolder folder;
    Settings settings;
    ManualClock clock;
    UserData data{folder.Folder(), settings, clock};
    UserDatabase& database = data.database;
    std::vector<DatabaseError> errors;
};

}  // namespace kestrova
