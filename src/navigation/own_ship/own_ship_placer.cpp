/*
 * Times the own-ship passes and, in each, turns the chosen source's antenna position into the
 * points drawn for the ship. OwnShipCadence counts ticks and takes up the request for an early
 * pass. OwnShipPlacer then reads the sources already stored in OwnShipState and writes the
 * positions of ship, bow and radar antennas back into it. Between fixes the sensor records are
 * sailed on by the time elapsed, so that the next pass starts from a position that has moved.
 */
#include "navigation/own_ship/own_ship_placer.h"

#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/text/formatting.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/clock.h"

namespace kestrova {
namespace {

constexpr int kLeastTicksBetweenPasses = 8;
constexpr int kTicksToWaitForFix = 3;
constexpr double kPoleLatitude = 90;

// What is shown is made up for the age that a fix has by then.
constexpr double kLatencySeconds = 0.5;
constexpr double kRepeatedFixLatencySeconds = 1.5;
constexpr double kLeastKnotsForLatency = 1;

}  // namespace

bool OwnShipCadence::IsPassDue() {
    if (SensorChoiceCountdown > -kTicksToWaitForFix) --SensorChoiceCountdown;
    const int due_at = requests_.SensorChoiceRequest.IsSet() ? 0 : -kTicksToWaitForFix;
    // The count restarts at 8 and falls by one a tick: a request is served from 0, 8 ticks after
    // the last pass, and without one the pass comes at -3, after 11. At the pole neither count nor
    // request is reset, so the pass runs as soon as a fix lets it.
    if (SensorChoiceCountdown > due_at || IsAtPole()) return false;
    SensorChoiceCountdown = kLeastTicksBetweenPasses;
    requests_.SensorChoiceRequest.Clear();
    return true;
}

// Only a pass changes own latitude, so a fix from elsewhere must let one run: else one wild fix would end the watch.
bool OwnShipCadence::IsAtPole() const {
    if (ship_.position.lat < kPoleLatitude) return false;
    for (const int index : {0, 1}) {
        const bool alive = ship_.SensorDataAge.IsAlive(InputOfPair(SensorInput::kPosition1, index));
        if (alive && nrm2deg(ship_.SensorRecords[index].last_position.Fi) < kPoleLatitude) return false;
    }
    return true;
}

GeoPoint OwnShipPlacer::AntennaNow(LatLon reported) const {
    const GeoPoint antenna = ToGeoPoint(reported);
    if (ship_.Sog <= kLeastKnotsForLatency || !antenna.IsSet()) return antenna;
    // 12 knots for 0.5 s is 12 * 0.5 / 3600 = 0.0017 miles, about 3 m; a repeated fix is older and
    // gets 9 m.
    const bool repeated = ship_.Record(ship_.PrimaryPositionSource).Unchanged;
    const double seconds = repeated ? kRepeatedFixLatencySeconds : kLatencySeconds;
    return RL_DirPosComputation(antenna, ship_.Sog * seconds / kSecondsPerHour, ship_.drawing_heading);
}

void OwnShipPlacer::PlaceOwnShip() {
    ship_.update_time = clock_.UtcSeconds();
    const bool known = ship_.position != LatLon{};
    // Until the console has had a position, nothing may be worked out from one: she is not put at 0 N 0 E.
    ship_.OwnShipPlaced = ship_.OwnShipPlaced || known;
    // Added in place, so position has to be written anew before each call.
    if (known && offset_.applied) {
        ship_.position.lat += offset_.degrees.lat;
        ship_.position.lon += offset_.degrees.lon;
    }
    // Without a position the points are still laid out from where she last was, but the early
    // return below leaves OwnShipGeo alone; else the antenna offset would be added to it again on
    // each pass.
    ship_.Antenna1Geo = known ? AntennaNow(ship_.position) : ship_.OwnShipGeo;
    ship_.Antenna2Geo = AntennaNow(ship_.GpsFixOk ? ship_.second_position : ship_.position);

    const auto to_starboard = [this](GeoPoint from, ShipOffset offset) {
        return RL_DirPosComputation(from, offset.distance, ship_.drawing_heading + rad2deg(offset.angle));
    };
    const auto to_port = [&](GeoPoint from, ShipOffset offset) {
        return to_starboard(from, {offset.distance, -offset.angle});
    };
    const AntennaGeometry& antennas = ship_.antennas;
    ship_.ConningPointGeo = to_port(ship_.Antenna1Geo, antennas.position_source);
    // The offsets come the cursor's radar first.
    const bool swapped = !antennas.radar_1_first;
    // With radar 2 first, entry 0 holds its offset: radar 1 then reads entry 1 and radar 2 entry
    // 0.
    for (const int radar : {0, 1}) {
        ship_.RadarAntennasGeo[radar] = to_starboard(ship_.Antenna1Geo, antennas.radar[swapped ? 1 - radar : radar]);
    }
    ship_.RadarAntennaGeo = ship_.RadarAntennasGeo[swapped ? 1 : 0];
    ship_.BowPointGeo = to_starboard(ship_.Antenna1Geo, antennas.bow_point);
    if (!known) return;
    ship_.OwnShipGeo = ship_.ConningPointGeo;
    if (ship_.SecondaryPositionSource != PositionSource::kNone) {
        ship_.SecondShipGeo = to_port(ship_.Antenna2Geo, antennas.second_source);
    }
}

void OwnShipPlacer::AdvanceSensorRecords() {
    const std::chrono::milliseconds now = clock_.Monotonic();
    // The first call has nothing to measure from and counts as one second.
    const std::chrono::duration<double> elapsed = now - last_advance_.value_or(now - std::chrono::seconds(1));
    last_advance_ = now;

    const double run = ship_.Sog * elapsed.count() / kSecondsPerHour;
    for (PositionSensorRecord& record : ship_.SensorRecords) {
        // Only position moves on; last_position stays as it was, and IsAtPole reads that one.
        if (record.position.IsSet()) record.position = RL_DirPosComputation(record.position, run, ship_.Cog);
    }
    if (ship_.PrimaryPositionSource != PositionSource::kDeadReckoning) {
        ship_.OwnPositionText = FormatNmeaPosition(ship_.Record(ship_.PrimaryPositionSource).position);
    }
}

}  // namespace kestrova
