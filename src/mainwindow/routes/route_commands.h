/// What the buttons of the route bar do. It has no window: it sets the modes that the chart tools read.
#pragma once

#include <QObject>

#include "mainwindow/commands/tool_states.h"
#include "mainwindow/objects/editing_context.h"
#include "userdata/routes/route_conversion.h"

namespace kestrova {

class RouteActivation;

/// The work on the current route that is under way; the OK button ends it.
enum class RouteTool { kNone, kPick, kAdd, kDelete, kDraw, kDrawOn, kEdit, kIndexLines };

/// Written by whoever shows these windows.
struct RouteWindows {
    bool selection_shown = false;       ///< `TDbObj`
    bool route_shown = false;           ///< `TWpDlg`
    bool dangers_shown = false;         ///< `TAlarmDlg`
    bool generation_shown = false;      ///< `TCRoutesDlg`
    bool generation_available = false;  ///< The route generator has a chart database to plan on.
};

/// A command that ends monitoring asks first, and goes on when the operator has agreed.
class RouteCommands : public QObject {
    Q_OBJECT

public:
    RouteCommands(const EditingContext& context, RouteActivation& activation, ProgramFolder folder);

    /// Opens the route tools; while they are open, puts away the secondary route, or else the primary one.
    void RouteExecute();
    void ShowBar();
    /// Ends the work under way and hides the bar. The routes stay.
    void CloseBar();
    /// Ends the work under way; without any, hides the bar.
    void RtOkExecute();
    /// Once a second: a bar that is not used goes away.
    void CountDownBar();

    void SelectBuffer(RouteSlot slot);
    /// The route buttons: work on the primary route, or on the secondary one.
    void Rt1Execute() { SelectBuffer(RouteSlot::kPrimary); }
    void Rt2Execute() { SelectBuffer(RouteSlot::kSecondary); }
    void RtSwapExecute();
    void RtSelectExecute();
    void RtAddExecute();
    void RtDelExecute();
    void RtCopyExecute();
    void RtDrawExecute();
    /// Begins drawing a new route; `drawing` runs once it has begun, also when the operator was asked first. It does
    /// not run when the operator kept the monitored route.
    void RtDrawExecute(std::function<void()> drawing);
    void RtDrawPlusExecute();
    void RtEditExecute();
    void btnRtIndexExecute();
    void btnRtBackExecute();
    void btnRtUndoClick();
    void btnActivateClick();

    /// The route chosen in the selection window or on the chart: it is loaded, spliced in or deleted, as the pick
    /// asked. Without a pick under way it replaces the current route.
    void TakeRoute(std::int32_t id, RouteDirection direction = RouteDirection::kForward);
    /// The pick is given up.
    void EndPick();
    /// Call after any change of the current route's waypoints.
    void NoteRouteEdited();
    /// Keeps the indexes that point into the current route true: `change` is 1 for an insert, -1 for a deletion.
    void NoteWaypointShift(int index, int change);

    RouteTool Tool() const { return tool_; }
    /// What a route chosen in the selection window is for: to be shown, added or deleted; shown when no pick is
    /// under way.
    RouteTool RoutePickKind() const { return IsPicking() ? tool_ : RouteTool::kPick; }
    bool IsBarShown() const { return bar_shown_; }
    /// Whether the route button is down.
    bool IsInUse() const;
    RouteBarFacts Facts(bool track_steering) const;

    RouteWindows windows;
    /// Takes the route marked in the open list, if there is one; true when it has.
    std::function<bool()> take_marked_route;

Q_SIGNALS:
    /// Tool(), IsBarShown(), IsInUse() or the current buffer may have changed.
    void StateChanged();
    /// The other editing bars must go.
    void BarOpening();
    /// The route tools were opened from their button: the pointer is to go onto the bar.
    void ToolsOpened();
    /// A buffer holds another route, or its route has changed.
    void RouteChanged();
    /// The route windows are to show the buffers afresh (after a check, say); the routes are as they were.
    void RouteWindowsStale();
    /// The waypoint that is being placed or moved has followed the pointer.
    void RubberBandMoved();
    void WaypointSelected(int index);
    /// The ETA waypoint, or the range of the leg check, was chosen on the chart.
    void EtaRangeChanged();
    /// The other buffer is the current one now, or the two have been exchanged.
    void BufferSwitched();
    void SelectionWindowWanted(bool shown);
    /// OK ends route generation too: the generator's window is to close.
    void GenerationWindowDismissed();
    /// With point number 0 for the route itself.
    void ObjectInfoWanted(std::int32_t id, int point_number);
    void ObjectInfoDismissed();
    /// Drawing begins: the chart is to stop following own ship, and to show the route's end if it has one.
    void DrawingStarted();

private:
    R_typ& Route() const { return context_.routes.EditRoute(); }
    bool IsPrimary() const { return context_.routes.current == RouteSlot::kPrimary; }
    bool IsPicking() const { return context_.interaction.RouteSelectionMode == ToolObject::kRoute; }
    /// Runs `then` once the current buffer is empty.
    void AfterClearing(std::function<void()> then);
    /// False when the command has only ended the same work, as a second click on its button does.
    bool BeginTool(RouteTool tool);
    void SetTool(RouteTool tool);
    void FinishTool();
    void BeginPick(RouteTool tool);
    void LoadPicked(std::int32_t id, RouteDirection direction, RouteTool purpose);
    void ReopenAs(RouteMode mode);
    void FinishPlanning();
    /// `picked`: the route was taken from the list only to be deleted.
    void AskToDelete(bool picked);
    void DeleteRoute();
    void RestoreSnapshot();
    /// The primary route is that stored route, or the copy of it that is sailed on after it was deleted.
    bool IsSailedRoute(std::int32_t id) const;
    bool IsSailedCopy(std::int32_t id) const;
    void PutInService();
    void HoldTrackControl(int seconds) const;

    EditingContext context_;
    RouteActivation& activation_;
    ProgramFolder folder_;
    RouteTool tool_ = RouteTool::kNone;
    bool bar_shown_ = false;
    /// A snapshot, restored or not, is kept from an earlier run or a restore: it can be restored again.
    bool snapshot_on_disk_ = false;
};

}  // namespace kestrova
