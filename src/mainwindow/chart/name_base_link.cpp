/*
 * Trades positions with the outside program through the link library. PutLimit sends the view's
 * bounds, and StepMark polls the program's state and mark and runs the blink that Preview paints.
 * When the state asks for a position, Click sends one.
 */
#include "mainwindow/chart/name_base_link.h"

#include <QPainter>

#include "core/hardware/hardware_libraries.h"
#include "core/state/view_state.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr int kStateWantsPosition = 2;
constexpr int kStateStarting = 3;
constexpr int kLeastRange = 50000;
constexpr double kRangePerScale = 2.5;
constexpr int kMarkHiddenFromTick = 7;
constexpr int kLastMarkTick = 9;
constexpr double kMarkReach = 10;  ///< Pixels from the middle to each end of the cross.
constexpr double kMarkWidth = 4;
constexpr char kProgram[] = "/dorsname/vdf5/dfrun.exe";
constexpr char kProgramData[] = "/dorsname/namebase/dorsloc1.vd5";

}  // namespace

void NameBaseLink::PutLimit(const ViewState& view) {
    if (!library_.NameBaseOn()) return;
    const GeoRect& box = view.ViewGeoRect;
    const MinutePoint south_west = ToMinutePoint(GeoPoint{box.west, box.south});
    const MinutePoint north_east = ToMinutePoint(GeoPoint{box.east, box.north});
    // Both latitudes go first, then both longitudes. The range is 2.5 times the scale but at least
    // 50000: a scale of 10000 gives 50000, one of 40000 gives 100000.
    library_.PutLimit(south_west.lat, north_east.lat, south_west.lon, north_east.lon,
                      std::max(kLeastRange, Truncate(view.ViewScale * kRangePerScale)));
    // The next active step counts to 10 and the one after starts a new cycle, with the mark shown.
    NameMarkBlinkCounter = kLastMarkTick;
}

bool NameBaseLink::StepMark() {
    if (!library_.NameBaseOn()) return false;
    const bool was_shown = NameMarkShown;
    const bool active = library_.GetActive() != 0;
    // The mark shows for counts 0 to 6 and is hidden for 7 to 10. While the program is inactive
    // the count stands still, and a mark hidden that way returns only when a new cycle starts.
    if (active && NameMarkBlinkCounter > kLastMarkTick) {
        NameMarkBlinkCounter = 0;
        NameMarkShown = true;
    } else if (!active || ++NameMarkBlinkCounter == kMarkHiddenFromTick) {
        NameMarkShown = false;
    }

    MinutePoint mark;
    library_.GetMark(&mark.lon, &mark.lat);
    // The first reading always counts as moved, as mark_ is still empty. A mark already showing
    // stays on through the restart of the cycle.
    const bool moved = mark_ != mark;
    if (moved) {
        mark_ = mark;
        NameMarkBlinkCounter = kLastMarkTick;
    }
    // A move while the mark is hidden changes nothing on the screen.
    return NameMarkShown != was_shown || (moved && NameMarkShown);
}

void NameBaseLink::Preview(const PaintContext& context) const {
    if (!NameMarkShown || !mark_) return;
    const QPointF centre = context.ToPixel(ToGeoPoint(*mark_));
    if (!context.IsNearWindow(centre, kMarkReach)) return;
    const QPointF reach(kMarkReach, kMarkReach);
    // The y sign is flipped for the second diagonal: around (100, 100) the strokes run from (90,
    // 90) to (110, 110) and from (90, 110) to (110, 90).
    const QPointF across(kMarkReach, -kMarkReach);
    context.painter.setPen(QPen(context.colours[ColourRole::kRed], kMarkWidth));
    context.painter.drawLine(centre - reach, centre + reach);
    context.painter.drawLine(centre - across, centre + across);
}

void NameBaseLink::StartProgram() {
    if (!library_.NameBaseOn() || drive_.isEmpty()) return;
    if (program_.IsRunning()) return;
    // This entry is tested by itself, because it can be unset although the name base is on.
    if (library_.PutActive) library_.PutActive(kStateStarting);
    (void)program_.Start({.program = drive_ + kProgram, .arguments = {drive_ + kProgramData}});
}

bool NameBaseLink::WantsPosition() const {
    return library_.NameBaseOn() && library_.GetActive() == kStateWantsPosition;
}

ClickResult NameBaseLink::Click(const ChartClick& click) {
    if (click.button != Qt::LeftButton || !WantsPosition()) return ClickResult::kPassed;
    // The program takes whole units cut towards zero, as the positions it sends are.
    const LatLon degrees = ToLatLon(click.position);
    library_.PutCursor(Truncate<int>(degrees.lon * kMinuteUnitsPerDegree),
                       Truncate<int>(degrees.lat * kMinuteUnitsPerDegree));
    return ClickResult::kTaken;
}

std::optional<DragChoice> NameBaseLink::ChooseDragKind(const ChartPoint&) {
    // While a position is wanted a drag pans the chart; otherwise no drag kind is chosen here.
    return WantsPosition() ? std::optional(DragChoice{DragMode::kPan}) : std::nullopt;
}

}  // namespace kestrova
