/*
 * Connects the route and user object windows to the tool bars, chart, monitoring and main loop,
 * mostly with Qt signals set up once in the constructor. Commands and tools ask for a window by
 * signal, and the windows send choices and edits back the same way, so route edits from several
 * windows meet in NoteRouteEdited. Bar buttons are set from the real state of their window and
 * released when it hides. Timed loop steps refresh what is open, and hiding also stores typed
 * input at switch-off. While a route or line is being drawn, the chart is moved if the information
 * window would cover the last point.
 */
#include "apps/helmdeck/route_windows_area.h"

#include <QAbstractButton>
#include <QCursor>
#include <QTimer>
#include <QToolButton>

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/objects_area.h"
#include "platform/text.h"

namespace kestrova {
namespace {

/// How soon after the name window of a drawing appears a click was still meant for the chart under it.
constexpr std::chrono::milliseconds kClickAimedAtTheChart(500);

}  // namespace

// The windows are members built from context_, files_ and picture_, which the class declares ahead
// of them. Members are constructed in declaration order, so moving a window above those three
// would hand it an object that does not exist yet.
RouteWindowsArea::RouteWindowsArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes,
                                   ObjectsArea& objects)
    : console_(console),
      chart_(chart),
      routes_(routes),
      objects_(objects),
      context_{data.user_data, console.routes, console.settings, console.requests, console.interaction,
               console.view,   console.ship,   console.clock,    console.folder,   console.language.Messages(),
               console.prompts} {
    // Each drive becomes a caption and its path, so a letter C is offered as "C:" with the path
    // the platform gives for it.
    QList<std::pair<QString, QString>> drives;
    for (const auto& [letter, path] : console.platform.drives) drives.append({Format("%c:", letter), path});
    files_.SetPlaces(drives);

    AddPositionWindow();
    AddWaypointWindow();
    AddSelectionWindow();
    AddListings();
    AddObjectInfo();
    AddObjectWindows();
}

// The handlers keep references to the bar and the window and the bare pointer to the button name,
// so all three must outlive the connections. String literals serve for the name.
void RouteWindowsArea::BindWindow(EditingBar& bar, const char* button, FloatingPanel& window,
                                  const std::function<void()>& open) {
    // isHidden() tells whether the window itself was put away. isVisible() would also be false
    // while a parent is hidden, and the button would then come up for a window that is still open.
    const auto show_state = [&bar, button, &window] { bar.SetDown(button, !window.isHidden()); };
    bar.Bind(button, [&window, open, show_state](bool down) {
        // An opener runs only on the way down. Releasing the button, or having no opener, falls
        // through to setVisible(down).
        down&& open ? open() : window.setVisible(down);
        // An opener may end without showing its window, so the button is set from the outcome and
        // not from the press.
        show_state();
    });
    connect(&window, &FloatingPanel::Hidden, this, show_state);
}

/// The waypoint window is shown exactly while its button is down.
void RouteWindowsArea::RtCalcExecute(bool down) {
    waypoints.setVisible(down);
    // Read back from the window, so the button stays up if the window did not open.
    routes_.bar.SetDown("btnCalcRt", !waypoints.isHidden());
}

void RouteWindowsArea::AddPositionWindow() {
    chart_.keys.Bind(Qt::Key_Insert, [this] { position.btnPositionClick(); });
    for (const CursorPanel* panel : chart_.CursorPanels()) {
        QAbstractButton* button = &panel->PositionButton();
        connect(button, &QAbstractButton::clicked, &position, &TPositionDlg::btnPositionClick);
        // These two keep the buttons of the cursor panels in step however the window was opened,
        // by the Insert key or by the button of another panel.
        connect(&position, &FloatingPanel::Shown, button, [button] { button->setChecked(true); });
        connect(&position, &FloatingPanel::Hidden, button, [button] { button->setChecked(false); });
    }
    connect(&position, &TPositionDlg::CentreWanted, this, [this](GeoPoint typed) {
        console_.commands.Execute(Command::kAuto, false);
        chart_.zoom.CentreOn(typed);
    });
    // A typed position goes in as a click at that place, so whichever chart tool is active handles
    // it as it would a real one.
    connect(&position, &TPositionDlg::PlaceWanted, &chart_.pointer, &ChartPointer::ClickAt);
    connect(&console_.language, &Language::Applied, &position, &TPositionDlg::Translate);
    // A placed symbol or line opens its information window; once that is done with, the typing goes on.
    connect(&object_info, &FloatingPanel::Hidden, &position, [this] {
        // The information window also closes when nobody is typing positions, and the focus must
        // not go to a hidden window then.
        if (position.isVisible()) position.TakeFocus();
    });
    connect(&position, &TPositionDlg::FinishWanted, this, [this] {
        // The two tests are independent: with an object bar and a route both open, finishing ends
        // the object work first and then the route.
        if (objects_.commands.Bar() != ObjectBar::kNone) objects_.commands.OkExecute();
        if (context_.RouteIsOpen()) routes_.commands.RtOkExecute();
    });
}

void RouteWindowsArea::AddWaypointWindow() {
    connect(&waypoints, &TWpDlg::WaypointVisited, this, [this](GeoPoint waypoint) {
        // The strip at the foot of the chart, as high as this window, counts as out of view over
        // its full width. With a chart 800 pixels high from 0 and a window of 200, a waypoint at
        // 650 is brought to the centre and one at 500 is left alone.
        QRect clear_of_window = console_.view.ChartWindowRect;
        clear_of_window.setHeight(clear_of_window.height() - waypoints.height());
        const bool in_view = clear_of_window.contains(chart_.system.main_view.GeoToPoint(waypoint));
        // While the chart follows own ship, visiting a waypoint does not pull it away.
        if (!in_view && !console_.choices.follow_own_ship) chart_.zoom.CentreOn(waypoint);
    });
    connect(&waypoints, &TWpDlg::InfoWanted, this, [this](int index) {
        object_info.ShowRoute(console_.routes.current, RoutePart::kWaypoint, index,
                              context_.Route().waypoints[index].Pos);
    });
    connect(&waypoints, &FloatingPanel::Hidden, &object_info, &QWidget::hide);
    connect(&waypoints, &TWpDlg::OperatorActive, this, [this] { console_.devices.SignalOperatorActivity(); });
    connect(&selection, &TDbObj::OperatorActive, this, [this] { console_.devices.SignalOperatorActivity(); });

    RouteCommands& commands = routes_.commands;
    routes_.bar.Bind("btnCalcRt", [this](bool down) { RtCalcExecute(down); });
    connect(&waypoints, &FloatingPanel::Hidden, this, [this] { routes_.bar.SetDown("btnCalcRt", false); });
    // RoutesArea reads this flag when its window refresh falls due: while it is set, the held
    // route sentences are cancelled.
    connect(&waypoints, &FloatingPanel::Shown, this, [&commands] { commands.windows.route_shown = true; });
    connect(&waypoints, &FloatingPanel::Hidden, this, [&commands] { commands.windows.route_shown = false; });
    connect(&waypoints, &TWpDlg::EditingWanted, this,
            [&commands](bool on) { on ? commands.RtEditExecute() : commands.RtOkExecute(); });
    connect(&waypoints, &TWpDlg::RouteEdited, &commands, &RouteCommands::NoteRouteEdited);
    connect(&waypoints, &TWpDlg::WaypointsShifted, &commands, &RouteCommands::NoteWaypointShift);
    connect(&commands, &RouteCommands::RouteChanged, &waypoints, &TWpDlg::Refresh);
    // StateChanged does not say what changed, so the handler keeps the last tool in its own
    // mutable capture. Going from kDraw to kNone ends the editing, going from kDraw to kEdit does
    // not, and a repeated signal with kNone before and after does nothing.
    connect(&commands, &RouteCommands::StateChanged, this, [this, &commands, tool = RouteTool::kNone]() mutable {
        const RouteTool was = std::exchange(tool, commands.Tool());
        const bool changed_route = was == RouteTool::kDraw || was == RouteTool::kDrawOn || was == RouteTool::kEdit ||
                                   was == RouteTool::kIndexLines;
        if (changed_route && tool == RouteTool::kNone) waypoints.EndEditing();
    });
    connect(&commands, &RouteCommands::RouteWindowsStale, &waypoints, &TWpDlg::Refresh);
    // Its column titles are the language's, and the rows are written again beneath them.
    connect(&console_.language, &Language::Applied, &waypoints, &TWpDlg::Relabel);
    connect(&console_.language, &Language::Applied, &selection, [this] {
        if (selection.isVisible()) selection.ShowSortControls();
    });
    connect(&commands, &RouteCommands::RubberBandMoved, &waypoints, &TWpDlg::FollowHeldPoint);
    connect(&commands, &RouteCommands::WaypointSelected, &waypoints, &TWpDlg::SelectWaypoint);
    connect(&commands, &RouteCommands::BufferSwitched, &waypoints, &QWidget::hide);
    console_.loop.Add(Second::kWindows, [this] {
        const R_typ& route = context_.Route();
        // Both tests are needed: a route with id 0 may still be in the middle of drawing or
        // editing, and its window must stay open.
        if (route.id == 0 && route.EditMode == RouteMode::kNone) waypoints.hide();
        // An open route keeps editing allowed whatever the state of the bar's button, so that the
        // window can also end it.
        waypoints.SetEditingAllowed(context_.RouteIsOpen() || routes_.bar.Button("btnChangeRt")->isEnabled());
        waypoints.Refresh();
    });
}

void RouteWindowsArea::AddSelectionWindow() {
    RouteCommands& commands = routes_.commands;
    // One window lists both routes and lines. Whoever wants to close it must check the kind first,
    // or the end of a route pick could close a list of lines.
    const auto lists = [this](ObjectKind kind) { return !selection.isHidden() && selection.Kind() == kind; };
    connect(&commands, &RouteCommands::SelectionWindowWanted, this, [this, &commands](bool shown) {
        if (shown) selection.Open(ObjectKind::kRoute, commands.RoutePickKind() == RouteTool::kDelete);
        if (!shown && !taking_route_) selection.hide();
    });
    connect(&selection, &TDbObj::RouteChosen, this, [this, &commands](std::int32_t id, RouteDirection direction) {
        // TakeRoute runs while the flag is set, so a request from it to close the window is
        // ignored above. The flag is worked out before the call, since taking the route may change
        // the tool. With kDelete and kAdd it stays false and the window closes as asked.
        taking_route_ = commands.Tool() != RouteTool::kDelete && commands.Tool() != RouteTool::kAdd;
        commands.TakeRoute(id, direction);
        taking_route_ = false;
    });
    // With lines listed this gives false without pressing OK, so a marked line is never taken for
    // a route.
    commands.take_marked_route = [this] { return selection.Kind() == ObjectKind::kRoute && selection.btnOKClick(); };
    connect(&selection, &FloatingPanel::Shown, this, [&commands] { commands.windows.selection_shown = true; });
    connect(&selection, &FloatingPanel::Hidden, this, [&commands] {
        // Cleared first, so that whatever EndPick and StateChanged set off already finds the
        // window closed.
        commands.windows.selection_shown = false;
        commands.EndPick();
        Q_EMIT commands.StateChanged();
    });
    connect(&commands, &RouteCommands::StateChanged, this, [this, &commands, lists] {
        // The list of routes goes away with the route bar, while a list of lines stays.
        if (lists(ObjectKind::kRoute) && !commands.IsBarShown()) selection.hide();
    });
    // The route is to be clicked on the chart, which the route's window and the list must not hide.
    connect(&routes_.activation, &RouteActivation::RejoinOffered, &selection, &QWidget::hide);
    connect(&chart_.window, &ChartWindow::ViewSettled, &selection, &TDbObj::ChartCentreMoved);
    connect(&routes_.activation, &RouteActivation::RejoinOffered, &waypoints, &QWidget::hide);

    connect(&object_filter, &TSymbDlg::LinePickWanted, this, [this] { selection.Open(ObjectKind::kLine); });
    connect(&selection, &TDbObj::LineChosen, &objects_.commands, &ObjectCommands::TakeLine);
    connect(&objects_.commands, &ObjectCommands::LinePickEnded, this, [this, lists] {
        if (lists(ObjectKind::kLine)) selection.hide();
    });
}

void RouteWindowsArea::AddListings() {
    BindWindow(routes_.bar, "btnPrintRt", listing, [this] { listing.RtPrintExecute(); });
    connect(&object_filter, &TSymbDlg::LineListingWanted, &listing, &TDlgFileEdit::WriteLineLog);

    WaypointPanel& panel = routes_.panel;
    connect(&panel, &WaypointPanel::EtaListWanted, &eta_list, &QWidget::setVisible);
    connect(&eta_list, &FloatingPanel::Hidden, &panel, [&panel] { panel.SetEtaListShown(false); });
    connect(&eta_list, &TEtaList::WaypointSelected, this, [this](int index) {
        // A click in the arrival list moves the selection only while the primary route is the
        // current one. With the secondary route current, the same number would mark a waypoint of
        // the wrong route.
        if (console_.routes.current == RouteSlot::kPrimary) waypoints.SelectWaypoint(index);
    });
    // The choice returns to the list through EtaRangeChanged, the signal that RoutesArea also
    // sends for a new time base or speed choice, so the other listeners hear of it too.
    connect(&eta_list, &TEtaList::EtaChoicesChanged, &routes_.commands, &RouteCommands::EtaRangeChanged);
    connect(&routes_.commands, &RouteCommands::EtaRangeChanged, &eta_list, &TEtaList::Update);
    connect(&routes_.monitor, &RouteMonitor::MonitoringSwitched, this, [this](bool on) {
        if (!on) eta_list.hide();
    });
    console_.loop.Add(Second::kWindows, [this] { eta_list.Update(); });
}

void RouteWindowsArea::AddObjectInfo() {
    const auto show = [this](std::int32_t id, int point_number) { object_info.ShowStored(id, point_number); };
    connect(&routes_.commands, &RouteCommands::ObjectInfoWanted, this, show);
    connect(&objects_.commands, &ObjectCommands::ObjectInfoWanted, this, show);
    connect(&objects_.marks, &MarkPlacer::ObjectInfoWanted, this, show);
    connect(&point_list, &TListDlg::ObjectBegun, this, [show](std::int32_t id) { show(id, 0); });
    connect(&routes_.monitor, &RouteMonitor::CriticalPointReached, this, show);
    connect(&objects_.query, &ObjectQueryTool::ObjectInfoWanted, this, [this](std::int32_t id, int point_number) {
        const InteractionState& interaction = console_.interaction;
        // A negative leg index means that the click hit no route leg, and the object is shown from
        // the store at the clicked position.
        if (interaction.HitLegIndex < 0) return object_info.ShowStored(id, point_number, interaction.SecondGeo);
        // With leg 2 hit and the primary route's id given, leg 2 of the primary route is shown.
        // Any other id is taken as the secondary route.
        const RouteSlot slot = console_.routes.PrimaryRoute.id == id ? RouteSlot::kPrimary : RouteSlot::kSecondary;
        object_info.ShowRoute(slot, RoutePart::kLeg, interaction.HitLegIndex, interaction.SecondGeo);
    });
    connect(&routes_.panel, &WaypointPanel::RouteInfoWanted, this, [this] {
        const R_typ& route = console_.routes.PrimaryRoute;
        const int active = console_.routes.monitoring.ActiveWaypoint;
        // A temporary route is in no store that the window could show it from.
        if (route.IsStored() && route.Has(active))
            object_info.ShowRoute(RouteSlot::kPrimary, RoutePart::kWaypoint, active, route.waypoints[active].Pos);
    });
    connect(&object_info, &FloatingPanel::Shown, this, [this] {
        if (!IsDrawing()) return;
        // The click that put the point down may be followed at once by the next, aimed at the chart.
        object_info.HoldClicks(kClickAimedAtTheChart);
        // Its place is arranged as it shows, and the chart moves only once that is known.
        QTimer::singleShot(0, this, &RouteWindowsArea::KeepDrawingClearOfObjectInfo);
    });
    connect(&routes_.commands, &RouteCommands::ObjectInfoDismissed, &object_info, &QWidget::hide);
    connect(&objects_.commands, &ObjectCommands::ObjectInfoDismissed, &object_info, &QWidget::hide);
    connect(&objects_.query, &ObjectQueryTool::ObjectInfoDismissed, &object_info, &QWidget::hide);
    connect(&object_info, &TQueryDlg::RouteEdited, &routes_.commands, &RouteCommands::NoteRouteEdited);
    connect(&console_.language, &Language::Applied, this,
            [this] { object_info.SetNorwegian(console_.language.Name().compare("norsk", Qt::CaseInsensitive) == 0); });
    // Connected after SetNorwegian, and Qt calls the slots in the order of connection, so the
    // window knows its language before it is translated.
    connect(&console_.language, &Language::Applied, &object_info, &TQueryDlg::Translate);

    // What has been typed is stored by hiding.
    console_.switch_off.Add(ExitStep::kSaveSettings, [this] {
        waypoints.hide();
        // Hiding the waypoint window takes this one along, but it may also be open for an object
        // with no waypoint window beside it.
        object_info.hide();
    });
}

void RouteWindowsArea::btnLiListClick(bool down) {
    point_list.setVisible(down);
    objects_.line_bar.SetDown("btnLiList", !point_list.isHidden());
}

bool RouteWindowsArea::IsDrawing() const {
    return context_.Route().EditMode == RouteMode::kDrawing ||
           console_.interaction.LineAction == LineEditMode::kDrawing;
}

void RouteWindowsArea::KeepDrawingClearOfObjectInfo() {
    const InteractionState& interaction = console_.interaction;
    // This runs from a timer, so the drawing may have ended or the window closed since it was
    // asked for.
    if (!IsDrawing() || object_info.isHidden() || !object_info.parentWidget()) return;
    // The window's position is relative to its own parent and is converted to the map box, where
    // the chart's pixels are counted.
    const QRect covered(chart_.map_box.mapFrom(object_info.parentWidget(), object_info.pos()), object_info.size());
    const Viewport& shown = chart_.window.ShownViewport();
    // Either the window leaves no chart free above it, or it lies wholly below the chart and
    // covers nothing.
    if (covered.top() <= 0 || covered.top() >= shown.size.height()) return;
    // The next point goes near the last: leave it room on every side, in the middle of what the window leaves free.
    const QPointF last = shown.ToPixel(interaction.AnchorGeo);
    // With the window's top at 600 the margin is 150: a last point at 500, between the window's
    // left and right edges, makes the chart move, and one at 400 does not.
    const double room = covered.top() / 4.0;
    if (last.y() < covered.top() - room || last.x() < covered.left() || last.x() > covered.right()) return;
    const QPointF wanted(last.x(), covered.top() / 2.0);
    // Following is stopped first, or it could move the chart back from the new centre.
    chart_.zoom.StopFollowing();
    // The centre shifts by as much as the point must move. With the centre at y 400, the point at
    // 560 and 300 wanted, the new centre is what now lies at 660, and the point comes to rest at
    // 300. The x values cancel out, so the chart moves only up or down.
    chart_.zoom.CentreOn(shown.ToGeo(QPointF(shown.CentrePixel()) + last - wanted));
}

void RouteWindowsArea::AddObjectWindows() {
    ObjectCommands& commands = objects_.commands;
    connect(&commands, &ObjectCommands::ChooserWanted, &selection, &QWidget::hide);
    connect(&commands, &ObjectCommands::ChooserWanted, &object_filter, &QWidget::show);
    // The bar asked for opens with the pointer on its New button, the one most likely needed next.
    const auto open_bar = [this](void (ObjectCommands::*show)(), EditingBar& bar, const char* button) {
        (objects_.commands.*show)();
        // Waits for the event loop, so that the bar has been laid out before its button is
        // located. Tying the timer to the bar drops the call if the bar is destroyed, and a bar
        // closed meanwhile leaves the pointer alone.
        QTimer::singleShot(0, &bar, [&bar, button] {
            const QToolButton* target = bar.Button(button);
            if (bar.isVisible() && target) QCursor::setPos(target->mapToGlobal(target->rect().center()));
        });
    };
    connect(&object_filter, &TSymbDlg::SymbolBarWanted, this,
            [open_bar, this] { open_bar(&ObjectCommands::ShowSymbolBar, objects_.symbol_bar, "btnSyDraw"); });
    connect(&object_filter, &TSymbDlg::LineBarWanted, this,
            [open_bar, this] { open_bar(&ObjectCommands::ShowLineBar, objects_.line_bar, "btnLiDraw"); });
    connect(&objects_.marks, &MarkPlacer::OwnPositionMarked, &object_filter, &TSymbDlg::ShowAll);
    connect(&object_filter, &TSymbDlg::HideWanted, this, [&commands] {
        // The bars close before the objects are hidden, so none stays open for objects that are no
        // longer shown.
        commands.CloseBars();
        commands.SetObjectsShown(false);
    });

    objects_.line_bar.Bind("btnLiList", [this](bool down) { btnLiListClick(down); });
    connect(&point_list, &FloatingPanel::Hidden, this, [this] { objects_.line_bar.SetDown("btnLiList", false); });
    connect(&point_list, &TListDlg::RouteEdited, &routes_.commands, &RouteCommands::NoteRouteEdited);
    // An id of 0 means that there is no line to list, so the list closes; otherwise its rows are
    // read again.
    connect(&commands, &ObjectCommands::LineChanged, this,
            [this](std::int32_t id) { id == 0 ? point_list.hide() : point_list.Refresh(); });
}

}  // namespace kestrova
