/*
 * Turns a compact list of protocol rows into a 256-entry table looked up by sentence code. Small
 * helpers build the fields of a row, and chained FieldEntry calls refine them with limits,
 * fallbacks and request rules. BuildTable() copies the rows once, on the first call of
 * Parameter(), and later calls only index the result. A code without a row keeps a null name,
 * which is how the parameter cache knows to give it no slot.
 */
#include "radarlink/radar/parameter_table.h"

#include <initializer_list>

namespace kestrova::radar {
namespace {

// Makes a field that is required, has no limit, stands for one value and goes as zero in a
// request, until a chained call changes that. Each such call returns an altered copy:
// U(1).Below(22) is value 1 with 21 as the highest number accepted. Or(), Unchecked() and
// OrMonitorSelect() set the same need, so the last one in a chain wins.
constexpr FieldEntry U(int value) {
    return {.value = static_cast<std::int8_t>(value), .wire = Wire::kUnsigned};
}
// Differs from U() only in how the low 16 bits are printed: -1 goes out as -1 here and as 65535
// there.
constexpr FieldEntry S(int value) {
    return {.value = static_cast<std::int8_t>(value), .wire = Wire::kSigned};
}
// Needed for numbers that do not fit 16 bits: 70000 sent through U() would go out as 4464.
constexpr FieldEntry L(int value) {
    return {.value = static_cast<std::int8_t>(value), .wire = Wire::kLong};
}
// A row with text fields must also set text_room, which otherwise stays 0. If its scope gives it a
// slot, that room must fit kTextRoom, 101 bytes; FreeCommand can have 144 because its kNone scope
// keeps no slot.
constexpr FieldEntry T(int value) {
    return {.value = static_cast<std::int8_t>(value), .wire = Wire::kText};
}
// Leaves value at 0, so the antenna is not counted among the code's values and takes no argument
// number. The fallback stays 0 too, so a sentence without a valid antenna counts as antenna 0.
constexpr FieldEntry Antenna() {
    return {.wire = Wire::kAntenna, .need = Need::kFallback};
}
/// A value that is read back but always sent as 0.
constexpr FieldEntry Zero(int value) {
    // The fallback stays 0, so a sentence that lacks this field is still accepted and the value
    // becomes 0; TxStby ends with such a field as its value 5.
    return {.value = static_cast<std::int8_t>(value), .wire = Wire::kZero, .need = Need::kFallback};
}

using enum Scope;
using enum Handling;
using namespace flags;

// The rows fill these members by position, so moving one changes what the rows mean. Defaults can
// be left out only from the end: a row that needs an index must also spell out its flags, as
// RadarPosition does with kAnswered, 1, 2.
struct Row {
    std::uint8_t code;
    const char* name;
    Scope scope;
    Handling handling;
    const char* format;
    // The list only points at its elements, which live as long as the static rows do; the table
    // entries hold their own copies.
    std::initializer_list<FieldEntry> fields;
    // Flags given in a row replace this default instead of adding to it. ArpaCancelTarget names
    // only kLowerSetting and so loses kAnswered, while GuardMode repeats kAnswered next to
    // kSetsCurrent to keep it.
    std::uint8_t flags = kAnswered;
    // Names a value, not a position in the sentence: GuardMode has its index, value 1, in the last
    // field, ZQ3Command has it in the first.
    std::uint8_t index_value = 0;
    // For kIndexed this is the number of slots the cache sets aside, so leaving it 0 gives the
    // code no slot. Keep it in step with the limit on the index field: ArpaPreset pairs Below(100)
    // with 100, and an index accepted beyond this count would find no slot.
    std::uint8_t indexes = 0;
    std::uint8_t text_room = 0;
};

// The conversions after %4s follow the fields, and the antenna takes one as well: Range has two
// values and the antenna and so uses k3, while SelectQVDisplay has one value and the antenna and
// uses k2.
constexpr const char* k1 = "n%4s%1d";
constexpr const char* k2 = "n%4s%1d%1d";
constexpr const char* k3 = "n%4s%1d%1d%1d";
// The format rules what is read and the field's wire kind what is sent, so AlarmStatus reads with
// this format but prints the low 16 bits through U(1).
constexpr const char* kLong1 = "n%4s%1ld";

/// The protocol, by code. Fields are in sentence order; values are numbered in the order of the setting's arguments.
const Row kRows[] = {
    {0x00, "FreeCommand", kNone, kFreeCommand, "n%4s%s%s", {T(1).Carried(), T(2).EmptyInRequest()}, 0, 0, 0, 144},
    {0x60, "Connect", kHost, kStandard, k1, {U(1)}},
    {0x61, "DispMode", kAntenna, kDispMode, k3, {U(1).Below(7), U(2).Below(3600), Antenna()}},
    {0x62, "Range", kAntenna, kStandard, k3, {U(1).Below(22), U(2).Below(4), Antenna()}},
    {0x63,
     "GAIN",
     kAntenna,
     kClutter,
     "n%4s%1d%1d%1d%1d%1d",
     {U(1).Below(2), U(2), Antenna(), U(3).Or(0), L(4).Or(0).Carried()}},
    {0x64,
     "ACSEA",
     kAntenna,
     kClutter,
     "n%4s%1d%1d%1d%1d%1d%1d",
     {U(1).Below(2), U(2), U(3), Antenna(), U(4).Or(0), L(5).Or(0).Carried()}},
    {0x65,
     "ACRAIN",
     kAntenna,
     kClutter,
     "n%4s%1d%1d%1d%1d%1d",
     {U(1).Below(6), U(2), U(3), Antenna(), L(4).Or(0).Carried()}},
    {0x66,
     "CustomPictureAll",
     kAntenna,
     kPictureAll,
     "n%4s%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d",
     {L(1).Carried(), S(2).Times(26).Or(0)}},
    {0x67,
     "CustomPicture",
     kAntenna,
     kPictureItem,
     "n%4s%1d%1d%1d%1d",
     {L(1).Below(12).Carried(), L(2).Below(26).Carried(), S(3).EmptyInRequest(), Antenna()}},
    {0x68,
     "PulseWidth",
     kAntenna,
     kPulseWidth,
     "n%4s%1d%1d%1d%1d%1d",
     {S(1), Antenna(), S(2).Unchecked().Carried(), U(3).Unchecked().Carried(), L(4).Or(0).Carried()}},
    {0x69,
     "TxStby",
     kAntenna,
     kTxStby,
     "n%4s%1d%1d%1d%1ld%1ld%1d",
     {U(1).Below(3), Antenna(), U(2).Or(0), L(3).Or(0), L(4).Or(0), Zero(5)}},
    {0x6A, "ArpaSelectTarget", kHost, kTargetGate, "n%4s%1l%1l%1ld", {L(1), L(2), L(3)}, 0},
    {0x6B, "ArpaAcquireTarget", kHost, kTargetGate, "n%4s%1l%1l%1d", {L(1), L(2), L(3)}, 0},
    {0x6C, "ArpaCancelTarget", kHost, kStandard, "n%4s%1l%1l", {L(1), L(2)}, kLowerSetting},
    {0x6D,
     "ArpaDispMode",
     kHost,
     kStandard,
     "n%4s%1d%1d%1d%1d%1d%1d",
     {U(1), U(2), U(3), U(4).Or(0), U(5).Or(100), U(6).Or(0)}},
    {0x6E,
     "AntennaType",
     kHost,
     kStandard,
     "n%4s%1d%1d%1d%1d%1d%1d",
     {U(1), U(2), U(3).Or(0), U(4).Or(0), U(5).Or(0), U(6).Or(0)}},
    {0x6F, "KeyCommand", kHost, kStandard, "n%4s%s", {T(1)}, kAnswered, 0, 0, 100},
    {0x70, "GuardStatus", kHost, kStandard, k3, {U(1), U(2), U(3)}},
    {0x72, "LostAck", kNone, kAction, "n%4s", {}, 0},
    {0x73, "ArpaVector", kHost, kStandard, k2, {U(1), U(2)}},
    {0x74, "ArpaCpaTcpa", kHost, kStandard, "n%4s%1d%1d%1d%1l%1l", {U(1), U(2), U(3), L(4).Or(0), L(5).Or(0)}},
    {0x75, "Tune", kAntenna, kStandard, k3, {U(1).Below(2), U(2), Antenna()}},
    {0x76, "TuneIndicator", kAntenna, kStandard, k3, {U(1), Antenna(), U(2).Or(0)}},
    {0x77, "BlindSector", kHost, kStandard, "n%4s%1d%1d%1d%1d%1d", {U(1).Below(2), U(2), U(4), U(3), U(5)}},
    {0x78,
     "RadarPosition",
     kIndexed,
     kStandard,
     "n%4s%1d%1d%1ld",
     {U(2), U(3), L(1).OrMonitorSelect().Carried()},
     kAnswered,
     1,
     2},
    {0x79, "ArpaTargetAllClear", kNone, kAction, "n%4s", {}, 0},
    {0x7A, "TuneAdjust", kHost, kStandard, k1, {U(1)}},
    {0x7B, "ArpaCancelTargetId", kHost, kStandard, kLong1, {L(1)}, 0},
    {0x7C, "ReferencePoint", kHost, kStandard, k1, {U(1)}},
    {0x7D, "AlarmStatus", kHost, kStandard, kLong1, {U(1)}},
    {0x7E, "Heading", kHost, kStandard, k2, {U(1), U(2)}},
    {0x7F, "SelectQVDisplay", kAntenna, kStandard, k2, {U(1), Antenna()}},
    {0x80,
     "ATT",
     kIndexed,
     kStandard,
     "n%4s%1d%1d%1ld",
     {U(2), S(3), L(1).OrMonitorSelect().Carried()},
     kAnswered,
     1,
     2},
    {0x81,
     "HeadingAdjust",
     kIndexed,
     kStandard,
     "n%4s%1d%1ld",
     {U(2).Below(3600), L(1).OrMonitorSelect().Carried()},
     kAnswered,
     1,
     2},
    {0x82,
     "TimingAdjust",
     kIndexed,
     kStandard,
     "n%4s%1d%1ld",
     {U(2), L(1).OrMonitorSelect().Carried()},
     kAnswered,
     1,
     2},
    {0x83, "MBSAdjust", kHost, kStandard, k2, {U(1), S(2).Or(0)}},
    {0x84,
     "AntennaHeight",
     kIndexed,
     kStandard,
     "n%4s%1d%1d%1ld",
     {U(2), U(3).Or(0), L(1).OrMonitorSelect().Carried()},
     kAnswered,
     1,
     2},
    {0x85, "NearSTC", kHost, kStandard, k1, {U(1).Below(4)}},
    {0x86, "MiddleSTC", kHost, kStandard, k1, {U(1).Below(4)}},
    {0x87, "FarSTC", kHost, kStandard, k1, {U(1).Below(3)}},
    {0x88, "RingSuppression", kHost, kStandard, k1, {U(1)}},
    {0x89, "AntennaRevolution", kHost, kStandard, k1, {U(1).Below(3)}},
    {0x8A, "AntennaSwitch", kHost, kStandard, k1, {U(1).Below(3)}},
    {0x8B, "StoppedTx", kHost, kStandard, k1, {U(1).Below(2)}},
    {0x8C, "MonitorSelect", kHost, kStandard, kLong1, {L(1).Below(2)}},
    {0x8D, "AntennaNo", kHost, kStandard, k1, {U(1).Below(4)}},
    {0x8E, "OnTime", kHost, kStandard, kLong1, {L(1)}},
    {0x8F, "TxTime", kHost, kStandard, kLong1, {L(1)}},
    {0x90, "PmAdjust", kHost, kStandard, "n%4s%1d%1ld", {U(1), L(2).Unchecked()}},
    {0x91, "DemoEcho", kHost, kStandard, k1, {U(1).Below(4)}},
    {0x92, "EavWithoutGyro", kHost, kStandard, k1, {U(1).Below(2)}},
    {0x93, "2ndEchoReject", kHost, kStandard, k1, {U(1).Below(2)}},
    {0x94, "PM", kHost, kStandard, k1, {U(1).Below(2)}},
    {0x95, "SART", kHost, kStandard, k1, {U(1).Below(2)}},
    {0x96,
     "VersionNo",
     kHost,
     kStandard,
     "n%4s%20s%20s%20s%20s%20s%20s%20s",
     {T(1), T(2).Or(0), T(3).Or(0), T(4).Or(0), T(5).Or(0), T(6).Or(0), T(7).Or(0)},
     kAnswered | kLineFeedOnly,
     0,
     0,
     21},
    {0x97, "ArpaTest", kNone, kAcknowledge, "n%4s", {}, 0},
    {0x98,
     "GuardMode",
     kIndexed,
     kStandard,
     "n%4s%1d%1d%1ld",
     {U(2).Below(2), U(3).Below(4), L(1).Or(0).Carried()},
     kAnswered | kSetsCurrent,
     1,
     2},
    {0x99,
     "GuardFan",
     kIndexed,
     kGuardFan,
     "n%4s%1ld%1ld%1ld%1ld",
     {L(2), L(3), L(4), L(5)},
     kAnswered | kSetsCurrent,
     1,
     2},
    {0x9A,
     "GuardFan",
     kIndexed,
     kGuardFan,
     "n%4s%1ld%1ld%1ld%1ld",
     {L(2), L(3), L(4), L(5)},
     kAnswered | kSetsCurrent,
     1,
     2},
    {0x9B,
     "GuardPolygon",
     kIndexed,
     kGuardPolygon,
     "n%4s%1d%1d%1ld%1ld%1ld%1ld%1ld",
     {},
     kAnswered | kSetsCurrent,
     1,
     2},
    {0x9C, "ArpaWithoutGyro", kHost, kStandard, k1, {U(1).Below(2)}},
    {0x9D, "SpeedSelect", kHost, kStandard, k2, {U(1), U(2)}},
    {0x9E, "Drift", kHost, kStandard, k3, {U(1), U(2), U(3)}},
    {0x9F, "KV20", kHost, kStandard, k1, {U(1)}},
    {0xA0, "ArpaCancelStatus", kHost, kStandard, kLong1, {L(1)}},
    {0xA1,
     "ArpaPreset",
     kIndexed,
     kStandard,
     "n%4s%1ld%1d",
     {L(1).Below(100).Carried(), U(2)},
     kAnswered | kSetsCurrent | kOneValidFlag,
     1,
     100},
    {0xA2, "Acknowledge", kNone, kAcknowledge, k1, {U(1)}, 0},
    {0xA3, "TrailMode", kHost, kNoHandler, nullptr, {U(1), U(2), U(3), U(4), U(5), U(6), U(7), U(8)}, 0},
    {0xA4, "TrailClear", kNone, kAcknowledge, "n%4s", {}, 0},
    {0xA5, "ArpaCancelTargetNo", kHost, kStandard, kLong1, {L(1)}},
    {0xA6, "SweepPosition", kHost, kStandard, "n%4s%1l%1l", {L(1), L(2)}},
    {0xA7, "ArpaAcquireTargetDisplayId", kHost, kStandard, "n%4s%1l%1l%1ld", {L(1), L(2), L(3)}},
    {0xA8, "ArpaCancelTargetDisplayId", kHost, kStandard, kLong1, {L(1)}},
    {0xA9,
     "GpsAntennaPosition",
     kIndexed,
     kStandard,
     k3,
     {L(1).Below(2).Carried(), U(2), U(3)},
     kAnswered | kSetsCurrent | kRequestChecked,
     1,
     2},
    {0xAA, "ConningPosition", kHost, kStandard, k2, {U(1), U(2)}},
    {0xAB, "SelectAntenna", kHost, kStandard, k1, {U(1)}},
    {0xAC, "WakeupCount", kHost, kStandard, k1, {U(1)}},
    {0xAD, "ShipInfo", kHost, kStandard, k2, {U(1), U(2)}},
    {0xAE, "AisAlarm", kHost, kStandard, kLong1, {U(1)}},
    {0xAF, "ArpaAlarm", kHost, kStandard, kLong1, {U(1)}},
    {0xB0, "SelectAlarmOut", kHost, kStandard, k3, {U(1), U(2), U(3)}},
    {0xB1, "AlarmAck", kNone, kAction, "n%4s", {}, 0},
    {0xB2, "SelectCrt", kHost, kStandard, k1, {U(1)}},
    {0xB3,
     "SelectAlarmPolarity",
     kIndexed,
     kStandard,
     k2,
     {L(1).Below(4).Carried(), U(2)},
     kAnswered | kSetsCurrent | kRequestChecked,
     1,
     4},
    {0xB4, "CombineStatus", kHost, kStandard, k1, {U(1)}},
    {0xB5, "HeadingSource", kHost, kStandard, k1, {U(1)}},
    {0xB6, "NetworkPriority", kHost, kStandard, k1, {U(1)}},
    {0xB7, "MenuSet", kHost, kStandard, k2, {U(1).Carried(), U(2)}},
    {0xB8, "ImoEchoSwitch", kHost, kStandard, k1, {U(1)}},
    {0xB9, "ExtAlarmAck", kHost, kStandard, k1, {U(1)}},
    {0xBA, "PmAdjustEnd", kNone, kAction, "n%4s", {}, 0},
    {0xBB, "SelectTtmOut", kHost, kStandard, k1, {U(1)}},
    {0xBC, "ArpaMaxRange", kHost, kStandard, k1, {U(1)}},
    {0xBD, "ArpaEchoLevel", kHost, kStandard, k1, {U(1)}},
    {0xBE, "ArpaAllClear", kNone, kAction, "n%4s", {}, 0},
    {0xBF, "ArpaLandSize", kHost, kStandard, k1, {U(1)}},
    {0xC0, "ArpaAntenna", kHost, kStandard, k1, {U(1)}},
    {0xC1, "ArpaAcqCorre", kHost, kStandard, k1, {U(1)}},
    {0xC2, "ArpaWeed", kHost, kStandard, k1, {U(1)}},
    {0xC3, "ArpaGateSize", kHost, kStandard, k1, {U(1)}},
    {0xC4, "ArpaFilterRespons", kHost, kStandard, k1, {U(1)}},
    {0xC5, "ArpaLostCount", kHost, kStandard, k1, {U(1)}},
    {0xC6, "ArpaMaxSpeed", kHost, kStandard, k1, {U(1)}},
    {0xC7, "ArpaTimeVector", kHost, kStandard, k2, {U(1), U(2)}},
    {0xC8, "Pass", kNone, kAction, "n%4s", {}, 0},
    {0xCA, "RfcVersionNo", kHost, kStandard, "n%4s%s", {T(1)}, kAnswered, 0, 0, 22},
    {0xD0, "ArpaLostFilterRange", kHost, kStandard, "n%4s%1d%1ld%1ld", {U(1), L(2), L(3).Or(0)}},
    {0xD1, "ArpaLostFilterSpeed", kHost, kStandard, "n%4s%1d%1ld", {U(1), L(2)}},
    {0xD3, "CustomMemory", kAntenna, kCustomMemory, k1, {U(1), Antenna()}, 0},
    {0xD5,
     "DisplayUnitInformation",
     kHost,
     kStandard,
     "n%4s%1d%1d%s",
     {U(1), U(2), T(3).Unchecked()},
     kAnswered,
     0,
     0,
     10},
    {0xD7, "ArpaLostFilterMode", kHost, kStandard, k1, {U(1)}},
    {0xF4, "ImageCor", kHost, kStandard, k1, {U(1)}},
    {0xF5,
     "ZQ3Command",
     kIndexed,
     kStandard,
     "n%4s%1d%1ld%1d%1d%1d",
     {L(1).Below(22).Carried(), L(2).Unchecked(), U(3).Unchecked(), U(4).Unchecked(), U(5).Unchecked()},
     kAnswered | kSetsCurrent | kRequestChecked,
     1,
     22},
    {0xF6, "Memory", kHost, kStandard, k2, {U(1).Below(4).Carried(), U(2).Below(102).Carried()}},
    {0xF7, "EquipComp", kHost, kStandard, k1, {U(1)}},
    {0xF8, "PulseRange", kAntenna, kStandard, k3, {U(1), U(2), Antenna()}},
    {0xF9, "Magnetron", kHost, kMagnetron, k3, {U(1), U(2), U(3)}},
    {0xFA, "MagnetronInd", kHost, kStandard, k1, {U(1)}},
    {0xFB, "ArpaDetect", kHost, kStandard, k3, {U(1), U(2), U(3)}},
    {0xFC, "ArpaCatch", kHost, kStandard, "n%4s%1d%1d%1d%1d", {U(1), U(2), U(3), U(4)}},
    {0xFD, "ArpaPursuit", kHost, kStandard, "n%4s%1d%1d%1d%1d%1d%1d%1d", {U(1), U(2), U(3), U(4), U(5), U(6), U(7)}},
    {0xFE,
     "RangeSelect",
     kIndexed,
     kStandard,
     "n%4s%1ld%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d%1d",
     {L(1).Below(4).Carried(), U(2).Times(22)},
     kAnswered | kRequestChecked,
     1,
     4},
    {0xFF, "VideoLevel", kHost, kStandard, k2, {U(1), U(2)}},
};

// Expects at most one row per code. A second row would replace the name and format but add its
// fields behind those of the first, because field_count goes on counting.
std::array<ParameterEntry, 256> BuildTable() {
    std::array<ParameterEntry, 256> table{};
    // Entries without a row get their code too. The counter is an int because a byte would wrap
    // before reaching 256.
    for (int code = 0; code < 256; ++code) table[static_cast<std::size_t>(code)].code = static_cast<std::uint8_t>(code);
    for (const Row& row : kRows) {
        ParameterEntry& entry = table[row.code];
        entry.name = row.name;
        entry.scope = row.scope;
        entry.handling = row.handling;
        entry.format = row.format;
        // Keeps sentence order, which need not be the order of the values: BlindSector sends value
        // 4 before value 3. The position is not checked, so a row must stay within kMaxFields;
        // TrailMode, with eight fields, fills the array exactly.
        for (const FieldEntry& field : row.fields) entry.fields[entry.field_count++] = field;
        entry.flags = row.flags;
        entry.index_value = row.index_value;
        entry.indexes = row.indexes;
        entry.text_room = row.text_room;
    }
    return table;
}

}  // namespace

// Finds the highest value number instead of counting fields, since values may come in any order
// and a number may have no field. RangeSelect gives 23, from value 2 repeated 22 times: 2 + 22 -
// 1. GuardFan gives 5 from four fields, because its value 1 has none. A row without fields, such
// as GuardPolygon, gives 0.
int ParameterEntry::ValueCount() const {
    int count = 0;
    for (int i = 0; i < field_count; ++i)
        if (fields[i].value > 0) count = std::max(count, fields[i].value + fields[i].repeat - 1);
    return count;
}

// Only the low 8 bits of the code count, so the lookup cannot leave the table, but an out-of-range
// code meets another's entry: 0x163 gives GAIN and -1 gives VideoLevel. Callers that must refuse
// such codes have to check the range first.
const ParameterEntry& Parameter(int code) {
    // Built by the first caller, while others arriving at the same time wait for it. The table
    // never changes afterwards, so a returned reference can be kept and read without a lock.
    static const std::array<ParameterEntry, 256> table = BuildTable();
    return table[static_cast<std::size_t>(code & 0xFF)];
}

}  // namespace kestrova::radar
