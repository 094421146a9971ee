/// What is known of a cell without opening it.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "geo/position.h"

namespace kestrova {

/// A closed ring: its last point repeats its first.
using GeoRing = std::vector<GeoPoint>;

enum class UsageBand : std::uint8_t { kUnknown, kOverview, kGeneral, kCoastal, kApproach, kHarbour, kBerthing };

struct CellInfo {
    QString name;  ///< "US5BOSCC"
    int edition = 0;
    int update = 0;           ///< The last update applied.
    QDate issue_date;         ///< Of the base cell.
    QDate update_date;        ///< Issue date of the last update applied; the base cell's when there is none.
    std::uint32_t scale = 0;  ///< Denominator of the compilation scale.
    UsageBand usage = UsageBand::kUnknown;
    int agency = 0;  ///< The producer's code.
    QString comment;
    int horizontal_datum = 0;  ///< A value of HORDAT.
    int vertical_datum = 0;    ///< A value of VERDAT, for heights.
    int sounding_datum = 0;    ///< A value of VERDAT, for depths.
    int depth_unit = 0;        ///< A value of DUNITS.
    int height_unit = 0;       ///< A value of HUNITS.
    int feature_count = 0;     ///< A cluster of soundings counts as one.
    /// The SCAMIN past which most of its soundings, and most of its lights, buoys and beacons, are hidden. 0 when
    /// most of them have none, or the cell was installed before this was recorded.
    std::uint32_t soundings_scamin = 0;
    std::uint32_t aids_scamin = 0;
    GeoRect box;
    /// Where the cell has data, by the even-odd rule. Never empty: a cell that states no coverage has its box.
    std::vector<GeoRing> coverage;

    bool Covers(GeoPoint point) const;
    /// Whether its SCAMIN hides most of its soundings, or most of its aids to navigation, at the denominator.
    bool HidesDepthsAt(double scale) const { return soundings_scamin != 0 && scale > soundings_scamin; }
    bool HidesDepthsOrAidsAt(double scale) const {
        return HidesDepthsAt(scale) || (aids_scamin != 0 && scale > aids_scamin);
    }
};

/// The usage band that a cell of this compilation scale most likely has, for one that states none.
UsageBand UsageOfScale(std::uint32_t scale);
/// The band that the producer gave the cell (DSID INTU), else the one of its scale.
UsageBand UsageOf(const CellInfo& cell);

/// The order in which overlapping cells take a place: the larger scale, then the higher band, then the newer issue.
bool IsBetterCell(const CellInfo& a, const CellInfo& b);

}  // namespace kestrova
