/*
 * Decides once per pass which source feeds own ship's position and which her course and speed, and
 * copies the chosen records into OwnShipState. While a sensor gives the position, ChooseSources
 * also feeds it to the dead-reckoning record, so that reckoning can take over from the last place
 * known. Dead reckoning is either asked for or stands in for lost sensors; standing_in_ tells the
 * two apart, and a pass ends only the second kind when a sensor returns. The antenna offsets come
 * last, since they depend on the sources stored.
 */
#include "navigation/own_ship/source_selector.h"

#include "core/geometry/antenna_offsets.h"
#include "core/settings/settings.h"
#include "core/state/operator_choices.h"
#include "geo/units.h"

namespace kestrova {
namespace {

using enum PositionSource;

SensorInput InputOf(SensorInput first_input, PositionSource sensor) {
    // The enumerator's number is the index within the pair of inputs, so only kSensor1 and
    // kSensor2 may be passed.
    return InputOfPair(first_input, static_cast<int>(sensor));
}

bool IsSensor(PositionSource source) {
    return source == kSensor1 || source == kSensor2;
}

float CourseOrZero(float course) {
    return course >= 0 && course < kNoCog ? course : 0;
}

}  // namespace

void RecomputeAntennaOffsets(OwnShipState& ship, const Settings& settings) {
    ship.antennas = ComputeAntennaOffsets(settings, {.primary = ship.PrimaryPositionSource,
                                                     .secondary = ship.SecondaryPositionSource,
                                                     .reckoned_from = ship.Record(kDeadReckoning).seeded_from,
                                                     .radar_1_first = !settings.radar_cursor2});
}

void SourceSelector::TakeStartPosition(GeoPoint last_position) {
    ClearSensorRecords();
    ship_.PositionSourceMode = settings_.ship_pos_swap ? kSensor2 : kSensor1;
    ship_.OwnShipGeo = ship_.SecondShipGeo = ship_.Antenna1Geo = ship_.Antenna2Geo = last_position;
    // Has to follow ClearSensorRecords, which would wipe this seed for dead reckoning.
    if (last_position.IsSet()) UsePositionSensor(last_position, kSensor1);
    ship_.antennas = ComputeAntennaOffsets(settings_, {});
}

void SourceSelector::ClearSensorRecords() {
    ship_.SensorRecords = {};
}

SourceSelector::SourcePair SourceSelector::Choose(SensorInput first_input) const {
    const SensorDataAges& ages = ship_.SensorDataAge;
    if (ship_.PositionSourceMode == kDeadReckoning) {
        // In this mode a monitored sensor is kept as the secondary for comparison only, sensor 1
        // before sensor 2; it never becomes the primary.
        if (ages.IsMonitored(InputOf(first_input, kSensor1))) return {kDeadReckoning, kSensor1};
        return {kDeadReckoning, ages.IsMonitored(InputOf(first_input, kSensor2)) ? kSensor2 : kNone};
    }
    const PositionSource wished = ship_.PositionSourceMode == kSensor2 ? kSensor2 : kSensor1;
    const PositionSource other = wished == kSensor1 ? kSensor2 : kSensor1;
    const bool other_alive = ages.IsAlive(InputOf(first_input, other));
    // With sensor 2 wished for: both alive give {2, 1}, sensor 1 alone gives {1, none}, and
    // neither gives dead reckoning with no secondary.
    if (ages.IsAlive(InputOf(first_input, wished))) return {wished, other_alive ? other : kNone};
    return {other_alive ? other : kDeadReckoning, kNone};
}

void SourceSelector::ChooseSources() {
    SourcePair sources{kSensor1, kNone};
    // In a replay the records are not applied, so that the position, course and speed written by
    // ReplayPlayer stand.
    if (!choices_.ReplayActive) {
        sources = Choose(SensorInput::kPosition1);
        const bool on_sensor = IsSensor(sources.primary);
        if (on_sensor && standing_in_) EndDeadReckoning();
        // Acts only on the pass in which the sensors drop out. It must come before
        // ApplyPositionSources, which copies the kind that StartDeadReckoning writes into the
        // record.
        if (std::exchange(on_sensor_, on_sensor) && !on_sensor) StandInForSensors();

        // Chosen apart from the position, so course may come from sensor 2 while position comes
        // from sensor 1. It runs before UsePositionSensor, which falls back on the Cog and Sog set
        // here.
        ApplyCourseSources(Choose(SensorInput::kCourse1));
        if (on_sensor) UsePositionSensor(ship_.Record(sources.primary).position, sources.primary);
        ApplyPositionSources(sources);
    }
    ship_.PrimaryPositionSource = sources.primary;
    ship_.SecondaryPositionSource = sources.secondary;
    // Otherwise GpsFixOk keeps its last value.
    if (ship_.PositionReceived && ship_.Quality != FixQuality::kNone) {
        ship_.GpsFixOk = ship_.SensorDataAge.IsAlive(SensorInput::kPosition1);
    }
    RecomputeAntennaOffsets(ship_, settings_);
}

void SourceSelector::UsePositionSensor(GeoPoint position, PositionSource sensor) {
    PositionSensorRecord& record = ship_.Record(kDeadReckoning);
    // Compared before the next line overwrites last_position. The comparison cannot use
    // record.position, which AdvanceSensorRecords moves on between passes.
    record.Unchanged = position == record.last_position;
    record.position = record.last_position = position;
    const bool heading = ship_.HeadingValid > 0;
    // Compass and log are preferred one by one: with a compass but no log, the course is the
    // heading and the speed the last one over the ground.
    record.Cog = heading ? ship_.Heading : ship_.Cog;
    record.CourseMode = heading ? MotionSource::kHeadingAndLog : MotionSource::kLastKnown;
    const bool log = ship_.WaterSpeedValid > 0;
    record.Sog = log ? ship_.WaterSpeed : ship_.Sog;
    record.CourseStatus = log ? MotionSource::kHeadingAndLog : MotionSource::kLastKnown;
    record.seeded_from = sensor;
}

void SourceSelector::ApplyPositionSources(SourcePair sources) {
    const PositionSensorRecord& record = ship_.Record(sources.primary);
    ship_.position = ToLatLon(record.position);
    ship_.Quality = record.Quality;
    ship_.position_kind = record.Talker;
    ship_.Satellites = record.Satellites;
    ship_.Hdop = static_cast<float>(record.Hdop);
    ship_.NavStatus = record.NavStatus;
    ship_.second_position = sources.secondary == kNone ? LatLon{} : ToLatLon(ship_.Record(sources.secondary).position);
}

void SourceSelector::ApplyCourseSources(SourcePair sources) {
    const PositionSensorRecord& record = ship_.Record(sources.primary);
    // A record without a course leaves the last course and its source as they were; speed is
    // treated likewise below.
    if (record.Cog < kNoCog) {
        ship_.Cog = CourseOrZero(record.Cog);
        ship_.cog_source = record.CourseMode;
    }
    if (record.Sog < kNoSog) {
        ship_.Sog = record.Sog;
        ship_.sog_source = record.CourseStatus;
    }
    const PositionSensorRecord second =
        sources.secondary == kNone ? PositionSensorRecord{} : ship_.Record(sources.secondary);
    if (second.Cog < kNoCog) ship_.second_cog = CourseOrZero(second.Cog);
    if (second.Sog < kNoSog) ship_.second_sog = second.Sog;
    // Last, because without a compass it takes the Cog that may just have changed.
    ship_.drawing_heading = ship_.HeadingValid > 0 ? ship_.Heading : ship_.Cog;
}

void SourceSelector::StartDeadReckoning() {
    standing_in_ = false;
    ship_.Quality = FixQuality::kNone;
    ship_.position_kind = PositionKind::kDeadReckoning;

    PositionSensorRecord& record = ship_.Record(kDeadReckoning);
    record.Talker = PositionKind::kDeadReckoning;
    record.NavStatus = FixStatus::kNone;
    const bool heading = ship_.HeadingValid > 0;
    const bool log = ship_.WaterSpeedValid > 0;
    record.CourseMode = heading ? MotionSource::kHeadingAndLog : MotionSource::kLastKnown;
    record.CourseStatus = log ? MotionSource::kHeadingAndLog : MotionSource::kLastKnown;
    // With a compass or log the setting is a correction and starts at 0; without, it is the value
    // itself. A course of 359.7 rounds to 360 and becomes 0, and 12.34 knots becomes 123.
    ship_.dead_reckoning = {.shown = true,
                            .course_setting = heading ? 0 : Round(record.Cog) % 360,
                            .speed_setting = log ? 0 : Round(record.Sog * 10)};
    // Reckoning from no position at all places her nowhere.
    ship_.OwnShipPlaced = ship_.OwnShipPlaced || record.position.IsSet();
    Q_EMIT DeadReckoningChanged(true);
    StopTrackControlIfBlind();
}

void SourceSelector::EndDeadReckoning() {
    standing_in_ = choices_.SimulationMode = false;
    // The signal goes out only if dead reckoning was shown, so a second call is silent.
    if (std::exchange(ship_.dead_reckoning.shown, false)) Q_EMIT DeadReckoningChanged(false);
}

void SourceSelector::ToggleManualPosition(GeoPoint position) {
    if (choices_.SimulationMode) {
        PositionSensorRecord& record = ship_.Record(kDeadReckoning);
        // Clears the motion and kind of the position set by hand, so that a pass which still falls
        // back on this record does not carry them on.
        record.Cog = record.Sog = 0;
        record.Talker = PositionKind::kNone;
        EndDeadReckoning();
    } else if (!ship_.PositionReceived) {
        // The record must be seeded first: StartDeadReckoning reads its course and speed and
        // places the ship only if its position is set.
        UsePositionSensor(position, kNone);
        choices_.SimulationMode = true;
        StartDeadReckoning();
    }
}

void SourceSelector::NotePositionLost() {
    // The autopilot check is made on either path: StandInForSensors reaches it through
    // StartDeadReckoning.
    if (IsSensor(Choose(SensorInput::kPosition1).primary) || ship_.dead_reckoning.shown) {
        StopTrackControlIfBlind();
    } else {
        StandInForSensors();
    }
}

void SourceSelector::StandInForSensors() {
    // Dead reckoning that the operator started must not be marked as standing in, or the next fix
    // would end it.
    if (ship_.dead_reckoning.shown) return;
    StartDeadReckoning();
    // Set afterwards, because StartDeadReckoning clears it.
    standing_in_ = true;
}

// The older autopilots know of no second sensor.
void SourceSelector::StopTrackControlIfBlind() {
    // An age of exactly 0 limits the request to the second in which sensor 1 is lost. It is made
    // even if sensor 2 carries on.
    if (settings_.tc_ap_type < AutopilotType::kNp5500 && ship_.SensorDataAge[SensorInput::kPosition1] == 0) {
        Q_EMIT MonitoringStopRequested();
    }
}

}  // namespace kestrova
