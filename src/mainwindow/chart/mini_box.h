/// The small chart in the side panel: the main chart's surroundings, the water ahead, or a magnifier.
#pragma once

#include <QWidget>

#include "overlays/overlay_list.h"

namespace kestrova {

class ChartWindow;
class MapView;
class ZoomController;
struct InteractionState;

/// Dragging the main chart's outline moves that chart; a left or right click zooms the small one.
class MiniBox : public QWidget {
    Q_OBJECT

public:
    MiniBox(MapView& second_view, const ChartWindow& main_chart, ZoomController& zoom,
            const InteractionState& interaction, const ViewState& view, const Settings& settings,
            const ChartColours& colours);

    /// Painted between the chart and the outline.
    void SetOwnShipOverlay(Overlay overlay) { own_ship_ = std::move(overlay); }
    /// Is asked first about each click, and says whether it has used it up.
    void SetClickFilter(std::function<bool()> filter) { click_filter_ = std::move(filter); }

    void DrawOverviewMap() { update(); }

Q_SIGNALS:
    void OperatorActive();
    /// The outline has been dragged, and the main chart is to be centred there.
    void ChartDragged(kestrova::GeoPoint centre);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void MiniBoxMouseDown(Qt::MouseButton button, QPoint point);
    void MiniBoxMouseMove(QPoint point);
    void MiniBoxMouseUp(Qt::MouseButton button);
    bool IsUsable() const;
    bool IsMagnifying() const;
    void MiniBoxClick(Qt::MouseButton button);
    /// Where the main chart's middle would be if the outline were dropped now.
    GeoPoint DraggedCentre() const;
    void PaintOutline(const PaintContext& context) const;
    void PaintMagnifier(QPainter& painter) const;

    MapView& second_view_;
    const ChartWindow& main_chart_;
    ZoomController& zoom_;
    const InteractionState& interaction_;
    const ViewState& view_;
    const Settings& settings_;
    const ChartColours& colours_;
    Overlay own_ship_;
    std::function<bool()> click_filter_;

    bool MiniButtonHeld = false;
    bool MiniDragging = false;  ///< The press has become a drag.
    QPoint MiniDragStart;
    QPoint MiniDragOffset;
};

}  // namespace kestrova
