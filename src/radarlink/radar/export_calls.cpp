/*
 * Adapts plain argument lists and caller arrays to the calls of the shared radar module and its
 * parameter store. Reads go straight to the parameter store, which gets the caller's output
 * pointers. Requests and sets with a few numbers go through the module, while those that carry a
 * text or a whole array are packed into a `ParameterValues` record and go to the parameter store
 * directly. Arguments refused here give -4 before the request or set is passed on; otherwise the
 * callee's result is returned unchanged.
 */
#include "radarlink/radar/export_calls.h"

#include <array>

#include "radarlink/radar/arpa_queries.h"

namespace kestrova::radar::exports {
namespace {

// Values in one range set, read or written; a caller's array must have room for all 22, since only
// null is checked.
constexpr int kRangeSelectValues = 22;

RadarParameters& Parameters() {
    return TheModule().Parameters();
}

}  // namespace

int Read(int code, int source, std::int32_t* index, std::span<const OutValue> outs) {
    return Parameters().Read(code, source, index, outs);
}

int Request(int code, int source, std::initializer_list<std::int32_t> selectors) {
    return TheModule().Request(code, source, selectors);
}

int Set(int code, int source, std::initializer_list<std::int32_t> numbers, std::initializer_list<const char*> texts) {
    return TheModule().Set(code, source, numbers, texts);
}

int ReadClutter(int code, int source, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3) {
    std::int16_t* const values[] = {v1, v2, v3};
    return Parameters().ReadClutter(code, source, nullptr, values);
}
int ReadClutter(int code, int source, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3, std::int16_t* v4) {
    std::int16_t* const values[] = {v1, v2, v3, v4};
    return Parameters().ReadClutter(code, source, nullptr, values);
}
int ReadClutter(int code, int source, std::int32_t* picture, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3) {
    // Null is what the overloads without a picture pass on, so a caller's null must not get
    // through as that form.
    if (picture == nullptr) return -4;
    std::int16_t* const values[] = {v1, v2, v3};
    return Parameters().ReadClutter(code, source, picture, values);
}
int ReadClutter(int code, int source, std::int32_t* picture, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3,
                std::int16_t* v4) {
    if (picture == nullptr) return -4;
    std::int16_t* const values[] = {v1, v2, v3, v4};
    return Parameters().ReadClutter(code, source, picture, values);
}

int ReadPictureAll(int /*code*/, int source, std::int32_t* picture, std::int16_t* values) {
    return Parameters().ReadCustomPictureAll(source, picture, values);
}

int ReadPicture(int /*code*/, int source, std::int32_t* picture, std::int32_t* item, std::int16_t* value) {
    return Parameters().ReadCustomPicture(source, picture, item, value);
}

int ReadPulseWidth(int /*code*/, int source, std::int16_t* width, std::int16_t* range_index, std::int16_t* range_table,
                   std::int32_t* picture) {
    return Parameters().ReadPulseWidth(source, width, range_index, range_table, picture);
}

int ReadGuardPolygon(int /*code*/, int source, std::int32_t* zone, std::int16_t* count, std::int32_t* a,
                     std::int32_t* b, std::int32_t* c, std::int32_t* d) {
    std::int32_t* const arrays[] = {a, b, c, d};
    return Parameters().ReadGuardPolygon(source, zone, count, arrays);
}

int ReadMagnetron(int /*code*/, int source, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3) {
    return Parameters().ReadMagnetron(source, v1, v2, v3);
}

int ReadRangeSelect(int code, int source, std::int32_t* set, std::int16_t* values) {
    if (values == nullptr) return -4;
    std::array<OutValue, kRangeSelectValues> outs{};
    // Output i points at element i of the caller's array, so the read writes there directly and
    // nothing is copied back.
    for (int i = 0; i < kRangeSelectValues; ++i) outs[static_cast<std::size_t>(i)] = Out(values + i);
    return Parameters().Read(code, source, set, outs);
}

int RequestFreeCommand(int code, int source, const char* text) {
    if (text == nullptr) return -4;
    ParameterValues values;
    values.text[0] = text;
    values.text[1] = "";
    return Parameters().Request(code, source, values);
}

int RequestClutter(int code, int source) {
    // `nullopt` marks the request as having no picture, which keeps it distinct from picture 0.
    return TheModule().RequestClutter(code, source, std::nullopt);
}

int RequestClutter(int code, int source, std::int32_t picture) {
    return TheModule().RequestClutter(code, source, picture);
}

int RequestPulseWidth(int code, int source, std::int32_t range_index, std::int32_t range_table, std::int32_t picture) {
    // Only the table (0..3) and the picture (0..11) are checked here; `range_index` is passed on
    // as it came.
    if (range_table < 0 || range_table > 3 || picture < 0 || picture > 11) return -4;
    return TheModule().Request(code, source, {0, range_index, range_table, picture});
}

// Tells the two argument forms apart by their number: code 0x64 has four values, other codes
// three, and one argument more means that a picture comes first. Four numbers are thus four values
// for 0x64, but a picture and three values for another code. The list must hold exactly `count` or
// `count + 1` numbers, because the elements are read by position without a further size check.
int SetClutterValues(int code, int source, std::initializer_list<std::int32_t> arguments) {
    const std::size_t count = code == 0x64 ? 4 : 3;
    const auto* first = arguments.begin();
    if (arguments.size() == count) {
        switch (count) {
            case 3: return TheModule().SetClutter(code, source, std::nullopt, {first[0], first[1], first[2]});
            default:
                return TheModule().SetClutter(code, source, std::nullopt, {first[0], first[1], first[2], first[3]});
        }
    }
    switch (count) {
        case 3: return TheModule().SetClutter(code, source, first[0], {first[1], first[2], first[3]});
        default: return TheModule().SetClutter(code, source, first[0], {first[1], first[2], first[3], first[4]});
    }
}

int SetPictureAll(int code, int source, std::int32_t picture, const std::int16_t* values) {
    if (values == nullptr) return -4;
    ParameterValues record;
    // The picture goes in slot 1 and the items follow from slot 2, so `values[0]` lands in
    // `record[2]`; `values` must hold `kPictureItems` elements.
    record[1] = picture;
    for (int i = 0; i < kPictureItems; ++i) record[2 + i] = values[i];
    return Parameters().Set(code, source, record);
}

// Needs the target's stored track, because the number sent combines the target with the track's
// `raw_byte_20`: target 5 with a raw byte of 18 gives 5 * 256 + 18 = 1298. When the lookup fails,
// nothing is sent.
int SetCancelTargetId(int code, int source, std::int32_t target) {
    RadarModule& module = TheModule();
    ArpaTrackInfo track;
    if (GetArpaInfo(module, source, target, &track) != 0) return -4;
    return module.Set(code, source, {target * 256 + track.raw_byte_20});
}

// Packs the zone, the count and four parallel arrays into one record. Each array has a block of
// `kGuardPolygonPoints` slots whatever the count is, so the second array starts at slot 3 +
// `kGuardPolygonPoints` even for a single point.
int SetGuardPolygon(int code, int source, std::int32_t zone, std::int32_t count, const std::int32_t* a,
                    const std::int32_t* b, const std::int32_t* c, const std::int32_t* d) {
    // The upper bound keeps each array inside its own block; a larger count would run into the
    // next one.
    if (count < 0 || count > kGuardPolygonPoints) return -4;
    const std::int32_t* const arrays[] = {a, b, c, d};
    ParameterValues values;
    values[1] = zone;
    values[2] = count;
    for (int array = 0; array < 4; ++array) {
        // Null arrays are accepted when the count is 0, as no point is then read.
        if (count > 0 && arrays[array] == nullptr) return -4;
        for (int point = 0; point < count; ++point)
            values[3 + array * kGuardPolygonPoints + point] = arrays[array][point];
    }
    return Parameters().Set(code, source, values);
}

int SetMagnetron(int code, int source, std::int32_t x1, std::int32_t x2, std::int32_t x3) {
    // Cleared before the set is passed on, and it stays cleared if that set fails.
    Parameters().ClearMagnetronMark();
    return TheModule().Set(code, source, {x1, x2, x3}, {});
}

int SetRangeSelect(int code, int source, std::int32_t set, const std::int16_t* values) {
    if (values == nullptr) return -4;
    ParameterValues record;
    // Same layout as a picture record: the set number in slot 1, the 22 values in slots 2 to 23.
    record[1] = set;
    for (int i = 0; i < kRangeSelectValues; ++i) record[2 + i] = values[i];
    return Parameters().Set(code, source, record);
}

}  // namespace kestrova::radar::exports
