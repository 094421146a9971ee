#include "core/geometry/antenna_offsets.h"

#include <utility>

#include "core/settings/settings.h"
#include "geo/units.h"

namespace kestrova {
namespace {

/// Metres aft of the bow and to starboard of the centre line.
struct Mounting {
    int aft = 0;
    int starboard = 0;
};

ShipOffset Offset(double ahead, double abeam) {
    return {.distance = std::hypot(ahead, abeam) / kMetresPerNm,
            .angle = ahead == 0 && abeam == 0 ? 0 : std::atan2(abeam, ahead)};
}

/// The angle counts to starboard.
ShipOffset Between(Mounting from, Mounting to) {
    return Offset(from.aft - to.aft, to.starboard - from.starboard);
}

/// The angle counts to port, so the direction is the heading less it.
ShipOffset BetweenToPort(Mounting from, Mounting to) {
    return Offset(from.aft - to.aft, from.starboard - to.starboard);
}

ShipOffset Mirrored(ShipOffset offset) {
    return {offset.distance, -offset.angle};
}

/// Dead reckoning goes on from the antenna of the sensor it started from; without one, from the conning position.
Mounting AntennaOf(PositionSource source, const Settings_typ& ship, const AntennaChoice& choice) {
    if (source == PositionSource::kDeadReckoning) source = choice.reckoned_from;
    if (source == PositionSource::kSensor1) return {ship.gps_bow1, ship.gps_stbd1};
    if (source == PositionSource::kSensor2) return {ship.gps_bow2, ship.gps_stbd2};
    return {ship.conn_bow, ship.conn_stbd};
}

/// A rectangle from the stern to one breadth abaft the bow, closed by a point at the bow.
void AddOutline(AntennaGeometry& geometry, const Settings_typ& ship, Mounting antenna) {
    geometry.to_bow = antenna.aft;
    geometry.to_stern = ship.boat_length - antenna.aft;
    geometry.to_starboard = ship.boat_width * 0.5 - antenna.starboard;
    geometry.to_port = ship.boat_width * 0.5 + antenna.starboard;

    const double to_shoulders = antenna.aft - ship.boat_width;
    geometry.bow_point = {.distance = geometry.to_bow / kMetresPerNm,
                          .angle = antenna.starboard == 0 ? 0 : Offset(antenna.aft, -antenna.starboard).angle};
    geometry.starboard_shoulder = Offset(to_shoulders, geometry.to_starboard);
    geometry.port_shoulder = Mirrored(Offset(to_shoulders, geometry.to_port));
    geometry.starboard_quarter = Offset(-geometry.to_stern, geometry.to_starboard);
    geometry.port_quarter = Mirrored(Offset(-geometry.to_stern, geometry.to_port));
}

}  // namespace

AntennaGeometry ComputeAntennaOffsets(const Settings_typ& ship, const AntennaChoice& choice) {
    const auto to_conning = [&](PositionSource source) {
        return BetweenToPort(AntennaOf(source, ship, choice), {ship.conn_bow, ship.conn_stbd});
    };
    const Mounting antenna = AntennaOf(choice.primary, ship, choice);

    AntennaGeometry geometry;
    geometry.sensor = {to_conning(PositionSource::kSensor1), to_conning(PositionSource::kSensor2),
                       to_conning(PositionSource::kDeadReckoning)};
    geometry.position_source = to_conning(choice.primary);
    geometry.second_source = to_conning(choice.secondary);
    geometry.sounder = Between(antenna, {ship.dpt_bow, 0});
    geometry.radar = {Between(antenna, {ship.radar_bow1, ship.radar_stbd1}),
                      Between(antenna, {ship.radar_bow2, ship.radar_stbd2})};
    geometry.radar_1_first = choice.radar_1_first;
    if (!choice.radar_1_first) std::swap(geometry.radar[0], geometry.radar[1]);
    geometry.midship = BetweenToPort(antenna, {ship.boat_length / 2, 0});
    AddOutline(geometry, ship, antenna);
    return geometry;
}

}  // namespace kestrova
