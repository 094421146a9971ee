/// A panel without a title bar whose outline and background come from the skin pack, and which is moved by dragging
/// its background: a dashed outline shows where it will land until it is let go.
#pragma once

#include <QImage>
#include <QMargins>
#include <optional>

#include "widgets/windows/floating_panel.h"

namespace kestrova {

/// The outline and the day and night pictures of one panel. Empty when the pack or a member is missing.
struct PanelSkin {
    QImage outline;  ///< White is outside the panel.
    QImage day;
    QImage night;  ///< Also at dusk.

    /// "skin3C" loads "skin3CM.bmp", "skin3C1.bmp" and "skin3C3.bmp".
    static PanelSkin FromPack(const QString& pack, const QString& stem);
    bool IsEmpty() const { return outline.isNull(); }
};

class SkinnedPanel : public FloatingPanel {
    Q_OBJECT

public:
    /// `outline_inset`: how far inside the panel's rectangle the drag outline runs.
    SkinnedPanel(PanelHost& host, const QString& name, QMargins outline_inset = {});

    /// The panel takes the skin's outline, stretched to its size, and draws its picture of the scheme. Without one it
    /// stays rectangular and flat.
    void SetSkin(PanelSkin skin);
    bool IsShaped() const { return !skin_.IsEmpty(); }

Q_SIGNALS:
    void OperatorActive();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Outline;

    PanelSkin skin_;
    QMargins inset_;
    std::optional<QPoint> press_;  ///< Where the background was pressed, during a drag.
    Outline* outline_ = nullptr;
};

}  // namespace kestrova
