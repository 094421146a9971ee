/*
 * Puts a C interface over the one RadarModule of the process, mostly by passing arguments on and
 * handing back the result. Module calls go to the module itself, echo settings and decoding to its
 * Echoes() part, and ARPA queries to free functions that take the module as their first argument.
 * A few exports do work of their own: they check a pointer or length before using it, or return a
 * fixed 0 after a setter. The module is built by the first call that reaches TheModule().
 */
#include <cstring>

#include "radarlink/radar/arpa_queries.h"
#include "radarlink/radar/export_calls.h"
#include "radarlink/radar/radar.h"
#include "radarlink/radar/vaxlink_network.h"

namespace kestrova::radar {

RadarModule& TheModule() {
    // The library's exports act on one module per process, on the process's network link.
    static VaxlinkNetwork network;
    // Declared after the network, so it is built after it and destroyed before it: the network it
    // was given still exists while the module is torn down.
    static RadarModule module(network);
    return module;
}

namespace {
// An array, not a pointer, so that sizeof gives the text with its zero, 6 bytes here. For a
// pointer it would give the pointer's size instead.
constexpr char kVersion[] = "00.05";
}  // namespace
}  // namespace kestrova::radar

using kestrova::radar::TheModule;
namespace radar = kestrova::radar;

extern "C" {

// ---- Module ------------------------------------------------------------------------------------------------------

int RmSetServerClientMode(int32_t mode) {
    return TheModule().SetMode(mode);
}

int RmGetServerClientMode(int32_t* mode) {
    // Checked here because Mode() returns a value and the write through the pointer happens in
    // this function.
    if (mode == nullptr) return -4;
    *mode = TheModule().Mode();
    return 0;
}

int RmInitialModule(const char* host, RmCommandFunc callback) {
    return TheModule().Initial(host, callback);
}

// The argument is ignored, so the module ends the same way whatever is passed.
int RmEndModule(int32_t /*unused*/) {
    return TheModule().End();
}

int RmSetRadarSource(int32_t source, const char* host, int32_t antenna) {
    return TheModule().SetSource(source, host, antenna);
}

int RmGetRadarSource(int32_t source, char* host, int32_t* antenna) {
    return TheModule().GetSource(source, host, antenna);
}

int RmChangeHost(const char* host) {
    return TheModule().ChangeHost(host);
}

int RmGetHost(char* host) {
    return TheModule().GetHost(host);
}

int RmGetSensorHostCount(int32_t* count) {
    return TheModule().SensorHostCount(count);
}

int RmGetSensorHostName(int32_t index, char* name) {
    return TheModule().SensorHostName(index, name);
}

// The callback goes on as given, null included, and the result is 0 in any case. The next four
// setters work the same way.
int RmSetCommandCallbackFunc(RmCommandFunc callback) {
    TheModule().SetCommandCallback(callback);
    return 0;
}

int RmSetCycleCallbackFunc(RmCycleFunc callback) {
    TheModule().SetCycleCallback(callback);
    return 0;
}

int RmSetCycleCallbackTick(int32_t passes) {
    TheModule().SetCycleTick(passes);
    return 0;
}

int RmSetFreeCommandCallbackFunc(RmFreeCommandFunc callback) {
    TheModule().SetFreeCommandCallback(callback);
    return 0;
}

int RmSetGetFreeCommandDataCallbackFunc(RmGetFreeCommandDataFunc callback) {
    TheModule().SetFreeCommandDataCallback(callback);
    return 0;
}

// Unlike the setters just above, the result is the module's own, so a caller has to look at it.
int GzSetAlarmCallbackFunc(RmAlarmFunc callback) {
    return TheModule().SetAlarmCallback(callback);
}

int RmSetCommandSetting(int32_t index, int32_t value) {
    return TheModule().SetCommandSetting(index, value);
}

int RmGetCommandSetting(int32_t index, int32_t* value) {
    return TheModule().GetCommandSetting(index, value);
}

int RmGetModuleVersionNo(char* buffer) {
    if (buffer == nullptr) return -4;
    // Copies 6 bytes without knowing the buffer's size, so the caller must provide at least that
    // much.
    std::memcpy(buffer, radar::kVersion, sizeof radar::kVersion);
    return 0;
}

int RmGetConnection(int32_t* value) {
    // Same as RmGetConnectionEx() with source 0.
    return TheModule().Connection(value, 0);
}

int RmGetConnectionEx(int32_t* value, int32_t source) {
    return TheModule().Connection(value, source);
}

int RmGetAliveFlag(int32_t* count, int32_t* counts) {
    return TheModule().AliveFlag(count, counts);
}

// ---- Echoes ------------------------------------------------------------------------------------------------------

int RmSetEchoCallbackFunc(RmEchoFunc callback) {
    // Set on the module, whereas the echo settings below go straight to Echoes().
    return TheModule().SetEchoCallback(callback);
}

int RmSetEchoInterpolationFunc(int32_t mode) {
    return TheModule().Echoes().SetInterpolation(mode);
}

int RmSetEchoSweepTotal(int32_t choice) {
    return TheModule().Echoes().SetSweepTotal(choice);
}

int RmSetLowLevelEcho(int32_t on) {
    return TheModule().Echoes().SetLowLevelSuppression(on);
}

int DecodeImoEchoFormat(const uint8_t* packet, int32_t length, int32_t channel) {
    // Must come before the cast: a length of -1 would turn into a huge std::size_t and tell the
    // decoder of far more data than the packet has.
    if (packet == nullptr || length <= 0) return -4;
    return TheModule().Echoes().Decode(packet, static_cast<std::size_t>(length), channel);
}

// ---- ARPA targets ------------------------------------------------------------------------------------------------

int RmaInitialArpaModule() {
    return TheModule().InitialArpa();
}

int RmaGetTargetInfo(int32_t source, int32_t target, radar::ArpaTargetInfo* record) {
    // Pointers in this group go on unchecked, null included, so the query function decides what a
    // null record yields.
    return radar::GetTargetInfo(TheModule(), source, target, record);
}

int RmaGetNextTargetInfo(int32_t source, int32_t* target, radar::ArpaTargetInfo* record, int32_t* time) {
    return radar::GetNextTargetInfo(TheModule(), source, target, record, time);
}

int RmaGetArpaInfo(int32_t source, int32_t target, radar::ArpaTrackInfo* record) {
    return radar::GetArpaInfo(TheModule(), source, target, record);
}

int RmaGetNextArpaInfo(int32_t source, int32_t* target, radar::ArpaTrackInfo* record, int32_t* time) {
    return radar::GetNextArpaInfo(TheModule(), source, target, record, time);
}

int RmaDeleteArpaInfo(int32_t source, int32_t target) {
    return radar::DeleteArpaInfo(TheModule(), source, target);
}

int RmaGetJudgeInfo(int32_t source, int32_t target, radar::ArpaJudgeInfo* record) {
    return radar::GetJudgeInfo(TheModule(), source, target, record);
}

int RmaGetTargetCpaTcpa(int32_t source, int32_t slot, int16_t* alarm) {
    return radar::GetTargetCpaTcpa(TheModule(), source, slot, alarm);
}

int RmaGetTargetCpaTcpaAll(int32_t source, int16_t* alarm) {
    return radar::GetTargetCpaTcpaAll(TheModule(), source, alarm);
}

int RmaGetTargetProximity(int32_t source, int32_t slot, int16_t* proximity) {
    return radar::GetTargetProximity(TheModule(), source, slot, proximity);
}

int RmaGetAnalyseInfo(int32_t source, int32_t zero, int16_t* values) {
    // Despite its name, zero is not checked here but passed on as given.
    return radar::GetAnalyseInfo(TheModule(), source, zero, values);
}
}
