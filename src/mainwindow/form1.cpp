/*
 * Builds the main window and keeps its parts in place. Ticked "Hide" boxes, pointer moves, a held
 * side panel and resizing all end in LayOut, which computes frame_, places the bars and the side
 * panel from it, and then has the floating panels arranged in the chart area. The pointer flags
 * and frame_ are the shared state: FollowPointer tests the pointer against the last frame and asks
 * for a new one only when something hidden must come or go. The rest guards the full-screen state
 * and hands a request to close on as a signal.
 */
#include "mainwindow/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QScopedValueRollback>
#include <QTimer>

#include "mainwindow/commands/tool_bar.h"
#include "mainwindow/frame/panel_layout.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"
#include "widgets/windows/floating_panel.h"

namespace kestrova {
namespace {

/// How near to the edge of the screen the pointer calls out the hidden side panel.
constexpr int kEdgeReach = 20;
/// How near to the left edge the pointer calls out the hidden left tool bar.
constexpr int kLeftBarReach = 30;
/// A hidden top bar comes back this far inside its own height, so that it does not flicker at its edge.
constexpr int kBarHysteresis = 10;

// Asks isHidden, not isVisible, which would also be false for every panel while the main window
// itself is not visible.
QList<FloatingPanel*> ShownPanels(const QWidget& window) {
    QList<FloatingPanel*> panels = window.findChildren<FloatingPanel*>(Qt::FindDirectChildrenOnly);
    panels.removeIf([](const FloatingPanel* panel) { return panel->isHidden(); });
    return panels;
}

}  // namespace

// Members are initialised in the order of their declaration, so the command table exists before
// the two bars that take it. LayOut comes last because it uses all the parts.
TForm1::TForm1()
    : commands_(new CommandTable(this)),
      map_panel_(Named<QWidget>("MapPanel", this)),
      side_panel_(new SidePanel(this)),
      top_bar_(new ToolBar(*commands_, Qt::Horizontal, this)),
      left_bar_(new ToolBar(*commands_, Qt::Vertical, this)) {
    setObjectName("Form1");
    setWindowTitle("Kestrova ECS");
    setWindowIcon(Glyph("logo"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    map_panel_->setLayout(Column({}));
    map_panel_->setBackgroundRole(QPalette::Base);
    map_panel_->setAutoFillBackground(true);
    connect(top_bar_->HideBox(), &QCheckBox::toggled, this, &TForm1::ckHideClick);
    for (const QCheckBox* box : {left_bar_->HideBox(), side_panel_->HideBox()}) {
        connect(box, &QCheckBox::toggled, this, &TForm1::ckHideXClick);
    }
    connect(side_panel_, &SidePanel::PageAdded, this, [this] { commands_->SetAvailable(Command::kTools, true); });
    // Without a page there is nothing to show, so Tools stays unavailable until PageAdded.
    commands_->SetAvailable(Command::kTools, false);
    commands_->BindToggle(Command::kTools, [this](bool down) { ToolsExecute(down); });
    LayOut();
}

void TForm1::ToolsExecute(bool down) {
    // Sent before the pages change, so that directly connected slots can still act on the old
    // state.
    if (down) Q_EMIT ToolPagesOpening();
    side_panel_->SetPagesShown(down);
    if (!down || !side_panel_->isVisible()) return;
    // Onto the tabs, where a page is chosen.
    constexpr QPoint kPointerOnTabs(60, 10);
    // A layout is otherwise recomputed only later, from the event loop; PagesTop is to be read
    // after that. If it gives 200, the pointer goes to (60, 210) in the panel.
    side_panel_->layout()->activate();
    QCursor::setPos(side_panel_->mapToGlobal(QPoint(0, side_panel_->PagesTop()) + kPointerOnTabs));
}

void TForm1::SetMapBox(QWidget* map_box) {
    // Ignored keeps the chart widget's size hints from limiting how small or large the frame can
    // make it.
    map_box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    map_panel_->layout()->addWidget(map_box);
    // Fills the panel at once, without waiting for the layout to be activated.
    map_box->setGeometry(map_panel_->rect());
    setFocusProxy(map_box);
    setFocus();
}

void TForm1::SetVerticalToolBar(bool vertical) {
    VerticalToolBar = vertical;
    LayOut();
}

void TForm1::FitToScreen(int screen_height) {
    constexpr int kLowestWithTopBar = 601;
    if (screen_height >= kLowestWithTopBar) return;
    // Ticking the box lays the window out through ckHideClick. With the box hidden as well, the
    // operator cannot untick it.
    top_bar_->HideBox()->setChecked(true);
    top_bar_->HideBox()->hide();
}

void TForm1::HoldSidePanel(bool held) {
    if (std::exchange(side_panel_held_, held) != held) LayOut();
}

// The pointer must be in this window's coordinates. While a popup is open nothing changes, so a
// bar does not vanish beneath its own menu.
void TForm1::FollowPointer(QPoint pointer) {
    if (QApplication::activePopupWidget()) return;
    // A top bar 60 high comes out at y below 50, then stays until the pointer leaves its rectangle
    // at y 60.
    const int bar_reach = VerticalToolBar ? kLeftBarReach : Bar().Thickness() - kBarHysteresis;
    const bool on_bar = (VerticalToolBar ? pointer.x() : pointer.y()) < bar_reach ||
                        (!Bar().isHidden() && frame_.tool_bar.contains(pointer));
    const bool on_side_panel =
        pointer.x() >= width() - kEdgeReach || (!side_panel_->isHidden() && frame_.side_panel.contains(pointer));
    // The exchange stands before the test of the box, so the flag is kept up to date even while
    // nothing hides. A box ticked with the pointer on the bar then leaves the bar out.
    const bool bar_changes = std::exchange(pointer_on_bar_, on_bar) != on_bar && Bar().HideBox()->isChecked();
    const bool side_panel_changes =
        std::exchange(pointer_on_side_panel_, on_side_panel) != on_side_panel && side_panel_->HideBox()->isChecked();
    if (bar_changes || side_panel_changes) LayOut();
}

/// The top bar's "Hide": the chart takes the bar's height, and the bar comes out when the pointer calls it.
void TForm1::ckHideClick() {
    LayOut();
}

/// The side panel's and the left bar's "Hide": the chart takes their width.
void TForm1::ckHideXClick() {
    LayOut();
}

void TForm1::LayOut() {
    const EdgePart bar{Bar().Thickness(), Bar().HideBox()->isChecked(), pointer_on_bar_};
    const EdgePart side{SidePanel::kWidth, side_panel_->HideBox()->isChecked(),
                        pointer_on_side_panel_ || side_panel_held_};
    // Must be stored before ArrangePanels, which reads the chart area from it.
    frame_ = LayOutFrame(size(), VerticalToolBar, bar, side);
    map_panel_->setGeometry(frame_.map);
    side_panel_->setGeometry(frame_.side_panel);
    Bar().setGeometry(frame_.tool_bar);
    Bar().setVisible(!bar.hides || bar.shown);
    (VerticalToolBar ? top_bar_ : left_bar_)->hide();

    const bool side_shown = !side.hides || side.shown;
    // True when the wanted state differs from the present one: to be shown and still hidden, or
    // the reverse. It must be taken before setVisible.
    const bool side_changes = side_shown == side_panel_->isHidden();
    side_panel_->setVisible(side_shown);
    // Sent before the panels are arranged, so that a panel shown or hidden in a direct answer to
    // it is already counted.
    if (side_changes) Q_EMIT SidePanelShown(side_shown);
    ArrangePanels();
}

void TForm1::ArrangePanels() {
    // Moving a panel or sending PanelsArranged may lead back here; such a nested call returns at
    // once. The guard resets the flag on leaving.
    if (arranging_) return;
    const QScopedValueRollback guard(arranging_, true);
    const QList<FloatingPanel*> panels = ShownPanels(*this);
    PanelPlaces places;
    for (const FloatingPanel* panel : panels) places[panel->LayoutName()] = panel->geometry();
    // The qualified name is needed: the member function of the same name hides the free one.
    places = kestrova::ArrangePanels(std::move(places), ChartArea());
    for (FloatingPanel* panel : panels) panel->setGeometry(places[panel->LayoutName()]);
    Q_EMIT PanelsArranged();
}

void TForm1::KeepWindowsInChartArea() {
    for (FloatingPanel* panel : ShownPanels(*this))
        panel->setGeometry(KeepWindowInChartArea(panel->geometry(), ChartArea()));
}

// Counts a bar or side panel that has come out over the map, and every shown panel. With the map
// starting at x 80, a panel at x 100 is reported at 20.
QRegion TForm1::CoveredRegion() const {
    QRegion covered = QRegion(frame_.map) - frame_.chart_area;
    for (const FloatingPanel* panel : ShownPanels(*this)) covered += panel->geometry();
    return covered.translated(-frame_.map.topLeft());
}

void TForm1::resizeEvent(QResizeEvent*) {
    LayOut();
}

// A minimised window still counts as visible in Qt, so its state is asked for separately.
bool TForm1::IsRestored() const {
    return isVisible() && !(windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized));
}

void TForm1::RunInBackground() {
    // Keeps TakeScreenBack from undoing the minimising.
    in_background_ = true;
    showMinimized();
}

bool TForm1::TakeScreenBack() {
    // Cleared before the test below, so a window that the operator has brought back is made full
    // screen in the same call. A minimised window can still carry the full-screen flag, hence both
    // are asked.
    if (!isMinimized()) in_background_ = false;
    if (!isVisible() || in_background_ || (isFullScreen() && !isMinimized())) return false;
    showFullScreen();
    return true;
}

/// A console fills its screen: what a window manager has made smaller, it takes back at once; minimised, on the next
/// second's beat.
void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !IsRestored()) return;
    // Runs once the present event is done, and asks again because the state may have changed by
    // then.
    QTimer::singleShot(0, this, [this] {
        if (IsRestored()) showFullScreen();
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->ignore();
    Q_EMIT CloseRequested();
}

}  // namespace kestrova
