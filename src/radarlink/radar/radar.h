/// The radar library's exported functions: the module, its echoes, its ARPA targets, and (in parameter_exports.h,
/// made from its table) the reads, requests and settings of every radar parameter.
///
/// Results: 0 success, -1 failure or source not bound, -2 nothing there, -3 wrong state or no data yet, -4 bad
/// argument, -5 a command sentence was not sent. Host names are at most 8 characters; their buffers hold 9 bytes.
#pragma once

#include <cstdint>

#include "radarlink/radar/arpa_targets.h"
#include "radarlink/radar/parameter_exports.h"

extern "C" {

using RmCommandFunc = void (*)(int32_t setting_index, int32_t source);
using RmCycleFunc = void (*)();
using RmFreeCommandFunc = void (*)(int32_t source, const char* text1, const char* text2);
using RmGetFreeCommandDataFunc = int32_t (*)(int32_t source, const char* text1, char* text2);
using RmAlarmFunc = void (*)();
using RmEchoFunc = void (*)(int16_t source, int32_t kind, const uint8_t* samples, uint16_t sample_count,
                            uint16_t range_value, uint16_t range_index, uint16_t sweep, uint16_t second_angle,
                            int32_t second_angle_flag);

// ---- Module ----
int RmSetServerClientMode(int32_t mode);
int RmGetServerClientMode(int32_t* mode);
int RmInitialModule(const char* host, RmCommandFunc callback);
int RmEndModule(int32_t unused);
int RmSetRadarSource(int32_t source, const char* host, int32_t antenna);
int RmGetRadarSource(int32_t source, char* host, int32_t* antenna);
int RmChangeHost(const char* host);
int RmGetHost(char* host);
int RmGetSensorHostCount(int32_t* count);
int RmGetSensorHostName(int32_t index, char* name);
int RmSetCommandCallbackFunc(RmCommandFunc callback);
int RmSetCycleCallbackFunc(RmCycleFunc callback);
int RmSetCycleCallbackTick(int32_t passes);
int RmSetFreeCommandCallbackFunc(RmFreeCommandFunc callback);
int RmSetGetFreeCommandDataCallbackFunc(RmGetFreeCommandDataFunc callback);
int GzSetAlarmCallbackFunc(RmAlarmFunc callback);
int RmSetCommandSetting(int32_t index, int32_t value);
int RmGetCommandSetting(int32_t index, int32_t* value);
int RmGetModuleVersionNo(char* buffer);
int RmGetConnection(int32_t* value);
int RmGetConnectionEx(int32_t* value, int32_t source);
int RmGetAliveFlag(int32_t* count, int32_t* counts);

// ---- Echoes ----
int RmSetEchoCallbackFunc(RmEchoFunc callback);
int RmSetEchoInterpolationFunc(int32_t mode);
int RmSetEchoSweepTotal(int32_t choice);
int RmSetLowLevelEcho(int32_t on);
int DecodeImoEchoFormat(const uint8_t* packet, int32_t length, int32_t channel);

// ---- ARPA targets ----
int RmaInitialArpaModule();
int RmaGetTargetInfo(int32_t source, int32_t target, kestrova::radar::ArpaTargetInfo* record);
int RmaGetNextTargetInfo(int32_t source, int32_t* target, kestrova::radar::ArpaTargetInfo* record, int32_t* time);
int RmaGetArpaInfo(int32_t source, int32_t target, kestrova::radar::ArpaTrackInfo* record);
int RmaGetNextArpaInfo(int32_t source, int32_t* target, kestrova::radar::ArpaTrackInfo* record, int32_t* time);
int RmaDeleteArpaInfo(int32_t source, int32_t target);
int RmaGetJudgeInfo(int32_t source, int32_t target, kestrova::radar::ArpaJudgeInfo* record);
int RmaGetTargetCpaTcpa(int32_t source, int32_t slot, int16_t* alarm);
int RmaGetTargetCpaTcpaAll(int32_t source, int16_t* alarm);
int RmaGetTargetProximity(int32_t source, int32_t slot, int16_t* proximity);
int RmaGetAnalyseInfo(int32_t source, int32_t zero, int16_t* values);
}
