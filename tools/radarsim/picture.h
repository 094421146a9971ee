/// How the simulated radar's picture senders plug in: each is ticked by the simulator's loop with the radar's
/// present setup and sends its datagrams through the link side.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "chartengine/store/chart_database.h"

namespace radarsim {

struct SimOptions;

/// What the radar stands at and shows now.
struct RadarSetup {
    double lat = 0;       ///< degrees
    double lon = 0;       ///< degrees
    double heading = 0;   ///< degrees
    int range_index = 9;  ///< the range table's index (9 is 6 NM)
    int encoding = 1;     ///< echo encoding 0 to 3
    int antenna = 0;
    bool transmitting = true;
    bool faulty_lengths = false;  ///< the "bad lengths" fault is on: senders may send datagrams with wrong lengths
    bool copies_across = false;   ///< encoding 3 copies the sweep before across datagrams
    bool copies_always = false;   ///< and codes no sweep without copies
    bool foreign_sweep = false;   ///< once: a sweep of another radar goes out before this tick's own
};

/// Where picture datagrams go: echoes to the console's echo address, ARPA datagrams to the target port.
class DatagramOut {
public:
    virtual ~DatagramOut() = default;
    virtual void SendEcho(std::span<const uint8_t> datagram) = 0;
    virtual void SendArpa(std::span<const uint8_t> datagram) = 0;
};

/// One source of picture datagrams (echo sweeps, ARPA targets).
class PictureSender {
public:
    virtual ~PictureSender() = default;
    /// Called every few milliseconds while the link side is not silent.
    virtual void Tick(std::chrono::steady_clock::time_point now, const RadarSetup& setup, DatagramOut& out) = 0;
};

/// The senders this build has, made from the options.
std::vector<std::unique_ptr<PictureSender>> MakePictureSenders(const SimOptions& options);
/// The charts that the radar sees: the databases of that Charts folder, but the notices to mariners.
kestrova::ChartDatabases InstalledCharts(const QString& charts);

}  // namespace radarsim
