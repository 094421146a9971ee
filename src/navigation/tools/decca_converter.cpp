/*
 * Converts a position into the zone and lane readings of a Decca chain. The table of stations and
 * frequencies is turned once, at construction, into positions, baselines and lane lengths. ToDecca
 * then measures the distances from the position to the selected chain's stations, turns their
 * differences into lane values, and DeccaZones splits these into zone number, letter and lane.
 */
#include "navigation/tools/decca_converter.h"

#include <QRegularExpression>
#include <cmath>

#include "geo/geodesy.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr double kLightSpeed = 299792458;  ///< m/s
constexpr double kMetresPerNm = 1852;
constexpr std::array<int, 3> kLanesPerZone = {24, 18, 30};
// Each pattern numbers its lanes in a range of its own: red from 0 to 23, green from 30 to 47,
// purple from 50 to 79.
constexpr std::array<int, 3> kFirstLane = {0, 30, 50};
/// The slaves' frequencies are these multiples of the fundamental's lane.
constexpr std::array<double, 3> kHarmonics = {3, 2, 6};

struct ChainRow {
    int number;
    const char* name;
    const char* stations[4][2];  ///< Master, red, green, purple: latitude, longitude.
    double frequencies[3];       ///< Hz of the red, green and purple slaves.
};

// The order of the rows is what SelectChainAt counts by, so moving a row changes which chain a
// stored index selects.
const ChainRow kChains[DeccaConverter::kChainCount] = {
    {25,
     "Skagerrak 10B",
     {{"058 31 18.690 N", "011 17 40.050 E"},
      {"058 52 15.291 N", "009 36 25.614 E"},
      {"057 29 13.979 N", "011 57 14.276 E"},
      {"059 21 28.987 N", "012 10 46.155 E"}},
     {114533, 128850, 71583.3}},
    {2,
     "Bergen 0E",
     {{"60 24 23.674 N", "005 00 34.392 E"},
      {"62 11 15.259 N", "005 07 45.525 E"},
      {"60 02 54.100 N", "001 14 32.660 W"},
      {"58 47 14.806 N", "005 32 42.173 E"}},
     {112260, 126292.5, 70162.5}},
    {11,
     "Trøndelag 4E",
     {{"63 19 58.800 N", "008 27 00.000 E"},
      {"64 55 01.200 N", "011 10 01.200 E"},
      {"62 12 00.000 N", "005 07 58.800 E"},
      {"62 49 58.800 N", "019 03 00.000 E"}},
     {113220, 127372.5, 70762.5}},
    {24,
     "Helgeland 9E",
     {{"66 12 00.000 N", "012 28 01.200 E"},
      {"67 31 58.800 N", "012 07 58.800 E"},
      {"64 55 01.200 N", "011 10 01.200 E"},
      {"66 16 58.800 N", "014 10 01.200 E"}},
     {114413.5, 128715, 71508.3}},
    {7,
     "Lofoten 3E",
     {{"69 08 45 N", "016 01 53 E"},
      {"70 14 51 N", "019 30 05 E"},
      {"67 31 44 N", "012 09 30 E"},
      {"68 27 57 N", "017 06 02 E"}},
     {112980, 127102.5, 70612.5}},
    {19,
     "Finnmark 7E",
     {{"70 23 28 N", "025 30 14 E"},
      {"69 41 19 N", "030 03 14 E"},
      {"70 06 20 N", "020 07 07 E"},
      {"71 09 36 N", "025 45 21 E"}},
     {113940, 128182.5, 71212.5}},
};

double Metres(LatLon from, LatLon to) {
    return InvPosComputation(from, to).distance * kMetresPerNm;
}

DeccaChain BuildChain(const ChainRow& row) {
    DeccaChain chain;
    chain.number = row.number;
    chain.name = QString::fromUtf8(row.name);
    std::array<LatLon, 4> stations;
    for (std::size_t station = 0; station < stations.size(); ++station) {
        const auto lat = ParseDmsText(QString::fromLatin1(row.stations[station][0]));
        // A latitude that cannot be read also gives up the longitude, and the station then lies at
        // 0, 0.
        const auto lon = lat ? ParseDmsText(QString::fromLatin1(row.stations[station][1])) : std::nullopt;
        stations[station] = {lat.value_or(0), lon.value_or(0)};
    }
    chain.master = stations[0];
    for (std::size_t pattern = 0; pattern < 3; ++pattern) {
        chain.slaves[pattern] = stations[pattern + 1];
        chain.baselines[pattern] = Metres(chain.master, chain.slaves[pattern]);
        // One wavelength at the pattern's comparison frequency. For red of chain 25 that is
        // 299792458 / (3 * 114533), about 872.5 m.
        chain.lane_lengths[pattern] = kLightSpeed / (kHarmonics[pattern] * row.frequencies[pattern]);
    }
    return chain;
}

}  // namespace

std::optional<double> ParseDmsText(const QString& text) {
    static const QRegularExpression layout(
        QStringLiteral(R"(^\s*(\d{1,3})\s+(\d{1,2})\s+(\d{1,2}(?:\.\d*)?)\s*([NSEW])\s*$)"));
    const QRegularExpressionMatch match = layout.match(text);
    if (!match.hasMatch()) return std::nullopt;
    // "005 30 36.0 W" gives 5 + 0.5 + 0.01 and so -5.51. The layout limits the number of digits
    // but not their value, so 75 minutes would be accepted.
    const double degrees =
        match.captured(1).toDouble() + match.captured(2).toDouble() / 60 + match.captured(3).toDouble() / 3600;
    const QChar hemisphere = match.captured(4).at(0);
    return hemisphere == 'S' || hemisphere == 'W' ? -degrees : degrees;
}

QString DeccaPos::Text(int pattern) const {
    // The pattern must be 0, 1 or 2, as it is not checked.
    const auto index = static_cast<std::size_t>(pattern);
    return Format("  %1d%c %05.2f  ", zone_numbers[index], zone_letters[index], lanes[index]);
}

DeccaPos DeccaZones(const std::array<double, 3>& lane_values) {
    DeccaPos reading;
    for (std::size_t pattern = 0; pattern < 3; ++pattern) {
        const double value = lane_values[pattern];
        const int lanes = kLanesPerZone[pattern];
        // Red 250 gives zone 10, which is number 2, letter A, lane 10; green 100 gives zone 5,
        // which is 1F, lane 40. Rounding down also keeps values below 0 in range: red -1 becomes
        // 0J, lane 23.
        const double zone = std::floor(value / lanes);
        const int number = static_cast<int>(std::floor(zone / 10)) + 1;
        reading.zone_numbers[pattern] = number;
        reading.zone_letters[pattern] = static_cast<char>('A' + static_cast<int>(zone) - (number - 1) * 10);
        reading.lanes[pattern] = value - zone * lanes + kFirstLane[pattern];
    }
    return reading;
}

DeccaConverter::DeccaConverter() {
    for (int index = 0; index < kChainCount; ++index) chains_[index] = BuildChain(kChains[index]);
}

bool DeccaConverter::SelectChain(int number) {
    // Cleared first, so that an unknown number does not leave the earlier chain selected.
    selected_ = nullptr;
    for (DeccaChain& chain : chains_) {
        if (chain.number == number) selected_ = &chain;
    }
    return selected_ != nullptr;
}

bool DeccaConverter::SelectChainAt(int index) {
    selected_ = index >= 0 && index < kChainCount ? &chains_[static_cast<std::size_t>(index)] : nullptr;
    return selected_ != nullptr;
}

void DeccaConverter::SetCorrections(int number, double red, double green, double purple) {
    for (DeccaChain& chain : chains_) {
        // Kept with the chain whether it is selected or not, so the corrections survive a change
        // of selection.
        if (chain.number == number) chain.corrections = {red, green, purple};
    }
}

DeccaPos DeccaConverter::ToDecca(LatLon position) const {
    std::array<double, 3> lane_values{};
    // Without a chain the values stay 0, which reads as zone 1A with lanes 0, 30 and 50, not as a
    // blank.
    if (selected_) {
        const double to_master = Metres(position, selected_->master);
        for (std::size_t pattern = 0; pattern < 3; ++pattern) {
            const double to_slave = Metres(position, selected_->slaves[pattern]);
            // Adding the baseline makes the count start at the master: there the distance to the
            // slave equals the baseline and the value is 0. At the slave it is twice the baseline
            // over the lane length, so 100 km with lanes of 1000 m gives 200. The correction is
            // added in lanes.
            lane_values[pattern] =
                (to_master - to_slave + selected_->baselines[pattern]) / selected_->lane_lengths[pattern] +
                selected_->corrections[pattern];
        }
    }
    return DeccaZones(lane_values);
}

}  // namespace kestrova
