/*
 * Runs the exchange between the chart and the 3D programs behind the buttons "Std" and "User".
 * With "Std" down, depth points are exported, the finished picture comes back through the
 * clipboard, and TakeDepthPicture lays it over the chart. With "User" down a separate viewer runs,
 * and the place it points at is drawn as a red cross. AfterFullRedraw exports again for a new
 * view, but not while the overlay is active, which keeps picture and export from setting each
 * other off. Both directions stop beyond the last 3D zoom level.
 */
#include "apps/helmdeck/three_d_area.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/chart_extras_area.h"
#include "apps/helmdeck/data_area.h"
#include "chartview/display_choice.h"
#include "core/hardware/hardware_libraries.h"
#include "mainwindow/pages/three_d_page.h"
#include "mainwindow/panels/cursor_panel.h"
#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

// The 3D programs work at 1:300,000 and larger scales only.
constexpr int kLastThreeDZoomLevel = 12;
// A change on the page waits this long on the link's countdown, which runs on the second beat.
constexpr int kSettingDelaySeconds = 3;
// Shorter than the delay for settings, since the operator has just pressed "Std" and waits for the
// picture.
constexpr int kFirstWriteSeconds = 1;
// The viewers look at the status words about twice a second.
constexpr std::chrono::milliseconds kTimeToHearOfTheEnd{500};

}  // namespace

// The depth tool gets a condition that is read at each use: "Std" down and cell marking on.
// Members declared before console_ are built from the parameter.
ThreeDArea::ThreeDArea(Console& console, DataArea& data, ChartArea& chart, ChartExtrasArea& extras)
    : link(console.services.Libraries()->three_d, console.folder, console.settings, console.ship, chart.system.manager,
           chart.system.main_view, data.user_data.database, data.user_data.seabed),
      depth_editor(console.form),
      console_(console),
      chart_(chart),
      extras_(extras),
      seabed_(data.user_data.seabed),
      depth_edit_tool_(
          data.user_data.seabed, console.interaction,
          [this] { return link.IsStdDown() && console_.settings.ThreeDMarkCells; },
          [this](const DepthPoint& point, QPoint pixel) { EditDepth(point, pixel); }) {
    CommandTable& commands = console_.commands;
    // Leaving here also skips the tool, the overlay, the loop steps and the switch-off step, so
    // their callbacks run only where the exchange was available.
    if (!link.IsAvailable()) return;  // the buttons stay hidden
    commands.BindToggle(Command::kShow2D, [this](bool down) { Show2DBtnClick(down); });
    commands.BindToggle(Command::kShow3D, [this](bool down) { Show3DBtnClick(down); });

    chart_.tools.Add(ToolPlace::kDepthEdit, depth_edit_tool_);
    // Where the viewer points on the sea floor, while "User" is down.
    chart_.overlays.moving.Add(MovingLayer::kToolPreviews, [this](const PaintContext& context) {
        constexpr double kArm = 20;
        if (link.IsUserDown() && viewer_cursor_)
            DrawCross(context.painter, StyledPen(context.colours[ColourRole::kRed]), context.ToPixel(*viewer_cursor_),
                      kArm);
    });
    connect(&chart_.window, &ChartWindow::ViewSettled, this, [this] {
        // The operator has closed the 3D view, or it could not be started.
        if (link.IsUserDown() && !link.IsViewerShown() && SelectionOf(console_.settings) != DisplaySelection::kBase)
            console_.commands.Execute(Command::kShow3D, false);
    });
    MapView& view = chart_.system.main_view;
    connect(&view, &MapView::PictureReady, this, &ThreeDArea::AfterFullRedraw);
    connect(&console_.colour_switch, &ColourSwitch::SchemeChosen, this, [this] { link.NoteColourScheme(); });
    console_.loop.Add(Second::kCountdowns, [this] {
        // The facts go in before the countdown, so that whatever falls due in this second works
        // with the present window size, follow state and pointer.
        link.SetFacts({.chart_window = chart_.system.main_view.ShownViewport().size,
                       .follow_ship = console_.commands.IsDown(Command::kAuto),
                       .pointer = console_.interaction.CursorGeo});
        link.CountDown();
    });
    console_.loop.Add(Blink::kThreeDPicture, [this] { TakeDepthPicture(); });
    console_.loop.Add(OwnShipStep::kThreeDCursor, [this] {
        // Positions go out only within the 3D scales. The cursor step runs regardless, because it
        // also has to remove the cross once the chart is zoomed out too far.
        if (IsCloseEnough()) link.SendPositions();
        FollowViewerCursor();
    });
    // With a save mode chosen, the points are exported again every ten seconds even if the chart
    // stands still.
    console_.loop.Add(TenSeconds::kLists, [this] {
        if (link.IsStdDown() && console_.settings.DepthSaveMode != 0) Export3DClip();
    });
    console_.switch_off.Add(ExitStep::kSaveMessages, [this] {
        // The wait is asked for only when the link reports that there is an end to be heard, so
        // switching off is not held up otherwise.
        if (link.NoteSwitchOff()) console_.switch_off.Linger(kTimeToHearOfTheEnd);
    });
}

void ThreeDArea::ConnectPage(ThreeDPage& page) {
    page_ = &page;
    connect(&page, &ThreeDPage::ViewSettingChanged, this, [this] { link.ArmCountdown(kSettingDelaySeconds); });
    // A new data source changes the points themselves, so they are exported at once; a view
    // setting only arms the countdown.
    connect(&page, &ThreeDPage::DataSourceChanged, this, [this] {
        Export3DClip();
        link.ArmCountdown(kSettingDelaySeconds);
    });
    connect(&page, &ThreeDPage::DepthCellCheckWanted, this, [this] {
        console_.requests.DepthCellCheckRequest.Set();
        console_.requests.FullRedrawRequest.Set();
    });
    connect(&page, &ThreeDPage::TideWanted, this, [this] {
        // Without a station chosen the button keeps its caption.
        if (const auto station = extras_.TideButtonClick()) page_->SetStationName(*station);
    });
    // Once the tide window is gone the button no longer names a station.
    connect(&extras_.tide_win, &FloatingWindow::Hidden, &page,
            [this, &page] { page.SetStationName(console_.language.Messages()[MessageText::kTideButton]); });
}

bool ThreeDArea::IsCloseEnough() const {
    // A smaller level is a larger scale: level 12 still passes, level 13 does not.
    return console_.view.ZoomLevel <= kLastThreeDZoomLevel;
}

// Call it after the link has been told of the button, since AnyDown must count the new state. If
// "Std" goes up while "User" is down, AnyDown stays true and the display mode stays locked.
void ThreeDArea::PrepareTheChart() {
    CommandTable& commands = console_.commands;
    if (commands.Choice(Command::kDispMode) > 0) commands.Choose(Command::kDispMode, 0);
    commands.SetEnabled(Command::kDispMode, !link.AnyDown());
    // The 3D programs are started from the program folder and find their files there.
    QDir::setCurrent(console_.folder.Root());
}

void ThreeDArea::Show2DBtnClick(bool down) {
    link.SetStdDown(down);
    chart_.display.SetDepthPictureShown(down);
    console_.requests.DisplaySettingsCountdown.Arm(1);
    PrepareTheChart();
    // The chart presentation draws the depths, which the base display leaves out.
    if (SelectionOf(console_.settings) == DisplaySelection::kBase) {
        ChooseSelection(console_.settings, DisplaySelection::kFull1);
        chart_.display.ApplyChartDisplaySettings();
    }
    // The callback is optional, and calling an empty std::function would throw.
    if (std_switched) std_switched();
    SidePanel& pages = console_.side_panel;
    if (down) {
        if (pages.IsPageShown(ToolPage::k3D)) pages.SelectPage(ToolPage::kData);
        link.ArmCountdown(kFirstWriteSeconds);
        return;
    }
    // An empty bitmap takes the depth picture off the chart. The 3D page comes back only when
    // "User" is up too and the Data page is the one in view.
    chart_.system.main_view.SetOverlayBitmap({});
    if (!link.IsUserDown() && pages.IsPageShown(ToolPage::kData)) pages.SelectPage(ToolPage::k3D);
}

void ThreeDArea::Show3DBtnClick(bool down) {
    link.SetUserDown(down);
    PrepareTheChart();
    SidePanel& pages = console_.side_panel;
    if (down) {
        // The export comes before the start, so that the viewer finds points for this view. With
        // "Std" down the points are already being kept up.
        if (!link.IsStdDown() && IsCloseEnough() && !link.IsExportHeld()) Export3DClip();
        link.StartViewer();
        if (pages.IsPageShown(ToolPage::k3D)) pages.SelectPage(ToolPage::kData);
        return;
    }
    if (!link.IsStdDown() && pages.IsPageShown(ToolPage::kData)) pages.SelectPage(ToolPage::k3D);
}

// Only a move of the viewer's pointer is shown, so that the chart's own pointer keeps the figures between moves.
void ThreeDArea::FollowViewerCursor() {
    constexpr int kSettlingPasses = 3;
    if (!link.IsUserDown() || !IsCloseEnough()) {
        // Starting again from zero gives the viewer its settling passes the next time. The
        // exchange yields the old cross, so the redraw that removes it is asked for once and not
        // on every pass.
        View3DCursorDelay = 0;
        if (std::exchange(viewer_cursor_, std::nullopt)) console_.requests.OverlayRedrawRequest.Set();
        return;
    }
    // The first pass counts to 1 and the second to 2, and both return. The third counts to 3 and
    // goes on; later passes skip the counting.
    if (View3DCursorDelay < kSettlingPasses && ++View3DCursorDelay < kSettlingPasses) return;
    const std::optional<GeoPoint> cursor = link.ViewerCursor();
    // An unmoved pointer ends here. If the viewer stops giving a place, the cross is redrawn away
    // but the cursor figures stay.
    if (std::exchange(viewer_cursor_, cursor) == cursor) return;
    console_.requests.OverlayRedrawRequest.Set();
    if (cursor) chart_.ShowCursorPosition(*cursor);
}

void ThreeDArea::Export3DClip() {
    // Qt keeps override cursors on a stack, so each one set needs its restore. A return added
    // between the two would leave the "no" pointer on.
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    link.Export3DClip();
    QGuiApplication::restoreOverrideCursor();
}

void ThreeDArea::AfterFullRedraw() {
    MapView& view = chart_.system.main_view;
    // Passed on even when nothing is exported below, so that a later export from a button or the
    // ten-second beat covers the view now on screen.
    link.SetClipRect(view.GetVisibleGeoRect());
    // The depth picture lies under the chart until the view moves; its own redraw asks for no new points.
    if (!link.AnyDown() || SelectionOf(console_.settings) == DisplaySelection::kBase || !IsCloseEnough() ||
        view.IsOverlayActive())
        return;
    Export3DClip();
}

void ThreeDArea::EditDepth(const DepthPoint& point, QPoint pixel) {
    // The pixel belongs to the picture, which a drag may have shifted. With a shift of (10, 0),
    // pixel (100, 50) lies at (110, 50) in the map box, and is then mapped to the form. The point
    // is captured by copy because the editor answers later.
    const QPoint click = chart_.map_box.mapTo(&console_.form, pixel + console_.interaction.DragOffset);
    depth_editor.Edit(SeabedTiles::OfferedMetres(point), click, [this, point](int metres) {
        if (seabed_.CorrectDepthCell(point, metres)) console_.requests.RedrawPending.Set();
    });
}

void ThreeDArea::TakeDepthPicture() {
    // The signal is asked for first, so it is taken up even when the chart is zoomed out too far
    // for the picture to be used.
    if (!link.TakePictureSignal() || !IsCloseEnough()) return;
    link.NoteViewReady();
    console_.requests.FullRedrawRequest.Set();
    const QImage picture = QGuiApplication::clipboard()->image();
    // "Std" may have gone up while the picture was made, and a clipboard without an image gives a
    // null one. Neither may replace the overlay.
    if (link.IsStdDown() && !picture.isNull()) chart_.system.main_view.SetOverlayBitmap(picture);
}

}  // namespace kestrova
