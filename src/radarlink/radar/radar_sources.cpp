/*
 * Keeps the bindings of the two sources under the module lock and maps a source index to its
 * address, or a channel and antenna back to the index. Bind and SetFirst fill an entry; Get, Find
 * and Address read it. Sources that Bind puts on the same host share one link channel.
 */
#include "radarlink/radar/radar_sources.h"

#include <cstring>

namespace kestrova::radar {

bool IsHostName(const char* name) {
    // Looks at no more than 9 bytes, enough to tell 8 characters from more; an empty name passes.
    return name != nullptr && ::strnlen(name, kHostNameLength + 1) <= static_cast<std::size_t>(kHostNameLength);
}

namespace {

void CopyName(std::array<char, 12>& to, const char* name) {
    // Clearing all 12 bytes first leaves a zero behind a name of 8 characters, which the strcmp in
    // Bind needs.
    to.fill(0);
    std::memcpy(to.data(), name, ::strnlen(name, kHostNameLength));
}

}  // namespace

int RadarSources::Bind(int index, const char* host, int antenna, const ChannelConnector& connect) {
    if (host == nullptr) return -4;
    if (index < 0 || index > 1 || !IsHostName(host)) return -4;
    ModuleGuard guard(lock_);
    RadarSource& source = sources_[static_cast<std::size_t>(index)];
    int channel = -1;
    for (const RadarSource& other : sources_) {
        if (other.valid && std::strcmp(other.host.data(), host) == 0) {
            channel = other.channel;
            break;
        }
    }
    if (channel >= 0) {
        // The host already has a channel, so the source's old one is released; the other source is
        // on the shared channel and cannot need it.
        if (source.valid && source.channel != channel && connect != nullptr) connect("", source.channel);
    } else {
        std::array<bool, 2> used{};
        for (const RadarSource& other : sources_)
            if (other.valid && other.channel >= 0 && other.channel <= 1)
                used[static_cast<std::size_t>(other.channel)] = true;
        // With both taken the source keeps its own: if the sources hold 0 and 1, a third host for
        // source 1 goes to channel 1.
        channel = !used[0] ? 0 : !used[1] ? 1 : source.channel;
        if (connect != nullptr) connect(host, channel);
    }
    source.antenna = antenna;
    source.channel = channel;
    CopyName(source.host, host);
    source.valid = true;
    return 0;
}

void RadarSources::SetFirst(const char* host) {
    ModuleGuard guard(lock_);
    RadarSource& source = sources_[0];
    CopyName(source.host, host);
    source.antenna = 0;
    source.channel = 0;
    source.valid = true;
}

std::optional<RadarSource> RadarSources::Get(int index) const {
    if (index < 0 || index > 1) return std::nullopt;
    ModuleGuard guard(lock_);
    // An unbound source is returned too, so callers must look at its valid flag.
    return sources_[static_cast<std::size_t>(index)];
}

int RadarSources::Find(int channel, int antenna) const {
    ModuleGuard guard(lock_);
    for (int i = 0; i < 2; ++i) {
        const RadarSource& source = sources_[static_cast<std::size_t>(i)];
        if (source.channel == channel && source.antenna == antenna) return i;
    }
    return -1;
}

std::optional<SourceAddress> RadarSources::Address(int index) const {
    if (index < 0 || index > 1) return std::nullopt;
    // No binding is needed here: source 1 gives record 0, channel 0, antenna 1.
    if (server_mode_) return SourceAddress{0, 0, index};
    ModuleGuard guard(lock_);
    const RadarSource& source = sources_[static_cast<std::size_t>(index)];
    if (!source.valid) return std::nullopt;
    return SourceAddress{source.channel, source.channel, source.antenna};
}

}  // namespace kestrova::radar
