/// The widget that shows the chart window and hands the pointer's events on.
#pragma once

#include <QWidget>

#include "mainwindow/chart/pointer_shapes.h"

namespace kestrova {

class ChartPointer;
class ChartWindow;

class MapBox : public QWidget {
    Q_OBJECT

public:
    MapBox(ChartWindow& window, ChartPointer& pointer, const ChartColours& colours);

    void ShowShape(PointerShape shape);
    /// The shape last shown; none before the first.
    std::optional<PointerShape> Shape() const { return shape_; }
    void CentrePointer();
    /// From the bars and windows that are shown over it.
    EdgeZones MeasureEdgeZones() const;
    /// Whether the pointer is over the chart, and not over a window or bar that lies on it.
    bool PointerOver() const { return pointer_over_; }

Q_SIGNALS:
    /// The pointer has left the chart, for a window on it or the rest of the screen.
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ChartWindow& window_;
    ChartPointer& pointer_;
    const ChartColours& colours_;
    std::optional<PointerShape> shape_;
    bool pointer_seen_ = false;
    bool pointer_over_ = false;
    int wheel_turn_ = 0;  ///< What a fine wheel or a touch pad has turned towards the next notch.
};

}  // namespace kestrova
