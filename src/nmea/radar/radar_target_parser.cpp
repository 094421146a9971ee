/*
 * Reads the radar sentences TTM, TTD, TLB and OSD and carries what they say into the target table.
 * A sentence is read to its end with RadarFields before anything is stored, so a bad one changes
 * nothing. TTM and TTD become target reports for the updater; TLB changes names and links, partly
 * through the connector; OSD fills the record of the radar itself, which also holds the ages that
 * good sentences renew. TTD and TLB count only in tracked target mode, and the parts of a TTD
 * message are kept between calls.
 */
#include "nmea/radar/radar_target_parser.h"

#include "core/settings/settings.h"
#include "nmea/radar/radar_fields.h"
#include "platform/text.h"
#include "targets/association/target_connector.h"
#include "targets/target_slots.h"
#include "targets/target_updater.h"

namespace kestrova {
namespace {

constexpr std::size_t kShortestSentence = 9;
constexpr std::size_t kShortestTtm = 24;
constexpr std::size_t kShortestTtd = 17;
constexpr std::size_t kLongestTtdPayload = 60;
constexpr int kOsdValidSeconds = 5;
constexpr int kTargetsValidSeconds = 10;
constexpr std::string_view kMotionReferences = "BMWRP";
constexpr std::string_view kMmsiPrefix = "MMSI=";

// An empty field becomes kNotAvailable, so that it cannot pass for a measured 0.
float Scaled(std::optional<float> value, float factor = 1) {
    return value ? *value * factor : kNotAvailable;
}

/// The report's id is the bare target number.
std::optional<TargetReport> ReadTtm(std::string_view sentence) {
    // Each read below takes the next field, so their order is that of the sentence and must not
    // change.
    RadarFields fields(sentence, kShortestTtm);
    TargetReport report;
    report.id = fields.Number(3, 99);
    const std::optional<float> distance = fields.Real();
    const std::optional<float> bearing = fields.Angle();
    // A position needs both values; one alone rejects the sentence.
    fields.Require(distance.has_value() == bearing.has_value());
    report.bearing_is_relative = fields.Letter("RT", bearing.has_value()) == 'R';
    const std::optional<float> speed = fields.Real();
    const std::optional<float> course = fields.Angle();
    report.course_is_relative = fields.Letter("RT", course.has_value()) == 'R';
    const std::optional<float> cpa = fields.Real();
    // The lower limit is opened for this field because TCPA is negative once the closest approach
    // is past.
    report.tcpa = Scaled(fields.Real(std::numeric_limits<float>::lowest()));
    // The unit comes after the values it applies to, so they are kept as read and scaled at the
    // end: a distance of 10 with "K" becomes 5.4 NM. It may be empty only when there is nothing to
    // scale.
    const float unit = fields.UnitFactor(distance || speed || cpa);
    report.name = FromCp1252(fields.Text().substr(0, kTargetNameLength));
    report.status = static_cast<TargetStatus>(fields.Letter("LQT", true));
    report.is_reference = fields.Letter("R", false) != 0;
    fields.SkipTime();
    if (const char acquisition = fields.Letter("AMR", false))
        report.acquisition = static_cast<Acquisition>(acquisition);
    // Only a lost target may come without a position.
    fields.Require(distance || report.status == TargetStatus::kLost);
    if (!fields.IsGood()) return std::nullopt;

    report.distance = Scaled(distance, unit);
    report.bearing = Scaled(bearing);
    report.speed = Scaled(speed, unit);
    report.course = Scaled(course);
    report.cpa = Scaled(cpa, unit);
    return report;
}

std::optional<encaps_data> ReadTtd(std::string_view sentence) {
    constexpr int kMostFillBits = 5;
    RadarFields fields(sentence, kShortestTtd);
    encaps_data part;
    part.total = fields.HexByte();
    part.number = fields.HexByte();
    // The sequence id ties the parts of one message together, so a message of a single part may
    // leave it empty.
    part.sequence_id = static_cast<unsigned char>(fields.Letter("0123456789", part.total > 1));
    part.payload = fields.Text();
    // The fill bits are checked for their range, but the number is not kept.
    fields.Number(1, kMostFillBits);
    // A total of 0 fails here too, since no part number is both at least 1 and at most 0.
    fields.Require(part.number >= 1 && part.number <= part.total && part.payload.size() <= kLongestTtdPayload &&
                   !IsBadSixBitText(part.payload));
    return fields.IsGood() ? std::optional(part) : std::nullopt;
}

// The form of the label decides its meaning: "" clears, "123456789" sets `linked_mmsi`, "07" sets
// `pair_kind` to 7, and text without the prefix is a name. "MMSI=1234" also has nine characters,
// but is no number and so reaches the last branch.
tlb_target_info ReadLabel(std::int32_t target_id, std::string_view label) {
    constexpr std::size_t kMmsiDigits = 9;
    constexpr std::size_t kTtmNumberDigits = 2;
    tlb_target_info info{.target_id = target_id};
    const bool is_number = !IsDigitField(label, true);
    if (label.empty()) {
        info.pair_kind = tlb_target_info::kCleared;
    } else if (label.size() == kMmsiDigits && is_number) {
        info.linked_mmsi = LeadingInt(label);
    } else if (label.size() == kTtmNumberDigits && is_number) {
        info.pair_kind = LeadingInt(label);
    } else if (!label.starts_with(kMmsiPrefix)) {
        info.label = FromCp1252(label.substr(0, kTargetNameLength));
    } else if (const std::string_view mmsi = label.substr(kMmsiPrefix.size()); !IsDigitField(mmsi, true)) {
        info.linked_mmsi = LeadingInt(mmsi);
    }
    return info;
}

}  // namespace

RadarTargetParser::RadarTargetParser(TargetTable& table, const TargetSlots& slots, TargetUpdater& updater,
                                     target_connector& connector, const Settings& settings)
    : table_(table), slots_(slots), updater_(updater), connector_(connector), settings_(settings) {}

bool RadarTargetParser::ParseTTM(RadarSource source, std::string_view sentence) {
    std::optional<TargetReport> report = ReadTtm(sentence);
    if (!report) return false;
    // Set before the id is looked up, so a good sentence counts as received even when its target
    // gets no id.
    table_.radars[source.radar].ttm_age = kTargetsValidSeconds;
    // In tracked target mode the connector supplies the id, if there is one; otherwise number 12
    // with an id base of 1000 becomes 1012.
    const std::optional<std::int32_t> id =
        settings_.TrackedTargetMode() ? connector_.TtmTargetId(source.radar, report->id) : source.id_base + report->id;
    if (!id) return false;
    report->id = *id;
    return updater_.UpdateRadarTarget(*report);
}

bool RadarTargetParser::ParseTTD(RadarSource source, std::string_view sentence) {
    const std::optional<encaps_data> part = settings_.TrackedTargetMode() ? ReadTtd(sentence) : std::nullopt;
    if (!part) return false;
    // Each good part renews the age, also while the message is still incomplete.
    table_.radars[source.radar].ttd_age = kTargetsValidSeconds;
    std::string payload(part->payload);
    if (part->total > 1) {
        // One collector for each radar, so that parts arriving from two radars in turn do not mix.
        encaps_collector& collector = collectors_[source.radar];
        collector.Add(*part);
        if (!collector.IsComplete()) return false;
        payload = collector.Payload();
    }
    bool changed = false;
    for (const TargetReport& report : DecodeTtdPayload(source.id_base, payload)) {
        // `|=` makes the call each time; with `||` the reports after the first change would be
        // skipped.
        changed |= updater_.UpdateRadarTarget(report);
    }
    return changed;
}

void RadarTargetParser::ParseTLB(RadarSource source, std::string_view sentence) {
    constexpr int kHighestNumber = 9999;
    if (!settings_.TrackedTargetMode()) return;
    RadarFields fields(sentence, kShortestSentence);
    // A bad pair anywhere drops them all, so every pair is read before any is applied.
    std::vector<tlb_target_info> labels;
    // Fields go in pairs. With an odd count the last number has no label, so Text() clears the
    // good flag and the whole sentence is dropped.
    while (!fields.AtEnd()) {
        // No number can have more digits than the sentence has characters, so the range alone
        // decides and "00012" is taken as 12.
        const int number = fields.Number(sentence.size(), kHighestNumber);
        labels.push_back(ReadLabel(source.id_base + number, fields.Text()));
    }
    if (!fields.IsGood()) return;
    for (const tlb_target_info& info : labels) ApplyLabel(source.radar, info);
}

void RadarTargetParser::ApplyLabel(int radar, const tlb_target_info& info) {
    const bool cleared = info.pair_kind == tlb_target_info::kCleared;
    if (!cleared && info.pair_kind != tlb_target_info::kNamed) {
        // Here `pair_kind` is a TTM number. The link is made by id, without asking whether the
        // target has a slot.
        connector_.SetTtmLink(radar, info.target_id, info.pair_kind);
        return;
    }
    // Done before the slot is looked up, so the link goes even when the target is not in the
    // table.
    if (cleared) connector_.RemoveTtmLink(radar, info.target_id);

    const std::optional<int> slot = slots_.FindByNumber(info.target_id);
    if (!slot || table_[*slot].kind != TargetKind::kRadar) return;
    if (cleared) {
        RemoveLabel(*slot);
    } else if (!info.label.isEmpty()) {
        table_[*slot].name = info.label;
    } else {
        LinkToMmsi(*slot, info.linked_mmsi);
    }
}

void RadarTargetParser::RemoveLabel(int slot) {
    Arpa_typ& target = table_[slot];
    target.static_block = {};
    target.acq_type = Acquisition::kNone;
    target.tt_flags &= ~tt_flag::kReference;
    if (target.heading10 == kNoHeading) target.cpa = target.tcpa = kNotAvailable;
    // Comes last, so that the connector finds the target with its static data already cleared.
    connector_.UpdateTarget(slot);
}

void RadarTargetParser::LinkToMmsi(int slot, std::int32_t mmsi) {
    AisStaticData& statics = table_[slot].static_block;
    // A label that repeats the same MMSI ends here, without another update of the target.
    if (statics.linked_mmsi == mmsi) return;
    // 0 stands for no link and clears the static data as a whole; another MMSI replaces only the
    // link and keeps the rest.
    if (mmsi == 0) statics = {};
    statics.linked_mmsi = mmsi;
    connector_.UpdateTarget(slot);
}

bool RadarTargetParser::ParseOSD(int radar, std::string_view sentence) {
    RadarFields fields(sentence, kShortestSentence);
    const std::optional<float> heading = fields.Angle();
    const char heading_status = fields.Letter("AV", heading.has_value());
    const std::optional<float> course = fields.Angle();
    const char course_reference = fields.Letter(kMotionReferences, course.has_value());
    const std::optional<float> speed = fields.Real();
    const char speed_reference = fields.Letter(kMotionReferences, speed.has_value());
    const std::optional<float> set = fields.Angle();
    const std::optional<float> drift = fields.Real();
    const float unit = fields.UnitFactor(speed || drift);
    if (!fields.IsGood()) return false;

    OsdRecord& record = table_.radars[radar];
    record.osd_age = kOsdValidSeconds;
    // An empty heading, course or speed keeps its last value, and the flag or reference beside it
    // shows that the value is not current.
    record.heading = heading.value_or(record.heading);
    record.heading_valid = heading && heading_status == 'A';
    record.course = course.value_or(record.course);
    record.course_reference = course ? course_reference : OsdRecord::kNoReference;
    if (speed) record.speed = *speed * unit;
    record.speed_reference = speed ? speed_reference : OsdRecord::kNoReference;
    // Set and drift count only as a pair: with one missing, both old values stay and are marked
    // invalid.
    record.set_drift_valid = set && drift;
    if (record.set_drift_valid) {
        record.set = *set;
        record.drift = *drift * unit;
    }
    return true;
}

}  // namespace kestrova
