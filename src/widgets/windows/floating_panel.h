/// A panel without a title bar that floats over the chart.
#pragma once

#include <QWidget>

#include "widgets/windows/panel_host.h"

namespace kestrova {

/// It starts hidden and grows with its layout. Its `name` is its objectName: the main window's panel layout and the
/// language files know it by that. One that the layout does not know first appears in the middle of the chart.
///
/// The host's surface is its Qt parent, but it may just as well be a member of an object that the surface outlives.
class FloatingPanel : public QWidget {
    Q_OBJECT

public:
    FloatingPanel(PanelHost& host, const QString& name);

    /// Showing also brings it to the front.
    void setVisible(bool visible) override;
    /// The name that the main window's panel layout places it by. A window whose place follows the page it shows
    /// answers another name for each such page.
    virtual QString LayoutName() const { return objectName(); }

Q_SIGNALS:
    /// By show() and hide() only: not when the main window is minimised. Shown comes before the first paint.
    void Shown();
    void Hidden();

protected:
    PanelHost& Host() const { return host_; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PanelHost& host_;
};

}  // namespace kestrova
