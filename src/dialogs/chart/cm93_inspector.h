/// The chart object inspector: a list of objects, and all that the chart says of the chosen one.
#pragma once

#include <functional>

#include "chartengine/query/chart_object.h"
#include "chartview/object_search.h"
#include "widgets/windows/floating_window.h"

class QListWidget;
class QTextBrowser;

namespace kestrova {

class DataTable;
class VideoReturnKeys;

class TCM93Inspector : public FloatingWindow {
    Q_OBJECT

public:
    explicit TCM93Inspector(PanelHost& host);

    /// What a query has found at a position. The first is chosen, and the caption gives the position.
    void ShowObjectsAt(GeoPoint position, std::vector<ChartObject> objects);
    /// An alert window that puts its danger object here has it marked on the chart itself: the object is then not
    /// highlighted until the operator chooses one.
    void ShowObject(const ChartObject& object, bool from_alert = false);
    /// Every key here reports the officer at the console; while the bridge display shows another video source a key
    /// only brings the chart system's back (`switch_back` says whether it did).
    void SetVideoReturn(std::function<bool()> switch_back);

Q_SIGNALS:
    /// To be highlighted on the chart; nothing, when the window goes or has nothing to show.
    void ObjectSelected(const std::optional<kestrova::ChartObject>& object);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowObjects(std::vector<ChartObject> objects);
    /// Takes the objects away, and with them the highlight on the chart.
    void FormHide();
    /// Escape closes the window.
    void FormKeyDown(QKeyEvent* event);
    /// The operator has picked the object of that row: its position goes into the caption.
    void XObjectInspector1SelectObject(int row);
    void ShowFiles(std::vector<ObjectFile> files);

    std::vector<ChartObject> objects_;
    bool from_alert_ = false;
    QListWidget* list_;
    DataTable* attributes_;
    QTextBrowser* files_;
    std::vector<ObjectFile> shown_files_;  ///< Their pictures are drawn anew for another colour scheme.
    VideoReturnKeys* video_return_;
};

}  // namespace kestrova
