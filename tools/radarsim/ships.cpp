/*
 * Reads ships from two sources, a text of four numbers and a log of AIS sentences, and moves them
 * along. Each log line passes a checksum test, then an assembler that lives for the whole file
 * because a message may span several sentences, and only then the decoder. Later reports replace
 * earlier ones of the same MMSI. A finished ship is plain data whose later position is worked out
 * from its first one, so it can be asked for times in any order.
 */
#include "radarsim/ships.h"

#include <charconv>
#include <fstream>
#include <map>
#include <string_view>
#include <variant>

#include "geo/geodesy.h"
#include "nmea/ais/ais_assembler.h"
#include "nmea/ais/ais_messages.h"
#include "nmea/input/sentence.h"

namespace radarsim {

namespace {

constexpr double kTenths = 10;
// In tenths of a degree: real courses end at 3599, so 3600 and above count as no course.
constexpr std::uint16_t kCourseMissing = 3600;
constexpr std::uint16_t kSpeedMissing = 1023;

// The whole text must be one number. An empty text, a leading space or plus sign, or a tail as in
// "12kn" gives nothing.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The sentence from its "!" to just before its "*", when the checksum after the "*" holds.
std::optional<std::string_view> CheckedSentence(std::string_view line) {
    const auto start = line.find('!');
    if (start == std::string_view::npos) return std::nullopt;
    const auto star = line.find('*', start);
    // Two characters must follow the star; star + 3 equal to the size is the shortest line that
    // still fits.
    if (star == std::string_view::npos || star + 3 > line.size()) return std::nullopt;
    unsigned sum = 0;
    // The checksum is the XOR of the characters between "!" and "*", both left out.
    for (std::size_t i = start + 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
    unsigned given = 0;
    // The end is checked too, since from_chars stops without an error at the second character of
    // "4G".
    const auto [end, error] = std::from_chars(line.data() + star + 1, line.data() + star + 3, given, 16);
    if (error != std::errc{} || end != line.data() + star + 3 || given != sum) return std::nullopt;
    return line.substr(start, star - start);
}

std::optional<Ship> ShipOf(const kestrova::AisPositionReport& report) {
    if (!report.HasPosition()) return std::nullopt;
    Ship ship;
    ship.mmsi = report.mmsi;
    ship.position = kestrova::ToLatLon(kestrova::ToGeoPoint(report.position));
    // A missing course becomes 0, and so does a missing speed below, which leaves the ship where
    // it was reported. A cog10 of 1234 gives 123.4 degrees.
    ship.course = report.cog10 >= kCourseMissing ? 0 : report.cog10 / kTenths;
    ship.knots = report.sog10 >= kSpeedMissing ? 0 : report.sog10 / kTenths;
    return ship;
}

}  // namespace

kestrova::LatLon Ship::After(double seconds) const {
    if (knots <= 0) return position;
    // Knots times hours gives nautical miles: 12 kn for 600 s is 2.
    return kestrova::DirPosComputation(position, knots * seconds / 3600, course);
}

std::optional<Ship> ParseShip(const std::string& text) {
    std::vector<double> values;
    std::string_view rest = text;
    for (;;) {
        const auto comma = rest.find(',');
        // Without a further comma substr takes the rest of the text. A trailing comma leaves an
        // empty last field, which Number refuses.
        const auto value = Number(rest.substr(0, comma));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (values.size() != 4) return std::nullopt;
    const double lat = values[0], lon = values[1], course = values[2], knots = values[3];
    // North is written 0; a course of 360 is refused.
    if (lat < -90 || lat > 90 || lon < -180 || lon > 180 || course < 0 || course >= 360 || knots < 0 || knots > 60)
        return std::nullopt;
    return Ship{.position = {lat, lon}, .course = course, .knots = knots};
}

std::optional<std::vector<Ship>> ReadAisShips(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    kestrova::AisAssembler assembler;
    std::map<int, Ship> last;  // by MMSI, in MMSI order
    std::string line;
    while (std::getline(in, line)) {
        const auto text = CheckedSentence(line);
        if (!text || text->size() > kestrova::kMaxSentenceLength) continue;
        const kestrova::Sentence sentence(0, *text);
        const auto payload = assembler.Add(sentence);
        // VDO sentences are left out only after the assembler has seen them.
        if (!payload || sentence.Field(0).ends_with("VDO")) continue;
        const std::string_view channel = sentence.Field(4);
        const kestrova::AisMessage message = kestrova::ReadAisMessage(*payload, channel.empty() ? 'A' : channel[0]);
        std::optional<Ship> ship;
        if (const auto* vessel = std::get_if<kestrova::AisVesselReport>(&message)) ship = ShipOf(vessel->position);
        if (const auto* extended = std::get_if<kestrova::AisExtendedClassBReport>(&message))
            ship = ShipOf(extended->vessel.position);
        // A report without a position leaves the vessel's earlier entry as it is.
        if (ship) last[ship->mmsi] = *ship;
    }
    std::vector<Ship> ships;
    ships.reserve(last.size());
    for (const auto& [mmsi, ship] : last) ships.push_back(ship);
    return ships;
}

}  // namespace radarsim
