#include "aio/aio_workspace.h"

#include "platform/text.h"

namespace kestrova {

AioDatasets AioWorkspace::Catalogue() const {
    AioDatasets datasets;
    for (const CellInfo& cell : Datasets()) {
        datasets[cell.name] = {.name = cell.name,
                               .update_text = Format("%03d", cell.update),
                               .edition = cell.edition,
                               .update = cell.update};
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
            result.features.push_back({feature, index, *category});
            any = true;
        }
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

void Initialize(KetrellAIOWorkspaceProvider& provider, AioDatasets& datasets) {
    datasets.clear();
    if (const AioWorkspacePtr workspace = provider.GetWorkspace()) datasets = workspace->Catalogue();
}

}  // namespace kestrova
