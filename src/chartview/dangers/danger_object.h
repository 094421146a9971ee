/// What the antigrounding checks find, and the one search behind both of them.
#pragma once

#include <QDate>
#include <span>
#include <stop_token>
#include <vector>

#include "chartengine/query/chart_object.h"
#include "presentation/object_class_names.h"

namespace kestrova {

/// In place of a chart's name, for what no chart holds.
inline constexpr char kNoChartName[] = "---";
/// The class of a finding whose object has not been read.
inline constexpr int kUnknownClass = -1;

struct TDangerObject {
    ChartObjectId ObjectId;
    QString DatabaseName;
    int ClassCode = kUnknownClass;
    QString DepthText;                  ///< A clearance reads as a negative depth.
    bool Expired = false;               ///< Its end date lies before the first day searched.
    bool NotYetValid = false;           ///< Its start date lies after the first day searched.
    int LegIndex = -1;                  ///< Route check only.
    bool LegFlag = false;               ///< In the turn at the start of that leg.
    std::optional<ChartObject> object;  ///< None for uncharted water and for a failure.

    /// Stands for a search that did not run to its end.
    static TDangerObject FailureMarker(const QString& database = {}) {
        return {.DatabaseName = database, .ClassCode = kAntigroundingFailureClass};
    }
    bool IsFailure() const { return ClassCode == kAntigroundingFailureClass; }
};

/// The dangers that one search found in one chart database, whether or not each became a finding: the chart marks
/// them all.
struct TDatabaseDangerObjects {
    QString DatabaseName;
    std::vector<ChartObjectId> ObjectIds;
    std::vector<ChartObject>
        objects;  ///< The objects of `ObjectIds`, in the same order, to be drawn without a look-up.
};

struct DangerLists {
    std::vector<TDangerObject> dangers;
    std::vector<TDangerObject> areas;  ///< With special conditions.
    /// One entry for each database searched, in the order searched.
    std::vector<TDatabaseDangerObjects> DatabaseDangerObjects;

    bool IsEmpty() const { return dangers.empty() && areas.empty(); }
};

/// The finding's object as the charts now hold it, looked up by its id in the first of `databases` that has its
/// database's name; none once that chart is no longer loaded, or no longer holds the object.
std::optional<ChartObject> GetDangerObjectReference(const ChartDatabases& databases, const TDangerObject& finding);

/// All that a search needs, by value, so that it can run on any thread.
struct DangerSearch {
    ChartDatabases databases;
    double safety_contour = 0;  ///< Metres; also the safety depth.
    double ship_height = 0;
    bool SkipNonEncDatabases = false;
    QDate first_day;  ///< Today: dated objects are found and marked as expired or not yet valid from it.
    QDate last_day;

    /// Adds what lies in the polygon, whatever its dates. False when the water may hold more than was found.
    [[nodiscard]] bool Run(std::span<const GeoPoint> polygon, DangerLists& found, std::stop_token stop) const;
};

}  // namespace kestrova
