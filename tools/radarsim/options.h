/// The simulated radar's command line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "radarsim/ships.h"

namespace radarsim {

/// A misbehaviour the radar shows for a while, to try the console's link against.
enum class Fault {
    None,
    Silent,          ///< sends nothing at all, keeps its connections
    Mute,            ///< announces itself, answers port queries and takes connections, but sends nothing on them
    DropsLink,       ///< closes every radar channel connection and refuses new ones
    BadLengths,      ///< announcements, replies and lines with lengths that do not fit
    WrongHandshake,  ///< compares port queries with another handshake, so it answers none
    LosesOne,        ///< at its start, one echo datagram is not sent
    Foreign,  ///< at its start, a datagram of one sweep of another radar's picture goes out between two of its own
    Twin,     ///< a second radar of the same name announces itself from the twin address
};

/// What the echoes show.
enum class Picture {
    Chart,  ///< the land and coast of the installed charts, fixed targets, sea clutter and noise
    Ring,   ///< one ring at half the range (samples 248 to 255 of 496 at level 254) and nothing else
};

struct SimOptions {
    std::array<uint8_t, 4> address{127, 0, 0, 3};
    std::array<uint8_t, 4> mask{255, 0, 0, 0};
    std::optional<std::array<uint8_t, 4>> announce_to;  ///< unicast; else the broadcast of address and mask
    std::array<uint8_t, 4> echo_to{127, 0, 0, 2};
    std::optional<std::array<uint8_t, 4>> arpa_to;  ///< else the broadcast
    int base_port = 10000;
    int port_offset = 100;
    std::string name = "RADAR";
    std::string handshake;  ///< empty: the link's own default
    double lat = 0, lon = 0, heading = 0;
    /// Where the antenna stands from that position, in metres ahead and to starboard: a second radar's mast.
    double antenna_ahead = 0, antenna_starboard = 0;
    int range_index = 9;
    int encoding = 1;
    /// Encoding 3: the first sweep of a datagram copies the last sweep of the datagram before.
    bool copies_across = false;
    /// Encoding 3: every sweep copies the sweep before wherever it can, across datagrams too; none is coded whole.
    bool copies_always = false;
    std::array<uint8_t, 4> twin_address{127, 0, 0, 4};
    Picture picture = Picture::Chart;
    std::vector<std::pair<double, double>> targets;  ///< fixed targets: bearing (degrees true), range (NM)
    std::vector<Ship> ships;                         ///< ships under way, of --ship and --ais
    bool standby = false;
    Fault fault = Fault::None;
    double fault_at = 5;    ///< seconds after the start
    double fault_for = 10;  ///< seconds
    double seconds = 600;   ///< stops by itself then
    std::string log_path;   ///< every line received is written here; empty: standard output
    /// A file whose one line "LAT LON HEADING" (degrees) moves the radar with a ship; empty: it stays put.
    std::string follow_path;
};

/// The options, or a message that says what is wrong.
struct Parsed {
    std::optional<SimOptions> options;
    std::string message;
};
Parsed ParseOptions(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace radarsim
