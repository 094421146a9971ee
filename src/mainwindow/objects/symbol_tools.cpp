/*
 * Carries out clicks on the chart while a tool of the symbol or line bar is on: placing, moving
 * and deleting objects. The base tool tests whether it is on and sorts out the mouse button, and
 * the derived tools supply what a left click does. Between clicks, the symbol being moved is known
 * by its id in the interaction state, where 0 means none.
 */
#include "mainwindow/objects/symbol_tools.h"

#include "mainwindow/objects/mark_placer.h"
#include "mainwindow/objects/object_commands.h"
#include "overlays/drawing/user_symbols.h"

namespace kestrova {
namespace {

void DrawChosenSymbol(const PaintContext& context, const InteractionState& interaction, const Clock& clock) {
    DrawUserSymbol(context, interaction.SymbolNumber, interaction.SymbolColour, interaction.CursorPos,
                   clock.UtcSeconds());
}

}  // namespace

ClickResult BarTool::Click(const ChartClick& click) {
    if (!IsOn() || click.button == Qt::MiddleButton) return ClickResult::kPassed;
    if (click.button == Qt::RightButton) return RightClick(click);
    // The click is taken even if it hits no object, so it does not reach the tools after this one.
    LeftClick(click);
    return ClickResult::kTaken;
}

ClickResult BarTool::RightClick(const ChartClick&) {
    commands_.OkExecute();
    return ClickResult::kTaken;
}

std::optional<DragChoice> BarTool::ChooseDragKind(const ChartPoint& press) {
    return IsOn() ? std::optional(DragChoice{DragAt(press)}) : std::nullopt;
}

std::optional<PointerShape> BarTool::Shape() const {
    return IsOn() ? std::optional(ShapeWhileOn()) : std::nullopt;
}

void SymbolPlaceTool::LeftClick(const ChartClick& click) {
    // The sounder knows nothing of the depth at a place on the chart.
    marks_.AddMarkAt(click.position, interaction_.SymbolNumber, interaction_.SymbolColour, std::nullopt);
}

void SymbolPlaceTool::Preview(const PaintContext& context) const {
    if (IsOn()) DrawChosenSymbol(context, interaction_, context_.clock);
}

// The first click picks a symbol and the second puts it down.
void SymbolMoveTool::LeftClick(const ChartClick& click) {
    Redraw();
    if (!IsHolding()) {
        const std::optional<ObjectHit> hit = Pick(click, ObjectKind::kSymbol);
        if (!hit) return;
        interaction_.PickedSymbolId = hit->object.id;
        interaction_.AnchorGeo = ToGeoPoint(hit->object.start);
        return;
    }
    // The hold is given up before the lookup, so a symbol that has gone or an update that fails
    // leaves the tool ready to pick again.
    const std::int32_t id = std::exchange(interaction_.PickedSymbolId, 0);
    std::optional<UserObjectRecord> symbol = data_.database.Object(ObjectKind::kSymbol, id);
    if (!symbol) return;
    symbol->start = ToMinutePoint(click.position);
    symbol->time = static_cast<std::uint32_t>(context_.clock.UtcSeconds());
    symbol->SetColour(interaction_.SymbolColour);
    symbol->SetSymbolCode(interaction_.SymbolNumber);
    if (data_.database.UpdateObject(*symbol) == RecordResult::kOk) RevealNewObject(context_.settings, *symbol);
}

DragMode SymbolMoveTool::DragAt(const ChartPoint& press) const {
    // Only a drag that starts on a symbol moves one: from anywhere else it moves the chart.
    if (!Pick(press, ObjectKind::kSymbol)) return DragMode::kPan;
    // With a symbol already held from a click, the drag only has to drop it; otherwise one drag
    // does both.
    return IsHolding() ? DragMode::kDrop : DragMode::kPickAndDrop;
}

void SymbolMoveTool::Preview(const PaintContext& context) const {
    if (IsHolding()) DrawChosenSymbol(context, interaction_, context_.clock);
}

void ObjectDeleteTool::LeftClick(const ChartClick& click) {
    using enum ObjectKind;
    const ShownObjects shown(context_.Scene());
    const bool symbols = interaction_.ChartClickMode == ToolObject::kSymbol;
    // The line tools take the object of each kind under the pointer, as the line tool's delete has always done.
    for (const ObjectKind kind : {kSymbol, kLine, kZone, kField, kPositionLine, kCurrentArrow, kIndexLine}) {
        // In symbol mode only kSymbol passes the test. In line mode kSymbol gives false == true
        // and is skipped, while kLine gives false == false and is picked.
        const std::optional<ObjectHit> hit = symbols == (kind == kSymbol) ? Pick(click, kind) : std::nullopt;
        if (!hit) continue;
        if (!shown.IsIndexLine(hit->object)) {
            data_.database.DeleteUserObject(hit->object.id);
            // The important line must not go on naming an object that has been deleted.
            if (interaction_.ImportantLineId == hit->object.id) interaction_.ImportantLineId = 0;
        } else if (R_typ& route = context_.routes.EditRoute(); route.id == hit->object.RouteId()) {
            // An index line belongs to a route, so it goes through the route editor, and only if
            // that route is the one being edited. Otherwise it stays.
            data_.route_editor.DeleteIndexLine(route, hit->object.id);
        }
    }
}

}  // namespace kestrova
