/// A chart object that a query found. Unlike a bare Feature it keeps its cell alive.
#pragma once

#include <optional>

#include "chartengine/store/chart_database.h"

namespace kestrova {

struct ChartObject {
    QString database;
    CellPtr cell;
    std::uint32_t feature_index = 0;
    std::optional<std::uint32_t> sounding = {};  ///< Set for a single sounding of a cluster.

    Feature GetFeature() const { return cell->At(feature_index); }
    ObjectClass Class() const { return GetFeature().Class(); }
    ChartObjectId Id() const;
    /// A single sounding is a point.
    Primitive Kind() const;
    GeoPoint Position() const;
    GeoRect Box() const;
    /// Like the feature's, but a single sounding has its depth as VALSOU.
    std::optional<double> Number(Attribute attribute) const;
};

std::optional<ChartObject> FindChartObject(const ChartDatabase& database, const ChartObjectId& id);

}  // namespace kestrova
