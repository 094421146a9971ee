/*
 * Checks the offsets between antennas, sounder and outline of the ship that are worked out from
 * distances in the ship's settings. Each test fills in a few distances in metres, lets
 * ComputeAntennaOffsets choose the reference from the position sources, and looks at the resulting
 * distances and angles. Under dead reckoning the reference is the sensor that the reckoning
 * started from.
 */
#include "core/geometry/antenna_offsets.h"

#include "core/settings/settings.h"
#include "geo/units.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// An offset holds nautical miles and an angle in radians from the bow. Its cosine part leads ahead
// and its sine part to starboard, so negative values mean astern and to port.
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
    // With the second radar first, slot 0 takes its 75 m from the bow. Seen from the sensor at 80
    // m that is 5 m ahead.
    ExpectLeadsTo(geometry.radar[0], 5, -4);
    ExpectLeadsTo(geometry.starboard_shoulder, 60, 6);
    // The stern is 100 m from the bow and the sensor 80, hence 20 astern. The sensor stands 4 to
    // starboard of the middle, so the port side is 10 + 4 away.
    ExpectLeadsTo(geometry.port_quarter, -20, -14);
}

TEST(AntennaOffsets, EverythingAtTheBowGivesNoOffsetAtAll) {
    Settings_typ ship;
    ship.boat_length = ship.boat_width = 0;
    // All distances are zero here, with a position source and without one. The angles must be
    // exactly zero too, and not left undefined by the missing length.
    for (const PositionSource source : {PositionSource::kSensor1, PositionSource::kNone}) {
        const AntennaGeometry geometry = ComputeAntennaOffsets(ship, {.primary = source});
        for (const ShipOffset& offset :
             {geometry.sensor[0], geometry.sensor[1], geometry.sensor[2], geometry.position_source,
              geometry.second_source, geometry.sounder, geometry.radar[0], geometry.radar[1], geometry.midship,
              geometry.bow_point, geometry.starboard_shoulder, geometry.port_shoulder, geometry.starboard_quarter,
              geometry.port_quarter}) {
            EXPECT_EQ(offset.distance, 0);
            EXPECT_EQ(offset.angle, 0);
        }
        EXPECT_EQ(std::tuple(geometry.to_bow, geometry.to_stern, geometry.to_starboard, geometry.to_port),
                  std::tuple(0, 0, 0, 0));
    }
}

TEST(AntennaOffsets, TheReferenceIsTheAntennaThatDeadReckoningStartedFrom) {
    Settings_typ ship;
    ship.boat_length = -7;  // halves towards zero, to -3
    ship.boat_width = 10;
    ship.conn_bow = 20;
    ship.gps_bow1 = 30;
    ship.gps_bow2 = 25;
    ship.gps_stbd2 = -3;
    ship.dpt_bow = 50;

    const AntennaGeometry geometry = ComputeAntennaOffsets(
        ship, {.primary = PositionSource::kDeadReckoning, .reckoned_from = PositionSource::kSensor2});
    // The 10 m between 30 and 20 are 0.0053996 miles; the sensor's offset is rounded to four
    // decimals, 0.0054.
    EXPECT_NEAR(geometry.sensor[0].distance, 0.0054, 1e-9);
    EXPECT_EQ(geometry.sensor[0].angle, 0);
    EXPECT_EQ(geometry.sensor[2].distance, geometry.sensor[1].distance);
    EXPECT_EQ(geometry.sensor[2].angle, geometry.sensor[1].angle);
    // The sounder lies 50 m from the bow and the reference 25, so it is 25 astern.
    ExpectLeadsTo(geometry.sounder, -25, 3);
    ExpectLeadsTo(geometry.midship, 28, -3);
    EXPECT_NEAR(geometry.bow_point.distance * kMetresPerNm, 25, 1e-9);
    EXPECT_NEAR(geometry.bow_point.angle, std::atan2(3, 25), 1e-12);
}

}  // namespace
}  // namespace kestrova
