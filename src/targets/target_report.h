/// What the sensors report about a target, in the form that the target update files.
#pragma once

#include <QString>
#include <cstdint>

#include "core/state/target_table.h"

namespace kestrova {

/// The position report of an AIS station, with the fields as they are sent.
struct AisPositionReport {
    std::int32_t mmsi = 0;
    std::uint8_t repeat = 0;
    std::uint8_t nav_status = 0;
    MinutePoint position;
    std::uint16_t cog10 = 0;
    std::uint16_t sog10 = 0;
    std::uint16_t heading10 = kAisHeadingMissing;
    std::int8_t rot = kNoRot;
    std::uint8_t utc_second = 0;
    std::uint8_t pos_accuracy = 0;
    std::uint8_t correlation = 0;  ///< A vessel's channel letter, a fixed station's aton_flag bits.

    /// "Not available" is sent as 181 and 91 degrees.
    bool HasPosition() const {
        constexpr std::int32_t kPole = 90 * kMinuteUnitsPerDegree;
        return position.lat >= -kPole && position.lat <= kPole && position.lon >= -2 * kPole &&
               position.lon <= 2 * kPole;
    }
};

/// Into the fields that hold the last report as it was sent.
void CopyAisReport(const AisPositionReport& report, Arpa_typ& target);

/// An aid to navigation, or a weather station: it tells where and what it is in one message.
struct AisStationReport {
    AisPositionReport position;
    AisStaticData statics;
};

struct AisStaticReport {
    /// Class B sends its name (part A) apart from the rest (part B). Its extended position report carries the name,
    /// the type, the size and the fixing device.
    enum class Part { kWhole, kClassBName, kClassBDetails, kClassBExtended };

    Part part = Part::kWhole;
    std::uint8_t repeat = 0;
    AisStaticData statics;  ///< The sender is `linked_mmsi`.
};

/// An object that a streamer positioning system tracks.
struct StreamerReport {
    std::int32_t id = 0;
    GeoPoint position;
    float course = 0;
    float speed = 0;
    QString name;
};

/// A radar's tracked target, from TTM or TTD. Numbers that it does not give are kNotAvailable.
struct TargetReport {
    enum class CpaAlarm { kNone, kRaised, kAcknowledged };

    std::int32_t id = 0;
    TargetStatus status = TargetStatus::kTracked;
    QString name;
    float distance = kNotAvailable;  ///< NM.
    float bearing = kNotAvailable;
    bool bearing_is_relative = false;
    float speed = kNotAvailable;
    float course = kNotAvailable;
    bool course_is_relative = false;
    bool from_ttd = false;

    // TTM only.
    float cpa = kNotAvailable;
    float tcpa = kNotAvailable;
    bool is_reference = false;
    Acquisition acquisition = Acquisition::kNone;

    // TTD only.
    bool through_water = false;
    bool is_test = false;
    CpaAlarm cpa_alarm = CpaAlarm::kNone;
    bool acquiring_with_heading = false;
    std::uint16_t heading10 = kNoHeading;
    std::uint8_t correlation = 0;
};

}  // namespace kestrova
