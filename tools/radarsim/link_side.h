/// The simulated radar's side of the radar link: it announces itself, answers port queries, serves the radar
/// channel's command lines and keep-alives, and sends what the picture senders give it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "geo/position.h"
#include "radarsim/options.h"
#include "radarsim/picture.h"

namespace radarsim {

class LinkSide : public DatagramOut {
public:
    explicit LinkSide(const SimOptions& options);
    ~LinkSide() override;
    LinkSide(const LinkSide&) = delete;
    LinkSide& operator=(const LinkSide&) = delete;

    /// Binds the sockets; false with a message when one cannot be had.
    bool Open(std::string& error);
    /// Serves until the time is up or `stop` is set.
    void Run(const std::vector<std::unique_ptr<PictureSender>>& senders, const std::atomic<bool>& stop);

    void SendEcho(std::span<const uint8_t> datagram) override;
    void SendArpa(std::span<const uint8_t> datagram) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Peer {
        int fd = -1;
        std::string in;
        Clock::time_point since;
        Clock::time_point last_sent;
    };

    Fault ActiveFault(Clock::time_point now) const;
    void Announce(Clock::time_point now);
    void AcceptAll(int listener, std::vector<Peer>& peers, size_t limit, Clock::time_point now);
    /// Takes what a peer has sent; false when it has gone.
    bool ReadAvailable(Peer& peer);
    void ServeQuery(Peer& peer);
    void ServeRadarClient(Peer& peer);
    void HandleLine(const std::string& line);
    void SendLine(Peer& peer, const std::string& line);
    void SendToAll(const std::string& line);
    void KeepAlive(Clock::time_point now);
    void Log(const std::string& line);
    uint32_t Destination(const std::optional<std::array<uint8_t, 4>>& chosen) const;
    /// The given or followed position, moved to the antenna.
    kestrova::LatLon AntennaPosition() const;
    RadarSetup Setup() const;
    /// Takes the ship's position from the follow file, twice a second.
    void Follow(Clock::time_point now);

    SimOptions options_;
    std::string handshake_;
    int udp_ = -1;
    int twin_ = -1;  ///< the twin's announcements go from here
    int query_listener_ = -1;
    int radar_listener_ = -1;
    std::vector<Peer> queries_;
    std::vector<Peer> clients_;
    Clock::time_point start_;
    Clock::time_point last_followed_{};
    Clock::time_point last_announcement_{};
    int announcements_ = 0;
    int twin_announcements_ = 0;
    int echoes_to_lose_ = 0;
    bool foreign_pending_ = false;
    int transmit_state_ = 2;
    Fault last_fault_ = Fault::None;
    FILE* log_ = nullptr;
};

}  // namespace radarsim
