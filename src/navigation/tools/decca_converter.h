/// The pointer's position as the readings of a Decca chain: for its red, green and purple patterns a zone and a lane,
/// for navigators who still work with Decca lattice charts.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "geo/position.h"

namespace kestrova {

/// "058 31 18.690 N" or "005 00 34.392 E": degrees, minutes and seconds, then the hemisphere. None when it is not one.
std::optional<double> ParseDmsText(const QString& text);

struct DeccaChain {
    int number = -1;
    QString name;
    LatLon master;
    std::array<LatLon, 3> slaves;          ///< Red, green, purple.
    std::array<double, 3> baselines{};     ///< Metres from the master.
    std::array<double, 3> lane_lengths{};  ///< Metres of path difference per lane.
    std::array<double, 3> corrections{};   ///< Lanes.
};

/// One reading: red, green and purple.
struct DeccaPos {
    std::array<int, 3> zone_numbers{};
    std::array<char, 3> zone_letters{};
    std::array<double, 3> lanes{};

    /// "  1A 00.00  "
    QString Text(int pattern) const;
    QString RedText() const { return Text(0); }
    QString GreenText() const { return Text(1); }
    QString PurpleText() const { return Text(2); }
};

/// The reading of the lane values of one chain's three patterns.
DeccaPos DeccaZones(const std::array<double, 3>& lane_values);

class DeccaConverter {
public:
    static constexpr int kChainCount = 6;

    DeccaConverter();

    const std::array<DeccaChain, kChainCount>& Chains() const { return chains_; }
    /// By chain number (25 is Skagerrak 10B). False, with none selected, for a number that is no chain's.
    bool SelectChain(int number);
    /// By the place in the table, as the settings keep it. False, with none selected, outside the table.
    bool SelectChainAt(int index);
    const DeccaChain* Selected() const { return selected_; }
    /// Lanes; a number that is no chain's changes nothing.
    void SetCorrections(int number, double red, double green, double purple);
    /// Without a chain selected, the reading of lane values 0.
    DeccaPos ToDecca(LatLon position) const;

private:
    std::array<DeccaChain, kChainCount> chains_;
    DeccaChain* selected_ = nullptr;
};

}  // namespace kestrova
