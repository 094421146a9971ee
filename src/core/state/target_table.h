/// The table of all radar, AIS and simulated targets. A target's slot number is its handle everywhere.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/state/ais_static_data.h"
#include "geo/position.h"

namespace kestrova {

inline constexpr int kTargetSlots = 2000;
inline constexpr int kDialogRecordSlot = kTargetSlots;
inline constexpr std::int32_t kFreeSlotId = -1;
inline constexpr std::int32_t kFirstRadar2Id = 3000;  ///< Radar 1 has ids 1000 to 2999, radar 2 3000 to 4999.
inline constexpr int kTargetNameLength = 32;

inline constexpr float kNotAvailable = 1023.0F;  ///< From here up: no speed, course, CPA or TCPA.
inline constexpr std::uint16_t kNoSog10 = 1023;
inline constexpr std::uint16_t kNoCog10 = 3600;            ///< From here up: no course or heading.
inline constexpr std::uint16_t kAisHeadingMissing = 4094;  ///< An AIS station that sends no heading.
inline constexpr std::uint16_t kNoHeading = 4095;          ///< A target that cannot have one.
inline constexpr std::int8_t kNoRot = -128;
inline constexpr std::uint8_t kMostRepeated = 3;

enum class TargetKind : std::int8_t {
    kRadar = 0,
    kSimulated = 3,
    kAisVessel = 4,
    kOwnShip = 6,     ///< The dialog record only.
    kAisStation = 7,  ///< An aid to navigation or a weather station.
    kStreamer = 8,    ///< Reported by position, by a streamer positioning system.
};

enum class TargetStatus : char { kNone = 0, kTracked = 'T', kAcquiring = 'Q', kLost = 'L', kExpired = 'X' };

/// Where a target stands with its collision and loss alerts. The order matters: the symbol blinks below Holding.
enum class TargetAlertState : std::int8_t {
    kRemoved = -2,
    kNone = 0,
    kDangerous = 1,  ///< With an unacknowledged alert.
    kLost = 2,
    kLostDangerous = 3,
    kHolding = 4,       ///< No longer dangerous; waits for danger_hold to run out.
    kAcknowledged = 5,  ///< Dangerous, with no alert or an acknowledged one.
};

enum class Acquisition : char { kNone = 'N', kAutomatic = 'A', kManual = 'M', kReported = 'R' };

/// The values are indexes into the chart colours.
enum class TargetColour : std::uint8_t { kRed = 1, kBlue, kGreen, kYellow, kMagenta, kBlack };

/// Values of Arpa_typ::nav_status. 9 to 11 are this system's own marks.
namespace ais_status {
inline constexpr std::uint8_t kAtAnchor = 1;
inline constexpr std::uint8_t kMoored = 5;
inline constexpr std::uint8_t kAground = 6;
inline constexpr std::uint8_t kClassB = 9;
inline constexpr std::uint8_t kAidToNavigation = 10;
inline constexpr std::uint8_t kMetHydro = 11;
inline constexpr std::uint8_t kSartActive = 14;
inline constexpr std::uint8_t kSartTest = 15;
}  // namespace ais_status

/// Bits of Arpa_typ::tt_flags.
namespace tt_flag {
inline constexpr std::uint8_t kReference = 1;
inline constexpr std::uint8_t kTest = 2;
inline constexpr std::uint8_t kSpeedThroughWater = 4;
inline constexpr std::uint8_t kCourseThroughWater = 8;
inline constexpr std::uint8_t kFedByTtd = 16;
inline constexpr std::uint8_t kCpaAlarm = 32;
inline constexpr std::uint8_t kAlarmAcknowledged = 64;
inline constexpr std::uint8_t kAcquiringWithHeading = 128;
}  // namespace tt_flag

/// Bits of Arpa_typ::correlation for a fixed AIS station.
namespace aton_flag {
inline constexpr std::uint8_t kVirtual = 1;
inline constexpr std::uint8_t kOffPosition = 2;
inline constexpr std::uint8_t kUnlit = 4;
inline constexpr std::uint8_t kRaconError = 8;
}  // namespace aton_flag

struct TargetTrackPoint {
    GeoPoint track_pos;
    std::int16_t track_course = 0;  ///< 0.1 degree; 0 when not available.
    std::int16_t track_speed = 0;   ///< 0.1 knot; 0 when not available.
    std::int64_t track_time = 0;    ///< Seconds since 1970.
};

/// One target. It holds no window point: whoever draws or picks projects `pos`.
struct Arpa_typ {
    std::int32_t id = kFreeSlotId;  ///< MMSI or target number. Only TargetSlots writes id, kind and mmsi.
    TargetKind kind = TargetKind::kRadar;
    TargetStatus status = TargetStatus::kNone;
    TargetAlertState alert_state = TargetAlertState::kNone;
    bool dangerous = false;  ///< By the last own-ship pass.
    int danger_hold = 0;     ///< Own-ship passes until a past danger is forgotten.
    int age = 0;             ///< Seconds since the last accepted report.
    bool activated = false;
    bool activated_by_user = false;  ///< The operator has decided, so the range no longer does.
    bool static_pending = false;     ///< Its next static report is to be stored.
    QString name;

    GeoPoint last_pos;  ///< As last reported.
    GeoPoint pos;       ///< Predicted from last_pos.
    float range = 0;    ///< NM from own ship.
    float bearing = 0;  ///< Degrees true from own ship.
    float speed = kNotAvailable;
    float course = kNotAvailable;
    float tcpa = kNotAvailable;  ///< Minutes; negative when past.
    float cpa = kNotAvailable;   ///< NM.

    // The last position report.
    std::int32_t mmsi = 0;  ///< Stays when the slot is freed, so that a ship that returns finds its data again.
    std::uint8_t nav_status = 0;
    std::int32_t ais_lon = 0;  ///< 1/10000 minute.
    std::int32_t ais_lat = 0;
    GeoPoint ais_pos;
    std::uint16_t cog10 = 0;
    std::uint16_t sog10 = 0;
    std::uint16_t heading10 = kNoHeading;
    std::int8_t rot = 0;
    std::uint8_t utc_second = 0;
    std::uint8_t pos_accuracy = 0;
    std::uint8_t correlation = 0;  ///< Radar: TTD correlation number. Vessel: channel letter. Station: aton_flag bits.
    std::uint8_t repeat = kMostRepeated;  ///< Reports that were repeated more often than this are ignored.

    AisStaticData static_block;

    Acquisition acq_type = Acquisition::kNone;
    std::uint8_t assoc_mark = 0;  ///< Above 0 while associated with another target.
    std::uint8_t tt_flags = 0;

    std::vector<TargetTrackPoint> track;  ///< Past positions, oldest first.
    int track_minute = 0;                 ///< Minute of the hour of the newest one.
    TargetColour track_colour = TargetColour::kGreen;
    bool track_on = true;

    GeoPoint sim_start_pos;
    std::int64_t sim_start_time = 0;  ///< Seconds since 1970.

    bool IsFree() const { return id == kFreeSlotId; }
    bool IsAis() const { return kind == TargetKind::kAisVessel || kind == TargetKind::kAisStation; }
    bool IsLost() const { return status == TargetStatus::kLost || status == TargetStatus::kExpired; }
    bool HasMotion() const { return speed < kNotAvailable && course < kNotAvailable; }
    /// AIS targets that a radar passes on have one, or say that it is missing; echoes never do.
    bool IsAisByRadar() const { return kind == TargetKind::kRadar && heading10 < kNoHeading; }
    /// Which radar's button shows it, 0 or 1. Simulated targets go with the first.
    int Radar() const { return id < kFirstRadar2Id ? 0 : 1; }
    int track_count() const { return static_cast<int>(track.size()); }
};

/// Own ship as one radar sees it, and how fresh that radar's sentences are.
struct OsdRecord {
    static constexpr char kNoReference = 'N';

    float heading = 0;
    bool heading_valid = false;
    float course = 0;
    char course_reference = kNoReference;  ///< Or B, M, W, R, P.
    float speed = 0;
    char speed_reference = kNoReference;
    float set = 0;
    float drift = 0;
    bool set_drift_valid = false;
    int osd_age = 0;  ///< Seconds left, like the next two.
    int ttd_age = 0;
    int ttm_age = 0;
};

struct TargetTable {
    /// Always kTargetSlots long. Loop over these, skipping the free ones.
    std::vector<Arpa_typ> targets = std::vector<Arpa_typ>(kTargetSlots);
    /// Own ship's AIS data. The target window also shows it for a sender that has no slot.
    Arpa_typ DialogRecord;
    std::array<OsdRecord, 2> radars;

    // The target window.
    std::optional<int> SelectedTargetSlot;  ///< May be kDialogRecordSlot.
    bool window_shown = false;
    bool cpa_wanted = false;  ///< `ckCPA`: draw the selected target's closest point of approach.
    std::optional<int> AisPartnerSlot;
    std::optional<int> SelectedAssociatedSlot;
    std::optional<int> PendingAisAlarmNumber;  ///< The transponder alarm that waits for the Ack. button.

    /// A slot from 0 to kDialogRecordSlot.
    Arpa_typ& operator[](int slot) {
        return slot == kDialogRecordSlot ? DialogRecord : targets[static_cast<std::size_t>(slot)];
    }
    const Arpa_typ& operator[](int slot) const {
        return slot == kDialogRecordSlot ? DialogRecord : targets[static_cast<std::size_t>(slot)];
    }
    /// False for a free slot and for any number that is no slot.
    bool HasTarget(int slot) const { return slot >= 0 && slot < kTargetSlots && !(*this)[slot].IsFree(); }
};

}  // namespace kestrova
