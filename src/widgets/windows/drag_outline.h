/// The dashed outline that shows where a panel that is being dragged will land.
#pragma once

#include <QWidget>

namespace kestrova {

class DragOutline : public QWidget {
public:
    explicit DragOutline(QWidget* surface);
    /// The rectangle in the surface's coordinates.
    void ShowAt(const QRect& place);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrova
