/// The radar parameters: requests and settings going out, reply sentences coming in, and the cache between them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "radarlink/radar/parameter_cache.h"
#include "radarlink/radar/radar_sentence.h"
#include "radarlink/radar/radar_sources.h"

namespace kestrova::radar {

using CommandCallback = void (*)(std::int32_t setting_index, std::int32_t source);
using FreeCommandCallback = void (*)(std::int32_t source, const char* text1, const char* text2);
/// May fill `text2` (room for kFreeTextRoom bytes); a non-zero result sends no answer.
using GetFreeCommandDataCallback = std::int32_t (*)(std::int32_t source, const char* text1, char* text2);

constexpr int kFreeTextRoom = 144;

/// The sentence side of vaxlink's radar channel.
class RadarLink {
public:
    virtual ~RadarLink() = default;
    /// Negative when the send failed; 0 also when the channel has no connection.
    virtual int Send(int channel, const char* text) = 0;
    virtual bool IsServer() = 0;
};

/// Who hears of received values, and which codes are requested and reported (one setting per code - 0x60).
struct CommandReports {
    std::atomic<CommandCallback> command{nullptr};
    std::atomic<FreeCommandCallback> free_command{nullptr};
    std::atomic<GetFreeCommandDataCallback> free_command_data{nullptr};
    std::array<std::atomic<int>, 256> settings{};

    int Setting(int code) const { return settings[static_cast<std::size_t>((code - 0x60) & 0xFF)]; }
};

/// Store modes of a setting worker.
enum class StoreMode : int { kSend = 0, kStoreAndNotify = 1, kStore = 2 };

enum class Width : std::uint8_t { k16, k32, kText };
struct OutValue {
    void* at;
    Width width;
};
inline OutValue Out(std::int16_t* at) {
    return {at, Width::k16};
}
inline OutValue Out(std::int32_t* at) {
    return {at, Width::k32};
}
inline OutValue Out(char* at) {
    return {at, Width::kText};
}

class RadarParameters {
public:
    RadarParameters(RadarSources& sources, ModuleLock& lock, RadarLink& link, CommandReports& reports);

    /// A request export: sends the code's request sentence with the selectors given.
    int Request(int code, int source, const ParameterValues& selectors);
    /// A setting export: the store step in the mode that the link's role gives.
    int Set(int code, int source, const ParameterValues& values);
    int Store(int code, int source, const ParameterValues& values, StoreMode mode);

    /// A read export: `index` (in and out, -1 the current) for indexed codes, then the values in setting order.
    int Read(int code, int source, std::int32_t* index, std::span<const OutValue> outs);
    int ReadCustomPictureAll(int source, std::int32_t* picture, std::int16_t* values);
    int ReadCustomPicture(int source, std::int32_t* picture, std::int32_t* item, std::int16_t* value);
    /// GAIN, ACSEA, ACRAIN: `picture` -2 the working copy, 0..11 a picture; null: the current picture.
    int ReadClutter(int code, int source, std::int32_t* picture, std::span<std::int16_t* const> values);
    int ReadPulseWidth(int source, std::int16_t* width, std::int16_t* range_index, std::int16_t* range_table,
                       std::int32_t* picture);
    int ReadGuardPolygon(int source, std::int32_t* zone, std::int16_t* count, std::span<std::int32_t* const> arrays);
    int ReadMagnetron(int source, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3);

    /// One received line, from its "$" to its line feed; the handler's result.
    int HandleLine(const char* line, int channel);
    /// Sets the magnetron mark of channel record 0 back, as a magnetron setting does before it goes out.
    void ClearMagnetronMark();
    /// Makes a code's slot of a source unread again (its values zero).
    void Forget(int code, int source);

private:
    struct Parsed;

    std::optional<SourceAddress> Resolve(int source) const;
    int CheckAddress(const ParameterEntry& entry, int source, SourceAddress& address) const;
    int Send(SentenceKind kind, const ParameterEntry& entry, const ParameterValues& values, int channel);
    int StoreSlot(const ParameterEntry& entry, const SourceAddress& address, const ParameterValues& values);
    int StorePictures(const ParameterEntry& entry, const SourceAddress& address, const ParameterValues& values);
    int SendGuardPolygon(SentenceKind kind, const ParameterValues& values, int channel);
    int CurrentPicture(int source);
    void Report(int code, int source);

    int HandleStandard(const ParameterEntry& entry, const Parsed& parsed, int channel);
    int HandleFreeCommand(const Parsed& parsed, int channel);
    int HandleAction(const ParameterEntry& entry, const Parsed& parsed);
    int Answer(const ParameterEntry& entry, int source, const ParameterValues& request, int channel);
    bool Transmitting(int source);

    RadarSources& sources_;
    ModuleLock& lock_;
    RadarLink& link_;
    CommandReports& reports_;
    std::array<ChannelRecord, 2> records_;
};

}  // namespace kestrova::radar
