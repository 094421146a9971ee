/// What the operator is doing on the chart: where the pointer is, and which mode decides what a click means.
#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>

#include "geo/position.h"

namespace kestrova {

/// What dragging with the left button does.
enum class DragMode : std::uint8_t {
    kPan,          ///< Moves the chart.
    kFollow,       ///< The pointer moves, and nothing else happens.
    kDrop,         ///< A click where the drag ends.
    kPickAndDrop,  ///< A click where it starts, and one where it ends.
};

/// A kind of user object as the modes name it; the numbers are those of the stored kinds.
enum class ToolObject : std::uint8_t { kNone = 0, kTrack = 1, kRoute = 2, kLine = 3, kSymbol = 5 };
/// The values of `InteractionState::LineAction`: 0 none or delete, 2 drawing a new line, 3 editing a stored one.
enum class LineEditMode : std::uint8_t { kNone = 0, kDrawing = 2, kEditing = 3 };
enum class IndexLinePick : std::uint8_t { kNone, kLeg, kIndexLine };

/// A point of a stored track that the object window tells of, marked on the chart with its course and time.
struct TrackPointMark {
    GeoPoint position;       ///< Where it was clicked.
    int course = 0;          ///< 0.1 degree
    std::uint32_t time = 0;  ///< Seconds since 1970.

    bool operator==(const TrackPointMark&) const = default;
};

/// Only the pointer has a pixel: project every other position when you need it, and it is never out of date.
struct InteractionState {
    // The pointer; the chart window writes these.
    QPoint CursorPos;  ///< In pixels of the chart picture.
    GeoPoint CursorGeo;
    bool Dragging = false;
    DragMode DragKind = DragMode::kPan;
    QPoint DragOffset;          ///< How far the picture is shown shifted, from a pan until the new picture has come.
    int HoveredLabelItem = -1;  ///< Index into InfoLabels; -1 for none.
    /// The shift keys held with the last key that the main window's keys took. A click that an operator keyboard's key
    /// makes at the pointer carries them, as a mouse click carries those held with it.
    Qt::KeyboardModifiers LastKeyShift;

    // The operation in progress.
    GeoPoint AnchorGeo;        ///< The point it holds on to: a bearing's origin, a corner, the last point drawn.
    GeoPoint SecondGeo;        ///< Its second point; also where a query was made.
    int PointCount = 0;        ///< Points placed so far.
    int MovedPointIndex = -1;  ///< The point being moved, counted from 1; -1 for none.
    int HitLegIndex = -1;
    std::optional<GeoPoint> PickedPosition;          ///< Being typed into a window, and marked with a cross.
    std::optional<TrackPointMark> MarkedTrackPoint;  ///< While the track window's flags are on.

    // The modes. The control that switches one on writes it, and its tool reads it.
    bool query_mode = false;    ///< `QueryBtn`
    bool bearing_mode = false;  ///< `BearingBtn`
    bool EblOriginSet = false;  ///< Bearings are taken from AnchorGeo, not from own ship.
    bool EblHold = false;
    bool EventMarkPending = false;
    bool AreaPickOn = false;
    bool AreaPickHint = false;           ///< `pnBrgHint` tells the buttons while areas to delete are picked.
    bool PointerOnWaypointList = false;  ///< A route being drawn shows no rubber band then.
    ToolObject ChartClickMode = ToolObject::kNone;
    ToolObject RouteSelectionMode = ToolObject::kNone;
    bool TrackCutMode = false;
    bool TrackColourMode = false;
    bool SymbolDrawNew = false;
    bool SymbolMove = false;
    std::int32_t PickedSymbolId = 0;
    int SymbolNumber = 0;
    int SymbolButtonTag = 0;  ///< The picture button pressed last, as N of `SyBtnN`; the selection bar re-assigns it.
    int SymbolColour = 1;
    bool ObjectEditActive = false;
    LineEditMode LineAction = LineEditMode::kNone;
    std::int32_t SelectedObjectId = 0;
    std::int32_t ImportantLineId = 0;      ///< The line that is shown whatever the filters say.
    std::int32_t HighlightedObjectId = 0;  ///< The route or line that the selection window points at.
    std::int32_t QueriedTrackId = 0;       ///< The track that the object window tells of, while it is shown.
    int LineType = 0;
    int LineColour = 1;
    bool index_line_mode = false;  ///< `btnRtIndex`
    IndexLinePick IndexLineState = IndexLinePick::kNone;
    int LopPickStep = 0;  ///< 1 to 6: the first end of that line of position is awaited; 7 to 12: its second end.

    bool IsPanning() const { return Dragging && DragKind == DragMode::kPan; }
};

}  // namespace kestrova
