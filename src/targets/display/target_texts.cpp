/*
 * Turns the coded fields of a target into the words shown for it. Most functions are independent
 * lookups that keep no state and fall back to dashes, an empty text or a default entry when a code
 * has no wording. The ship type functions belong together: ShipTypeTexts and CargoTexts fill two
 * lists, ShipTypeChoiceOf turns a code into an index in each, and ShipTypeCode turns the indices
 * back. The order of kShipTypes and of the text lists is therefore part of their meaning.
 */
#include "targets/display/target_texts.h"

#include <cmath>

#include "core/settings/settings.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr char kDashes[] = "---";

struct ShipType {
    int code;
    const char* name;
    // Set where the code covers a whole decade and its last digit tells the cargo.
    bool has_cargo = false;
};
// An entry's place is its index in the list of ship types. The last entry must keep the highest
// decade, because ShipTypeChoiceOf caps larger codes at it.
constexpr ShipType kShipTypes[] = {
    {20, "Wing-In-Ground", true},
    {30, "Fishing"},
    {31, "Towing"},
    {32, "Large Towing"},
    {33, "Dredging operations"},
    {34, "Diving operations"},
    {35, "Military operations"},
    {36, "Sailing"},
    {37, "Pleasure craft"},
    {40, "High speed craft", true},
    {50, "Pilot"},
    {51, "Search And Rescue"},
    {52, "Tug"},
    {53, "Port tender"},
    {54, "Anti pollution"},
    {55, "Law enforcement"},
    {58, "Medical transport"},
    {59, "Resolution 18 ship"},
    {60, "Passenger ship", true},
    {70, "Cargo ship", true},
    {80, "Tanker", true},
    {90, "Other type of ship", true},
};
// One past the table, which is where ShipTypeTexts puts its dashes.
constexpr int kUnlistedShipType = std::size(kShipTypes);
constexpr int kLastCargo = 5;

// clang-format off
constexpr const char* kAtonTypes[] = {
    "Not specified", "Reference point", "Racon", "Offshore structure", "Emergency wreck Mark. Buoy",
    "Light without sectors", "Light with sectors", "Leading Light Front", "Leading Light Rear",
    "Beacon, Cardinal N", "Beacon, Cardinal E", "Beacon, Cardinal S", "Beacon, Cardinal W",
    "Beacon, Port hand", "Beacon, Starboard hand", "Beacon, Pref. channel port", "Beacon, Pref. channel stbd.",
    "Beacon, Isolated danger", "Beacon, Safe water", "Beacon, Special mark",
    "Cardinal Mark N", "Cardinal Mark E", "Cardinal Mark S", "Cardinal Mark W",
    "Port hand mark", "Starboard hand mark", "Preferred Channel Port hand", "Preferred Channel Stbd.hand",
    "Isolated danger", "Safe Water", "Special Mark", "Light Vessel/LANBY/Rigs",
};
// clang-format on

QString Repeats(const Arpa_typ& target, const char* several) {
    // The format in `several` must take exactly one int; it is used from two repeats up.
    if (target.repeat == 0) return {};
    return target.repeat == 1 ? QString(" (Repeated)") : Format(several, int{target.repeat});
}

QString TwoDigits(int value, bool known) {
    return known ? Format("%02d", value) : QString("--");
}

bool HasDimensions(const AisStaticData& statics) {
    return statics.dim_a + statics.dim_b + statics.dim_c + statics.dim_d > 0;
}

// The four figures are distances from one reference point to the ship's ends and sides, so pairs
// add up: 100 and 20 give a length of 120.
QString LengthAndBeam(const AisStaticData& statics) {
    return Format("L:%d   B:%d", statics.dim_a + statics.dim_b, statics.dim_c + statics.dim_d);
}

}  // namespace

QString OrDashes(const QString& text) {
    return text.isEmpty() ? kDashes : text;
}

QString TargetLabel(const Arpa_typ& target) {
    if (!target.name.isEmpty()) return target.name;
    // This relies on the order of TargetKind: kinds before kAisVessel show a plain number, the
    // others an MMSI padded to nine digits, so 2320001 reads "002320001".
    return Format(target.kind < TargetKind::kAisVessel ? "%d" : "%09d", target.id);
}

QString TargetTitle(const Arpa_typ& target, const Settings& settings) {
    switch (target.kind) {
        case TargetKind::kRadar: {
            // The radars' names must lie side by side in sensor_txt, in the order of the radar
            // index.
            const QString radar = settings.sensor_txt[static_cast<int>(SensorSlot::kRadarTargets1) + target.Radar()];
            return (radar.isEmpty() ? "Radar" : radar) + " target" + (target.IsAisByRadar() ? " (AIS)" : "");
        }
        case TargetKind::kSimulated: return "Simulated target";
        case TargetKind::kAisVessel: return "AIS target" + Repeats(target, " (Repeated %d times)");
        case TargetKind::kOwnShip: return "Own ship AIS data";
        case TargetKind::kAisStation: return "AIS Aid to Navigation" + Repeats(target, " (Repeat %d)");
        case TargetKind::kStreamer: return "Seismic streamer";
    }
    return {};
}

QString RateOfTurnText(std::int8_t rot) {
    constexpr int kBeyondScale = 127;
    constexpr double kRootPerStep = 0.21126909344432;  // The indicator is 4.733 times the root of the rate.
    switch (rot) {
        case kNoRot: return "---.-";
        case 0: return "0";
        case kBeyondScale: return "stbd >10";
        case -kBeyondScale: return "port >10";
        // Multiplying by the magnitude squares the value but keeps its sign: 20 becomes 4.225 and
        // then "17.9", while -20 gives "-17.9".
        default: return Format("%.1f", rot * kRootPerStep * std::abs(rot * kRootPerStep));
    }
}

QStringList NavigationalStatusTexts() {
    return {"Under way using engine",     "At anchor", "Not under command", "Restricted manouverability",
            "Constrained by her draught", "Moored",    "Aground",           "Engaged in fishing",
            "Under way sailing",          kDashes};
}

QString NavigationalStatusText(const Arpa_typ& target) {
    if (target.nav_status >= ais_status::kSartActive) return target.name;
    // value() returns an empty text for a status past the end of the list, where plain indexing
    // would be out of bounds.
    return NavigationalStatusTexts().value(target.nav_status);
}

QStringList ShipTypeTexts() {
    QStringList texts;
    for (const ShipType& type : kShipTypes) texts << Format("%d  %s", type.code, type.name);
    return texts << kDashes;
}

QStringList CargoTexts() {
    // Entries 1 to 5 stand at the index that equals the code's last digit; entry 0 and the extra
    // one at the end are both dashes.
    return {kDashes,
            "Hazard or pollutant cat. X",
            "Hazard or pollutant cat. Y",
            "Hazard or pollutant cat. Z",
            "Hazard or pollutant cat. OS",
            "None",
            kDashes};
}

ShipTypeChoice ShipTypeChoiceOf(int ship_type) {
    const int digit = ship_type % 10;
    // Codes of 100 and above are capped to the last decade, so 120 becomes 90, "Other type of
    // ship".
    const int tens = std::min(ship_type - digit, kShipTypes[kUnlistedShipType - 1].code);
    for (int index = 0; index < kUnlistedShipType; ++index) {
        const ShipType& type = kShipTypes[index];
        // 74 gives the entry for 70 with cargo 4. 79 gives the same entry with cargo 0, as the
        // list has no text for 9, so converting back yields 70.
        if (type.has_cargo && type.code == tens) return {index, digit <= kLastCargo ? digit : 0};
        // Types without cargo need an exact match: 52 is found, while 56 ends as unlisted.
        if (type.code == ship_type) return {index, 0};
    }
    return {kUnlistedShipType, 0};
}

std::optional<int> ShipTypeCode(ShipTypeChoice choice) {
    if (choice.type < 0 || choice.type >= kUnlistedShipType) return std::nullopt;
    const ShipType& type = kShipTypes[choice.type];
    // The cargo list's trailing dashes, like its leading ones, say nothing of the cargo.
    const int cargo = choice.cargo >= 0 && choice.cargo <= kLastCargo ? choice.cargo : 0;
    return type.code + (type.has_cargo ? cargo : 0);
}

bool ShipTypeHasCargo(int type) {
    // The dashes entry counts as having cargo, although ShipTypeCode gives no code for it; a
    // negative index does not.
    return type >= kUnlistedShipType || (type >= 0 && kShipTypes[type].has_cargo);
}

QString EtaText(const AisStaticData& statics) {
    if (statics.eta_month + statics.eta_day + statics.eta_hour + statics.eta_minute == 0) return kDashes;
    // Each part is judged alone. Day and month are unknown at 0, hour at 24 and minute at 60, so
    // day 5 with nothing else known reads "05/-- --:--".
    return Format("%s/%s %s:%s", TwoDigits(statics.eta_day, statics.eta_day != 0),
                  TwoDigits(statics.eta_month, statics.eta_month != 0),
                  TwoDigits(statics.eta_hour, statics.eta_hour < 24),
                  TwoDigits(statics.eta_minute, statics.eta_minute < 60));
}

QString ShipSizeText(const AisStaticData& statics) {
    const bool has_draught = statics.draught != 0 && statics.draught != AisStaticData::kNoDraught;
    if (!has_draught && !HasDimensions(statics)) return kDashes;
    // Draught is held in tenths of a metre: 85 reads "8.5 m". If only the draught is known, length
    // and beam appear as 0.
    return LengthAndBeam(statics) + (has_draught ? Format("   D:%0.1f m", statics.draught * 0.1) : QString(" m"));
}

QString AtonTypeText(int type) {
    // A type outside the table reads as entry 0, "Not specified".
    return kAtonTypes[type >= 0 && type < std::ssize(kAtonTypes) ? type : 0];
}

QString AtonStatusText(std::uint8_t flags) {
    using namespace aton_flag;
    if (flags == 0) return "In position";
    QString text;
    if (flags & kVirtual) {
        // Virtual and off position together make one word of their own, "Missing", so the pair is
        // tested before either flag alone.
        text = flags & kOffPosition ? "Missing " : "Virtual ";
    } else if (flags & kOffPosition) {
        text = "Off Posn ";
    }
    if (flags & kUnlit) text += "Unlit ";
    if (flags & kRaconError) text += "Racon err";
    return text;
}

QString AtonSizeText(const AisStaticData& statics) {
    return HasDimensions(statics) ? LengthAndBeam(statics) : kDashes;
}

QString RadarStatusText(const Arpa_typ& target) {
    const bool tracked = target.status == TargetStatus::kTracked;
    // Loss outranks every other state, so it is tested first.
    if (target.IsLost()) return "Lost target";
    if (!target.IsAisByRadar()) {
        if (target.status == TargetStatus::kAcquiring) return "Acquiring target";
        return tracked ? "Established tracking" : kDashes;
    }
    // This flag goes before the tracking status: a target with both reads as sleeping, not as
    // activated.
    if (target.tt_flags & tt_flag::kAcquiringWithHeading) return "Sleeping on radar";
    return tracked ? "Activated on radar" : kDashes;
}

QString RadarTypeText(const Arpa_typ& target) {
    QStringList parts;
    if (target.IsAisByRadar()) parts << "AIS";
    if (target.tt_flags & tt_flag::kReference) parts << "Reference";
    if (target.tt_flags & tt_flag::kTest) parts << "Test target";
    return parts.isEmpty() ? "Radar tracked target" : parts.join(", ");
}

QString RadarAlertText(const Arpa_typ& target) {
    if (target.tt_flags & tt_flag::kCpaAlarm) {
        // The acknowledged flag counts only while the CPA alarm itself is set.
        return target.tt_flags & tt_flag::kAlarmAcknowledged ? "CPA alarm (acknowledged)" : "CPA alarm";
    }
    // Only TTD tells.
    return target.tt_flags & tt_flag::kFedByTtd ? "No alert" : kDashes;
}

QString AcquisitionText(Acquisition acquisition) {
    switch (acquisition) {
        case Acquisition::kAutomatic: return "Automatic";
        case Acquisition::kManual: return "Manual";
        case Acquisition::kReported: return "Reported";
        // No default label, so a compiler that checks switches can point out an enumerator added
        // later.
        case Acquisition::kNone: break;
    }
    return kDashes;
}

}  // namespace kestrova
