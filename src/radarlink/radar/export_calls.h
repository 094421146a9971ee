/// What the exported functions call: the one radar module of the process, and the exports whose arguments need more
/// than a copy into the code's values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "radarlink/radar/radar_module.h"

namespace kestrova::radar {

/// The module of this process, on the network link.
RadarModule& TheModule();

namespace exports {

int Read(int code, int source, std::int32_t* index, std::span<const OutValue> outs);
int Request(int code, int source, std::initializer_list<std::int32_t> selectors);
int Set(int code, int source, std::initializer_list<std::int32_t> numbers, std::initializer_list<const char*> texts);

int ReadClutter(int code, int source, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3);
int ReadClutter(int code, int source, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3, std::int16_t* v4);
int ReadClutter(int code, int source, std::int32_t* picture, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3);
int ReadClutter(int code, int source, std::int32_t* picture, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3,
                std::int16_t* v4);
int ReadPictureAll(int code, int source, std::int32_t* picture, std::int16_t* values);
int ReadPicture(int code, int source, std::int32_t* picture, std::int32_t* item, std::int16_t* value);
int ReadPulseWidth(int code, int source, std::int16_t* width, std::int16_t* range_index, std::int16_t* range_table,
                   std::int32_t* picture);
int ReadGuardPolygon(int code, int source, std::int32_t* zone, std::int16_t* count, std::int32_t* a, std::int32_t* b,
                     std::int32_t* c, std::int32_t* d);
int ReadMagnetron(int code, int source, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3);
int ReadRangeSelect(int code, int source, std::int32_t* set, std::int16_t* values);

int RequestFreeCommand(int code, int source, const char* text);
int RequestClutter(int code, int source);
int RequestClutter(int code, int source, std::int32_t picture);
int RequestPulseWidth(int code, int source, std::int32_t range_index, std::int32_t range_table, std::int32_t picture);

/// Without a picture when the count is the code's number of values; else the picture first.
int SetClutterValues(int code, int source, std::initializer_list<std::int32_t> arguments);
template <typename... N>
int SetClutter(int code, int source, N... arguments) {
    return SetClutterValues(code, source, {static_cast<std::int32_t>(arguments)...});
}
int SetPictureAll(int code, int source, std::int32_t picture, const std::int16_t* values);
int SetCancelTargetId(int code, int source, std::int32_t target);
int SetGuardPolygon(int code, int source, std::int32_t zone, std::int32_t count, const std::int32_t* a,
                    const std::int32_t* b, const std::int32_t* c, const std::int32_t* d);
int SetMagnetron(int code, int source, std::int32_t x1, std::int32_t x2, std::int32_t x3);
int SetRangeSelect(int code, int source, std::int32_t set, const std::int16_t* values);

}  // namespace exports
}  // namespace kestrova::radar
