/*
 * Ties the notice overlay to one chart view. InitAioLayer settles whether there is an overlay to
 * draw, and InstallPainters, through which both layers are set, gives the view new painters or
 * empties them. Painters carry the options and the selection as values, so a change to either
 * installs new ones. The point queries and the fault list read the record of the picture on show,
 * so they can lag behind the latest options.
 */
#include "aio/aio_view_layer.h"

#include "chartview/chart_log.h"

namespace kestrova {

AioViewLayer::AioViewLayer(MapView& view, KetrellAIOManager* manager) : view_(view), manager_(manager) {
    connect(&view_, &MapView::PictureReady, this, &AioViewLayer::ReportFaults);
}

AioViewLayer::~AioViewLayer() {
    // The view is held by reference and must still exist here, as its layers are emptied through
    // it.
    if (ready_) RemoveAioLayer();
}

void AioViewLayer::InitAioLayer() {
    ready_ = false;
    datasets_.clear();
    if (!manager_ || view_.Id() != ViewId::kMain || !view_.IsReady()) return;
    KetrellAIOWorkspaceProvider& provider = manager_->GetWorkspaceProvider();
    if (!provider.GetWorkspace()) {
        InstallPainters();
        return;
    }
    Initialize(provider, datasets_);
    // Must be set before InstallPainters, which empties both layers while it is false.
    ready_ = true;
    // The options and the selection are the operator's, and outlast the renderers.
    InstallPainters();
}

void AioViewLayer::RemoveAioLayer() {
    datasets_.clear();
    ready_ = false;
    InstallPainters();
}

void AioViewLayer::InstallPainters() {
    const MapView::Batch batch(view_);
    if (!ready_) {
        view_.SetLayer(ChartLayer::kNotices, {});
        view_.SetLayer(ChartLayer::kNoticeLabels, {});
        return;
    }
    for (auto& [layer, painter] :
         AioLayerPainters(manager_->GetWorkspaceProvider().GetWorkspace(), visibility_, selected_, brushes_)) {
        view_.SetLayer(layer, std::move(painter));
    }
}

bool AioViewLayer::SetAioVisibility(const AioVisibility& visibility) {
    // Kept even when there is no overlay yet, so that a later InitAioLayer draws with it; the
    // result tells whether new painters were installed.
    visibility_ = visibility;
    if (!ready_) return false;
    InstallPainters();
    return true;
}

void AioViewLayer::SelectAioFeature(const AioFeatureId& id) {
    selected_ = id;
    if (ready_) InstallPainters();
}

void AioViewLayer::ClearAioSelection() {
    selected_.reset();
    if (ready_) InstallPainters();
}

const AioLayerRecord* AioViewLayer::ShownRecord() const {
    const ScenePtr& scene = view_.ShownScene();
    if (!ready_ || !scene) return nullptr;
    const auto record = scene->picture.layer_records.find(static_cast<int>(ChartLayer::kNotices));
    if (record == scene->picture.layer_records.end()) return nullptr;
    // Null also for a record of another type. The picture owns the record, so the pointer must not
    // be kept beyond it.
    return dynamic_cast<const AioLayerRecord*>(record->second.get());
}

bool AioViewLayer::GetAioFeaturesAt(GeoPoint position, std::vector<AioFeature>& features,
                                    std::optional<AioFeatureId>& id) const {
    features.clear();
    id.reset();
    if (!ready_) return false;
    const AioLayerRecord* record = ShownRecord();
    // Without a picture's record the answer is still true, with an empty list and no id.
    if (!record) return true;
    // The list holds all notices of the picture, not just those at the position; the position
    // decides the id alone, which is the first hit in identity order.
    features = GetRenderedFeatures(record->features);
    const std::vector<AioFeature> here = kestrova::FeaturesAtPoint(record->features, ShownPixel(position));
    if (!here.empty()) id = here.front().feature.Id();
    return true;
}

bool AioViewLayer::FeaturesAtPoint(GeoPoint position, std::vector<AioFeature>& features) const {
    features.clear();
    if (!ready_) return false;
    if (const AioLayerRecord* record = ShownRecord()) {
        features = kestrova::FeaturesAtPoint(record->features, ShownPixel(position));
    }
    return true;
}

/// Where the position lies in the picture that is shown, which may be older than the view's viewport.
QPointF AioViewLayer::ShownPixel(GeoPoint position) const {
    // Needs a shown scene, so callers first check that ShownRecord is not null.
    return Projection(view_.ShownScene()->picture.viewport).ToPixel(position);
}

std::uint32_t AioViewLayer::FindAioFeatureByName(GeoPoint position, const QStringList& names) const {
    if (!ready_ || names.isEmpty()) return 0;
    std::uint32_t scale = 0;
    // Every ENC database of the view counts: a notice names its cells exactly.
    for (const ChartDatabasePtr& database : view_.Databases()) {
        for (const CellInfo& cell : database->Cells()) {
            const bool named = std::ranges::any_of(
                names, [&](const QString& name) { return cell.name.contains(name, Qt::CaseInsensitive); });
            // The loops run on after a hit, so the last matching cell decides: scales 50000 and
            // then 12000 give 12000. Without a match the result stays 0.
            if (named && cell.box.Contains(position) && cell.Covers(position)) scale = cell.scale;
        }
    }
    return scale;
}

QStringList AioViewLayer::Faults() const {
    const AioLayerRecord* record = ShownRecord();
    return record ? record->faults : QStringList();
}

void AioViewLayer::ReportFaults() {
    const QStringList faults = Faults();
    // The same faults in picture after picture are logged once, not at every redraw.
    if (faults == reported_faults_) return;
    for (const QString& fault : faults) {
        if (!reported_faults_.contains(fault)) qCWarning(ChartLog).noquote() << "Notice not drawn:" << fault;
    }
    // Replaced, not added to: a fault that is gone from one picture and back in a later one is
    // logged again.
    reported_faults_ = faults;
}

}  // namespace kestrova
