/// The 3D view of the sea floor: the buttons "Std" and "User", the "2D/3D" page, and the depth picture laid over the
/// chart.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/system/dpt_edit.h"
#include "mainwindow/chart/depth_edit_tool.h"
#include "mainwindow/chart/three_d_link.h"

namespace kestrova {

class ChartArea;
class ChartExtrasArea;
class DataArea;
class ThreeDPage;

class ThreeDArea : public QObject {
public:
    ThreeDArea(Console& console, DataArea& data, ChartArea& chart, ChartExtrasArea& extras);

    ThreeDLink link;
    TDptEdit depth_editor;

    /// The page, once the side panel has it: only while the exchange is available.
    void ConnectPage(ThreeDPage& page);

    void Show2DBtnClick(bool down);
    void Show3DBtnClick(bool down);
    /// `TForm1::Export3DClip`, with the "no" pointer while it writes.
    void Export3DClip();

    /// "Std" has gone up or down: the Data page's choices follow, since "3D depths" goes with it.
    std::function<void()> std_switched;

private:
    /// What both buttons do first: north up, a display with depths, and the program folder as the working folder.
    void PrepareTheChart();
    void AfterFullRedraw();
    void TakeDepthPicture();
    bool IsCloseEnough() const;
    /// A query click on a marked depth cell.
    void EditDepth(const DepthPoint& point, QPoint pixel);
    /// Once per own-ship pass: a new place of the viewer's pointer goes into the cursor figures.
    void FollowViewerCursor();

    Console& console_;
    ChartArea& chart_;
    ChartExtrasArea& extras_;
    SeabedTiles& seabed_;
    DepthEditTool depth_edit_tool_;
    ThreeDPage* page_ = nullptr;
    int View3DCursorDelay = 0;  ///< Passes since "User" went down, up to the three that the viewer gets to settle.
    std::optional<GeoPoint> viewer_cursor_;
};

}  // namespace kestrova
