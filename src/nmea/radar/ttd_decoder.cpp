/*
 * Turns the text of TTD sentences into target reports in two stages. The collector holds the parts
 * of one message by number until as many as announced are in, then hands them over as one string.
 * The decoder walks that string record by record, and the version in the first two bits settles
 * how long a record is and whether it is decoded. The status is applied to a report last, because
 * it looks at the heading stored there.
 */
#include "nmea/radar/ttd_decoder.h"

#include "nmea/ais/ais_payload.h"

namespace kestrova {
namespace {

struct BitField {
    int start;
    int width;

    /// Which stands for "not available".
    constexpr int AllOnes() const { return (1 << width) - 1; }
};
// The layout of a version 0 record. Its last field ends at bit 90, which is 15 characters of six
// bits.
constexpr BitField kVersion{0, 2};
constexpr BitField kNumber{2, 10};
constexpr BitField kBearing{12, 12};
constexpr BitField kSpeed{24, 12};
constexpr BitField kCourse{36, 12};
constexpr BitField kHeading{48, 12};
constexpr BitField kStatus{60, 3};
constexpr BitField kTestMode{63, 1};
constexpr BitField kDistance{64, 14};
constexpr BitField kRelative{78, 1};
constexpr BitField kThroughWater{79, 1};
constexpr BitField kCorrelation{82, 8};

/// In characters, by protocol version.
constexpr std::size_t kRecordLength[] = {15, 7};

enum class TtdStatus { kNotTracking = 0, kAcquiring = 1, kLost = 2, kTracking = 4, kAlarm = 6, kAlarmAcknowledged = 7 };

/// False for a reserved status.
bool ApplyStatus(TtdStatus status, TargetReport& report) {
    switch (status) {
        case TtdStatus::kNotTracking:
        case TtdStatus::kLost: report.status = TargetStatus::kLost; return true;
        case TtdStatus::kAcquiring:
            // For an AIS target the radar means "sleeping".
            report.acquiring_with_heading = report.heading10 != kNoHeading;
            if (!report.acquiring_with_heading) report.status = TargetStatus::kAcquiring;
            return true;
        case TtdStatus::kTracking: return true;
        case TtdStatus::kAlarm: report.cpa_alarm = TargetReport::CpaAlarm::kRaised; return true;
        case TtdStatus::kAlarmAcknowledged: report.cpa_alarm = TargetReport::CpaAlarm::kAcknowledged; return true;
    }
    // Values 3 and 5 have no enumerator, match no case and end here, which drops the record.
    return false;
}

std::optional<TargetReport> DecodeTtdRecord(int id_base, const AisPayload& record) {
    const auto bits = [&record](BitField field) { return record.AisPayloadBits(field.start, field.width); };
    const auto given = [&bits](BitField field) { return bits(field) != field.AllOnes(); };
    // With a divisor of 100 a raw distance of 1234 becomes 12.34, while 16383, all 14 bits set,
    // becomes kNotAvailable.
    const auto scaled = [&](BitField field, float divisor) {
        return given(field) ? static_cast<float>(bits(field)) / divisor : kNotAvailable;
    };
    const auto is_angle = [&](BitField field) { return bits(field) < kNoCog10 || !given(field); };
    if (bits(kNumber) == 0 || !is_angle(kBearing) || !is_angle(kCourse)) return std::nullopt;
    if (!is_angle(kHeading) && bits(kHeading) != kAisHeadingMissing) return std::nullopt;
    const auto status = static_cast<TtdStatus>(bits(kStatus));
    // A lost target may come without a place; with any other status both distance and bearing must
    // be given.
    if (status != TtdStatus::kLost && !(given(kDistance) && given(kBearing))) return std::nullopt;

    TargetReport report;
    report.id = id_base + bits(kNumber);
    report.from_ttd = true;
    report.distance = scaled(kDistance, 100);
    report.bearing = scaled(kBearing, 10);
    report.speed = scaled(kSpeed, 10);
    report.course = scaled(kCourse, 10);
    report.course_is_relative = bits(kRelative) != 0;
    report.through_water = bits(kThroughWater) != 0;
    report.is_test = bits(kTestMode) != 0;
    report.heading10 = static_cast<std::uint16_t>(bits(kHeading));
    report.correlation = static_cast<std::uint8_t>(bits(kCorrelation));
    // ApplyStatus reads heading10, so the heading must be stored before this call.
    return ApplyStatus(status, report) ? std::optional(report) : std::nullopt;
}

}  // namespace

void encaps_collector::Add(const encaps_data& part) {
    if (part.sequence_id != sequence_id_ || part.total != total_) parts_.clear();
    sequence_id_ = part.sequence_id;
    total_ = part.total;
    parts_[part.number] = part.payload;
}

bool encaps_collector::IsComplete() const {
    // A repeated part replaces the earlier one under its number and is counted once. Before the
    // first part total_ is -1, so nothing is complete.
    return total_ > 0 && std::ssize(parts_) >= total_;
}

std::string encaps_collector::Payload() {
    std::string joined;
    for (const auto& [number, payload] : parts_) joined += payload;
    parts_.clear();
    return joined;
}

std::vector<TargetReport> DecodeTtdPayload(int id_base, std::string_view payload) {
    std::vector<TargetReport> reports;
    while (!payload.empty()) {
        const AisPayload record(payload);
        const int version = record.AisPayloadBits(kVersion.start, kVersion.width);
        // The version is tested first, since it indexes kRecordLength. A remainder shorter than
        // its record ends the walk too.
        if (version >= std::ssize(kRecordLength) || payload.size() < kRecordLength[version]) break;
        if (const auto report = version == 0 ? DecodeTtdRecord(id_base, record) : std::nullopt) {
            reports.push_back(*report);
        }
        // Rejected records are stepped over as well: 22 characters can hold a version 0 record of
        // 15 and a version 1 record of 7, giving at most one report.
        payload.remove_prefix(kRecordLength[version]);
    }
    return reports;
}

}  // namespace kestrova
