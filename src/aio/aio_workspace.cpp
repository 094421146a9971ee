/*
 * Reads the notice overlay's chart database: one part lists its cells as a catalogue, one searches
 * them for the notices in a box, and the provider opens and caches the snapshot that both work on.
 * While the chart loader holds the database nothing is opened, and giving it back drops the cached
 * snapshot, so that the next request reads the new installation. Readers that still hold the old
 * snapshot keep it alive themselves.
 */
#include "aio/aio_workspace.h"

#include <cmath>

#include "platform/text.h"

namespace kestrova {

AioDatasets AioWorkspace::Catalogue() const {
    AioDatasets datasets;
    for (const CellInfo& cell : Datasets()) {
        // Of two cells with the same name the later one stays. Update 7 gives the text "007".
        datasets[cell.name] = {.name = cell.name,
                               .update_text = Format("%03d", cell.update),
                               .edition = cell.edition,
                               .update = cell.update,
                               .further_numbers = {-1, -1},
                               .dates = {0.0, 0.0},
                               .flag = 0};
    }
    return datasets;
}

AioQueryResult AioWorkspace::QueryFeatures(const GeoRect& box, const AioVisibility& visibility) const {
    AioQueryResult result;
    for (const std::size_t index : database_->CellsIn(box)) {
        CellPtr cell = database_->OpenCell(index);
        if (!cell) {
            result.faults << Format("The notices of %s cannot be read.", Datasets()[index].name);
            continue;
        }
        bool any = false;
        for (const Feature& feature : cell->FeaturesIn(box)) {
            const auto category = AioCategoryOf(static_cast<int>(feature.Class()), feature.Text(Attribute::OBJNAM));
            if (!category || !visibility.Shows(*category)) continue;
            result.features.push_back({feature, index, *category, cell});
            any = true;
        }
        // A cell is moved only after the loop, because each feature copies the pointer. A cell
        // with no shown notice is left out.
        if (any) result.cells.push_back(std::move(cell));
    }
    return result;
}

bool KetrellAIOWorkspaceProvider::IsAIOAvailable() {
    return OpenWorkspace() != nullptr;
}

AioWorkspacePtr KetrellAIOWorkspaceProvider::GetWorkspace() {
    return enabled_ ? OpenWorkspace() : nullptr;
}

AioWorkspacePtr KetrellAIOWorkspaceProvider::OpenWorkspace() {
    if (!workspace_ && !held_by_loader_) {
        if (ChartDatabasePtr database = library_.Has(kAioDatabase) ? library_.Open(kAioDatabase) : nullptr) {
            workspace_ = std::make_shared<const AioWorkspace>(std::move(database));
        }
    }
    return workspace_;
}

void KetrellAIOWorkspaceProvider::DatabaseNeeded(const QString& name) {
    if (name != kAioDatabase) return;
    held_by_loader_ = true;
    CloseWorkspace();
}

void KetrellAIOWorkspaceProvider::DatabaseReleased(const QString& name) {
    if (name != kAioDatabase) return;
    held_by_loader_ = false;
    ResetWorkspace();
}

LatLon GeoCentre(double west, double south, double east, double north) {
    constexpr double kTurn = 360;
    const double eastward = west > east ? east + kTurn : east;
    double longitude = west == east ? west : west + (eastward - west) * 0.5;
    // From 170 to -170 the east edge becomes 190 and the middle 180; shifted by 180 and wrapped it
    // is 0, so the result is -180. fmod keeps the sign of its operand, hence the correction below.
    longitude = std::fmod(longitude + kTurn / 2, kTurn);
    if (longitude < 0) longitude += kTurn;
    const double latitude = south == north ? south : (south + north) * 0.5;
    return {.lat = latitude, .lon = longitude - kTurn / 2};
}

void Initialize(KetrellAIOWorkspaceProvider& provider, AioDatasets& datasets) {
    datasets.clear();
    if (const AioWorkspacePtr workspace = provider.GetWorkspace()) datasets = workspace->Catalogue();
}

}  // namespace kestrova
