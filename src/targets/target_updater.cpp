/*
 * Turns sensor reports into changes of the target table. Each report finds its slot or takes one,
 * resets the target's age, and has its position and motion put into common units before the
 * signals go out. AIS static data that arrives before any position waits in a buffer and is
 * applied once the first position is accepted. A radar may describe one target in two sentences,
 * TTM and TTD; while both arrive, TTD rules position and motion and TTM adds only its own details.
 * Updates that return bool give false when the table was not updated from the report.
 */
#include "targets/target_updater.h"

#include <algorithm>
#include <tuple>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "geo/leg.h"
#include "geo/units.h"
#include "targets/relative_motion.h"
#include "targets/target_slots.h"

namespace kestrova {
namespace {

// The lowest MMSI of nine digits without leading zeros. Static data is stored and looked up from
// here on; smaller numbers are left out on both sides.
constexpr std::int32_t kFirstShipMmsi = 100000000;
constexpr int kReportedLostAge = 61;  // Past the limit of a radar target: the next ageing marks it lost.
// In AIS 1023 means "not available", so a faster target is capped: 110 knots would be 1100 and
// becomes 1022.
constexpr std::uint16_t kHighestSog10 = 1022;
constexpr double kMinutesPerHour = 60;

// The prefix is the first three digits of a nine-digit MMSI.
struct SafetyDevice {
    std::int32_t mmsi_prefix;
    const char* active_name;
    const char* test_name;
};
constexpr SafetyDevice kSafetyDevices[] = {
    {970, "SART ACTIVE", "SART TEST"},
    {972, "MOB ACTIVE", "MOB TEST"},
    {974, "EPIRB ACTIVE", "EPIRB TEST"},
};

void NameSafetyDevice(Arpa_typ& target) {
    constexpr std::int32_t kDevicesPerPrefix = 1000000;
    if (target.nav_status != ais_status::kSartActive && target.nav_status != ais_status::kSartTest) return;
    for (const SafetyDevice& device : kSafetyDevices) {
        // 972123456 / 1000000 gives 972, the second row. If no row fits, the target keeps its
        // name.
        if (target.mmsi / kDevicesPerPrefix != device.mmsi_prefix) continue;
        target.name = target.nav_status == ais_status::kSartActive ? device.active_name : device.test_name;
    }
}

/// A lost target is found again, and is as dangerous as it was.
void NoteReport(Arpa_typ& target) {
    using enum TargetAlertState;
    target.age = 0;
    if (target.alert_state == kLost) target.alert_state = kNone;
    // A target that was acknowledged before it was lost also comes back as dangerous, since the
    // lost state does not tell the two apart.
    if (target.alert_state == kLostDangerous || target.alert_state == kRemoved) target.alert_state = kDangerous;
}

void Place(Arpa_typ& target, const Sighting& sighting) {
    target.last_pos = target.pos = sighting.position;
    target.range = static_cast<float>(sighting.from_own_ship.distance);
    target.bearing = static_cast<float>(sighting.from_own_ship.bearing);
}

/// False for a report that a repeater has delayed more than the last one that was taken.
bool ApplyPosition(Arpa_typ& target, const AisPositionReport& report, const Sighting& sighting) {
    // Tested before anything is written, so a refused report leaves no trace and does not reset
    // the age. An equal count passes. If the direct signal stops for good, the target ages until
    // its slot is freed, which lifts the bar.
    if (report.repeat > target.repeat) return false;
    NoteReport(target);
    Place(target, sighting);
    target.status = TargetStatus::kTracked;
    // Sent in tenths: 123 is 12.3 knots. The value for "not available" and those above it must not
    // pass for a speed.
    target.speed = report.sog10 < kNoSog10 ? static_cast<float>(report.sog10) / 10 : kNotAvailable;
    target.course = report.cog10 < kNoCog10 ? static_cast<float>(report.cog10) / 10 : kNotAvailable;
    target.ais_pos = sighting.position;
    CopyAisReport(report, target);
    return true;
}

/// The type and the size: both parts of class B that carry them.
void CopyShape(AisStaticData& known, const AisStaticData& sent) {
    known.ship_type = sent.ship_type;
    known.dim_a = sent.dim_a;
    known.dim_b = sent.dim_b;
    known.dim_c = sent.dim_c;
    known.dim_d = sent.dim_d;
}

// Works on a copy of the known data, so the caller can still compare the result with the old. The
// two class B parts leave `epfd` alone, so a mark that no static data is known survives them, and
// with it the longer age limits of a vessel at rest.
AisStaticData Merged(AisStaticData known, const AisStaticReport& report) {
    const AisStaticData& sent = report.statics;
    switch (report.part) {
        case AisStaticReport::Part::kWhole: return sent;
        case AisStaticReport::Part::kClassBName: known.ship_name = sent.ship_name; break;
        case AisStaticReport::Part::kClassBDetails:
            known.call_sign = sent.call_sign;
            known.destination = sent.destination;
            CopyShape(known, sent);
            known.draught = sent.draught;
            break;
        case AisStaticReport::Part::kClassBExtended:
            known.ship_name = sent.ship_name;
            CopyShape(known, sent);
            known.epfd = sent.epfd;
            break;
    }
    known.linked_mmsi = sent.linked_mmsi;
    return known;
}

/// Radars fill the name field of an unnamed target with "0", or with two characters of which the first is 9;
/// a longer name that starts with 9 ("9TH WAVE") is a name.
QString RadarTargetName(const QString& sent) {
    constexpr qsizetype kFillerLength = 2;
    const bool is_filler = sent == u"0" || (sent.size() == kFillerLength && sent.startsWith(u'9'));
    return is_filler ? QString() : sent.left(kTargetNameLength);
}

// The number alone tells the radar: those from kFirstRadar2Id up belong to the second, index 1.
std::size_t RadarOf(const TargetReport& report) {
    return report.id < kFirstRadar2Id ? 0 : 1;
}

// `flag` may hold several bits, which are then set or cleared together.
void SetFlag(Arpa_typ& target, std::uint8_t flag, bool on) {
    target.tt_flags = on ? target.tt_flags | flag : target.tt_flags & ~flag;
}

/// What only TTM carries.
void ApplyTtmDetails(Arpa_typ& target, const TargetReport& report) {
    target.cpa = report.cpa;
    target.tcpa = report.tcpa;
    target.acq_type = report.acquisition;
    SetFlag(target, tt_flag::kReference, report.is_reference);
}

void ApplyTtm(Arpa_typ& target, const TargetReport& report, const OsdRecord& radar) {
    constexpr char kWaterTrack = static_cast<char>(MotionSource::kWaterTrack);
    // Clears kFedByTtd as well, so that after TTD has stopped, the target is fed by TTM until a
    // TTD comes again.
    target.tt_flags = 0;
    target.heading10 = kNoHeading;
    // This report does not say what speed and course refer to, so it is taken from the radar's OSD
    // sentence, if there is a current one.
    SetFlag(target, tt_flag::kSpeedThroughWater, radar.osd_age > 0 && radar.speed_reference == kWaterTrack);
    SetFlag(target, tt_flag::kCourseThroughWater, radar.osd_age > 0 && radar.course_reference == kWaterTrack);
    ApplyTtmDetails(target, report);
}

void ApplyTtd(Arpa_typ& target, const TargetReport& report, const OsdRecord& radar) {
    // The flags are not zeroed first as for TTM: kReference comes from TTM and must survive while
    // that is still arriving.
    SetFlag(target, tt_flag::kFedByTtd, true);
    SetFlag(target, tt_flag::kSpeedThroughWater | tt_flag::kCourseThroughWater, report.through_water);
    SetFlag(target, tt_flag::kTest, report.is_test);
    SetFlag(target, tt_flag::kCpaAlarm, report.cpa_alarm != TargetReport::CpaAlarm::kNone);
    SetFlag(target, tt_flag::kAlarmAcknowledged, report.cpa_alarm == TargetReport::CpaAlarm::kAcknowledged);
    SetFlag(target, tt_flag::kAcquiringWithHeading, report.acquiring_with_heading);
    target.heading10 = report.heading10;
    target.correlation = report.correlation;
    // TTM is current and has described this target, so its CPA, TCPA, acquisition and reference
    // mark are kept.
    if (radar.ttm_age > 0 && target.acq_type != Acquisition::kNone) return;

    // No TTM goes with this target, so what the last one said is stale.
    target.acq_type = Acquisition::kNone;
    SetFlag(target, tt_flag::kReference, false);
    if (target.heading10 == kNoHeading) target.cpa = target.tcpa = kNotAvailable;
}

}  // namespace

TargetUpdater::TargetUpdater(TargetTable& table, TargetSlots& slots, const OwnShipState& ship, const Settings& settings,
                             AlarmManager& alerts)
    : table_(table), slots_(slots), ship_(ship), settings_(settings), alerts_(alerts) {}

Sighting TargetUpdater::Locate(GeoPoint position) const {
    // Range and bearing are reckoned from own ship as it is now, so a sighting should be made just
    // before it is filed.
    return {position, RhumbLineInverse(ship_.OwnShipGeo, position)};
}

bool TargetUpdater::TakesReportsOf(std::int32_t mmsi) const {
    // Without a position of own ship there is no range to give, and own ship's transmissions must
    // not become a target.
    return ship_.OwnShipPlaced && mmsi != settings_.mmsi;
}

std::optional<int> TargetUpdater::AisSlot(TargetKind kind, const AisPositionReport& report) {
    if (!TakesReportsOf(report.mmsi)) return std::nullopt;
    // A known station keeps its track and static data; everything below is for a slot just taken
    // and wiped.
    if (const std::optional<int> known = slots_.Reclaim(report.mmsi)) return known;
    const std::optional<int> slot = slots_.Take(kind, report.mmsi);
    if (!slot) return std::nullopt;

    Arpa_typ& target = table_[*slot];
    if (report.mmsi >= kFirstShipMmsi) {
        // Has the first static report announced for storing even if it equals what was looked up,
        // which renews the stored time.
        target.static_pending = true;
        if (const auto stored = stored_static_data_ ? stored_static_data_(report.mmsi) : std::nullopt) {
            target.static_block = *stored;
            target.name = stored->ship_name;
        } else {
            // Tells the ageing that the class of vessel is not known, so a slow one gets the
            // longer limits.
            target.static_block.epfd = AisStaticData::kEpfdNoStaticData;
        }
    }
    if (report.nav_status == ais_status::kClassB) target.static_block.destination = QStringLiteral("AiS class B");
    return slot;
}

bool TargetUpdater::UpdateAisTarget(const AisPositionReport& report, const Sighting& sighting) {
    const std::optional<int> slot = AisSlot(TargetKind::kAisVessel, report);
    if (!slot) return false;
    Arpa_typ& target = table_[*slot];
    // Read before the report is applied, since that sets the status to tracked.
    const TargetStatus former_status = target.status;
    if (!ApplyPosition(target, report, sighting)) return false;
    // Taken from the buffer only now, since a refused position would otherwise lose them. The slot
    // exists by this point, so the reports find it and do not go back to the buffer.
    for (const AisStaticReport& kept : unplaced_.Take(report.mmsi)) UpdateAisTarget(kept);

    if (!target.activated_by_user) target.activated = static_cast<float>(settings_.AisActiveRangeNm()) > target.range;
    // Comes after the kept static reports, whose name would otherwise replace that of the device.
    NameSafetyDevice(target);
    WatchVessel(*slot);
    if (target.status != former_status) Q_EMIT AssociationDue(*slot);
    Q_EMIT TargetUpdated(*slot);
    return true;
}

void TargetUpdater::WatchVessel(int slot) {
    const Arpa_typ& target = table_[slot];
    if (settings_.ais_vessel_watch < 1 || !settings_.ais_btn_down || !crosses_danger_ || !target.HasMotion()) return;
    // A setting of 1 gives the warning, any higher one the other alert.
    const AlertCode code = settings_.ais_vessel_watch == 1 ? AlertCode::kAisWatchWarning : AlertCode::kAisWatch;
    // The length of the vector in NM: 12 knots for 6 minutes is 12 * 6 / 60 = 1.2.
    const double run = target.speed * static_cast<double>(settings_.OwnVectorMinutes()) / kMinutesPerHour;
    if (crosses_danger_(target.pos, DirPosComputation(target.pos, run, target.course))) {
        alerts_.RaiseAlert(AisWatchAlertId(slot), code, "Ais vessel watch\n " + target.static_block.ship_name);
    } else {
        alerts_.ClearAlert(AisWatchAlertId(slot), code);
    }
}

void EndVesselWatch(AlarmManager& alerts) {
    const AlarmManager::Batch one_refresh(alerts);
    // Goes through a copy, since clearing alerts changes the list. Both codes are ended, whichever
    // the setting now selects, and remote alerts are left alone.
    for (const TAlarm& alert : std::vector(alerts.Alerts())) {
        const bool is_watch = alert.code == AlertCode::kAisWatch || alert.code == AlertCode::kAisWatchWarning;
        if (is_watch && !alert.remote) alerts.ClearAlert(alert.id, alert.code);
    }
}

bool TargetUpdater::UpdateAisTarget(const AisStationReport& report, const Sighting& sighting) {
    const std::optional<int> slot = AisSlot(TargetKind::kAisStation, report.position);
    if (!slot) return false;
    Arpa_typ& target = table_[*slot];
    if (!ApplyPosition(target, report.position, sighting)) return false;

    // Must be read before the whole block is replaced. A value from kEpfdMetHydro up is put back;
    // a lower one gives way to what the report says.
    const std::uint8_t mark = target.static_block.epfd;
    target.static_block = report.statics;
    if (mark >= AisStaticData::kEpfdMetHydro) target.static_block.epfd = mark;
    target.name = report.statics.ship_name;
    Q_EMIT TargetUpdated(*slot);
    return true;
}

void TargetUpdater::UpdateAisTarget(const AisStaticReport& report) {
    const std::int32_t mmsi = report.statics.linked_mmsi;
    // Static data has no position, so it never takes a new slot.
    const std::optional<int> slot = TakesReportsOf(mmsi) ? slots_.Reclaim(mmsi) : std::nullopt;
    if (!slot) {
        // Also keeps what arrives before own ship is placed. Own ship's data is dropped.
        if (mmsi != settings_.mmsi) unplaced_.Keep(report);
        return;
    }
    Arpa_typ& target = table_[*slot];
    // A more delayed report does not count as a sign of life, yet its static data is still used.
    if (report.repeat <= target.repeat) NoteReport(target);

    AisStaticData merged = Merged(target.static_block, report);
    // The second part of class B, and a new destination, are worth storing as well as the first report.
    const bool unstored = std::exchange(target.static_pending, false) || merged != target.static_block;
    target.static_block = std::move(merged);
    // That part carries no name, and would blank the one shown.
    if (report.part != AisStaticReport::Part::kClassBDetails) target.name = report.statics.ship_name;
    if (unstored && mmsi >= kFirstShipMmsi) Q_EMIT StaticDataChanged(*slot);
    Q_EMIT TargetUpdated(*slot);
}

bool TargetUpdater::UpdateRadarTarget(const TargetReport& report) {
    if (!ship_.OwnShipPlaced) return false;
    std::optional<int> slot = slots_.FindByNumber(report.id);
    if (report.status == TargetStatus::kLost) {
        // A loss of an unknown target must not take a slot.
        if (!slot) return false;
        // A radar goes on reporting the loss; that must not keep the target from expiring.
        table_[*slot].age = std::max(table_[*slot].age, kReportedLostAge);
        Q_EMIT TargetUpdated(*slot);
        return true;
    }
    if (!slot) {
        slot = slots_.Take(TargetKind::kRadar, report.id);
        if (!slot) return false;
        // Set once, when the slot is taken; later reports do not rename the target.
        table_[*slot].name = RadarTargetName(report.name);
    }

    Arpa_typ& target = table_[*slot];
    const OsdRecord& radar = table_.radars[RadarOf(report)];
    // The values whose change calls for a new look at the association, gathered before and after
    // the update.
    const auto associated_by = [&target] {
        return std::tuple(target.status, target.correlation, target.IsAisByRadar());
    };
    const auto before = associated_by();
    NoteReport(target);
    // A TTM for a target that TTD feeds. Applying it in full would switch position, motion and
    // flags back and forth between the two sentences. When `ttd_age` is no longer above 0, TTM
    // takes over.
    if (!report.from_ttd && (target.tt_flags & tt_flag::kFedByTtd) && radar.ttd_age > 0) {
        ApplyTtmDetails(target, report);
    } else {
        target.status = report.status;
        PlaceRadarTarget(target, report);
        MoveRadarTarget(target, report);
        (report.from_ttd ? ApplyTtd : ApplyTtm)(target, report, radar);
    }
    if (associated_by() != before) Q_EMIT AssociationDue(*slot);
    Q_EMIT TargetUpdated(*slot);
    return true;
}

void TargetUpdater::PlaceRadarTarget(Arpa_typ& target, const TargetReport& report) const {
    const OsdRecord& radar = table_.radars[RadarOf(report)];
    // The radar's own heading is preferred, as its relative bearings were measured against it.
    const double heading = radar.osd_age > 0 && radar.heading_valid ? radar.heading : ship_.drawing_heading;
    // A relative bearing of 350 with a heading of 30 gives 380, normalised to 20.
    const double bearing = NormaliseCourse(report.bearing + (report.bearing_is_relative ? heading : 0));
    // Here distance and bearing are taken as measured from own ship's position, so they are filed
    // as reported.
    if (settings_.conning_radar) {
        Place(target, {DirPosComputation(ship_.OwnShipGeo, report.distance, bearing), {report.distance, bearing}});
        return;
    }
    const AntennaGeometry& antennas = ship_.antennas;
    // If radar 1 is not the first, the two mountings change places: index 0 reads 1, and 1 reads
    // 0.
    const ShipOffset& mounting = antennas.radar[antennas.radar_1_first ? RadarOf(report) : 1 - RadarOf(report)];
    // The mounting angle is in radians from the bow; the heading turns it into a true bearing.
    const GeoPoint antenna =
        DirPosComputation(ship_.Antenna1Geo, mounting.distance, ship_.drawing_heading + rad2deg(mounting.angle));
    // The report was measured from the antenna, so range and bearing are reckoned anew from own
    // ship.
    Place(target, Locate(DirPosComputation(antenna, report.distance, bearing)));
}

void TargetUpdater::MoveRadarTarget(Arpa_typ& target, const TargetReport& report) const {
    // One without the other is no usable vector, so both are marked unknown.
    if (report.speed >= kNotAvailable || report.course >= kNotAvailable) {
        target.speed = target.course = kNotAvailable;
        target.sog10 = kNoSog10;
        target.cog10 = kNoHeading;
        return;
    }
    Motion motion{report.course, report.speed};
    if (report.course_is_relative) {
        // A radar stabilised through the water reports against both heading and water speed.
        const OwnMotionChoice own{.water_speed = report.through_water, .heading = report.through_water};
        motion = ConvertRelativeMotion(motion, ship_, table_.radars[RadarOf(report)], own);
    }
    target.speed = static_cast<float>(motion.speed);
    target.course = static_cast<float>(motion.course);
    target.sog10 = std::min(Round<std::uint16_t>(motion.speed * 10), kHighestSog10);
    // The remainder catches rounding up to a full circle: 359.96 gives 3600, which AIS uses for
    // "not available", and becomes 0.
    target.cog10 = motion.course < 360 ? Round<std::uint16_t>(motion.course * 10) % kNoCog10 : kNoHeading;
}

bool TargetUpdater::UpdateStreamerTarget(const StreamerReport& report) {
    if (!ship_.OwnShipPlaced) return false;
    // Streamers share the number index with radar and simulated targets, so their ids must not
    // overlap.
    std::optional<int> slot = slots_.FindByNumber(report.id);
    if (!slot) slot = slots_.Take(TargetKind::kStreamer, report.id);
    if (!slot) return false;

    Arpa_typ& target = table_[*slot];
    NoteReport(target);
    Place(target, Locate(report.position));
    target.status = TargetStatus::kTracked;
    target.speed = report.speed;
    target.course = report.course;
    // Unlike a radar target's, the name is renewed with every report.
    target.name = report.name.left(kTargetNameLength);
    Q_EMIT TargetUpdated(*slot);
    return true;
}

}  // namespace kestrova
