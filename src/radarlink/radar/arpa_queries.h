/// What the ARPA exports read and change of a module's target store.
#pragma once

#include <cstdint>

#include "radarlink/radar/radar_module.h"

namespace kestrova::radar {

// Throughout, 0 is success, -1 a source that is not set and -4 a bad argument; -2, where a query
// gives it, means nothing current to report.
int GetTargetInfo(RadarModule& module, int32_t source, int32_t target, ArpaTargetInfo* record);
int GetNextTargetInfo(RadarModule& module, int32_t source, int32_t* target, ArpaTargetInfo* record, int32_t* time);
int GetArpaInfo(RadarModule& module, int32_t source, int32_t target, ArpaTrackInfo* record);
int GetNextArpaInfo(RadarModule& module, int32_t source, int32_t* target, ArpaTrackInfo* record, int32_t* time);
// Also holds back the next two records for this track.
int DeleteArpaInfo(RadarModule& module, int32_t source, int32_t target);
int GetJudgeInfo(RadarModule& module, int32_t source, int32_t target, ArpaJudgeInfo* record);
// `slot` counts from 0, whereas `target` above counts from 1.
int GetTargetCpaTcpa(RadarModule& module, int32_t source, int32_t slot, int16_t* alarm);
int GetTargetCpaTcpaAll(RadarModule& module, int32_t source, int16_t* alarm);
int GetTargetProximity(RadarModule& module, int32_t source, int32_t slot, int16_t* proximity);
// `zero` must be 0, and `values` needs room for 36 elements.
int GetAnalyseInfo(RadarModule& module, int32_t source, int32_t zero, int16_t* values);

}  // namespace kestrova::radar
