/// The waypoint window: the current route as a table of legs, speeds, turns and arrival times, edited in place.
#pragma once

#include <functional>

#include "dialogs/routes/route_window_context.h"
#include "userdata/routes/route_entry.h"
#include "widgets/windows/floating_window.h"

class QCheckBox;
class QToolButton;

namespace kestrova {

class EntryGrid;
class Keypad;
class NumberField;
class VideoReturnKeys;

/// Every edit is stored at once. Waypoints are named by their index in the route buffer.
class TWpDlg : public FloatingWindow {
    Q_OBJECT

public:
    TWpDlg(PanelHost& host, const RouteWindowContext& context);

    /// Calculates the route and shows it. Cheap while hidden, and leaves alone a cell that is being typed in.
    void Refresh();
    /// The language has changed: an open table offers its keypad, where the screen has room for it, and writes its
    /// rows again beneath the new column titles.
    void Relabel();
    void SelectWaypoint(int index);
    /// The route bar's drawing or editing has ended: typing goes to the leg's values, not to positions or notes.
    void EndEditing();
    /// The row of this waypoint, and its leg, anew: for a waypoint that is being dragged, or the point being placed
    /// after the last. Nothing while a cell is typed in.
    void FillLegRow(int index);
    /// The rows of the point that the chart's pointer holds, and of the leg that comes to it.
    void FollowHeldPoint();
    /// Off while the waypoints must not be moved, added or deleted.
    void SetEditingAllowed(bool allowed);
    /// While the bridge display shows another video source a key only brings the chart back: `switch_back` does
    /// that, and is false when the chart was showing already.
    void SetVideoReturn(std::function<bool()> switch_back);

Q_SIGNALS:
    /// "Edit wayp." was clicked: start or finish editing. The box follows the route's state.
    void EditingWanted(bool on);
    /// The route has changed, and has been laid and stored.
    void RouteEdited();
    /// A waypoint was inserted (1) or deleted (-1) at this index; RouteEdited follows.
    void WaypointsShifted(int index, int change);
    /// The operator is working on the waypoint there: bring it into view.
    void WaypointVisited(kestrova::GeoPoint position);
    void InfoWanted(int index);
    /// The pointer moved or pressed over the table.
    void OperatorActive();
    /// The box that warns of a turn that cannot be sailed is about to come.
    void TurnWarningShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayOut();
    void ConnectGrid();
    void ConnectBoxes();
    /// Insert and Delete of a row, while the waypoints may be moved.
    void GridKeyDown(int index, PointChange change);
    void Begin();
    void End();

    void FillBoxes();
    void UpdateCaption(const RouteCalculation& calculation);
    void FillGrid(const RouteCalculation& calculation);
    void DecorateRow(int index);
    int HighlightedRow() const;
    void WarnOfTurns(const RouteCalculation& calculation);

    bool IsMovable(int index) const;
    std::optional<QString> GridGetEditMask(int index, RouteColumn column) const;
    void ApplyCellEdit(int index, RouteColumn column, const QString& text);
    void ConcludeCell(EntryResult result, RouteColumn column);
    void Conclude(EntryResult result);
    void GridMouseDown(int index, RouteColumn column, Qt::MouseButton button);
    void ChangeDefaults();
    void Visit(int index);
    void ckEditWpClick(bool on);
    void ckShowLanesClick(bool on);
    void ckShowInfoClick(bool on);
    void btnKbdClick(bool down);
    void LetProvisionalPointGo();
    bool HasKeypadRoom() const;
    void FitKeypad();

    RouteWindowContext context_;
    RouteEntry entry_;
    EntryGrid* grid_;
    NumberField* speed_;
    NumberField* lane_;
    NumberField* turn_;
    NumberField* zone_;
    QCheckBox* edit_;
    QCheckBox* show_lanes_;
    QCheckBox* show_info_;
    Keypad* keypad_ = nullptr;
    QToolButton* keyboard_ = nullptr;
    VideoReturnKeys* video_return_;

    bool turn_warning_shown_ = false;
    std::int32_t modified_route_ = 0;  ///< Dated anew when the window hides.
};

}  // namespace kestrova
