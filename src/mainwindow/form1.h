/// The main window: a frame that holds the chart, the tool bars and the side panel, and lets the rest float.
#pragma once

#include <QWidget>

#include "mainwindow/commands/command_table.h"
#include "mainwindow/frame/frame_layout.h"
#include "mainwindow/frame/side_panel.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {

class ToolBar;

/// It knows nothing of charts or ships: areas put their widgets in and bind their commands. See docs/main-window.md.
class TForm1 : public QWidget, public PanelHost {
    Q_OBJECT

public:
    TForm1();

    CommandTable& Commands() { return *commands_; }
    SidePanel& MainPanel() { return *side_panel_; }
    /// Takes over the widget that shows the chart. It fills `MapPanel`, and has the keys when no field has them.
    void SetMapBox(QWidget* map_box);

    void SetVerticalToolBar(bool vertical);
    /// The settings pages are shown exactly while the Tools button is down.
    void ToolsExecute(bool down);
    /// On a screen of 600 lines or fewer the top bar stays hidden until the pointer calls it out.
    void FitToScreen(int screen_height);
    /// While it is held, for an alarm or a monitored route, the side panel shows though its "Hide" box is ticked.
    void HoldSidePanel(bool held);
    /// A hidden bar or panel comes out when the pointer is at its edge of the screen, and goes when it has left.
    void FollowPointer(QPoint pointer);

    QWidget* Surface() override { return this; }
    QRect ChartArea() const override { return frame_.chart_area; }
    void ArrangePanels() override;
    /// Brings back what has grown out of the chart area, without undoing what the operator has dragged.
    void KeepWindowsInChartArea();
    /// A shown window that is not full screen, minimised too, fills its screen again. True when it had to.
    bool TakeScreenBack();
    /// Minimised on the operator's word: it stays so until the operator brings it back.
    void RunInBackground();
    /// The part of the map box that bars and panels lie over, in its own coordinates.
    QRegion CoveredRegion() const;

Q_SIGNALS:
    void PanelsArranged();
    /// The tool pages are about to show: a page that is in the middle of something may leave it first.
    void ToolPagesOpening();
    /// `SlavePanel` stands in for the side panel while that is away.
    void SidePanelShown(bool shown);
    /// The window system wants the window closed. It stays until the program has switched off.
    void CloseRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ToolBar& Bar() const { return VerticalToolBar ? *left_bar_ : *top_bar_; }
    void ckHideClick();
    void ckHideXClick();
    void LayOut();
    bool IsRestored() const;

    bool in_background_ = false;
    CommandTable* commands_;
    QWidget* map_panel_;
    SidePanel* side_panel_;
    ToolBar* top_bar_;
    ToolBar* left_bar_;
    FrameLayout frame_;
    bool VerticalToolBar = false;
    bool side_panel_held_ = false;
    bool pointer_on_bar_ = true;
    bool pointer_on_side_panel_ = true;
    bool arranging_ = false;
};

}  // namespace kestrova
