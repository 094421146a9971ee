/*
 * Classifies a sentence by comparing its first characters with constant address tables. Standard
 * addresses are tried first and on any port, then the proprietary ones valid everywhere, and last
 * the table that belongs to the port's role. The talker is looked up separately and becomes a
 * number. No state is kept, so the result depends on the arguments alone.
 */
#include "nmea/input/formatter.h"

#include <algorithm>
#include <array>
#include <span>

namespace kestrova {
namespace {

using enum Formatter;

struct Entry {
    std::string_view address;
    Formatter formatter;
};

constexpr std::size_t kAddressLength = 6;
// Counts the start character as well, since the talker table holds entries such as "$GP".
constexpr std::size_t kTalkerLength = 3;

// "??" is any talker. The busiest sentence comes first.
constexpr Entry kStandard[] = {
    {"!??VDM", kVdm}, {"!??VDO", kVdo}, {"$??GGA", kGga}, {"$??GLL", kGll}, {"$??VTG", kVtg}, {"$??RMC", kRmc},
    {"$??TTM", kTtm}, {"$??HDT", kHdt}, {"$??GNS", kGns}, {"$??DPT", kDpt}, {"$??DBT", kDbt}, {"$??MTW", kMtw},
    {"$??RSD", kRsd}, {"$??OSD", kOsd}, {"$??VHW", kVhw}, {"$??ZDA", kZda}, {"$??MWV", kMwv}, {"$??ROT", kRot},
    {"$??WPL", kWpl}, {"$??RTE", kRte}, {"$??VBW", kVbw}, {"$??ALR", kAlr}, {"$??ABK", kAbk}, {"$??DTM", kDtm},
    {"$??RSA", kRsa}, {"$??BRG", kBrg}, {"$??THS", kThs}, {"$??NRX", kNrx}, {"$??ACK", kAck}, {"$??VDR", kVdr},
    {"$??ALF", kAlf}, {"$??ACN", kAcn}, {"$??HBT", kHbt}, {"$??ALC", kAlc}, {"$??ARC", kArc}, {"!??TTD", kTtd},
    {"$??TLB", kTlb},
};

constexpr Entry kOnAnyPort[] = {
    {"$PRHO", kDirectionFinder},
    {"$DNCN", kStreamerPositions},
    {"$DNPS", kStreamerPositions},
    {"$DNPE", kStreamerPositions},
};

constexpr Entry kOnSensorPorts[] = {
    {"$PRTNS", kStreamerSystem}, {"$POBLN", kOpticalBearing}, {"$POLOP", kOpticalLine},
    {"$PZWQP", kRoutePoints},    {"$PZWQS", kRoutePoints},    {"$PZWQC", kCombinedSensor},
};

constexpr Entry kAutopilotFeedback[] = {
    {"$PADRT", kAutopilotTurn},
    {"$IICTS", kAutopilotCourse},
    {"$PANZR", kAutopilotRudder},
};

// The place in this table is the talker's code: "$GP" is 1, "$GN" is 6 and "$TI" is 20. Moving or
// inserting an entry renumbers those after it, and position sensors use these codes as
// PositionKind.
constexpr std::array<std::string_view, 20> kTalkers = {"$GP", "$LC", "$EC", "$EI", "$GL", "$GN", "$IN",
                                                       "$II", "$SN", "!AI", "$HC", "$HE", "$HN", "$RA",
                                                       "$SD", "$VD", "$VM", "$VW", "$WI", "$TI"};

Formatter FindStandard(std::string_view sentence) {
    // The comparison below reads up to index 5, so shorter sentences must leave here.
    if (sentence.size() < kAddressLength) {
        return kUnknown;
    }
    for (const Entry& entry : kStandard) {
        const std::string_view address = entry.address;
        if (address[0] == sentence[0] && address[3] == sentence[3] && address[4] == sentence[4] &&
            address[5] == sentence[5]) {
            return entry.formatter;
        }
    }
    return kUnknown;
}

// The first entry that the sentence starts with wins. A sentence shorter than an address cannot
// match it, so no length check is needed.
Formatter FindPrefix(std::span<const Entry> table, std::string_view sentence) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [sentence](const Entry& entry) { return sentence.starts_with(entry.address); });
    return found == table.end() ? kUnknown : found->formatter;
}

}  // namespace

Formatter IdentifyFormatter(std::string_view sentence, PortRole role) {
    // Because this lookup ignores the talker, a proprietary address whose fourth to sixth
    // characters equal a standard entry's would be classified as that standard sentence.
    if (const Formatter formatter = FindStandard(sentence); formatter != kUnknown) {
        return formatter;
    }
    if (const Formatter formatter = FindPrefix(kOnAnyPort, sentence); formatter != kUnknown) {
        return formatter;
    }
    switch (role) {
        case PortRole::kSensors: return FindPrefix(kOnSensorPorts, sentence);
        case PortRole::kAutopilotWithFeedback: return FindPrefix(kAutopilotFeedback, sentence);
        case PortRole::kOtherAutopilot: break;
    }
    return kUnknown;
}

int TalkerCode(std::string_view sentence) {
    const auto found = std::find(kTalkers.begin(), kTalkers.end(), sentence.substr(0, kTalkerLength));
    // Codes start at 1. A sentence too short for a talker matches no entry and gives
    // kUnknownTalker.
    return found == kTalkers.end() ? kUnknownTalker : static_cast<int>(found - kTalkers.begin()) + 1;
}

}  // namespace kestrova
