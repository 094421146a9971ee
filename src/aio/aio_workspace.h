/// The notice overlay's data: the chart database "AIO", installed from an unencrypted S-57 exchange set, read as an
/// immutable snapshot that a drawing thread may take along.
#pragma once

#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "aio/aio_styles.h"
#include "chartengine/store/chart_library.h"

namespace kestrova {

inline constexpr char kAioDatabase[] = "AIO";

/// One notice that a query found. It keeps its cell, with the notice's text and picture files, alive.
struct AioFeature {
    Feature feature;
    std::size_t dataset = 0;  ///< Its cell's index in the workspace's datasets.
    AioCategory category = AioCategory::kT;
    CellPtr cell;
};

struct AioQueryResult {
    std::vector<AioFeature> features;  ///< By dataset, then in the cell's order.
    std::vector<CellPtr> cells;        ///< Keeps the features' cells open.
    QStringList faults;                ///< Datasets that could not be read; the others were searched.
};

/// What the overlay's catalogue says of one dataset. A default record is the one of a dataset not yet catalogued.
struct S57_VerifyData {
    QString name;
    QString update_text;  ///< The update as "%03d".
    int edition = -1;
    int update = -1;
    /// Kept with the record for the datasets' own checks; the catalogue sets them to -1.
    std::array<int, 2> further_numbers{-1, -1};
    /// Days since 30 December 1899, as the chart datasets' own clock counts; the catalogue sets them to 0.
    std::array<double, 2> dates{1.0, 1.0};
    std::uint8_t flag = 0;

    bool operator==(const S57_VerifyData&) const = default;
};

/// By dataset name.
using AioDatasets = std::map<QString, S57_VerifyData>;

class AioWorkspace {
public:
    explicit AioWorkspace(ChartDatabasePtr database) : database_(std::move(database)) {}

    /// The datasets: their names, editions, updates, dates and coverage, which notices are cut to.
    std::span<const CellInfo> Datasets() const { return database_->Cells(); }
    AioDatasets Catalogue() const;

    /// The notices whose geometry meets the box and whose category the options show. Other classes are never listed.
    AioQueryResult QueryFeatures(const GeoRect& box, const AioVisibility& visibility) const;

    /// Of a dataset: a notice's text and picture files are found by name in its own cell.
    CellPtr OpenDataset(std::size_t index) const { return database_->OpenCell(index); }

private:
    ChartDatabasePtr database_;
};

using AioWorkspacePtr = std::shared_ptr<const AioWorkspace>;

/// Opens the overlay's database and keeps it open for every reader until it is closed. Lives on the main thread;
/// readers on other threads are handed the snapshot.
class KetrellAIOWorkspaceProvider {
public:
    explicit KetrellAIOWorkspaceProvider(ChartLibrary library) : library_(std::move(library)) {}

    /// Whether an overlay is installed, whatever the switch.
    bool IsAIOAvailable();
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    /// Null when the switch is off or no overlay is installed. A call that finds none caches nothing, so an overlay
    /// installed later is found by the next call.
    AioWorkspacePtr GetWorkspace();
    void CloseWorkspace() { workspace_.reset(); }
    void ResetWorkspace() { CloseWorkspace(); }

    /// The chart loader takes the database to install into it, and no overlay is shown until it gives it back; what
    /// was open before is old by then.
    void DatabaseNeeded(const QString& name);
    void DatabaseReleased(const QString& name);

private:
    AioWorkspacePtr OpenWorkspace();

    ChartLibrary library_;
    bool enabled_ = true;
    bool held_by_loader_ = false;
    AioWorkspacePtr workspace_;
};

/// The middle of a box given in degrees, longitude wrapped into [-180, 180). A box whose west edge lies east of its
/// east edge crosses 180 degrees.
LatLon GeoCentre(double west, double south, double east, double north);

/// Empties the map, then fills it from the open workspace's catalogue; it stays empty when no overlay is open.
void Initialize(KetrellAIOWorkspaceProvider& provider, AioDatasets& datasets);

}  // namespace kestrova
