/// The tool bars' buttons for scale, orientation and following own ship.
#pragma once

#include <QObject>
#include <Qt>

class QWidget;

namespace kestrova {

class ChartWindow;
class CommandTable;
class MapView;
class ZoomController;
struct OperatorChoices;
struct ViewState;

/// Binds their commands, and keeps them showing what the chart shows.
class ZoomBar : public QObject {
public:
    /// The two scale panels are found among the children of `bars`.
    ZoomBar(CommandTable& commands, QWidget& bars, ZoomController& zoom, const ChartWindow& window,
            const MapView& main_view, const ViewState& view, OperatorChoices& choices);

    /// Left: one level about the middle. Right: the same, keeping the charts of the band in use where they suit.
    void ZoomInBtnMouseDown(Qt::MouseButton button);
    void ZoomOutBtnMouseDown(Qt::MouseButton button);
    /// Right button: switches between following own ship and keeping her in the middle after every click.
    void AutoBtnMouseDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Zoom(int direction, Qt::MouseButton button);
    void BindZoom();
    void BindFollowing();
    void ShowBands();
    /// Under the pointer (hot) the panel shows the scale of the band in use, which a click on it sets; otherwise the
    /// chart's scale, coloured by how it compares with the charts' own.
    void ShowScaleText(bool hot);
    /// The pointer is over one of the two panels.
    void ZoomPanelMouseMove();

    CommandTable& commands_;
    ZoomController& zoom_;
    const ChartWindow& window_;
    const MapView& main_view_;
    const ViewState& view_;
    OperatorChoices& choices_;
    QList<QWidget*> panels_;
    bool ZoomPanelHot = false;
    bool OverScaleShown = false;  ///< The chart is shown at a larger scale than its charts were made for.
};

}  // namespace kestrova
