// The demo lays its own route whenever its charts changed, and leaves the navigator's choice alone otherwise.
#include "core/settings/settings.h"
#include "core/settings/settings_records.h"
#include "geo/geodesy.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "userdata/user_data.h"
#include "voyagesim/demo_console.h"

namespace kestrova {
namespace {

Voyage SeaTrial(double lat) {
    const std::vector<GeoPoint> route = {ToGeoPoint(LatLon{lat, 0}), ToGeoPoint(LatLon{lat, 0.1}),
                                         ToGeoPoint(LatLon{lat + 0.1, 0.1})};
    return {.own_ship = {"KESTREL", Circuit(route, 0.1), 5, 0}, .route_name = "Sea trial", .route = route};
}

struct DemoFolder {
    DemoFolder() { home.AddShippedFiles(); }
    std::unique_ptr<Settings> Console() const {
        auto settings = std::make_unique<Settings>();
        SettingsRecords().LoadSettingsRecords(home.Folder(), *settings);
        return settings;
    }
    /// The route that the console will monitor, by its first waypoint.
    std::optional<GeoPoint> RouteInUse() const {
        auto settings = Console();
        const SystemClock clock;
        UserData data(home.Folder(), *settings, clock);
        R_typ route;
        if (!data.Open() || !data.routes.Load(route, settings->route_id) || route.waypoints.empty())
            return std::nullopt;
        return route.waypoints.front().Pos;
    }
    TempFolder home;
};

TEST(DemoRoute, IsLaidAnewOnOtherChartsOnly) {
    DemoFolder demo;
    ASSERT_TRUE(PrepareConsole(demo.home.Folder(), SeaTrial(10), 10110));
    EXPECT_EQ(demo.RouteInUse(), ToGeoPoint(LatLon{10, 0}));
    const std::int32_t first = demo.Console()->route_id;

    // The same charts again: the route in use stays, whichever it is.
    ASSERT_TRUE(PrepareConsole(demo.home.Folder(), SeaTrial(10), 10110));
    EXPECT_EQ(demo.Console()->route_id, first);

    // Other charts, and so another voyage: her route of before would lie far from her.
    ASSERT_TRUE(PrepareConsole(demo.home.Folder(), SeaTrial(-20), 10110));
    EXPECT_NE(demo.Console()->route_id, first);
    EXPECT_EQ(demo.RouteInUse(), ToGeoPoint(LatLon{-20, 0}));
}

}  // namespace
}  // namespace kestrova
