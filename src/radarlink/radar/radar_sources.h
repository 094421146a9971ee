/// The two radar sources: which radar host and antenna feed source 0 and source 1, over which link channel, and the
/// module's mode (client or radar server).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "radarlink/radar/module_lock.h"

namespace kestrova::radar {

constexpr int kHostNameLength = 8;

struct RadarSource {
    bool valid = false;
    int antenna = 0;
    std::array<char, 12> host{};  ///< zero-terminated, at most 8 characters
    int channel = 0;
};

/// Where a source's values live: the cache's channel record, the link channel its sentences travel on, and the
/// antenna within the radar host.
struct SourceAddress {
    int record = 0;
    int channel = 0;
    int antenna = 0;
};

/// Connects a link channel to a host name (an empty name releases it).
using ChannelConnector = std::function<int(const char* host, int channel)>;

class RadarSources {
public:
    explicit RadarSources(ModuleLock& lock) : lock_(lock) {}

    bool ServerMode() const { return server_mode_; }
    void SetServerMode(bool server) { server_mode_ = server; }

    /// Binds a source to (host, antenna), sharing the link channel of a source already bound to that host, else
    /// taking a free one; -4 for a bad index or name.
    int Bind(int index, const char* host, int antenna, const ChannelConnector& connect);
    /// Source 0 := (host, antenna 0, link channel 0), as the client start and a change of host make it.
    void SetFirst(const char* host);
    std::optional<RadarSource> Get(int index) const;

    /// The source fed by (link channel, antenna), or -1; the valid flag is not consulted.
    int Find(int channel, int antenna) const;
    /// Client: the bound source's channel record, channel and antenna; server: record 0, channel 0, antenna = index.
    std::optional<SourceAddress> Address(int index) const;

private:
    ModuleLock& lock_;
    std::atomic<bool> server_mode_{false};
    std::array<RadarSource, 2> sources_{};
};

/// A host name of at most 8 characters; false for null or longer.
bool IsHostName(const char* name);

}  // namespace kestrova::radar
