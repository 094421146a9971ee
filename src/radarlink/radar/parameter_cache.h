/// The last value of every radar parameter, per channel record: fixed storage, zero at load, never cleared.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "radarlink/radar/parameter_table.h"

namespace kestrova::radar {

constexpr int kCustomPictures = 12;
constexpr int kPictureItems = 26;
constexpr int kRangeTables = 4;
constexpr int kRangeIndexes = 22;
constexpr int kTextsPerSlot = 7;
constexpr int kTextRoom = 101;  ///< the longest kept text, a key command, and its zero

struct ParameterSlot {
    std::int16_t valid = 0;
    std::array<std::int32_t, kMaxValues> values{};
    std::array<std::array<char, kTextRoom>, kTextsPerSlot> texts{};
};

struct ClutterSlot {
    std::int16_t valid = 0;
    std::array<std::int16_t, 4> values{};
};

struct PulseHeader {
    std::int16_t range_index = 0;
    std::int16_t range_table = 0;
    std::int16_t pulse_width = 0;
    std::int32_t picture = 0;
    std::int16_t valid = 0;
};

struct PulseEntry {
    std::int16_t valid = 0;
    std::int16_t pulse_width = 0;
};

using PulseTable = std::array<std::array<PulseEntry, kRangeIndexes>, kRangeTables>;

/// One copy of the twelve custom pictures.
struct PictureCopy {
    std::int16_t valid = 0;
    std::int32_t current = -1;
    std::int32_t current_item = 0;
    std::array<std::array<std::int16_t, kPictureItems>, kCustomPictures> pictures{};
};

/// The custom pictures of one antenna and the working state taken from them.
struct CustomPictures {
    PictureCopy whole;
    PictureCopy items;
    /// GAIN, ACSEA and ACRAIN: index 0..11 a picture's, kWorking the working copy.
    static constexpr int kWorking = kCustomPictures;
    std::array<std::array<ClutterSlot, kCustomPictures + 1>, 3> clutter{};
    PulseHeader working_header;
    PulseTable working_pulses{};
    PulseHeader picture_header;
    std::array<PulseTable, kCustomPictures> picture_pulses{};
};

/// One channel record of the cache.
class ChannelRecord {
public:
    ChannelRecord();

    /// The slot of a code: host-wide instance 0, per antenna the antenna, indexed the index; null when the code has
    /// no slot or the instance is out of range.
    ParameterSlot* Slot(int code, int instance);
    std::int32_t& Current(int code) { return current_[static_cast<std::size_t>(code & 0xFF)]; }
    CustomPictures& Pictures(int antenna) { return pictures_[static_cast<std::size_t>(antenna & 1)]; }
    bool magnetron_mark = false;

private:
    static int Instances(const ParameterEntry& entry);

    std::array<int, 256> first_{};
    std::array<std::int32_t, 256> current_{};
    std::vector<ParameterSlot> slots_;
    std::array<CustomPictures, 2> pictures_{};
};

}  // namespace kestrova::radar
