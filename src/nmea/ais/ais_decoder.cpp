#include "nmea/ais/ais_decoder.h"

#include <QLocale>
#include <algorithm>

#include "alerts/alarm_manager.h"
#include "core/time/ship_time.h"
#include "nmea/input/sensor_news.h"
#include "platform/text.h"
#include "targets/target_slots.h"
#include "targets/target_updater.h"

namespace kestrova {
namespace {

constexpr int kLeastReceptionRangeNm = 50;
constexpr std::int32_t kFirstSafetyDeviceMmsi = 970000000;
constexpr std::int32_t kLastSafetyDeviceMmsi = 974000000;

}  // namespace

bool AisDecoder::DecodeAisMessage(const AisPayload& payload, char channel) {
    if (AisSender(payload) == context_.settings.mmsi) return false;
    context_.alerts.NoteAisMessageReceived();
    return std::visit([this](const auto& message) { return this->Apply(message); }, ReadAisMessage(payload, channel));
}

std::optional<Sighting> AisDecoder::AisPositionAccept(const AisPositionReport& report) const {
    if (!report.HasPosition()) return std::nullopt;
    const Settings& settings = context_.settings;
    const int limit = std::max({settings.SleepingRangeNm(), settings.AisActiveRangeNm(), kLeastReceptionRangeNm});
    const Sighting sighting = context_.updater.Locate(ToGeoPoint(report.position));
    return sighting.from_own_ship.distance <= limit ? std::optional(sighting) : std::nullopt;
}

bool AisDecoder::Apply(const AisVesselReport& report) {
    const std::optional<Sighting> sighting = AisPositionAccept(report.position);
    return sighting && context_.updater.UpdateAisTarget(report.position, *sighting);
}

bool AisDecoder::Apply(const AisStaticReport& report) {
    context_.updater.UpdateAisTarget(report);
    return false;
}

/// The position first, so that a ship heard for the first time is named at once.
bool AisDecoder::Apply(const AisExtendedClassBReport& report) {
    const bool moved = Apply(report.vessel);
    Apply(report.statics);
    return moved;
}

bool AisDecoder::Apply(const AisStationReport& report) {
    const std::optional<Sighting> sighting = AisPositionAccept(report.position);
    return sighting && context_.updater.UpdateAisTarget(report, *sighting);
}

bool AisDecoder::Apply(const AisMetHydroReport& report) {
    const std::int32_t key = report.station.mmsi;
    Q_EMIT context_.news.MetHydroReceived(key, report.readings);
    if (const std::optional<int> slot = context_.slots.FindByMmsi(key)) {
        context_.targets[*slot].static_block.epfd = AisStaticData::kEpfdMetHydro;
        Q_EMIT context_.updater.TargetUpdated(*slot);
        return false;
    }
    return Apply(AisStationReport{report.station, {.linked_mmsi = key, .ship_name = QStringLiteral("METO/HYDRO")}});
}

bool AisDecoder::Apply(const AisSafetyText& message) {
    if (message.addressed && message.destination != context_.settings.mmsi) return false;
    std::optional<int> sender = context_.slots.FindByMmsi(message.mmsi);
    if (sender && context_.targets[*sender].kind != TargetKind::kAisVessel) sender.reset();

    // A safety device tells its state in a short text. Only one that is in earnest deserves a message as well.
    const bool from_device = message.mmsi >= kFirstSafetyDeviceMmsi && message.mmsi <= kLastSafetyDeviceMmsi;
    if (sender && from_device && !message.addressed && message.text.size() < kTargetNameLength) {
        Arpa_typ& device = context_.targets[*sender];
        device.name = message.text;
        if (device.nav_status != ais_status::kSartActive) return false;
    }
    StoreAisMessage(message, sender);
    return false;
}

void AisDecoder::StoreAisMessage(const AisSafetyText& message, std::optional<int> sender) {
    // Stamped as the operator reads dates and times elsewhere on the computer.
    const QDateTime now = ZoneTimeNow(context_.clock, context_.settings.time_zone);
    const QLocale locale;
    const QString time =
        locale.toString(now.date(), QLocale::ShortFormat) + "  " + locale.toString(now.time(), QLocale::ShortFormat);
    const QString header = Format("%s  %09d  %s", time, message.mmsi, message.addressed ? "Ad.Safe" : "Bd.Safe");
    Q_EMIT context_.news.SafetyMessageReceived({message.mmsi, header, message.text, sender});
}

void AisDecoder::DecodeOwnAisMessage(const AisPayload& payload, char channel, const TransponderRoles& roles) {
    if (AisSender(payload) != context_.settings.mmsi) return;
    const AisMessage message = ReadAisMessage(payload, channel);
    if (const auto* const vessel = std::get_if<AisVesselReport>(&message); vessel && vessel->class_a) {
        KeepOwnReport(vessel->position);
        UseAsSensor(vessel->position, roles);
    }
    if (const auto* const voyage = std::get_if<AisStaticReport>(&message);
        voyage && voyage->part == AisStaticReport::Part::kWhole) {
        context_.targets.DialogRecord.static_block = voyage->statics;
        context_.targets.DialogRecord.name = voyage->statics.ship_name;
        Q_EMIT context_.news.OwnAisDataReceived();
    }
}

void AisDecoder::KeepOwnReport(const AisPositionReport& report) {
    Arpa_typ& own = context_.targets.DialogRecord;
    own.mmsi = report.mmsi;
    CopyAisReport(report, own);
    if (report.HasPosition()) own.ais_pos = ToGeoPoint(report.position);
}

void AisDecoder::UseAsSensor(const AisPositionReport& report, const TransponderRoles& roles) {
    if (roles.position.Any() && report.HasPosition()) {
        // The report gives only the second of its fix, so the time is the computer's.
        own_ship_.ApplyPositionFix(roles.position, {.position = ToGeoPoint(report.position),
                                                    .quality = FixQuality::kAis,
                                                    .talker = PositionKind::kAis,
                                                    .time = context_.clock.Utc().time()});
    }
    own_ship_.ApplyGroundMotion(roles.course, {.cog = report.cog10 / 10.0,
                                               .sog = report.sog10 / 10.0,
                                               .complete = report.cog10 < kNoCog10 && report.sog10 < kNoSog10});
    if (report.heading10 >= kNoCog10) return;
    const double heading = report.heading10 / 10.0;
    own_ship_.ApplyOwnHeading(roles.heading, heading);
    // While the first compass lives the transponder's heading is only the one it is compared with.
    if (roles.heading.second && context_.ship.SensorDataAge.IsMonitored(SensorInput::kHeading1))
        own_ship_.ApplySecondHeading(heading);
}

}  // namespace kestrova
