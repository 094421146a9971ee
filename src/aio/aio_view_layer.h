/// The notice overlay of a chart view: it puts the overlay's painters at the view's layer hooks, keeps the options
/// and the selection, and answers the notice window from the picture that is shown.
#pragma once

#include <QObject>

#include "aio/aio_layer_renderer.h"
#include "chartview/map_view.h"

namespace kestrova {

/// Only the main view draws notices. Lives on the main thread, as its view does.
class AioViewLayer : public QObject {
    Q_OBJECT

public:
    /// Without a manager the view shows no notices.
    AioViewLayer(MapView& view, KetrellAIOManager* manager);
    ~AioViewLayer() override;

    /// When the view has been added to its manager, and again when a chart database has been added. The options
    /// and the selection outlast it.
    void InitAioLayer();
    /// When the chart loader takes a database away.
    void RemoveAioLayer();
    /// The overlay is drawn.
    bool IsReady() const { return ready_; }
    /// The overlay's datasets, as the last InitAioLayer found them.
    const AioDatasets& Datasets() const { return datasets_; }

    /// The window's seven options. False when the view draws no notices.
    bool SetAioVisibility(const AioVisibility& visibility);
    const AioVisibility& Visibility() const { return visibility_; }
    void SelectAioFeature(const AioFeatureId& id);
    void ClearAioSelection();
    const std::optional<AioFeatureId>& SelectedFeature() const { return selected_; }

    /// Fills `features` with every notice of the shown picture, and `id` with the first of those under the position
    /// (the smallest identity), or none. False when the view draws no notices.
    bool GetAioFeaturesAt(GeoPoint position, std::vector<AioFeature>& features, std::optional<AioFeatureId>& id) const;
    /// Fills `features` with the notices of the shown picture under the position, in identity order. False when the
    /// view draws no notices.
    bool FeaturesAtPoint(GeoPoint position, std::vector<AioFeature>& features) const;
    /// The scale of the last ENC cell of the view whose coverage holds the position and whose name contains one of
    /// the names, whatever their letter case; 0 when none does.
    std::uint32_t FindAioFeatureByName(GeoPoint position, const QStringList& names) const;
    /// What the shown picture could not draw; empty when it drew every notice.
    QStringList Faults() const;

private:
    void InstallPainters();
    const AioLayerRecord* ShownRecord() const;
    QPointF ShownPixel(GeoPoint position) const;
    void ReportFaults();

    MapView& view_;
    KetrellAIOManager* manager_;
    bool ready_ = false;
    AioDatasets datasets_;
    AioVisibility visibility_;
    std::optional<AioFeatureId> selected_;
    /// Shared by the renderers that the options and the selection make anew.
    AioBrushesPtr brushes_ = std::make_shared<AioBrushes>();
    QStringList reported_faults_;
};

}  // namespace kestrova
