/*
 * Links the route generation window to the chart, the route commands and the route editor. A
 * finished plan goes from the window to CreateRoute, which clears the way and asks for the drawing
 * tool, and on to EnterRoute, which shows one message and then enters the waypoints as if they had
 * been drawn by hand. PlanTool turns chart clicks into restrictions for the generator, using the
 * window's pick state as its own. Whoever shows or hides the window, its VisibilityChanged signal
 * brings the button, the route commands and the panel layout into line.
 */
#include "apps/helmdeck/route_plan_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/dangers_area.h"
#include "apps/helmdeck/keys_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "apps/helmdeck/routes_area.h"
#include "overlays/drawing/lines.h"
#include "routeservices/generated_route.h"

namespace kestrova {
namespace {

// The name under which the button is both bound and set down; the two uses must agree.
constexpr char kButton[] = "btnCRoutes";

}  // namespace

// The window reaches the console only through the callbacks given here, which read the values at
// the time of the call, so a changed draught or ship's position needs no passing on. Without a
// placed ship the position is an empty GeoPoint.
RoutePlanArea::RoutePlanArea(Console& console, ChartArea& chart, RoutesArea& routes, RouteWindowsArea& route_windows,
                             DangersArea& dangers, KeysArea& keys)
    : manager(console.folder),
      window(console.form,
             {.manager = &manager,
              .prompts = &console.prompts,
              .colours = &console.colours,
              .own_ship = [&console] { return console.ship.OwnShipPlaced ? console.ship.OwnShipGeo : GeoPoint{}; },
              .draught_tenths = [&console] { return console.settings.draught; },
              .chart_centre = [&chart]() -> std::optional<GeoPoint> {
                  // The optional is always filled here, as the view has a centre at any time.
                  return chart.system.main_view.ShownViewport().centre;
              },
              .centre_chart =
                  [&chart](GeoPoint position) {
                      // Following ends first, or the view would go back to own ship.
                      chart.zoom.StopFollowing();
                      chart.zoom.CentreOn(position);
                      return true;
                  },
              .chart_redraw = [&console] { console.requests.RedrawPending.Set(); },
              .language_name = [&console] { return console.language.Name(); },
              .create_route =
                  [this](const QString& name, std::vector<TCRoutesWaypoint> waypoints,
                         std::optional<GeoPoint> from_ship, QStringList review, std::function<void()> then) {
                      CreateRoute(name, std::move(waypoints), from_ship, std::move(review), std::move(then));
                  }}),
      console_(console),
      chart_(chart),
      routes_(routes),
      route_windows_(route_windows),
      dangers_(dangers),
      follower_(chart.system.manager, manager) {
    // Hidden before VisibilityChanged is connected below, so this first hiding does not run the
    // handler.
    window.hide();
    // Its fields take letters from the operator keyboard.
    keys.keys.AddTextWindow(window);
    routes.bar.Bind(kButton, [this](bool down) { btnCRoutesClick(down); });
    // The commands only ask for the hiding; their generation_shown flag is cleared by the handler
    // below once the window has gone.
    connect(&routes.commands, &RouteCommands::GenerationWindowDismissed, &window, &QWidget::hide);
    // The one place that keeps button, commands and panels in step with the window. The turn
    // limits are passed on at showing and at hiding, the values of the route check only at
    // showing.
    connect(&window, &TCRoutesDlg::VisibilityChanged, this, [this](bool shown) {
        manager.SetTurnLimits(console_.settings);
        // The route will be checked with these lanes and turns: plan it that far off where the water allows.
        if (shown)
            manager.SetRouteCheck(console_.settings.wp_index_std, console_.settings.wp_turn_std,
                                  console_.settings.safety, console_.settings.boat_height);
        routes_.bar.SetDown(kButton, shown);
        routes_.commands.windows.generation_shown = shown;
        console_.form.ArrangePanels();
    });
    // The generator plans on a chart database of its own choosing, which may come and go with the charts; the
    // follower has attached or let go of it by the time these are heard.
    const auto follow = [this] { routes_.commands.windows.generation_available = manager.Attached; };
    // Called once by hand, for a database that was attached before the signals below are
    // connected.
    follow();
    // Qt calls slots in the order of their connection, so follower_ must go on being constructed
    // before these two connections are made.
    connect(&chart.system.manager, &MapManager::DatabaseAdded, this, follow);
    connect(&chart.system.manager, &MapManager::DatabaseRemoved, this, follow);
    // The on-screen keyboard follows the language.
    connect(&console.language, &Language::Applied, this, [this] {
        if (window.isVisible()) window.SpeedButtonKeyClick();
    });
    // The tool takes the clicks and draws the line being picked; the layer added next paints the
    // generator's own drawing.
    chart.tools.Add(ToolPlace::kRoutePlan, tool_);
    chart.overlays.fixed.Add(StaticLayer::kRouteGeneration,
                             [this](const PaintContext& context) { painter_.Paint(context); });
}

// A drag is wanted only while a restriction is being picked: with the start awaited it may give
// both ends, with the end awaited only the second. A hidden window or the deleting mode asks for
// none.
std::optional<DragChoice> RoutePlanArea::PlanTool::ChooseDragKind(const ChartPoint&) {
    if (!window_.isVisible() || window_.deleting_restrictions) return std::nullopt;
    switch (window_.RestrictionPickState) {
        case RestrictionClick::kStart: return DragChoice{DragMode::kPickAndDrop};
        case RestrictionClick::kEnd: return DragChoice{DragMode::kDrop};
        case RestrictionClick::kOff: break;
    }
    return std::nullopt;
}

// Preview reads the start without a test of its own and relies on the last condition here.
bool RoutePlanArea::PlanTool::AwaitsRestrictionEnd() const {
    return window_.isVisible() && !window_.deleting_restrictions &&
           window_.RestrictionPickState == RestrictionClick::kEnd && window_.restriction_start.has_value();
}

// True exactly while Preview has a line to draw, which changes with each move of the pointer.
bool RoutePlanArea::PlanTool::PointerMoved(const ChartPoint&) {
    return AwaitsRestrictionEnd();
}

// Draws the line from the chosen start to the cursor. The start is kept as a geographic position
// and converted at each painting, so it stays on its place when the chart is moved or zoomed.
void RoutePlanArea::PlanTool::Preview(const PaintContext& context) const {
    constexpr double kBandWidth = 4;
    if (!AwaitsRestrictionEnd()) return;
    DrawStyledLine(context.painter, context.colours[ColourRole::kRed], kBandWidth,
                   context.ToPixel(*window_.restriction_start), interaction_.CursorPos);
}

// With the window closed the click is passed on and the deleting mode dropped. Otherwise a right
// click ends picking or deleting, a middle click only shows the position, and a left click deletes
// or sets an end of a restriction. Clicks that changed nothing are passed on.
ClickResult RoutePlanArea::PlanTool::Click(const ChartClick& click) {
    if (!window_.isVisible()) {
        window_.deleting_restrictions = false;
        return ClickResult::kPassed;
    }
    if (click.button == Qt::RightButton || click.button == Qt::MiddleButton) window_.ShowPointPosition(click.position);
    if (click.button == Qt::RightButton) {
        // Read before the state is cleared below. A right click with nothing in progress is passed
        // on and keeps its usual meaning on the chart.
        const bool ending = window_.RestrictionPickState != RestrictionClick::kOff || window_.deleting_restrictions;
        // Both buttons are found by object name and used without a test, so a renamed button in
        // the window must be renamed here too.
        window_.findChild<QPushButton*>("SpdBtnNewRestrict")->setChecked(false);
        window_.findChild<QPushButton*>("SpdBtnDelRestrict")->setChecked(false);
        window_.RestrictionPickState = RestrictionClick::kOff;
        window_.deleting_restrictions = false;
        window_.UpdateButtons();
        return ending ? ClickResult::kTaken : ClickResult::kPassed;
    }
    if (click.button != Qt::LeftButton) return ClickResult::kPassed;
    window_.ShowPointPosition(click.position);
    if (window_.deleting_restrictions) {
        // The hit is judged in pixels, with the projection of the click itself, so the reach is
        // the same at every scale. A click that meets no restriction is passed on.
        const Projection projection = click.projection;
        const bool deleted = window_.DeleteChartRestriction(
            click.pixel, [&projection](GeoPoint point) { return projection.ToPixel(point); });
        return deleted ? ClickResult::kTaken : ClickResult::kPassed;
    }
    switch (window_.RestrictionPickState) {
        case RestrictionClick::kStart:
            // The start is stored before the state moves on, since the end, the preview and
            // AwaitsRestrictionEnd all need it.
            window_.restriction_start = click.position;
            window_.RestrictionPickState = RestrictionClick::kEnd;
            return ClickResult::kTaken;
        case RestrictionClick::kEnd:
            if (window_.restriction_start) window_.AddChartRestriction(*window_.restriction_start, click.position);
            window_.restriction_start.reset();
            // Goes back to the start and not to off, so restrictions can be entered one after
            // another: clicks at A, B, C and D give A-B and C-D, until a right click ends it.
            window_.RestrictionPickState = RestrictionClick::kStart;
            window_.UpdateButtons();
            return ClickResult::kTaken;
        case RestrictionClick::kOff: break;
    }
    return ClickResult::kPassed;
}

// Only shows or hides; all that follows from it is done by the VisibilityChanged handler.
void RoutePlanArea::btnCRoutesClick(bool down) {
    down ? window.show() : window.hide();
}

// Prepares the console for a generated route. The windows for waypoints and dangers are closed
// first, then the drawing tool is asked for, and the route is entered from its callback.
void RoutePlanArea::CreateRoute(const QString& name, std::vector<TCRoutesWaypoint> waypoints,
                                std::optional<GeoPoint> from_ship, QStringList review, std::function<void()> then) {
    route_windows_.waypoints.hide();
    dangers_.window.hide();
    RouteCommands& commands = routes_.commands;
    // A route drawn by hand just now is ended first, so that the generated one is drawn afresh.
    if (commands.Tool() == RouteTool::kDraw) commands.RtOkExecute();
    // Where a monitored route must be given up first, the operator is asked; the route is entered after a yes, and
    // dropped when the operator keeps the monitored route.
    commands.RtDrawExecute([this, name, from_ship, waypoints = std::move(waypoints), review = std::move(review),
                            then = std::move(then)]() mutable {
        // The callback may run long after CreateRoute has returned, so it holds the name as a
        // copy. It moves the other values out and can therefore serve only once.
        EnterRoute(name, std::move(waypoints), from_ship, std::move(review), std::move(then));
    });
}

void RoutePlanArea::EnterRoute(const QString& name, std::vector<TCRoutesWaypoint> waypoints,
                               std::optional<GeoPoint> from_ship, QStringList review, std::function<void()> then) {
    RouteCommands& commands = routes_.commands;
    R_typ& route = console_.routes.EditRoute();
    // Goes on only with the drawing tool active and an edit route that is new and empty, so that a
    // stored route or one already begun is not overwritten.
    if (commands.Tool() != RouteTool::kDraw || route.id != 0 || route.Count() != 0) return;

    RouteEditor& editor = routes_.editing.data.route_editor;
    const Settings& settings = console_.settings;
    // Read before the box is shown, so the route is entered with the choice that held when it was
    // handed over, even if the window is changed meanwhile.
    const bool use_deviation = manager.UseDeviation;
    if (CountGeneratedWaypoints(waypoints) > kMaxDrawnWaypoints)
        review << "Too may waypoints generated! Only first 499 waypoints are used.";
    // One box, read before the route is entered: what the generator has to say follows its own line.
    review.prepend("The generated route draft should be reviewed before use!");
    // The route is entered in the answer to this box. Until then the edit route stays empty, while
    // the waypoints wait inside the callback.
    console_.prompts.Tell(PromptIcon::Warning, "IMPORTANT", review.join("\n\n"),
                          [this, &commands, &editor, &route, &settings, route_name = name, use_deviation, from_ship,
                           waypoints = std::move(waypoints), then = std::move(then)]() mutable {
                              // The drawing may have been ended while the box stood open. Nothing
                              // is entered then, but the caller is still told that the matter is
                              // closed. Further down, only a first waypoint exactly equal to
                              // from_ship is moved to the ship; a start chosen elsewhere stays
                              // where it was.
                              if (commands.Tool() != RouteTool::kDraw) return then();
                              // She has moved on while the boxes were answered: a route planned from her position
                              // starts where she is now, so that it is not refused as too far off.
                              if (from_ship && !waypoints.empty() && waypoints.front().position == *from_ship &&
                                  console_.ship.OwnShipPlaced)
                                  waypoints.front().position = console_.ship.OwnShipGeo;
                              // The first waypoint stores the route with the buffer's name and defaults.
                              route.name = route_name;
                              // Set before any waypoint is appended, because the first one already
                              // stores the route with them. They are the settings at the time of
                              // the answer.
                              route.defaults = {static_cast<std::int16_t>(settings.wp_spd_std),
                                                static_cast<std::int16_t>(settings.wp_index_std),
                                                static_cast<std::int16_t>(settings.wp_turn_std)};
                              AppendGeneratedWaypoints(editor, route, waypoints, use_deviation);
                              // The edit is noted before the drawing is ended, so that RtOkExecute
                              // finds a changed route.
                              commands.NoteRouteEdited();
                              commands.RtOkExecute();
                              // Called last, when the route is complete and the drawing has ended.
                              then();
                          });
}

}  // namespace kestrova
