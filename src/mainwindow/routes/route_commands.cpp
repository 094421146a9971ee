/*
 * Carries out the commands of the route bar, with one tool at work at a time: starting a command
 * first ends the tool before it through FinishTool, which also completes a route that was being
 * drawn or edited. A command that would take away the monitored route hands its remaining work to
 * RouteActivation as a callback, so that work may run after the command has returned, or not at
 * all. Results leave as requests and countdowns in the shared editing context and as signals.
 * PutInService is the usual last step once a buffer holds a finished route.
 */
#include "mainwindow/routes/route_commands.h"

#include <QFile>

#include "navigation/routes/route_activation.h"
#include "platform/text.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

// Counted down by CountDownBar. FinishTool arms it anew, so nearly every command starts the minute
// again.
constexpr int kBarIdleSeconds = 60;
// 6 beats make about a minute. NoteRouteEdited arms it at each edit, so the minute counts from the
// last one.
constexpr int kRouteFilesDelay = 6;  // Beats of ten seconds.

// Gives the index a waypoint has once the pieces of great circles are left out. With A, piece,
// piece, B and index 3 the answer is 1, for A alone. The index is clamped, so -1 gives 0 and an
// index past the end counts the whole route.
int PlannedWaypointsBefore(const R_typ& route, int index) {
    const auto end = route.waypoints.begin() + std::clamp(index, 0, route.Count());
    return static_cast<int>(std::count_if(route.waypoints.begin(), end,
                                          [](const WP_typ& at) { return at.leg_type != LegType::kGreatCirclePiece; }));
}

}  // namespace

RouteCommands::RouteCommands(const EditingContext& context, RouteActivation& activation, ProgramFolder folder)
    : context_(context), activation_(activation), folder_(std::move(folder)) {
    // Asked for once here; after that only a restore sets the flag. Facts joins it with
    // RouteUndoAvailable.
    snapshot_on_disk_ = context_.data.snapshot.Info().has_value();
    // Changes that the activation makes by itself are passed on, so listeners need to connect to
    // this object only.
    connect(&activation_, &RouteActivation::RouteChanged, this, [this] {
        Q_EMIT RouteChanged();
        Q_EMIT StateChanged();
    });
}

void RouteCommands::RouteExecute() {
    if (!bar_shown_) {
        ShowBar();
        Q_EMIT ToolsOpened();
        const RouteBuffers& routes = context_.routes;
        // A route that is already monitored is left alone; one that only lies in the buffer is
        // calculated afresh for the opened tools.
        if (!routes.monitoring.RouteMonitoringOn && routes.PrimaryRoute.id != 0)
            context_.requests.RouteRecalcRequest.Set();
        return;
    }
    // From here on the bar was open already. With both buffers filled it takes two presses: the
    // first empties the secondary one and leaves the bar open, the second puts away the primary
    // route and closes the bar.
    FinishTool();
    SelectBuffer(RouteSlot::kPrimary);
    if (context_.routes.SecondaryRoute.id != 0) return activation_.ClearRoute(RouteSlot::kSecondary);
    // The bar closes inside the callback, so it stays when the operator keeps the monitored route.
    AfterClearing([this] { CloseBar(); });
}

void RouteCommands::ShowBar() {
    Q_EMIT BarOpening();
    bar_shown_ = true;
    context_.requests.RouteBarHideSeconds.Arm(kBarIdleSeconds);
    Q_EMIT StateChanged();
}

void RouteCommands::CloseBar() {
    FinishTool();
    bar_shown_ = false;
    Q_EMIT StateChanged();
}

void RouteCommands::RtOkExecute() {
    // A route marked in the list is taken, as the list's own OK would.
    if (IsPicking() && take_marked_route && take_marked_route()) return;
    tool_ == RouteTool::kNone ? CloseBar() : FinishTool();
    // Whatever the selection window was opened for, the work it served is over.
    if (windows.selection_shown) Q_EMIT SelectionWindowWanted(false);
    // FinishTool may just have set the send request, by way of FinishPlanning and PutInService, so
    // clearing it has to come after that call.
    if (!windows.generation_shown) return;
    // With the route generator's window open the route is not hurried out: the next regular pass sends it.
    context_.requests.RouteSendPending.Clear();
    Q_EMIT GenerationWindowDismissed();
}

void RouteCommands::CountDownBar() {
    if (!bar_shown_) return;
    Countdown& idle = context_.requests.RouteBarHideSeconds;
    // Work or an open window sets the countdown back at each call, so the full time starts when
    // the last of them has ended. The selection window is not among them.
    if (tool_ != RouteTool::kNone || windows.route_shown || windows.dangers_shown || windows.generation_shown)
        idle.Arm(kBarIdleSeconds);
    // With a tool at work the countdown has just been armed, so OK is reached here without one and
    // closes the bar instead of ending the tool.
    if (idle.Tick()) RtOkExecute();
}

void RouteCommands::SelectBuffer(RouteSlot slot) {
    RouteBuffers& routes = context_.routes;
    context_.requests.RouteBarHideSeconds.Arm(kBarIdleSeconds);
    if (routes.current != slot) {
        // Must come before the slot changes: it completes the route in the current buffer, which
        // would otherwise be the wrong one.
        FinishTool();
        // A request is for the route that was current when it was made.
        activation_.ServeRecalculation();
        routes.current = slot;
        // Both buffers share the one ETA anchor, and it was set for the route that is being left.
        routes.eta_anchor.reset();
        context_.requests.RedrawPending.Set();
        Q_EMIT BufferSwitched();
        Q_EMIT RouteChanged();
    }
    // Sent also when the slot was current already, so the buttons show the true state after any
    // click.
    Q_EMIT StateChanged();
}

void RouteCommands::RtSwapExecute() {
    FinishTool();
    activation_.StopMonitoring(
        [this] {
            RouteBuffers& routes = context_.routes;
            // The primary route is copied out before its buffer is cleared. The exchange then puts
            // the copy into the secondary slot and the former secondary route into the primary
            // one.
            R_typ was_primary = routes.PrimaryRoute;
            activation_.ClearRoute(RouteSlot::kPrimary);
            routes.PrimaryRoute = std::exchange(routes.SecondaryRoute, std::move(was_primary));
            routes.PrimaryRoute.check_pending = routes.SecondaryRoute.check_pending = true;
            routes.eta_anchor.reset();
            routes.current = RouteSlot::kSecondary;
            activation_.ActivateRoute();
            routes.current = RouteSlot::kPrimary;
            // Must follow the return to the primary slot, as HoldTrackControl does nothing while
            // the secondary buffer is current.
            HoldTrackControl(3);
            Q_EMIT BufferSwitched();
            PutInService();
        },
        {}, "???");
}

void RouteCommands::RtSelectExecute() {
    // The list opens only when the buffer is empty. If the operator keeps the monitored route, no
    // pick begins.
    if (BeginTool(RouteTool::kPick)) AfterClearing([this] { BeginPick(RouteTool::kPick); });
}

void RouteCommands::RtAddExecute() {
    // The current route stays in its buffer, because the picked one is merged into it.
    if (BeginTool(RouteTool::kAdd)) BeginPick(RouteTool::kAdd);
}

void RouteCommands::RtDelExecute() {
    if (!BeginTool(RouteTool::kDelete)) return;
    // An empty buffer has nothing to delete, so the route is first chosen from the list and the
    // question follows in LoadPicked.
    Route().id == 0 ? BeginPick(RouteTool::kDelete) : AskToDelete(false);
}

void RouteCommands::BeginPick(RouteTool tool) {
    // The mode is set before the window is asked for, so whoever opens it can already read from
    // RoutePickKind what the pick is for.
    SetTool(tool);
    Q_EMIT SelectionWindowWanted(true);
}

void RouteCommands::EndPick() {
    // FinishTool leaves the pick mode before it asks for the window to close, so a call that comes
    // from that closing finds no pick and ends here.
    if (IsPicking()) FinishTool();
}

void RouteCommands::TakeRoute(std::int32_t id, RouteDirection direction) {
    // Read before FinishTool resets the tool; afterwards the answer would be kPick whatever the
    // pick was for.
    const RouteTool purpose = RoutePickKind();
    FinishTool();
    if (purpose == RouteTool::kAdd) return LoadPicked(id, direction, purpose);
    // The arguments are captured by value, since the callback can outlive this call.
    AfterClearing([=, this] { LoadPicked(id, direction, purpose); });
}

void RouteCommands::LoadPicked(std::int32_t id, RouteDirection direction, RouteTool purpose) {
    RouteStore& store = context_.data.routes;
    // The numbering is repaired in the store before the route is read, so the buffer gets the
    // repaired order.
    if (const std::optional<int> repaired = store.RepairNumbering(id)) {
        context_.prompts.Tell(PromptIcon::Warning, "Warning !",
                              Format("WP %d is repaired. Check route onward from this wp!", *repaired));
    }
    const bool adding = purpose == RouteTool::kAdd;
    if (!(adding ? store.Merge(Route(), id, direction) : store.Load(Route(), id, direction))) return;
    // A route picked for deletion is only shown behind the question. It is not put in service, so
    // nothing is sent or calculated for it.
    if (purpose == RouteTool::kDelete) {
        context_.requests.RedrawPending.Set();
        Q_EMIT RouteChanged();
        return AskToDelete(true);
    }
    if (IsPrimary()) context_.routes.monitoring.EtaWaypoint = -1;
    // A merged route needs a new check. A plain load leaves the flag as it stands.
    Route().check_pending |= adding;
    PutInService();
}

void RouteCommands::AskToDelete(bool picked) {
    const Prompt question{Route().name, context_.texts[MessageText::kDeleteRouteQuestion], PromptIcon::Question,
                          PromptButtons::YesNo};
    context_.prompts.Show(question, [this, picked](PromptAnswer answer) {
        if (answer == PromptAnswer::Yes) return DeleteRoute();
        // A route that was only taken from the list to be deleted does not stay in the buffer when it is kept.
        if (picked) activation_.ClearRoute(context_.routes.current);
    });
}

void RouteCommands::DeleteRoute() {
    UserData& data = context_.data;
    // Kept as a copy, because the loop below still compares with it after the current buffer may
    // have been cleared.
    const std::int32_t id = Route().id;
    // The snapshot is what btnRtUndoClick restores from, so it is taken while the route is still
    // there.
    data.snapshot.SaveRouteSnapshot(Route(), RouteOperation::kDelete);
    // The name comes from the stored route and must be read before that is deleted.
    const QString routing_name = data.routes.ReadRouteInfoTags(id).RoutingFileName();
    if (data.database.DeleteUserObject(id) != RecordResult::kOk) return;

    // With an empty name the paths would have no file name before the extension.
    if (!routing_name.isEmpty()) {
        for (const char* extension : {".req", ".rsp", ".prc"})
            QFile::remove(folder_.Path("Routing/" + routing_name + extension));
    }
    HoldTrackControl(3);
    for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
        // A route that is being sailed goes on from its buffer when it is deleted through the other one.
        R_typ& route = context_.routes.Route(slot);
        if (route.id != id) continue;
        const bool sailed = slot == RouteSlot::kPrimary && context_.routes.monitoring.RouteMonitoringOn;
        // Say route 12 is sailed from the primary buffer and deleted while the secondary one, also
        // holding 12, is current. The secondary buffer is cleared, and the primary one goes on as
        // a temporary route with detached_from 12.
        if (slot == context_.routes.current || !sailed) {
            activation_.ClearRoute(slot);
        } else {
            route.id = kTemporaryRouteId;
            route.detached_from = id;
            // The stored objects are gone, so the copy must not point to them any longer.
            for (WP_typ& waypoint : route.waypoints) waypoint.ObjectId = 0;
            for (CriticalPoint& point : route.critical_points) point.ObjectId = 0;
        }
    }
}

void RouteCommands::RtCopyExecute() {
    FinishTool();
    const auto copy = [this] {
        RouteStore& store = context_.data.routes;
        const std::optional<std::int32_t> id = store.Copy(Route());
        // The copy replaces the original in the buffer, so later edits go to the copy. If either
        // step fails, the buffer is not put in service.
        if (!id || !store.Load(Route(), *id)) return;
        PutInService();
        Q_EMIT ObjectInfoWanted(*id, 0);
    };
    context_.prompts.Confirm("???", context_.texts[MessageText::kCopyRouteQuestion], copy, PromptButtons::OkCancel);
}

void RouteCommands::RtDrawExecute() {
    RtDrawExecute({});
}

void RouteCommands::RtDrawExecute(std::function<void()> drawing) {
    if (!BeginTool(RouteTool::kDraw)) return;
    AfterClearing([this, drawing = std::move(drawing)] {
        // A mode above kDefined is what makes FinishTool call FinishPlanning when the drawing
        // ends.
        Route().EditMode = RouteMode::kDrawing;
        SetTool(RouteTool::kDraw);
        Q_EMIT DrawingStarted();
        Q_EMIT RouteChanged();
        if (drawing) drawing();
    });
}

void RouteCommands::RtDrawPlusExecute() {
    // With an empty route the previous tool has still been ended, but no new one begins.
    if (!BeginTool(RouteTool::kDrawOn) || Route().Count() == 0) return;
    context_.data.snapshot.SaveRouteSnapshot(Route(), RouteOperation::kContinueDrawing);
    ReopenAs(RouteMode::kDrawing);
    SetTool(RouteTool::kDrawOn);
    // SetTool resets the point count to 0, so the count and the anchor are written after it.
    context_.interaction.PointCount = Route().Count();
    context_.interaction.AnchorGeo = Route().waypoints.back().Pos;
    Q_EMIT DrawingStarted();
    Q_EMIT RouteChanged();
}

void RouteCommands::RtEditExecute() {
    if (!BeginTool(RouteTool::kEdit) || Route().Count() == 0) return;
    context_.data.snapshot.SaveRouteSnapshot(Route(), RouteOperation::kEdit);
    // The mode is changed before SetTool sends StateChanged, so the buttons are drawn from the new
    // mode.
    ReopenAs(RouteMode::kEditing);
    SetTool(RouteTool::kEdit);
    Q_EMIT RouteChanged();
}

// The route is not reopened, so its EditMode stays as it is and FinishTool ends this work with a
// Touch instead of FinishPlanning.
void RouteCommands::btnRtIndexExecute() {
    if (!BeginTool(RouteTool::kIndexLines)) return;
    context_.data.snapshot.SaveRouteSnapshot(Route(), RouteOperation::kIndexLineEdit);
    SetTool(RouteTool::kIndexLines);
}

void RouteCommands::ReopenAs(RouteMode mode) {
    R_typ& route = Route();
    RouteMonitoring& monitoring = context_.routes.monitoring;
    // The position and the planned count are noted before LoadRoute changes the waypoints, for
    // they are all that is left to find the active one by.
    const std::optional<GeoPoint> steered_for = route.Has(monitoring.ActiveWaypoint)
                                                    ? std::optional(route.waypoints[monitoring.ActiveWaypoint].Pos)
                                                    : std::nullopt;
    const int planned_before = PlannedWaypointsBefore(route, monitoring.ActiveWaypoint);
    route.EditMode = mode;
    context_.data.routes.LoadRoute(route);
    if (!IsPrimary()) return;

    // Great circles are whole again, so the waypoints have other indexes, and the ship goes on sailing meanwhile.
    const auto same = std::find_if(route.waypoints.begin() + std::min(planned_before, route.Count()),
                                   route.waypoints.end(), [&](const WP_typ& at) { return at.Pos == steered_for; });
    monitoring.ActiveWaypoint =
        same == route.waypoints.end() ? planned_before : static_cast<int>(same - route.waypoints.begin());
    monitoring.EtaWaypoint = route.Count() - 1;
    // The range of the leg check was given in the old indexes.
    context_.routes.EtaCheckFirst = context_.routes.EtaCheckLast = -1;
    Q_EMIT EtaRangeChanged();
}

void RouteCommands::FinishPlanning() {
    R_typ& route = Route();
    // The point that followed the pointer was not placed, so it does not become part of the route.
    route.provisional.reset();
    // One waypoint makes no leg. What has been stored of such a route is deleted along with the
    // buffer.
    if (route.Count() < 2) {
        if (route.IsStored()) context_.data.database.DeleteUserObject(route.id);
        return activation_.ClearRoute(context_.routes.current);
    }
    context_.data.route_editor.Touch(route);
    // A route that was being drawn or edited rests no longer: the other console gets it at the next beat.
    context_.requests.RouteTransferCountdown.Arm(1);
    // Set before the route is loaded, as in ReopenAs. It also keeps the next FinishTool from
    // completing the route again.
    route.EditMode = RouteMode::kDefined;
    context_.data.routes.LoadRoute(route);
    route.check_pending = true;
    if (IsPrimary()) context_.routes.monitoring.EtaWaypoint = -1;
    PutInService();
}

void RouteCommands::btnRtBackExecute() {
    FinishTool();
    const auto reverse = [this] {
        if (!context_.data.routes.Reverse(Route())) return;
        Route().check_pending = true;
        RouteBuffers& routes = context_.routes;
        routes.eta_anchor.reset();
        // These indexes count from the old start of the route and mean nothing in the reversed
        // one.
        if (IsPrimary()) routes.monitoring.EtaWaypoint = routes.EtaCheckFirst = routes.EtaCheckLast = -1;
        HoldTrackControl(2);
        PutInService();
    };
    // Only the primary route can be monitored, so the secondary one is reversed at once.
    IsPrimary() ? activation_.StopMonitoring(reverse) : reverse();
}

void RouteCommands::btnRtUndoClick() {
    FinishTool();
    const std::optional<SnapshotInfo> snapshot = context_.data.snapshot.Info();
    if (!snapshot) {
        return context_.prompts.Tell(PromptIcon::Information, "Holmvik",
                                     "No route snapshots have been made yet, there is nothing to undo.");
    }
    // An id of 0 would also match an empty primary buffer in the test below.
    if (snapshot->route_id == 0) return;
    // The snapshot may be that of the route being sailed, whichever buffer is the current one.
    const bool touches_primary = IsPrimary() || IsSailedRoute(snapshot->route_id);
    context_.prompts.Confirm("Undo route operation?", snapshot->UndoQuestion(), [this, touches_primary] {
        // RestoreSnapshot may clear the primary buffer, so monitoring has to end first.
        touches_primary ? activation_.StopMonitoring([this] { RestoreSnapshot(); }) : RestoreSnapshot();
    });
}

bool RouteCommands::IsSailedRoute(std::int32_t id) const {
    return context_.routes.PrimaryRoute.id == id || IsSailedCopy(id);
}

bool RouteCommands::IsSailedCopy(std::int32_t id) const {
    const R_typ& primary = context_.routes.PrimaryRoute;
    // DeleteRoute sets both fields when the sailed route is deleted through the other buffer.
    return primary.id == kTemporaryRouteId && primary.detached_from == id;
}

void RouteCommands::RestoreSnapshot() {
    const std::optional<SnapshotInfo> snapshot = context_.data.snapshot.Info();
    const bool sailed_copy = snapshot && IsSailedCopy(snapshot->route_id);
    const std::optional<std::int32_t> id = context_.data.snapshot.Restore();
    if (!id)
        return context_.prompts.Tell(PromptIcon::Error, "Undo route operation?", "The route could not be restored.");
    snapshot_on_disk_ = true;
    // The copy that was sailed on when the route was deleted goes too: the route itself is back.
    if (context_.routes.PrimaryRoute.id == *id || sailed_copy) activation_.ClearRoute(RouteSlot::kPrimary);
    // The current buffer is emptied whichever route it held, and the restored route is then read
    // into it from the store.
    activation_.ClearRoute(context_.routes.current);
    HoldTrackControl(2);
    if (context_.data.routes.Load(Route(), *id)) PutInService();
}

void RouteCommands::btnActivateClick() {
    FinishTool();
    Route().check_pending = true;
    // Monitoring is only requested here, together with the check and the recalculation.
    context_.routes.monitoring.MonitoringStartRequest = true;
    PutInService();
}

// Sending and recalculating are not requested, unlike in PutInService; for a route being drawn or
// edited they follow in FinishPlanning.
void RouteCommands::NoteRouteEdited() {
    Route().check_pending = true;
    context_.requests.RouteFilesCountdown.Arm(kRouteFilesDelay);
    context_.requests.RedrawPending.Set();
    Q_EMIT RouteChanged();
}

void RouteCommands::NoteWaypointShift(int index, int change) {
    RouteBuffers& routes = context_.routes;
    routes.eta_anchor.reset();
    if (!IsPrimary()) return;
    for (int* kept : {&routes.monitoring.ActiveWaypoint, &routes.monitoring.EtaWaypoint, &routes.EtaCheckFirst,
                      &routes.EtaCheckLast}) {
        // With the active waypoint at 3, an insert at 2 makes it 4 and a deletion at 2 makes it 2.
        // Deleting 3 itself leaves the one before it active. The second test keeps 0 from turning
        // into -1, which stands for no waypoint.
        if (*kept >= index && *kept + change >= 0) *kept += change;
    }
}

bool RouteCommands::IsInUse() const {
    return bar_shown_ || context_.routes.PrimaryRoute.id != 0 || context_.routes.SecondaryRoute.id != 0;
}

RouteBarFacts RouteCommands::Facts(bool track_steering) const {
    using Button = RouteBarFacts::Tool;
    // Indexed by RouteTool, so the entries must keep its order. Editing and index lines have no
    // entry of their own and give kNone.
    constexpr Button kButtons[] = {Button::kNone, Button::kPick,   Button::kAdd,  Button::kDelete,
                                   Button::kDraw, Button::kDrawOn, Button::kNone, Button::kNone};
    const R_typ& route = Route();
    return {
        .route = static_cast<RouteBarFacts::Route>(route.EditMode),
        .has_id = route.id != 0,
        .temporary = route.id == kTemporaryRouteId,
        .stored = route.extended,
        .forward = route.RouteDirectionForward,
        .is_primary = IsPrimary(),
        .can_undo = snapshot_on_disk_ || context_.data.snapshot.RouteUndoAvailable(),
        .tool = kButtons[static_cast<int>(tool_)],
        .ObjectEditActive = tool_ != RouteTool::kNone,
        .adding_by_clicks = tool_ == RouteTool::kAdd,
        .picking_second_object = IsPicking() && tool_ != RouteTool::kPick,
        .RouteMonitoringOn = context_.routes.monitoring.RouteMonitoringOn,
        .track_steering = track_steering,
        .selection_window_shown = windows.selection_shown,
        .route_window_shown = windows.route_shown,
        .generation_shown = windows.generation_shown,
        .generation_available = windows.generation_available,
    };
}

void RouteCommands::AfterClearing(std::function<void()> then) {
    // Here `then` may wait for the operator's answer, while for the secondary buffer it runs
    // before this call returns.
    if (IsPrimary()) return activation_.DeactivateRoute(std::move(then));
    activation_.ClearRoute(RouteSlot::kSecondary);
    then();
}

bool RouteCommands::BeginTool(RouteTool tool) {
    // Compared before FinishTool resets the tool. A second click on the draw button thus completes
    // the drawing and starts nothing.
    const bool again = tool_ == tool;
    FinishTool();
    return !again;
}

void RouteCommands::SetTool(RouteTool tool) {
    tool_ = tool;
    InteractionState& interaction = context_.interaction;
    const bool picks = tool == RouteTool::kPick || tool == RouteTool::kAdd || tool == RouteTool::kDelete;
    interaction.ObjectEditActive = tool != RouteTool::kNone;
    interaction.RouteSelectionMode = picks ? ToolObject::kRoute : ToolObject::kNone;
    // Set for a deletion only: it makes a right click on the chart end the pick instead of taking
    // a route reversed.
    interaction.ChartClickMode = tool == RouteTool::kDelete ? ToolObject::kRoute : ToolObject::kNone;
    interaction.index_line_mode = tool == RouteTool::kIndexLines;
    interaction.IndexLineState = IndexLinePick::kNone;
    // Nothing held by the previous tool is carried over. A tool that starts with points writes
    // them after this call.
    interaction.PointCount = 0;
    interaction.MovedPointIndex = -1;
    context_.requests.RedrawPending.Set();
    Q_EMIT StateChanged();
}

void RouteCommands::FinishTool() {
    context_.requests.RouteBarHideSeconds.Arm(kBarIdleSeconds);
    // Both facts are read before SetTool wipes them.
    const RouteTool ended = tool_;
    const bool was_picking = IsPicking();
    if (ended == RouteTool::kNone) return Q_EMIT StateChanged();

    SetTool(RouteTool::kNone);
    if (was_picking) Q_EMIT SelectionWindowWanted(false);
    if (ended == RouteTool::kIndexLines) context_.data.route_editor.Touch(Route());
    // Relies on the drawing and editing modes being ordered after kDefined.
    if (Route().EditMode > RouteMode::kDefined) FinishPlanning();
}

void RouteCommands::PutInService() {
    // These are requests only: the sending, the calculation and the drawing are not done inside
    // this call.
    context_.requests.RouteSendPending.Set();
    context_.requests.RouteRecalcRequest.Set();
    context_.requests.RedrawPending.Set();
    Q_EMIT RouteChanged();
    Q_EMIT StateChanged();
}

void RouteCommands::HoldTrackControl(int seconds) const {
    // Callers must have the right slot current, since for the secondary buffer the call has no
    // effect.
    if (IsPrimary()) context_.routes.monitoring.TrackControlResetCount = seconds;
}

}  // namespace kestrova
