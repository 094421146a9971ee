/*
 * Decides which sensor rows a received sentence would serve, using a table of address patterns,
 * sentence choices and value checks. SlotsServedBy runs the text through the whole table; an entry
 * whose address and values fit is then held against each sensor row on the same port. The test
 * parser lights a lamp for every slot returned. Nothing is stored between calls.
 */
#include "apps/setup/linktest/sentence_checks.h"

#include "apps/setup/model/sensor_rows.h"
#include "nmea/input/sentence.h"
#include "nmea/input/sentence_fields.h"

namespace kestrova {
namespace {

using enum SentenceId;
using Slot = SensorSlot;

/// Courses, bearings and speeds alike.
bool IsOutOfRange(double value) {
    constexpr double kFullCircle = 360;
    // Both ends pass: 0 and 360 are in range, 360.1 and -0.1 are not.
    return value > kFullCircle || value < 0;
}

/// An empty field passes; one that holds anything but a number does not.
bool InRange(const Sentence& sentence, std::initializer_list<int> fields) {
    return std::ranges::all_of(fields, [&](int field) {
        const std::optional<double> value = sentence.RealOrZero(field);
        return value && !IsOutOfRange(*value);
    });
}

bool IsOneOf(char letter, std::string_view letters) {
    return letters.find(letter) != std::string_view::npos;
}

/// A position at a whole number of degrees is as good as any other; what says "no fix" are the status fields.
bool HasPosition(const Sentence& sentence, int first_field) {
    const std::optional<PositionFields> position = ReadPositionFields(sentence, first_field);
    return position && ConvertPositionFields(*position);
}

// Serves GGA and GNS alike, since both carry the position from field 2 on, after the time.
bool IsFix(const Sentence& gga) {
    return HasPosition(gga, 2);
}

bool IsGllFix(const Sentence& gll) {
    // Field 7 is the mode: A for autonomous, D for differential. Other modes, such as an estimated
    // position, do not count.
    return HasPosition(gll, 1) && IsOneOf(gll.Letter(7), "AD");
}

bool IsRmcFix(const Sentence& rmc) {
    // Field 2 is the status, where A means valid data.
    return rmc.Letter(2) == 'A' && HasPosition(rmc, 3);
}

bool IsTrackedTarget(const Sentence& ttm) {
    constexpr int kHighestNumber = 99;
    // An unreadable target number becomes 100 and fails, while an empty one counts as 0 and
    // passes. The distance must be present and not zero, bearing and course must be in range, the
    // units nautical, and the status one of lost, query or tracking.
    return ttm.IntegerOrZero(1).value_or(kHighestNumber + 1) <= kHighestNumber && ttm.Real(2).value_or(0) != 0 &&
           InRange(ttm, {3, 6}) && ttm.Letter(10) == 'N' && IsOneOf(ttm.Letter(12), "TLQ");
}

// Without `is_valid` the address alone is enough. An entry may name sentences, slots or both; a
// match in either list will do.
struct Check {
    std::string_view address;      ///< "?" is any character.
    std::vector<SentenceId> ids;   ///< It serves the rows that have chosen one of these,
    std::vector<Slot> slots = {};  ///< and these whatever they have chosen.
    bool (*is_valid)(const Sentence&) = nullptr;
};

// Every entry is tried, not just the first that fits. RMC therefore stands here twice: with a
// valid position but a speed of 400 it serves the position row and not the course row.
const Check kChecks[] = {
    {"$??GGA", {kPositionGga}, {}, IsFix},
    {"$??GNS", {kPositionGns}, {}, IsFix},
    {"$??GLL", {kPositionGll}, {}, IsGllFix},
    {"$??RMC", {kPositionRmc, kPositionCombined}, {}, IsRmcFix},
    {"$??RMC",
     {kCourseRmc, kCourseCombined},
     {},
     [](const Sentence& s) {
         return IsRmcFix(s) && InRange(s, {7, 8});
     }},
    {"$??VTG",
     {kCourseVtg},
     {},
     [](const Sentence& s) {
         return InRange(s, {1, 5});
     }},
    {"$??OSD",
     {kCourseOsd, kHeadingOsd, kWaterOsd},
     {},
     [](const Sentence& s) {
         return InRange(s, {1, 3});
     }},
    {"!??VDO", {kPositionVdo, kCourseVdo, kHeadingVdo}, {Slot::kAis}},
    {"$??HDT",
     {kHeadingHdt, kHeadingCombined},
     {},
     [](const Sentence& s) { return InRange(s, {1}) && s.Letter(2) == 'T'; }},
    {"$??VHW", {kHeadingVhw, kWaterVhw}, {}, [](const Sentence& s) { return InRange(s, {1}); }},
    {"$??THS", {kHeadingThs}},
    {"$??VBW", {kWaterVbw}, {}, [](const Sentence& s) { return s.Letter(3) == 'A'; }},
    {"$PZWQC", {kWaterCombined, kDepthCombined}},
    {"$??TTM", {kTargetsTtm}, {}, IsTrackedTarget},
    {"!??TTD", {kTargetsTtd}},
    {"$??RSD", {}, {Slot::kRadarCursor1, Slot::kRadarCursor2}},
    {"!??VDM", {}, {Slot::kAis}},
    {"$??DPT", {kDepthDpt}},
    {"$??DBT", {kDepthDbt}},
    {"$??MWV", {}, {Slot::kWind}},
    {"$??WPL", {}, {Slot::kRoute}},
    {"$??RTE", {}, {Slot::kRoute}},
    {"$PANZS", {kNp2025, kNp5500}},
    {"$PESSD", {kEmri}},
    {"$AGHTD", {kAp80}},
};

bool HasAddress(std::string_view text, std::string_view address) {
    return std::ranges::equal(address, text.substr(0, address.size()),
                              [](char a, char b) { return a == '?' || a == b; });
}

bool Serves(const Check& check, const SensorRow& row, SentenceId chosen) {
    // A chosen sentence counts only if the row also offers it, so a setting that does not belong
    // to the row lights nothing.
    return std::ranges::count(check.slots, row.slot) > 0 ||
           (std::ranges::count(check.ids, chosen) > 0 && std::ranges::count(row.choices, chosen) > 0);
}

}  // namespace

// Empty when the address is unknown, the values fail, or no row on this port wants the sentence.
// Ports count from 1 here, but Sentence is given the number less one.
std::vector<SensorSlot> SlotsServedBy(std::string_view text, int port, const Settings& settings) {
    const Sentence sentence(port - 1, text);
    std::vector<Slot> served;
    for (const Check& check : kChecks) {
        // The address is tested first, because each check reads fields by the numbering of its own
        // sentence type.
        if (!HasAddress(text, check.address) || (check.is_valid && !check.is_valid(sentence))) continue;
        for (const SensorRow& row : SensorRowTable()) {
            const SentenceId chosen = SentenceIdOf(settings, row.slot);
            // Several rows can share a port, so the loop goes on after a hit. If the depth row has
            // chosen kDepthCombined and the wind is on the same port, one "$PZWQC" yields both
            // slots.
            if (settings.PortOf(row.slot) != port || !Serves(check, row, chosen)) continue;
            served.push_back(row.slot);
            // The combined sensor's sentence carries the wind too.
            if (chosen == kDepthCombined && settings.PortOf(Slot::kWind) == port) served.push_back(Slot::kWind);
        }
    }
    return served;
}

}  // namespace kestrova
