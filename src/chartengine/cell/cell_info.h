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
    /// The SCAMIN past which all of its soundings, and all of its lights, buoys and beacons, are hidden: the largest
    /// that they carry. UINT32_MAX when one of them has none, so that it shows at any scale; 0 when the cell has none.
    std::uint32_t soundings_scamin = 0;
    std::uint32_t aids_scamin = 0;
    GeoRect box;
    /// Where the cell has data, by the even-odd rule. Never empty: a cell that states no coverage has its box.
    std::vector<GeoRing> coverage;

    bool Covers(GeoPoint point) const;
    /// Whether SCAMIN hides its soundings at the denominator.
    bool HidesDepthsAt(double scale) const { return soundings_scamin != 0 && scale > soundings_scamin; }
    /// Whether SCAMIN has taken away all that it governs of the cell, soundings and aids to navigation alike, at the
    /// denominator. Only then may a smaller-scale cell take its place: it loses nothing that the cell still shows.
    bool IsEmptiedByScaminAt(double scale) const {
        const bool aids_hidden = aids_scamin != 0 && scale > aids_scamin;
        return (HidesDepthsAt(scale) || aids_hidden) && (soundings_scamin == 0 || HidesDepthsAt(scale)) &&
               (aids_scamin == 0 || aids_hidden);
    }
};

/// The usage band that a cell of this compilation scale most likely has, for one that states none.
UsageBand UsageOfScale(std::uint32_t scale);
/// The band that the producer gave the cell (DSID INTU), else the one of its scale.
UsageBand UsageOf(const CellInfo& cell);

/// The order in which overlapping cells take a place: the larger scale, then the higher band, then the newer issue.
bool IsBetterCell(const CellInfo& a, const CellInfo& b);

}  // namespace kestrova
