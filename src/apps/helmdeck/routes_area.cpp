#include "apps/helmdeck/routes_area.h"

#include <QCursor>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/following_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/watch_area.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

/// The route picker also takes tracks while the track window allows it.
struct PickHints {
    QString plain = "Select a stored route";
    QString with_tracks = "Select a stored route, or a track to make a route of";
};

/// Where the pointer goes on the route bar when the tools open: onto the route picker, at the bar's left.
constexpr QPoint kPointerOnPicker(12, 16);
/// Where a click on OK that puts the route tools away leaves the pointer, on the form.
constexpr QPoint kPointerAfterRouteTools(45, 420);

}  // namespace

RoutesArea::RoutesArea(Console& console, DataArea& data, AlertsArea& alerts, ChartArea& chart, OutputArea& output,
                       WatchArea& watch, FollowingArea& following)
    : console_(console),
      chart_(chart),
      editing{data.user_data,   console.routes, console.interaction, console.settings,
              console.requests, console.clock,  console.prompts,     console.language.Messages()},
      monitor(console.ship, console.devices, console.settings, console.clock, console.routes, console.requests,
              alerts.alerts) {
    AddMonitoring(output, watch);
    AddWaypointPanel();
    AddCommands();
    AddChartTools(following);
    AddOverlays();
    connect(&monitor, &RouteMonitor::MonitoringSwitched, this,
            [this, &alerts](bool on) { console_.form.HoldSidePanel(on || alerts.notice.Content().IsAlarm()); });
}

void RoutesArea::AddMonitoring(OutputArea& output, WatchArea& watch) {
    MainLoop& loop = console_.loop;
    console_.startup.Add(Stage::kChartsReady, [this] { activation.RestoreRoutes(); });
    loop.Add(Tick::kRouteRecalculation, [this] {
        activation.ServeRecalculation();
        console_.routes.ForgetPlannedPositionsOfEmptyRoutes();
    });
    loop.Add(Second::kCountdowns, [this] { activation.ServeReceivedRoute(console_.devices); });
    // A replayed ship must not switch the waypoints of the route that is sailed.
    loop.Add(OwnShipStep::kRouteMonitoring, [this] {
        if (!console_.choices.ReplayActive) monitor.MonitorRoute();
    });
    loop.Add(Second::kTrackControl, [this] { monitor.ServeStopRequest(); });
    loop.Add(TenSeconds::kRouteTransfer, [this] { activation.ServeRouteFiles(); });
    loop.Add(TenSeconds::kCriticalPoints, [this] { monitor.CheckCriticalPoints(); });

    connect(&watch.sources, &SourceSelector::MonitoringStopRequested, &monitor, &RouteMonitor::Stop);
    connect(&monitor, &RouteMonitor::LegChanged, this, [this, &output] {
        if (console_.settings.TrackControlEnabled())
            output.sentences.SendTrackControlSentences(TrackControlKind::kOffTrackLimit);
    });
    connect(&monitor, &RouteMonitor::ChartScaleWanted, this, [this](int scale) {
        console_.view.ZoomLevel = ZoomLevelOfScale(scale);
        chart_.system.main_view.SetScale(scale);
    });

    // A chart object that is in force only at times is shown if it will be during the voyage.
    chart_.display.SetScheduleSource([this] { return schedule.GetScheduleSpan(); });
    connect(&activation, &RouteActivation::RouteChanged, this,
            [this] { console_.requests.DisplaySettingsCountdown.Arm(1); });
}

void RoutesArea::AddWaypointPanel() {
    console_.side_panel.Add(SideSlot::kWaypoint, &panel);
    panel.hide();
    connect(&monitor, &RouteMonitor::MonitoringSwitched, this, [this](bool on) {
        panel.Show({});
        panel.setVisible(on);
        ShowCommandState();
    });
    connect(&monitor, &RouteMonitor::Measured, this, &RoutesArea::ShowFigures);
    connect(&panel, &WaypointPanel::TimeBaseClicked, this, &RoutesArea::txWpEtaClick);
    connect(&panel, &WaypointPanel::SpeedChoiceClicked, this, &RoutesArea::btnWpSpdClick);

    connect(&commands, &RouteCommands::EtaRangeChanged, &leg_check_, &LegCheckPanel::UpdateRouteLegPanel);
    connect(&leg_check_, &LegCheckPanel::SpeedChanged, &commands, &RouteCommands::EtaRangeChanged);
    console_.loop.Add(Second::kWindows, [this] { leg_check_.UpdateRouteLegPanel(); });
}

/// Times to go at the planned speeds, or at the speed made good now.
void RoutesArea::btnWpSpdClick() {
    console_.settings.wp_eta_curr = !console_.settings.wp_eta_curr;
    ShowFigures();
    // An open list of arrival times reckons with the same speeds.
    Q_EMIT commands.EtaRangeChanged();
}

void RoutesArea::txWpEtaClick() {
    console_.routes.TimeBase = NextTimeBase(console_.routes.TimeBase);
    ShowFigures();
    Q_EMIT commands.EtaRangeChanged();
}

void RoutesArea::ShowFigures() {
    panel.Show(ReadOutRoute(console_.routes, console_.ship.Sog, console_.settings, console_.clock));
    panel.ShowSpeedChoice(console_.settings.wp_eta_curr);
}

void RoutesArea::AddCommands() {
    console_.commands.BindToggle(Command::kRoute, [this](bool) { commands.RouteExecute(); });
    bar.BindStoredRouteSwitches(console_.settings, console_.requests);
    chart_.keys.Bind(Qt::Key_8, [this] {
        if (commands.IsBarShown() && console_.routes.EditRoute().id == 0) commands.RtSelectExecute();
    });
    chart_.keys.Bind(Qt::Key_Escape, [this] {
        if (commands.IsBarShown()) commands.RtOkExecute();
    });
    connect(&commands, &RouteCommands::StateChanged, this, &RoutesArea::ShowCommandState);
    AddPointerPlaces();
    console_.loop.Add(Second::kToolStates, [this] {
        commands.CountDownBar();
        ShowCommandState();
    });
    connect(&commands, &RouteCommands::DrawingStarted, this, [this] {
        // The chart's objects in force only at times follow the voyage being drawn.
        console_.requests.DisplaySettingsCountdown.Arm(1);
        console_.commands.Execute(Command::kAuto, false);
        const R_typ& route = console_.routes.EditRoute();
        if (route.waypoints.empty()) return;
        const MapView::Batch batch(chart_.system.main_view);
        chart_.zoom.CentreOn(route.waypoints.back().Pos);
        if (route.zoom_index > 0) ShowScale(route.zoom_index);
    });
    console_.loop.Add(Second::kCountdowns, [this] {
        if (!console_.requests.RouteWindowRefreshSeconds.Tick()) return;
        if (commands.windows.route_shown) console_.requests.RouteSentenceHold.Cancel();
        console_.requests.RedrawPending.Set();
        Q_EMIT commands.RouteWindowsStale();
    });
    const auto pick_hints = std::make_shared<PickHints>();
    console_.loop.Add(Second::kToolStates, [this, pick_hints] {
        bar.Button("btnPickRt")
            ->setToolTip(console_.settings.track_to_route ? pick_hints->with_tracks : pick_hints->plain);
    });
    connect(&console_.language, &Language::Applied, this, [this, pick_hints](const LanguageFile& file) {
        editing.data.routes.SetRetourCaption(file.Find("ListDlg", "2").value_or("Retour"));
        const PickHints built_in;
        *pick_hints = {file.Text("BtnHint", "11", built_in.plain), file.Text("BtnHint", "11b", built_in.with_tracks)};
    });
    // What is being drawn is stored as it stands.
    console_.switch_off.Add(ExitStep::kCloseTrack, [this] { commands.CloseBar(); });
}

// The trackball's user finds the pointer where the next click is likely to be.
void RoutesArea::AddPointerPlaces() {
    connect(&commands, &RouteCommands::ToolsOpened, this, [this] {
        // Once the bar has taken its place among the panels.
        QTimer::singleShot(0, &bar, [this] {
            const QToolButton* picker = bar.Button("btnPickRt");
            if (!bar.isVisible() || !picker) return;
            const int picker_top = picker->mapTo(&bar, QPoint(0, 0)).y();
            QCursor::setPos(bar.mapToGlobal(QPoint(kPointerOnPicker.x(), picker_top + kPointerOnPicker.y())));
        });
    });
    // Only a click on OK moves the pointer: the bar that goes away by itself leaves it where the operator has it.
    connect(bar.Button("btnRtOk"), &QToolButton::clicked, this, [this] {
        if (!commands.IsBarShown()) QCursor::setPos(console_.form.mapToGlobal(kPointerAfterRouteTools));
    });
}

void RoutesArea::ShowScale(int zoom_level) {
    console_.view.ZoomLevel = zoom_level;
    chart_.zoom.ApplyZoomLevel();
}

void RoutesArea::ShowCommandState() {
    bar.Refresh(console_.settings.TrackControlEnabled() && console_.devices.autopilot.AutopilotMode == 'T');
    console_.commands.SetDown(Command::kRoute, commands.IsInUse());
    ShowTurnError();
}

void RoutesArea::ShowTurnError() {
    const R_typ& route = console_.routes.EditRoute();
    const bool shown = route.EditMode > RouteMode::kDefined && HasOverlappingTurn(route);
    if (turn_error_.isHidden() == shown) turn_error_.setVisible(shown);
}

void RoutesArea::AddChartTools(FollowingArea& following) {
    chart_.tools.Add(ToolPlace::kObjectPick, pick_tool_);
    chart_.tools.Add(ToolPlace::kDrawing, draw_tool_);
    chart_.tools.Add(ToolPlace::kEditing, edit_tool_);
    chart_.tools.Add(ToolPlace::kIndexLine, index_line_tool_);
    chart_.tools.Add(ToolPlace::kActiveRoute, active_route_tool_);
    draw_tool_.keep_in_view = [this, &following](QPoint waypoint, double course) {
        const std::optional<QPoint> centre = following.follower.GetRecentrePoint(waypoint, course);
        if (centre) chart_.zoom.CentreOn(chart_.window.ShownViewport().ToGeo(*centre));
        return centre.has_value();
    };

    console_.side_panel.Add(SideSlot::kRouteLeg, &leg_panel_);
    // Hidden from the start: a box that was never hidden shows with the side panel, whatever Refresh found.
    leg_panel_.hide();
    leg_panel_.Refresh();
    console_.loop.Add(Tick::kPointerShape, [this] { leg_panel_.Refresh(); });
    connect(&commands, &RouteCommands::RubberBandMoved, this, &RoutesArea::ShowTurnError);
}

void RoutesArea::AddOverlays() {
    ChartOverlays& overlays = chart_.overlays;
    overlays.fixed.Add(StaticLayer::kPrimaryRoute, [this](const PaintContext& context) {
        painter_.DrawRouteWaypoints(context, RouteSlot::kPrimary);
    });
    overlays.fixed.Add(StaticLayer::kSecondaryRoute, [this](const PaintContext& context) {
        painter_.DrawRouteWaypoints(context, RouteSlot::kSecondary);
    });
    overlays.moving.Add(MovingLayer::kToolPreviews, [this](const PaintContext& context) {
        painter_.PaintRubberBand(context);
        painter_.PaintMovingMarks(context);
    });
    overlays.moving.Add(MovingLayer::kHoveredWaypoint, [this](const PaintContext& context) {
        painter_.PaintHoveredWaypoint(context, active_route_tool_.HoveredWaypoint);
    });
}

}  // namespace kestrova
