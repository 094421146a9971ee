/*
 * Wires the chart window, the overview, the pointer, the keys and the overlays into the console's
 * start-up stages, main loop and signals. The constructor mostly registers callbacks; the chart
 * system itself comes up later, when the start-up stages run. Other parts ask for work by setting
 * flags in the console's requests, and the loop steps here test them and draw, centre or move the
 * pointer. Painting reads the shared view, interaction and ship state afresh through the overlay
 * callbacks, so a changed value shows at the next repaint.
 */
#include "apps/helmdeck/chart_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "chartview/display_choice.h"
#include "core/hardware/hardware_libraries.h"
#include "core/time/ship_time.h"
#include "overlays/chart/window_marks.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// Gives an empty string when the platform maps no drive under the letter C.
QString DriveC(const PlatformConfig& platform) {
    const auto drive = platform.drives.find('C');
    return drive == platform.drives.end() ? QString() : drive->second;
}

// Copies each entry's text and tick in list order. Used both after the chart system starts and
// again just before the settings are saved.
std::vector<ChartDatabaseChoice> ChoicesOf(const ChartsetList& list) {
    std::vector<ChartDatabaseChoice> databases;
    for (const ChartsetEntry& entry : list.Entries()) databases.push_back({entry.text, entry.checked});
    return databases;
}

}  // namespace

ChartArea::ChartArea(Console& console, AlertsArea& alerts)
    : console_(console), name_base_(console.services.Libraries()->name_link, DriveC(console.platform)) {
    console_.view.MiniViewOverview = console_.settings.MiniOverviewShown;
    console_.form.SetMapBox(&map_box);
    console_.side_panel.Add(SideSlot::kOverview, &mini_box);
    AddStartUp();
    AddViews();
    AddSteps();
    AddOverlays();
    AddPointer();
    AddKeys();
    AddAlerts(alerts);
    AddNameBase();
    AddCursorReadout();
}

void ChartArea::AddStartUp() {
    StagedStartup& startup = console_.startup;
    startup.Add(Stage::kChartSystem, [this, &startup] {
        RestoreDisplayChoice(console_.settings);
        system.InitChartSystem([&startup](const QString& step) { Q_EMIT startup.StepStarted(step); });
        console_.settings_writer.SetSavedChartDatabases(ChoicesOf(system.chartsets));
        // The colour switch gets a callback, not a table, so palettes are read from the main view
        // whenever it asks for one.
        console_.colour_switch.SetPaletteSource(
            [this](ColourScheme scheme) { return system.main_view.GetPaletteColors(scheme); });
    });
    // The screen gives both views the size of their pixels, and so what a scale shows.
    startup.Add(Stage::kDaylight, [this] {
        const MonitorGeometry monitor = MonitorOf(console_.settings);
        system.main_view.SetScaleLevel(monitor);
        system.second_view.SetScaleLevel(monitor);
    });
    startup.Add(Stage::kSystemReady, [this] {
        console_.commands.Choose(Command::kDispMode, console_.settings.disp_mode);
        zoom.ShowStartPosition();
        // Centring is only requested here; the auto-centre tick turns the request into the Auto
        // command.
        console_.requests.AutoCentreRequest.Set();
    });
    startup.Add(Stage::kMaximize, [this] {
        // The size is in Qt's logical pixels, so the device pixel ratio has to go with it. The
        // views are released last, after the window has its size and the display settings have
        // been applied.
        window.SetSize(map_box.size(), map_box.devicePixelRatioF());
        display.ApplyChartDisplaySettings();
        system.ReleaseViews();
    });
}

void ChartArea::AddViews() {
    connect(&console_.colour_switch, &ColourSwitch::SchemeChosen, this,
            [this](ColourScheme scheme) { system.main_view.SetPalette(scheme); });
    // Both the covered region and the edge zones depend on where the panels stand, so they are
    // measured again after each arrangement.
    connect(&console_.form, &TForm1::PanelsArranged, this, [this] {
        system.main_view.SetCoveredRegion(console_.form.CoveredRegion());
        pointer.SetEdgeZones(map_box.MeasureEdgeZones());
    });
    connect(&zoom, &ZoomController::Zoomed, &display, &ChartDisplay::FollowZoomLevel);
    connect(&window, &ChartWindow::BitmapPrepared, &chart_timer_, &ChartTimerPanel::EndCount);
    connect(&zoom, &ZoomController::Failed, this,
            [this](int error) { console_.errors.ShowErrorMessage(kChartErrors, error, ErrorSeverity::kWarning); });

    SettingsWriter& writer = console_.settings_writer;
    // The ticks may have changed since start-up, so the writer is handed the current ones just
    // before it saves.
    connect(&writer, &SettingsWriter::AboutToSave, this,
            [this, &writer] { writer.SetChartDatabases(ChoicesOf(system.chartsets)); });
    connect(&writer, &SettingsWriter::Saved, this, [this] { system.SaveObjectClassSettings(); });
}

void ChartArea::AddSteps() {
    MainLoop& loop = console_.loop;
    Requests& requests = console_.requests;
    loop.Add(Tick::kZoomToRadar, [this] { zoom.FollowRadarRange(); });
    loop.Add(Tick::kRedraw, [this] { window.ServeRequests(); });
    loop.Add(Tick::kNewPictures, [this, &requests] {
        // The flag is tested once a tick, so several requests between two ticks lead to one
        // drawing.
        if (requests.OverviewRedrawRequest.Take()) mini_box.DrawOverviewMap();
    });
    loop.Add(Tick::kAutoCentre, [this, &requests] {
        if (requests.AutoCentreRequest.Take()) console_.commands.Execute(Command::kAuto, true);
    });
    loop.Add(OwnShipStep::kOverview, [this, &requests] {
        // A whole frame now serves what the pass asked for on its way, or the next tick would paint it all again.
        requests.OverlayRedrawRequest.Clear();
        window.RedrawChart();
        mini_box.DrawOverviewMap();
    });
    loop.Add(Second::kDisplaySettings, [this, &requests] { display.CountSecond(requests); });
    loop.Add(Second::kCountdowns, [this] {
        // A reference, so the count is advanced in the shared view state itself. A negative value
        // means no count is running and is left alone: -1 stays -1, while 0 becomes 1.
        int& seconds = console_.view.ChartDrawSeconds;
        if (seconds >= 0) ++seconds;
        chart_timer_.ShowSeconds(seconds);
    });
    loop.Add(TenSeconds::kScaleBands, [this] { window.UpdateBandButtons(); });
    loop.Add(Minute::kDisplayTime, [this] {
        // Read once and given to both views, so that they cannot differ by the moment between two
        // readings.
        const QDateTime ship_time = SensorShipTime(console_.ship, console_.clock);
        system.main_view.SetDisplayTime(ship_time);
        system.second_view.SetDisplayTime(ship_time);
    });
}

void ChartArea::AddOverlays() {
    using Context = const PaintContext&;
    const InteractionState& interaction = console_.interaction;
    overlays.fixed.Add(StaticLayer::kSimulationMark, [this](Context context) {
        if (console_.choices.SimulationMode) DrawSimulationMark(context, RightEdgeOfSimulationMark());
    });
    overlays.fixed.Add(StaticLayer::kEntryCross, [&interaction](Context context) {
        if (interaction.PickedPosition) DrawEntryCross(context, *interaction.PickedPosition);
    });
    overlays.fixed.Add(StaticLayer::kNorthArrow, DrawCompassNeedle);
    overlays.fixed.Add(StaticLayer::kGraticule, DrawScaleBarAndGrid);
    overlays.fixed.Add(StaticLayer::kStatusTexts, [this](Context context) {
        // The notice is put together at each paint, so it takes up a new language with the redraw
        // requested when one is applied.
        DrawStatusTexts(context, ChartNotice(console_.view, console_.choices, console_.language.Messages()));
    });

    overlays.moving.Add(MovingLayer::kToolPreviews, [this](Context context) { tools.Preview(context); });
    overlays.moving.Add(MovingLayer::kSensorPatterns,
                        [this](Context context) { own_ship_.DrawStreamers(context, console_.devices.streamers); });
    overlays.moving.Add(MovingLayer::kHoveredLabel, [this, &interaction](Context context) {
        DrawHoveredLabel(context, window.Labels(), interaction.HoveredLabelItem);
    });
    overlays.moving.Add(MovingLayer::kLookAheadSector,
                        [this](Context context) { own_ship_.DrawLookAheadSector(context); });
    overlays.moving.Add(MovingLayer::kOwnShip, [this](Context context) { own_ship_.DrawOwnShip(context); });
    overlays.moving.Add(MovingLayer::kRadarCursor, [this](Context context) { own_ship_.DrawRadarCursor(context); });
    mini_box.SetOwnShipOverlay([this](Context context) { own_ship_.DrawInOverview(context); });
}

// The panel is a direct child of the form, so its position is in form coordinates and is mapped
// into the map box: with the box's left edge at 60 and the panel at 900, the result is 840.
// Without the panel, or with it hidden, the mark may reach the full width of the box. The map box
// must lie inside the form for the mapping to hold.
double ChartArea::RightEdgeOfSimulationMark() const {
    const auto* panel = console_.form.findChild<QWidget*>("pnDR", Qt::FindDirectChildrenOnly);
    return panel && !panel->isHidden() ? map_box.mapFrom(&console_.form, panel->pos()).x() : map_box.width();
}

void ChartArea::AddPointer() {
    tools.Add(ToolPlace::kZoom, zoom_tool_);
    const auto report_activity = [this] { console_.devices.SignalOperatorActivity(); };
    connect(&pointer, &ChartPointer::OperatorActive, this, report_activity);
    connect(&mini_box, &MiniBox::OperatorActive, this, report_activity);
    connect(&keys, &ChartKeys::OperatorActive, this, report_activity);
    connect(&pointer, &ChartPointer::DragChanged, &mini_box, &MiniBox::DrawOverviewMap);

    const auto centre_pointer = [this] {
        // Drawing is tested first, so a request made while the main view is drawing is not taken
        // but stays pending. The tick below tries again if no picture move has served it by then.
        if (!system.main_view.IsDrawing() && console_.requests.CentrePointerRequest.Take()) map_box.CentrePointer();
    };
    connect(&window, &ChartWindow::PictureMoved, this, centre_pointer);
    console_.loop.Add(Tick::kPointerShape, centre_pointer);
    console_.loop.Add(Tick::kPointerShape, [this] {
        CallOutRouteBar();
        map_box.ShowShape(pointer.TakeShape());
    });
}

// The route bar goes away by itself, and comes back when the pointer is at the left edge of the screen.
void ChartArea::CallOutRouteBar() {
    // The strips that call the bar out, in pixels of the widget at the left edge. On the chart x
    // runs from 0 to 19 and y from 0 to 389; on the left toolbar only x from 0 to 3 counts.
    constexpr QRect kPlaceOnChart(0, 0, 20, 390);
    constexpr QRect kPlaceOnLeftBar(0, 0, 4, 390);
    constexpr int kShownSeconds = 60;
    constexpr int kShownSecondsBesideLeftBar = 20;
    if (!console_.commands.IsDown(Command::kRoute)) return;
    const bool left_bar = console_.settings.ToolbarsShown;
    const QWidget* edge =
        left_bar ? console_.form.findChild<QWidget*>("ToolBar2", Qt::FindDirectChildrenOnly) : &map_box;
    // Not the chart's own note of the pointer: until the first move, that is the top left corner.
    if (!edge || !edge->underMouse()) return;
    if (!(left_bar ? kPlaceOnLeftBar : kPlaceOnChart).contains(edge->mapFromGlobal(QCursor::pos()))) return;
    auto* bar = console_.form.findChild<QWidget*>("RouteBar", Qt::FindDirectChildrenOnly);
    // While the map box measures a left zone that reaches below 0, the bar is neither shown nor
    // its countdown armed again.
    if (!bar || map_box.MeasureEdgeZones().left_bar_bottom > 0) return;
    bar->show();
    // The countdown is armed in the same step that shows the bar: 20 seconds beside the left
    // toolbar, 60 on the bare chart.
    console_.requests.RouteBarHideSeconds.Arm(left_bar ? kShownSecondsBesideLeftBar : kShownSeconds);
}

void ChartArea::AddKeys() {
    keys.BindCommands(console_.commands);
    keys.BindChart(pointer, zoom, console_.view);
    // The present hidden state is used as the new visibility, which makes F1 a toggle.
    keys.Bind(Qt::Key_F1, [this] { key_help_.setVisible(key_help_.isHidden()); });
    keys.Bind(Qt::Key_Escape, [this] {
        key_help_.hide();
        tools.Cancel();
        // Tool previews are painted as an overlay, so the chart is redrawn at once to take a
        // cancelled one off the screen.
        window.RedrawChart();
    });
    connect(&console_.language, &Language::Applied, this, [this](const LanguageFile& file) {
        key_help_.Fill(file);
        console_.requests.RedrawPending.Set();
    });
}

// Space acknowledges as a key, while Escape and a click in the overview count as gestures. The
// callbacks hold a reference to the acknowledger, so the alerts area must outlive the keys and the
// overview's use of them.
void ChartArea::AddAlerts(AlertsArea& alerts) {
    AlertAcknowledger& acknowledger = alerts.acknowledger;
    keys.Bind(Qt::Key_Space, [&acknowledger] { acknowledger.AcknowledgeAlerts(AcknowledgeBy::kKey); });
    keys.Bind(Qt::Key_Escape, [&acknowledger] { acknowledger.AcknowledgeAlerts(AcknowledgeBy::kGesture); });
    mini_box.SetClickFilter([&acknowledger] { return acknowledger.AcknowledgeAlerts(AcknowledgeBy::kGesture); });
    // The flag is passed on at each application of the display settings, so the alert is also
    // withdrawn once the dates are limited again.
    connect(&display, &ChartDisplay::Applied, &alerts,
            [&alerts](bool all_dates) { alerts.alerts.SetAlert(AlertCode::kAllDatesShown, all_dates); });
}

void ChartArea::AddNameBase() {
    tools.Add(ToolPlace::kNameBase, name_base_);
    keys.Bind(Qt::Key_F3, [this] { name_base_.StartProgram(); });
    // Asked once, during construction, so the help line does not follow a later change. F3 is
    // bound in either case.
    if (!console_.services.Libraries()->name_link.NameBaseOn()) key_help_.LeaveOut(KeyHelpLine::kNameBase);
    connect(&window, &ChartWindow::ViewSettled, this, [this] { name_base_.PutLimit(console_.view); });
    console_.loop.Add(Tick::kNameBaseMark, [this] {
        // A redraw is requested only when the step reports a change, so idle ticks cause no
        // repainting.
        if (name_base_.StepMark()) console_.requests.OverlayRedrawRequest.Set();
    });
}

void ChartArea::AddCursorReadout() {
    console_.side_panel.Add(SideSlot::kCursor, &cursor_panel_);
    QVBoxLayout* column = Column({&slave_cursor_panel_});
    column->setContentsMargins(kMargin, kGap, kMargin, kGap);
    // Setting the layout gives it to the slave panel, which also becomes the parent of the readout
    // inside it.
    slave_panel.setLayout(column);
    // The slave panel stands in for the side panel: hiding one shows the other, so a cursor
    // readout stays available.
    connect(&console_.form, &TForm1::SidePanelShown, this, [this](bool shown) { slave_panel.setVisible(!shown); });
    connect(&pointer, &ChartPointer::Moved, this, [this] { ShowCursorPosition(console_.interaction.CursorGeo); });
}

// Both panels are updated whichever is showing, so the hidden one is already current when they
// change places. The registered readouts follow in the order they are stored.
void ChartArea::ShowCursorPosition(GeoPoint position) {
    cursor_panel_.ShowCursorPosition(position);
    slave_cursor_panel_.ShowCursorPosition(position);
    for (const auto& readout : cursor_readouts_) readout(position);
}

}  // namespace kestrova
