/// One thing that the pointer can do on the chart.
#pragma once

#include <QPoint>
#include <cstdlib>
#include <optional>

#include "core/state/interaction_state.h"
#include "overlays/paint_context.h"

namespace kestrova {

enum class PointerShape {
    kChart,        ///< The plain cross.
    kChartMoving,  ///< The same while the pointer moves.
    kChartWait,
    kArrow,
    kDrag,
    kHelp,
    kDelete,
    kDeleteArea,
    kCut,
    kHook,
    // Near an edge of the window, where any click moves the chart.
    kMoveN,
    kMoveNE,
    kMoveE,
    kMoveSE,
    kMoveS,
    kMoveSW,
    kMoveW,
    kMoveNW,
};

/// A place on the chart, with the means to find out what lies near it.
struct ChartPoint {
    QPoint pixel;
    GeoPoint position;
    Projection projection;

    /// At most `reach` pixels away along each axis.
    bool IsWithin(GeoPoint other, int reach) const {
        const QPoint away = projection.ToWholePixel(other) - pixel;
        return std::abs(away.x()) <= reach && std::abs(away.y()) <= reach;
    }
};

struct ChartClick : ChartPoint {
    Qt::MouseButton button = Qt::LeftButton;
    bool by_pointer = true;  ///< False for the two ends of a drag, the Enter key and a typed position.
    bool near_own_ship = false;
    Qt::KeyboardModifiers shift;  ///< Held with the button, or for a click by key with the last key.
};

enum class ClickResult {
    kPassed,     ///< The next tool is asked.
    kTaken,      ///< That was all.
    kRecentred,  ///< The chart has moved: the pointer goes to its middle, and following own ship may end.
    kPlain,      ///< No mode took it, and it moved the chart as a plain click does: kRecentred, heard by all.
};

struct DragChoice {
    DragMode kind = DragMode::kPan;
    /// kFollow and kDrop are meant for a touch screen: without one they pan the chart, unless this is set.
    bool also_without_touch = false;
};

/// A tool is always in the list, and knows itself whether its mode is on. While it is off, it passes and answers
/// nothing.
class ChartTool {
public:
    virtual ~ChartTool() = default;

    /// Of any button.
    virtual ClickResult Click(const ChartClick& click) = 0;
    /// What a drag that starts here does.
    virtual std::optional<DragChoice> ChooseDragKind(const ChartPoint& /*press*/) { return std::nullopt; }
    virtual std::optional<PointerShape> Shape() const { return std::nullopt; }
    /// Every tool hears of every move. True when a preview or a hover label has changed and is to be painted at once.
    virtual bool PointerMoved(const ChartPoint& /*pointer*/) { return false; }
    /// Rubber bands and the like, in every frame.
    virtual void Preview(const PaintContext& /*context*/) const {}
    /// Escape was pressed.
    virtual void Cancel() {}
};

}  // namespace kestrova
