/*
 * Joins short stop names with a hyphen into a route name, a position being written in degrees and
 * minutes.
 */
#include "dialogs/routeplan/stop_names.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(RouteNames, FromTheStops) {
    const std::vector<TCRoutesStop> stops = {{.kind = StopKind::kPort, .short_name = "OSLO"},
                                             {.kind = StopKind::kPort, .short_name = "BERGEN"}};
    EXPECT_EQ(DefaultRouteName(stops, {}), "OSLO-BERGEN");
    EXPECT_EQ(StopShortName(ToGeoPoint(LatLon{59.5, -10.25})), "59 30N  10 15W");
    // With one stop the given position comes first: -1.75 is 1 degree 45 minutes south, padded
    // with blanks to a fixed width.
    EXPECT_EQ(DefaultRouteName({stops[1]}, ToGeoPoint(LatLon{-1.75, 5.5})), " 1 45S   5 30E-BERGEN");
}

}  // namespace
}  // namespace kestrova
