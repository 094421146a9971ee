/*
 * Sums up the charts at one place by scale band and answers what the display needs from that:
 * button texts, chart status and whether a band zoom may go on. EvaluateBands fills the coverage,
 * and the methods only read it. A higher band index means a larger scale, so a search for better
 * charts starts just after the band in use.
 */
#include "mainwindow/chart/scale_bands.h"

#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kGlobalCoverageLevel = 16;
constexpr int kFirstSuppressedBand = static_cast<int>(ScaleBand::kCoastal);

}  // namespace

int BandCoverage::BandZoomLevel() const {
    // Band 0 does not use its own entry of the table, 17, but 16.
    return in_use == 0 ? kGlobalCoverageLevel : kBandZoomLevels[in_use];
}

QString BandCoverage::Text(int band) const {
    const Band& shown = bands[band];
    if (!shown.available) return "---";
    if (shown.enc) return Format("ENC 1:%u", shown.scale);
    // A background chart counts as suppressed unless it is more than about twice as detailed as
    // the ENC one band below: beside an ENC of 1:90000, 1:50000 is suppressed and 1:40000 is not.
    const bool suppressed =
        band >= kFirstSuppressedBand && bands[band - 1].enc && shown.scale >= bands[band - 1].scale / 2;
    return Format("CM93 1:%u%s", shown.scale, suppressed ? " supressed by ENC!" : "");
}

ChartStatus BandCoverage::Status(bool paper_presentation) const {
    if (unofficial) return ChartStatus::kNotOfficial;
    if (paper_presentation) return ChartStatus::kNormal;
    if (std::any_of(bands.begin() + in_use + 1, bands.end(), [](const Band& band) { return band.enc; })) {
        return ChartStatus::kLargerScaleAvailable;
    }
    return std::ranges::any_of(bands, &Band::available) ? ChartStatus::kNormal : ChartStatus::kNoChart;
}

bool BandCoverage::BandZoomAllowed(int scale) const {
    constexpr int kLargestScale = 1500;
    constexpr std::int64_t kMostOverscale = 5;
    // Five times overscaled or more: with a band of 1:22000 this begins at 1:4400. The 64-bit
    // factor keeps the product from overflowing.
    const bool overscaled = scale * kMostOverscale <= bands[in_use].scale;
    const bool has_better =
        std::any_of(bands.begin() + in_use + 1, bands.end(), [](const Band& band) { return band.available; });
    return scale > kLargestScale && !(overscaled && has_better);
}

BandCoverage EvaluateBands(std::span<const TMapViewScaleLevel> levels, std::span<const TMapLegendData> legend) {
    BandCoverage coverage;
    int first_enc = kScaleBandCount;
    int last_enc = -1;
    for (const TMapViewScaleLevel& level : levels) {
        const int band = static_cast<int>(level.level);
        coverage.bands[band] = {.available = true, .enc = !level.world, .scale = level.scale};
        if (level.world) continue;
        first_enc = std::min(first_enc, band);
        last_enc = std::max(last_enc, band);
    }
    // Between two ENCs a background chart is no choice.
    for (int band = first_enc + 1; band < last_enc; ++band) coverage.bands[band].available = coverage.bands[band].enc;

    // The lowest ENC band is the fallback, or band 0 without any ENC; a chart marked current in
    // the legend overrides it, the last such one winning.
    if (last_enc >= 0) coverage.in_use = first_enc;
    for (const TMapLegendData& chart : legend) {
        if (chart.current) coverage.in_use = static_cast<int>(chart.band);
        coverage.unofficial |= !chart.official;
    }
    return coverage;
}

QString ScaleText(int scale) {
    constexpr int kMillion = 1'000'000;
    // Whole millions only: 3,500,000 reads "1:3M".
    return scale < kMillion ? Format("1:%d", scale) : Format("1:%dM", scale / kMillion);
}

}  // namespace kestrova
