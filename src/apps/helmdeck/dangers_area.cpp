/*
 * Looks for dangers ahead of the ship and along routes, and shows both in one window. The second
 * view runs the repeated check ahead, whose findings are highlighted on the main view; route
 * checks are served from the main loop and report through Started and Finished. The window lists
 * one kind at a time: when it holds a route it shows that route's findings, otherwise those ahead.
 * The route button, its text and its glyph are derived from the check's state and from whether the
 * list is open.
 */
#include "apps/helmdeck/dangers_area.h"

#include <QToolButton>

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/routes_area.h"
#include "dialogs/routes/wp_dlg.h"
#include "overlays/dangers/danger_painter.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

constexpr std::chrono::seconds kAheadInterval(2);
constexpr const char* kGlyphProperty = "glyph";  ///< The glyph that a button shows, by name.

}  // namespace

DangersArea::DangersArea(Console& console, DataArea& data, AlertsArea& alerts, ChartArea& chart, RoutesArea& routes,
                         TWpDlg& waypoints)
    : ahead(chart.system.second_view, console.ship, console.settings, console.clock, data.user_data.picture,
            alerts.alerts, alerts.antigrounding),
      route_check(chart.system.main_view, console.settings, console.clock, console.routes, data.user_data.route_editor),
      window(console.form, ahead, route_check, console.routes, console.language),
      zones(console.form),
      console_(console),
      chart_(chart),
      check_panel_(console.form) {
    AddAheadCheck();
    AddRouteCheck();
    AddWindow(alerts);
    AddRouteButton(routes, waypoints);
}

void DangersArea::AddAheadCheck() {
    DangerCheckControl& beat = chart_.system.second_view.DangerCheck();
    DangerCheckControl& shown = chart_.system.main_view.DangerCheck();
    // Waits until everything is created, so that the first check finds its listeners and the views
    // in place.
    console_.startup.Add(Stage::kAllCreated, [&beat, &shown] {
        shown.SetDangerHighlighting(true, true);
        beat.StartDangerCheck(kAheadInterval);
    });
    console_.switch_off.Add(ExitStep::kAlarmsOff, [&beat] { beat.PauseDangerCheck(); });
    console_.loop.Add(Minute::kChartPresence, [this] { ahead.NoteChartAtOwnShip(chart_.system.main_view); });

    // The sector is copied to the view state after each check, so its readers need not know this
    // area.
    connect(&ahead, &AheadCheck::Checked, this, [this] { console_.view.LookAheadSector = ahead.Sector(); });
    chart_.overlays.moving.Add(MovingLayer::kLookAheadSector, [this, &shown](const PaintContext& context) {
        // While the operator goes through the list, only the chosen danger is marked.
        const bool listing = !window.isHidden() && !window.Route();
        if (shown.HighlightsDangers() && !listing) {
            DrawDangerHighlights(context, ahead.SearchedArea(), ahead.Findings().DatabaseDangerObjects,
                                 chart_.system.main_view.Databases());
        }
    });
}

void DangersArea::AddRouteCheck() {
    // Serves pending checks and advances the panel's count in the same step.
    console_.loop.Add(Second::kRouteCheck, [this] {
        route_check.ServeRoutes();
        check_panel_.CountSecond();
    });
    connect(&route_check, &RouteCheck::Started, &check_panel_, &CheckPanel::ShowRoute);
    connect(&route_check, &RouteCheck::Finished, this, [this] {
        check_panel_.hide();
        // Refreshes the route window through the request countdown, set to 1, instead of calling
        // it from here.
        console_.requests.RouteWindowRefreshSeconds.Arm(1);
        console_.requests.RedrawPending.Set();
    });
}

// An unchecked route gives false too, so false alone does not mean that the route is clear;
// callers that must tell the two apart ask IsChecked first.
bool DangersArea::RouteHasFindings() const {
    const RouteSlot slot = console_.routes.current;
    return route_check.IsChecked(slot) && !route_check.Findings(slot).IsEmpty();
}

QString DangersArea::RouteButtonHint() const {
    if (!route_check.IsChecked(console_.routes.current)) return "Check the route for dangers";
    const MessageText hint = RouteHasFindings() ? MessageText::kHintRouteHasDangers : MessageText::kHintRouteIsClear;
    return console_.language.Messages()[hint];
}

// The warning sign only while the route shown has findings; set only when it changes, so the bar does not flicker.
void DangersArea::ShowRouteButtonGlyph(QToolButton& button) const {
    const QString glyph = RouteHasFindings() ? "warning" : "route-check";
    // A new button has no such property and reads as an empty name, so the first call does set the
    // icon.
    if (button.property(kGlyphProperty).toString() == glyph) return;
    button.setIcon(Glyph(glyph));
    button.setProperty(kGlyphProperty, glyph);
}

void DangersArea::btnRtDngClick(bool down) {
    // Any new click cancels an earlier promise to open the list.
    list_when_checked_ = false;
    if (!down) return window.hide();
    // A checked route lists its findings, even when there are none: the empty list is the answer.
    if (route_check.IsChecked(console_.routes.current)) return ListRouteFindings();
    // The press that checks the route is answered by its list, once the check is done.
    console_.routes.EditRoute().check_pending = true;
    // Set before ServeRoutes, so that a check finishing within that call already finds it.
    list_when_checked_ = true;
    route_check.ServeRoutes();
}

void DangersArea::ListRouteFindings() {
    window.ShowRoute(console_.routes.current, chart_.system.main_view.GetViewState().centre);
}

void DangersArea::AddRouteButton(RoutesArea& routes, TWpDlg& waypoints) {
    // Brings every sign of the button in line with the real state, and can be run at any time. It
    // is copied into each connection, but holds the routes area by reference.
    const auto show_state = [this, &routes] {
        const bool listing = !window.isHidden() && window.Route();
        routes.commands.windows.dangers_shown = listing;
        routes.bar.SetDown("btnRtDng", listing);
        routes.bar.Button("btnRtDng")->setText(route_check.IsChecked(console_.routes.current) ? "Dangers" : "Check");
        routes.bar.Button("btnRtDng")->setToolTip(RouteButtonHint());
        ShowRouteButtonGlyph(*routes.bar.Button("btnRtDng"));
    };
    routes.bar.Bind("btnRtDng", [this, show_state](bool down) {
        btnRtDngClick(down);
        // The click has already toggled the button, which may be wrong: on an unchecked route the
        // press starts a check with no list open, so the button comes up again until the list
        // appears.
        show_state();
    });
    connect(&window, &TAlarmDlg::Hidden, this, show_state);
    // Connected before show_state, since slots run in the order of connection: the list is opened
    // first, and the button then shows it as open.
    connect(&route_check, &RouteCheck::Finished, this, [this, &routes](RouteSlot slot) {
        // Read and cleared in one go, so one press opens the list at most once. The list opens
        // only if the finished slot is still the current one, its bar is shown and the check
        // holds.
        const bool asked = std::exchange(list_when_checked_, false);
        if (asked && slot == console_.routes.current && routes.commands.IsBarShown() && route_check.IsChecked(slot))
            ListRouteFindings();
    });
    connect(&route_check, &RouteCheck::Finished, this, show_state);
    // Catches changes that no signal here reports, within a second or so.
    console_.loop.Add(Second::kToolStates, show_state);
    ShowRouteButtonGlyph(*routes.bar.Button("btnRtDng"));

    // The list is a copy, and would go on telling of a route that is no longer there.
    const auto drop_list = [this] {
        list_when_checked_ = false;
        // A list of the dangers ahead does not depend on the route and stays open.
        if (window.Route()) window.hide();
    };
    connect(&routes.commands, &RouteCommands::RouteChanged, this, drop_list);
    connect(&routes.commands, &RouteCommands::BufferSwitched, this, drop_list);
    connect(&routes.bar, &FloatingPanel::Hidden, this, drop_list);
    connect(&routes.commands, &RouteCommands::BarOpening, &window, &QWidget::hide);
    connect(&routes.activation, &RouteActivation::RejoinOffered, &window, &QWidget::hide);
    connect(&window, &TAlarmDlg::LegChosen, this, [this, &waypoints](RouteSlot slot, int leg) {
        // The waypoint window is moved only for the current route, as a leg number from another
        // slot would point at the wrong leg.
        if (slot == console_.routes.current) waypoints.SelectWaypoint(leg);
    });
}

void DangersArea::AddWindow(AlertsArea& alerts) {
    MapView& view = chart_.system.main_view;
    connect(&alerts.list, &TAlarmList::DangersWanted, &window, &TAlarmDlg::ShowAhead);
    // The alarm list and this window replace each other: showing one hides the other.
    connect(&alerts.list, &TAlarmList::Shown, &window, &QWidget::hide);
    connect(&window, &TAlarmDlg::Shown, &alerts.list, &QWidget::hide);
    // The mark on the chart belongs to the list and goes with it.
    connect(&window, &TAlarmDlg::Hidden, this, [&view] { view.SelectObject(std::nullopt); });
    connect(&window, &TAlarmDlg::OperatorActive, this, [this] { console_.devices.SignalOperatorActivity(); });
    connect(&window, &TAlarmDlg::FindingChosen, this, [this, &view](const TDangerObject& finding, bool, bool centre) {
        const std::optional<ChartObject> object = GetDangerObjectReference(view.Databases(), finding);
        // Following stops only if there is an object to centre on, or it could move the chart away
        // again. A finding that is not in the databases leaves following alone and clears the
        // mark.
        if (centre && object) chart_.zoom.StopFollowing();
        view.SelectObject(object, centre);
    });
    connect(&window, &TAlarmDlg::LegWanted, this, [this, &view](const GeoRect& extent, bool fit_scale) {
        chart_.zoom.StopFollowing();
        // Holds the view's changes together until the lambda returns, covering both the centring
        // and the zoom level.
        const MapView::Batch batch(view);
        if (!view.CentreOnArea(extent, fit_scale)) return;
        // Fitting the leg may have changed the scale. The level is worked out from the new scale
        // and applied, so that the zoom controller agrees with the view. If centring fails, the
        // level is left as it was.
        console_.view.ZoomLevel = ZoomLevelOfScale(view.GetScale());
        chart_.zoom.ApplyZoomLevel();
    });
}

}  // namespace kestrova
