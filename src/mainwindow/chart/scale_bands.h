/// What the eight scale bands hold at one place, and which of them is in use.
#pragma once

#include <span>

#include "chartview/chart_legend.h"
#include "core/state/view_state.h"

namespace kestrova {

/// The zoom level that each band's button sets.
inline constexpr std::array<int, kScaleBandCount> kBandZoomLevels = {17, 15, 14, 12, 10, 7, 4, 1};

struct BandCoverage {
    struct Band {
        bool available = false;
        bool enc = false;  ///< Its chart is not from an overview database.
        std::uint32_t scale = 0;
    };

    std::array<Band, kScaleBandCount> bands;
    int in_use = 0;
    bool unofficial = false;  ///< The picture holds a chart that no hydrographic office issued.

    int BandZoomLevel() const;
    /// "ENC 1:22000"; "---" for a band without a chart.
    QString Text(int band) const;
    ChartStatus Status(bool paper_presentation) const;
    /// Whether a zoom from this scale may keep the charts of the band in use, though better ones may exist.
    bool BandZoomAllowed(int scale) const;
};

BandCoverage EvaluateBands(std::span<const TMapViewScaleLevel> levels, std::span<const TMapLegendData> legend);

/// "1:22000", and from a million "1:2M".
QString ScaleText(int scale);

}  // namespace kestrova
