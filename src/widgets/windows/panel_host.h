/// What a floating window or panel needs of the window that it floats in.
#pragma once

#include <QRect>

class QWidget;

namespace kestrova {

class PanelHost {
public:
    virtual ~PanelHost() = default;

    /// The parent of everything that floats. With none, each is a window of its own.
    virtual QWidget* Surface() = 0;
    /// The part of the surface that the bars and the side panel leave free.
    virtual QRect ChartArea() const = 0;
    /// Puts the panels that have a fixed place there. Panels call it themselves when they come, go or change size.
    virtual void ArrangePanels() = 0;
};

/// Any widget as a host, for programs without a chart and for tests: windows open in its middle and stay where put.
class PlainHost : public PanelHost {
public:
    explicit PlainHost(QWidget* surface = nullptr) : surface_(surface) {}

    QWidget* Surface() override { return surface_; }
    QRect ChartArea() const override;
    void ArrangePanels() override {}

private:
    QWidget* surface_;
};

/// The window's geometry once it is inside the area: moved, and made smaller only if it could not fit otherwise.
QRect KeepWindowInChartArea(QRect window, const QRect& area);

}  // namespace kestrova
