/*
 * Holds the fixed facts about the sensor table: its rows, the texts shown for sentences and
 * speeds, and the speeds that devices dictate. The rows are built at the first call and live until
 * the program ends, so callers may keep references to them. Nothing here changes the settings;
 * SensorTable and the port rules store what these functions return.
 */
#include "apps/setup/model/sensor_rows.h"

namespace kestrova {

// The first choice of a row is also its default: LimitPortValues and ResetSentenceIds fall back on
// it. No list may therefore be empty, and a new order changes the default.
const std::vector<SensorRow>& SensorRowTable() {
    using enum SentenceId;
    using Slot = SensorSlot;
    static const std::vector<SentenceId> options{kNone,       kOrcaStreamers,  kTrinavStreamers,
                                                 kVhfBearing, kOpticalBearing, kDynamicObjects};
    static const std::vector<SensorRow> rows{
        {"Position 1", Slot::kPosition1, {kPositionGns, kPositionGga, kPositionGll, kPositionRmc}},
        {"Position 2",
         Slot::kPosition2,
         {kPositionGns, kPositionGga, kPositionGll, kPositionRmc, kPositionVdo, kPositionCombined}},
        {"COG/SOG 1", Slot::kCogSog1, {kCourseVtg, kCourseRmc, kCourseOsd, kCourseVdo}},
        {"COG/SOG 2", Slot::kCogSog2, {kCourseVtg, kCourseRmc, kCourseOsd, kCourseVdo, kCourseCombined}},
        {"Heading 1", Slot::kHeading1, {kHeadingHdt, kHeadingOsd, kHeadingVhw, kHeadingVdo, kHeadingThs}},
        {"Heading 2",
         Slot::kHeading2,
         {kHeadingHdt, kHeadingOsd, kHeadingVhw, kHeadingVdo, kHeadingThs, kHeadingCombined}},
        {"Water speed", Slot::kWaterSpeed, {kWaterVhw, kWaterOsd, kWaterVbw, kWaterCombined}},
        {"Radar targets 1", Slot::kRadarTargets1, {kTargetsTtm, kTargetsTtd}},
        {"Radar targets 2", Slot::kRadarTargets2, {kTargetsTtm, kTargetsTtd}},
        {"Radar cursor 1", Slot::kRadarCursor1, {kRsd}},
        {"Radar cursor 2", Slot::kRadarCursor2, {kRsd}},
        {"AIS", Slot::kAis, {kAis}},
        {"Depth", Slot::kDepth, {kDepthDpt, kDepthDbt, kDepthCombined}},
        {"Rel. wind", Slot::kWind, {kMwv}},
        {"Route     RTE", Slot::kRoute, {kWpl}},
        {"Monitor ctrl.", Slot::kMonitorControl, {kMonitor}},
        {"Alarm ctrl.", Slot::kAlarmControl, {kContact, kAlr, kAlf}},
        {"Control unit", Slot::kControlUnit, {kControlUnit}},
        {"Trackcontrol", Slot::kTrackControl, {kNp2025, kEmri, kNp5500, kAp80}},
        {"Navtex", Slot::kNavtex, {kNrx}},
        {"Camera", Slot::kCamera, {kFlirCamera, kCurrentCamera}},
        {"Options 1", Slot::kOption1, options},
        {"Options 2", Slot::kOption2, options},
        {"Options 3", Slot::kOption3, options},
        {"Options 4", Slot::kOption4, options},
    };
    return rows;
}

// The position in the list is the number of the SentenceId, so a new id needs its name at the same
// place; names missing at the end would compile as null pointers. Texts repeat, as "VDO" does at
// 4, 13 and 23, so an id cannot be found from its name.
QString SentenceName(SentenceId id) {
    // clang-format off
    constexpr std::array<const char*, kSentenceIdCount> kNames{
        "GNS", "GGA", "GLL",  "RMC", "VDO",  "2000", "",      "DNCNx", "WPL",   "TTM",
        "VTG", "RMC", "OSD",  "VDO", "2000", "ALF",  "PRTNS", "Digi",  "ALR",   "RSD",
        "HDT", "OSD", "VHW",  "VDO", "THS",  "2000", "AP80",  "PRHO",  "POxxx", "AIxxx",
        "DPT", "DBT", "2000", "",    "Curr", "Flir", "PZWQP", "NRX",   "2025",  "MWV",
        "VHW", "OSD", "VBW", "2000", "",     "Emri", "5500",  "Ctl18", "Hatte", "- - -",
        "TTD"};
    // clang-format on
    return ChoiceAt(kNames, static_cast<int>(id));
}

// `choice` is an index, not a speed, and its order is not that of the speeds: kBaud19200 is 4 and
// kBaud38400 is 3.
QString BaudText(int choice) {
    return choice == kNoBaud ? " - - - -" : QString::number(ChoiceAt(kBaudChoices, choice));
}

int ForcedBaud(const Settings& settings, SensorSlot slot, int wanted) {
    switch (slot) {
        case SensorSlot::kAlarmControl:
        case SensorSlot::kCamera: return kBaud4800;
        case SensorSlot::kControlUnit: return kBaud19200;
        // Only two speeds are possible: a wish for kBaud4800 gives kBaud9600.
        case SensorSlot::kMonitorControl: return wanted == kBaud19200 ? kBaud19200 : kBaud9600;
        case SensorSlot::kTrackControl:
            // The speed in the NP5500's model entry is only where SensorTable::SetSentence starts;
            // any other choice is kept. For the other models the entry decides, so an AP80 gets
            // kBaud38400 whatever is wanted.
            if (settings.tc_ap_type == AutopilotType::kNp5500) return wanted;
            return ChoiceAt(kAutopilotModels, static_cast<int>(settings.tc_ap_type)).baud;
        default: return wanted;
    }
}

}  // namespace kestrova
