/// Everything known about own ship: what the sensors delivered, and what the watch made of it.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/state/sensor_data_age.h"
#include "geo/position.h"

namespace kestrova {

/// Which of the sensor records gives a position, or a course and speed.
enum class PositionSource { kNone = -1, kSensor1 = 0, kSensor2 = 1, kDeadReckoning = 2 };

/// What kind of system gave a position. For a sensor it is the sentence's talker code, so other values occur.
enum class PositionKind : std::int16_t {
    kNone = 0,
    kGps = 1,
    kLoranC = 2,
    kEcs = 3,
    kEcdis = 4,
    kGlonass = 5,
    kGnss = 6,
    kIntegratedNavigation = 7,
    kIntegratedInstrumentation = 8,
    kOtherPosition = 9,
    kAis = 10,
    kDeadReckoning = 11,
    kUnknown = 99,
};

enum class FixQuality : std::int8_t {
    kNone = 0,
    kAutonomous = 1,
    kDifferential = 2,
    kPrecise = 3,
    kRtk = 4,
    kFloatRtk = 5,
    kAis = 9,
};

/// The navigational status of GNS and RMC.
enum class FixStatus : char { kNone = ' ', kSafe = 'S', kCaution = 'C', kUnsafe = 'U', kNotValid = 'V' };

/// Where a course or a speed comes from. The letters are those of OSD.
enum class MotionSource : char {
    kNone = 0,
    kBottomTrack = 'B',
    kManual = 'M',
    kWaterTrack = 'W',
    kRadar = 'R',
    kPositionSensor = 'P',
    kHeadingAndLog = 'D',  ///< Dead reckoning from heading or speed through the water.
    kLastKnown = 'X',      ///< Dead reckoning from the last COG or SOG.
};

inline constexpr float kNoCog = 360.0F;  ///< A sensor record's COG from here up is none.
inline constexpr float kNoSog = 102.3F;  ///< A sensor record's SOG from here up is none.

/// What one position sensor and its COG/SOG sensor, or dead reckoning, last delivered.
struct PositionSensorRecord {
    GeoPoint position;       ///< Of the antenna; the watch advances it between fixes.
    GeoPoint last_position;  ///< The last fix as it was received.
    bool Unchanged = false;  ///< The last fix equalled the one before it.
    PositionKind Talker = PositionKind::kNone;
    FixQuality Quality = FixQuality::kNone;
    int Satellites = 0;
    double Hdop = 0;
    FixStatus NavStatus = FixStatus::kNone;
    float Cog = 0;
    float Sog = 0;
    MotionSource CourseMode = MotionSource::kNone;       ///< The source of Cog.
    MotionSource CourseStatus = MotionSource::kNone;     ///< The source of Sog.
    PositionSource seeded_from = PositionSource::kNone;  ///< Dead reckoning only.

    bool HasFix() const { return Quality != FixQuality::kNone; }
};

/// From one point of the ship to another.
struct ShipOffset {
    double distance = 0;  ///< NM.
    double angle = 0;     ///< Radians, relative to the ship's heading.
};

/// Where things are on board. All but the sensor offsets are seen from the antenna in use.
struct AntennaGeometry {
    std::array<ShipOffset, 3> sensor;  ///< Antenna to conning position, one for each sensor record.
    ShipOffset position_source;        ///< That of the primary source.
    ShipOffset second_source;
    ShipOffset sounder;
    std::array<ShipOffset, 2> radar;  ///< The overlay's first and second radar, after any swap.
    bool radar_1_first = true;
    ShipOffset midship;
    double to_bow = 0;  ///< Metres, like the next three.
    double to_stern = 0;
    double to_starboard = 0;
    double to_port = 0;
    ShipOffset bow_point;
    ShipOffset starboard_shoulder;
    ShipOffset port_shoulder;
    ShipOffset starboard_quarter;
    ShipOffset port_quarter;
};

/// One component of a dual-axis log.
struct SpeedComponent {
    float knots = 0;  ///< Positive ahead or to starboard.
    int valid = -1;   ///< Seconds left; -1 until the log has shown that it measures this component.
};

/// The dead-reckoning panel. Its course and speed, and their sources, are those of the dead-reckoning record.
struct DeadReckoningPanel {
    bool shown = false;
    int course_setting = 0;  ///< Degrees: added to the heading while there is one, else the course itself.
    int speed_setting = 0;   ///< 0.1 kn: added to the log's speed while there is one, else the speed itself.
};

/// Every field named ...Valid is a countdown in seconds: a sentence sets it, supervision counts it down, and its
/// value is good while it is above 0. Angles are degrees and speeds knots unless stated.
struct OwnShipState {
    // What the position and COG/SOG sensors delivered.
    std::array<PositionSensorRecord, 3> SensorRecords;  ///< Sensor 1, sensor 2, dead reckoning.
    SensorDataAges SensorDataAge;
    bool PositionReceived = false;  ///< A fix of the primary sensor has come, and the sensor was not lost since.

    // The choice among them.
    PositionSource PositionSourceMode = PositionSource::kSensor1;  ///< The operator's wish.
    PositionSource PrimaryPositionSource = PositionSource::kSensor1;
    PositionSource SecondaryPositionSource = PositionSource::kNone;
    DeadReckoningPanel dead_reckoning;

    // The chosen values, copied from the records by the own-ship pass.
    LatLon position;  ///< Of the primary antenna, with the operator's offset.
    LatLon second_position;
    PositionKind position_kind = PositionKind::kNone;
    FixQuality Quality = FixQuality::kNone;
    int Satellites = 0;
    float Hdop = 0;
    FixStatus NavStatus = FixStatus::kNone;
    bool GpsFixOk = false;  ///< Sensor 1 delivers a good fix.
    float Cog = 0;
    float Sog = 0;
    MotionSource cog_source = MotionSource::kNone;
    MotionSource sog_source = MotionSource::kNone;
    float second_cog = 0;
    float second_sog = 0;
    float drawing_heading = 0;  ///< The heading while it is valid, else COG.

    // Own ship on the chart.
    bool OwnShipPlaced = false;  ///< The points below mean something; no target is taken before.
    GeoPoint OwnShipGeo;         ///< The reference point: ranges and bearings are measured from it.
    GeoPoint SecondShipGeo;      ///< The same by the secondary sensor.
    GeoPoint Antenna1Geo;        ///< The primary antenna, advanced for display latency.
    GeoPoint Antenna2Geo;
    GeoPoint ConningPointGeo;
    GeoPoint RadarAntennaGeo;                  ///< The antenna of the radar whose cursor is used.
    std::array<GeoPoint, 2> RadarAntennasGeo;  ///< Radar 1's and radar 2's, whichever the cursor uses.
    GeoPoint BowPointGeo;
    AntennaGeometry antennas;
    std::int64_t update_time = 0;  ///< Of the last own-ship pass, seconds since 1970.

    // Time by the sensors. A year of 0 means that no date has come.
    double FixTime = 0;       ///< Of the last own fix, as a fraction of the UTC day.
    QString OwnPositionText;  ///< "ddmm.mmm,N,dddmm.mmm,E", for the sentences that go out.
    int UtcHour = 0;          ///< With minute and second, the time of day that a sensor sent last.
    int UtcMinute = 0;
    int UtcSecond = 0;
    int UtcDay = 0;
    int UtcMonth = 0;
    int UtcYear = 0;
    bool UtcTimeReceived = false;   ///< A time of day has come from a sensor.
    bool DateApplied = false;       ///< The computer's date has been set from a sentence; once a run.
    bool ClockSyncPending = false;  ///< At full hours: the computer's clock is to be compared with the sensor's.

    // Heading and turn.
    float Heading = 0;
    float HeadingCopy = 0;  ///< The last heading received; it stays when Heading is zeroed for a lost sensor.
    int HeadingValid = 0;
    float SecondHeading = 0;
    float RateOfTurn = 0;  ///< Degrees a minute, positive to starboard.
    int RotValid = 0;
    float smoothed_rate_of_turn = 0;
    float RudderStarboard = 0;
    float RudderPort = 0;
    int RudderValid = 0;

    // The log.
    float WaterSpeed = 0;
    int WaterSpeedValid = 0;
    SpeedComponent LongitudinalGroundSpeed;
    SpeedComponent TransverseGroundSpeed;
    SpeedComponent SternTransverseSpeed;

    // The water.
    float Depth = 0;  ///< Metres below the surface.
    int DepthValid = 0;
    float WaterTemperature = 0;
    /// The two further values that the combined sensor's own sentence ($PZWQC) gives beside the depth: the wind's
    /// direction (degrees) and speed (m/s). Own ship's track ring keeps them; wind from MWV does not change them.
    float SounderValueA = 0;
    float SounderValueB = 0;
    double CurrentSet = 0;
    double CurrentDrift = 0;

    // The wind; its speeds are metres a second.
    float WindAngle = 0;   ///< As received, turned by the heading when it was relative.
    float WindSpeed = -1;  ///< As received; -1 is none.
    bool WindIsRelative = false;
    float TrueWindDirection = 0;
    float TrueWindSpeed = 0;
    float RelativeWindAngle = 0;
    float RelativeWindSpeed = 0;

    // The radar's cursor and display.
    int CursorRange = 0;  ///< Hundredths of a mile; 0 hides the cursor.
    float CursorBearing = 0;
    int CursorValid = 0;
    float RadarRangeScale = 0;  ///< NM.
    char RadarOrientation = 0;  ///< 'C' course up, 'H' head up, 'N' north up.
    float course_up_reference = 0;

    // The bearing from a direction finder or an optical device.
    float SourceBearing = 0;
    std::int16_t SourceBearingWhole = 0;  ///< The same in whole degrees, cut.
    int SourceBearingValid = 0;           ///< -1 after the device has reported a fault.

    /// Not for PositionSource::kNone.
    PositionSensorRecord& Record(PositionSource source) { return SensorRecords[static_cast<std::size_t>(source)]; }
    const PositionSensorRecord& Record(PositionSource source) const {
        return SensorRecords[static_cast<std::size_t>(source)];
    }
};

}  // namespace kestrova
