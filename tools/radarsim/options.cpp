/*
 * Turns the command line into a SimOptions, or into a message that says what is wrong. One table,
 * Rows, holds the name, help text and setter of each option that takes a value; ParseOptions looks
 * arguments up in it and Usage prints it, so a new row serves both. Switches without a value are
 * handled apart from the table. The setters check a value before they store it, and a last check
 * on the broadcast address waits until the whole command line is read.
 */
#include "radarsim/options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <tuple>

namespace radarsim {

namespace {

// Reads four numbers from 0 to 255 with a dot after each of the first three. value starts at -1,
// and a failed read ends the parse.
std::optional<std::array<uint8_t, 4>> ParseAddress(const std::string& text) {
    std::array<uint8_t, 4> octets{};
    std::istringstream in(text);
    for (int i = 0; i < 4; ++i) {
        int value = -1;
        char dot = '.';
        if (!(in >> value) || value < 0 || value > 255 || (i < 3 && (!(in >> dot) || dot != '.'))) return std::nullopt;
        octets[i] = static_cast<uint8_t>(value);
    }
    // If the stream has not reached its end, something follows the fourth number. Blanks are
    // passed over, but any other character refuses the text, as the second-last dot in "1.2.3.4.5"
    // does.
    if (!in.eof()) {
        char rest;
        if (in >> rest) return std::nullopt;
    }
    return octets;
}

/// Only addresses a test may send to: no limited broadcast and no multicast group.
bool MaySendTo(const std::array<uint8_t, 4>& octets) {
    bool limited = octets == std::array<uint8_t, 4>{255, 255, 255, 255};
    return !limited && (octets[0] < 224 || octets[0] > 239);
}

// The whole text must be a number: strtod stops at the first character it cannot use, so "12x" is
// refused, and so is an empty text.
std::optional<double> Number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end) return std::nullopt;
    return value;
}

/// "A,B": two numbers.
std::optional<std::pair<double, double>> NumberPair(const std::string& text) {
    // Splits at the first comma. With "1,2,3" the second part is "2,3", which Number refuses.
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto first = Number(text.substr(0, comma));
    const auto second = Number(text.substr(comma + 1));
    if (!first || !second) return std::nullopt;
    return std::pair(*first, *second);
}

// The help text begins with the form of the value, as Usage prints it straight after the name. A
// setter returns false to refuse a value.
struct Row {
    const char* name;
    const char* help;
    std::function<bool(SimOptions&, const std::string&)> set;
};

// Every address option goes through here or through SetOptionalAddress, so the MaySendTo check
// holds for all of them.
bool SetAddress(std::array<uint8_t, 4>& field, const std::string& text) {
    auto octets = ParseAddress(text);
    if (!octets || !MaySendTo(*octets)) return false;
    field = *octets;
    return true;
}

// Parses into a local first, so a refused text leaves the field without a value and the broadcast
// stays the destination.
bool SetOptionalAddress(std::optional<std::array<uint8_t, 4>>& field, const std::string& text) {
    std::array<uint8_t, 4> octets{};
    if (!SetAddress(octets, text)) return false;
    field = octets;
    return true;
}

// Both limits are allowed values. The check is made on the double, before the cast; for an integer
// field the cast then cuts off a fraction, so "9.7" as a range index becomes 9.
template <typename T>
bool SetNumber(T& field, const std::string& text, double low, double high) {
    auto value = Number(text);
    if (!value || *value < low || *value > high) return false;
    field = static_cast<T>(*value);
    return true;
}

// Built on the first call and shared afterwards. The order of the rows is the order in the usage
// text. Names must differ, because ParseOptions runs the setter of each row that matches.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"--address", "A.B.C.D  own address (127.0.0.3)",
         [](SimOptions& o, const std::string& v) { return SetAddress(o.address, v); }},
        {"--mask", "A.B.C.D  own mask (255.0.0.0)",
         [](SimOptions& o, const std::string& v) { return SetAddress(o.mask, v); }},
        {"--announce-to", "A.B.C.D  announce to this address, not to the broadcast",
         [](SimOptions& o, const std::string& v) { return SetOptionalAddress(o.announce_to, v); }},
        {"--echo-to", "A.B.C.D  where echoes go (127.0.0.2)",
         [](SimOptions& o, const std::string& v) { return SetAddress(o.echo_to, v); }},
        {"--arpa-to", "A.B.C.D  where ARPA datagrams go (the broadcast)",
         [](SimOptions& o, const std::string& v) { return SetOptionalAddress(o.arpa_to, v); }},
        {"--base-port", "N  the link's base port (10000)",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.base_port, v, 1024, 65000); }},
        {"--port-offset", "N  the radar channel's offset, answered to port queries (100; 0 answers none)",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.port_offset, v, 0, 300); }},
        {"--name", "TEXT  the announced host name (RADAR)",
         [](SimOptions& o, const std::string& v) {
             // The announcement has 8 bytes for the name, so a longer one is cut, not refused.
             o.name = v.substr(0, 8);
             return !v.empty();
         }},
        {"--handshake", "TEXT  the port query's handshake text",
         [](SimOptions& o, const std::string& v) {
             // Cut to the 44 bytes that a port query carries. An empty text is accepted, and
             // LinkSide then falls back to its default.
             o.handshake = v.substr(0, 44);
             return true;
         }},
        {"--lat", "DEG  own latitude",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.lat, v, -90, 90); }},
        {"--lon", "DEG  own longitude",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.lon, v, -180, 180); }},
        {"--heading", "DEG  own heading",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.heading, v, 0, 360); }},
        {"--antenna", "AHEAD,STARBOARD  metres from that position to the antenna, as the ship heads (0,0)",
         [](SimOptions& o, const std::string& v) {
             constexpr double kLongestShip = 500;
             const auto metres = NumberPair(v);
             // The limit holds for each direction by itself, and negative values mean astern and
             // to port.
             if (!metres || std::abs(metres->first) > kLongestShip || std::abs(metres->second) > kLongestShip)
                 return false;
             // The pair is in the order of the text: "30,40" is 30 m ahead and 40 m to starboard.
             std::tie(o.antenna_ahead, o.antenna_starboard) = *metres;
             return true;
         }},
        {"--follow", "FILE  move with the ship whose \"LAT LON HEADING\" this file holds",
         [](SimOptions& o, const std::string& v) {
             // The file is not opened here. LinkSide reads it while running and keeps trying, so
             // it may appear later.
             o.follow_path = v;
             return !v.empty();
         }},
        {"--range", "N  range index 0 to 18 (9: 6 NM)",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.range_index, v, 0, 18); }},
        {"--encoding", "N  echo encoding 0 to 3 (1)",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.encoding, v, 0, 3); }},
        {"--picture", "chart|ring  what the echoes show (chart)",
         [](SimOptions& o, const std::string& v) {
             if (v != "chart" && v != "ring") return false;
             o.picture = v == "ring" ? Picture::Ring : Picture::Chart;
             return true;
         }},
        {"--target", "DEG,NM  a fixed target at this bearing and range (may be repeated)",
         [](SimOptions& o, const std::string& v) {
             const auto target = NumberPair(v);
             if (!target) return false;
             const auto [bearing, range] = *target;
             // A bearing of 360 is refused, since 0 already names that direction. The range must
             // be above 0 and may reach 120 NM, the longest range in RangeOfIndex.
             if (bearing < 0 || bearing >= 360 || range <= 0 || range > 120) return false;
             o.targets.emplace_back(bearing, range);
             return true;
         }},
        {"--ship", "LAT,LON,COURSE,KNOTS  a ship under way from there (may be repeated)",
         [](SimOptions& o, const std::string& v) {
             auto ship = ParseShip(v);
             // Appends, so repeated --ship and --ais options add up in the order given.
             if (ship) o.ships.push_back(*ship);
             return ship.has_value();
         }},
        {"--ais", "FILE  the ships of a log of AIS sentences, each from its last report (may be repeated)",
         [](SimOptions& o, const std::string& v) {
             auto ships = ReadAisShips(v);
             // A log may add many ships at once. Without a result from ReadAisShips the option is
             // refused and no ship is added.
             if (ships) o.ships.insert(o.ships.end(), ships->begin(), ships->end());
             return ships.has_value();
         }},
        {"--fault", "silent|mute|drop|bad-lengths|wrong-handshake|lose-one|foreign|twin",
         [](SimOptions& o, const std::string& v) {
             static const std::pair<const char*, Fault> kFaults[] = {{"silent", Fault::Silent},
                                                                     {"mute", Fault::Mute},
                                                                     {"drop", Fault::DropsLink},
                                                                     {"bad-lengths", Fault::BadLengths},
                                                                     {"wrong-handshake", Fault::WrongHandshake},
                                                                     {"lose-one", Fault::LosesOne},
                                                                     {"foreign", Fault::Foreign},
                                                                     {"twin", Fault::Twin}};
             for (const auto& [name, fault] : kFaults) {
                 if (v == name) o.fault = fault;
             }
             return o.fault != Fault::None;
         }},
        {"--twin-address", "A.B.C.D  where the twin of the twin fault announces itself (127.0.0.4)",
         [](SimOptions& o, const std::string& v) { return SetAddress(o.twin_address, v); }},
        {"--fault-at", "S  the fault starts this long after the start (5)",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.fault_at, v, 0, 1e6); }},
        {"--fault-for", "S  and lasts this long (10)",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.fault_for, v, 0, 1e6); }},
        {"--seconds", "S  stops by itself after this long (600)",
         [](SimOptions& o, const std::string& v) { return SetNumber(o.seconds, v, 0.1, 1e6); }},
        {"--log", "FILE  write the lines received here (standard output)",
         [](SimOptions& o, const std::string& v) {
             // An empty path is allowed and means standard output, as LinkSide::Open reads it.
             o.log_path = v;
             return true;
         }},
    };
    return rows;
}

}  // namespace

std::string Usage() {
    std::string text = "radarsim [options]: a simulated networked radar on the radar link\n";
    for (const auto& row : Rows()) text += std::string("  ") + row.name + " " + row.help + "\n";
    // The switches are not in Rows, so their help is written out here; a new one needs a line here
    // and an entry in ParseOptions.
    text += "  --standby  start in stand-by\n";
    text += "  --copies-across  in encoding 3, a datagram's first sweep copies the datagram before\n";
    text += "  --copies-always  as --copies-across, and no sweep is coded without copies\n";
    return text;
}

// Stops at the first bad argument and returns its message without options. When a single-valued
// option is repeated, the later value replaces the earlier one.
Parsed ParseOptions(const std::vector<std::string>& arguments) {
    SimOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Each switch is paired with a pointer to the member it sets, so one assignment serves
        // them all.
        const std::pair<const char*, bool SimOptions::*> switches[] = {{"--standby", &SimOptions::standby},
                                                                       {"--copies-across", &SimOptions::copies_across},
                                                                       {"--copies-always", &SimOptions::copies_always}};
        if (const auto* on = std::ranges::find(switches, argument, [](const auto& s) { return s.first; });
            on != std::end(switches)) {
            options.*(on->second) = true;
            continue;
        }
        bool known = false;
        for (const auto& row : Rows()) {
            // argument still refers to the option's name after ++i below has moved on to its
            // value, so the remaining rows are compared with the name and not with the value.
            if (argument != row.name) continue;
            known = true;
            // Checked before ++i, which would otherwise read past the last argument.
            if (i + 1 >= arguments.size()) return {std::nullopt, argument + " needs a value"};
            // Takes the next argument as the value whatever it looks like, even if it begins with
            // two dashes.
            if (!row.set(options, arguments[++i]))
                return {std::nullopt, "bad value for " + argument + ": " + arguments[i]};
        }
        if (!known) return {std::nullopt, "unknown option " + argument};
    }
    // Done after the loop because --address and --mask may come in either order.
    std::array<uint8_t, 4> broadcast{};
    for (int i = 0; i < 4; ++i) broadcast[i] = static_cast<uint8_t>(options.address[i] | ~options.mask[i]);
    if (!MaySendTo(broadcast) && (!options.announce_to || !options.arpa_to)) {
        return {std::nullopt, "the broadcast of that address and mask is not one to send to"};
    }
    return {options, {}};
}

}  // namespace radarsim
