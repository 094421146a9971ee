#include "core/geometry/antenna_offsets.h"

#include "core/settings/settings.h"
#include "geo/units.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

void ExpectLeadsTo(ShipOffset offset, double ahead, double abeam) {
    EXPECT_NEAR(offset.distance * kMetresPerNm * std::cos(offset.angle), ahead, 1e-6);
    EXPECT_NEAR(offset.distance * kMetresPerNm * std::sin(offset.angle), abeam, 1e-6);
}

TEST(AntennaOffsets, DeadReckoningKeepsTheAntennaItStartedFrom) {
    Settings_typ ship;
    ship.boat_length = 100;
    ship.boat_width = 20;
    ship.conn_bow = 70;
    ship.gps_bow2 = 80;
    ship.gps_stbd2 = 4;
    ship.radar_bow2 = 75;

    const AntennaGeometry geometry = ComputeAntennaOffsets(
        ship,
        {.primary = PositionSource::kDeadReckoning, .reckoned_from = PositionSource::kSensor2, .radar_1_first = false});
    ExpectLeadsTo(geometry.position_source, 10, 4);
    ExpectLeadsTo(geometry.second_source, 0, 0);
    ExpectLeadsTo(geometry.radar[0], 5, -4);
    ExpectLeadsTo(geometry.starboard_shoulder, 60, 6);
    ExpectLeadsTo(geometry.port_quarter, -20, -14);
}

}  // namespace
}  // namespace kestrova
