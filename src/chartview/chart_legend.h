/// The charts in use, each with what its title block would say.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "chartview/chart_scales.h"

namespace kestrova {

struct Scene;

struct TMapLegendData {
    QString database;
    QString data_set;  ///< The cell's file name: "US5BOSCC.000".
    QString producer;
    QString quality;        ///< "Vessel in zone of confidence B"; empty when the cell gives none.
    bool official = false;  ///< It was issued by a hydrographic office.
    std::uint32_t scale = 0;
    QString depth_units;  ///< As displayed.
    QString height_units;
    QString sounding_datum;
    std::optional<double> magnetic_variation;  ///< Degrees, east positive.
    QString projection;
    QString vertical_datum;
    QString horizontal_datum;
    QDate edition_date;
    int edition = 0;
    QDate update_date;
    int update = 0;
    double safety_depth = 0;
    double wanted_safety_contour = 0;
    std::optional<double> safety_contour;  ///< The one that is drawn bold in this cell.
    ScaleBand band = ScaleBand::kGlobal;
    bool current = false;    ///< It is the chart shown at the position.
    ChartObjectId coverage;  ///< The object to highlight for this chart; null when it has none.
    CellPtr cell;

    /// "10"; "off screen" when the cell has a safety contour, but not in the picture; else "none".
    QString SafetyContourText() const;
};

/// One record for each cell in the picture. `own_ship` is nothing when the legend is for the centre of the picture.
std::vector<TMapLegendData> CollectLegend(const Scene& scene, std::optional<GeoPoint> own_ship,
                                          const GeoRect& visible_area);

}  // namespace kestrova
