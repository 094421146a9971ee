/*
 * Turns presses on the symbol and line bars into modes in the shared `InteractionState`, and
 * stores the line being worked on when that work ends. `action_` changes only in `SetAction`,
 * which first lets `FinishLine` write the selected line and then sets the modes afresh for the new
 * action. `CloseBars`, `BeginAction`, `OkExecute` and `ChooseLineType` go through it. `TakeLine`
 * comes in from the other side, with the line the operator picked.
 */
#include "mainwindow/objects/object_commands.h"

#include "core/time/ship_time.h"
#include "overlays/drawing/user_symbols.h"
#include "userdata/objects/line_store.h"
#include "userdata/objects/path_upkeep.h"

namespace kestrova {

ObjectCommands::ObjectCommands(const EditingContext& context) : context_(context) {
    // Red is kept for what the operator means to mark as a danger.
    context_.interaction.SymbolColour = context_.interaction.LineColour = user_colour::kYellow;
}

void ObjectCommands::SymbolExecute() {
    CloseBars();
    SetObjectsShown(true);
    Q_EMIT ChooserWanted();
}

// The old bar is closed first because `SetAction` derives the modes from `bar_` and returns early
// for an unchanged action. A draw carried over from the symbol bar would keep `SymbolDrawNew` set
// under the line bar.
void ObjectCommands::ShowBar(ObjectBar bar) {
    CloseBars();
    Q_EMIT BarOpening();
    bar_ = bar;
    SetObjectsShown(true);
}

void ObjectCommands::CloseBars() {
    SetAction(ObjectAction::kNone);
    bar_ = ObjectBar::kNone;
    Q_EMIT StateChanged();
}

void ObjectCommands::SetObjectsShown(bool shown) {
    context_.settings.symbol_btn_down = shown;
    context_.requests.RedrawPending.Set();
    Q_EMIT StateChanged();
}

// An empty result hides everything. Deleting on the line bar, for example, hides only the lines,
// while drawing hides nothing.
ExtraSetLayers ObjectCommands::ExtraSetsShow() const {
    const InteractionState& interaction = context_.interaction;
    if (interaction.query_mode) return {};
    const bool changing = action_ == ObjectAction::kEdit || action_ == ObjectAction::kDelete;
    return {.tracks = interaction.RouteSelectionMode != ToolObject::kTrack,
            .lines = !(bar_ == ObjectBar::kLines && changing),
            .symbols = !(bar_ == ObjectBar::kSymbols && changing)};
}

void ObjectCommands::BeginAction(ObjectAction action) {
    SetAction(action == action_ ? ObjectAction::kNone : action);
    if (action_ == ObjectAction::kDraw) OpenDateFilter();
}

void ObjectCommands::OkExecute() {
    // Read before `CloseBars` can reset `bar_`. With a line being drawn, the first OK ends the
    // drawing and the second closes the bar.
    const bool lines = bar_ == ObjectBar::kLines;
    action_ != ObjectAction::kNone&& context_.interaction.ObjectEditActive ? SetAction(ObjectAction::kNone)
                                                                           : CloseBars();
    // The point list goes with the work on the line, whether a line was taken up or not.
    if (lines) Q_EMIT LineChanged(0);
}

void ObjectCommands::SetAction(ObjectAction action) {
    if (action == action_) return;
    // This must come before the modes change: `FinishLine` still needs the old `LineAction` to
    // tell an edited line from a new one.
    FinishLine();
    action_ = action;

    InteractionState& interaction = context_.interaction;
    const bool symbols = bar_ == ObjectBar::kSymbols;
    const bool draws = action == ObjectAction::kDraw;
    const bool edits = action == ObjectAction::kEdit;
    const ToolObject kind = symbols ? ToolObject::kSymbol : ToolObject::kLine;
    // A symbol delete leaves the chart's clicks to the tools: the next OK closes the bar.
    interaction.ObjectEditActive = action != ObjectAction::kNone && !(symbols && action == ObjectAction::kDelete);
    interaction.ChartClickMode = action == ObjectAction::kDelete ? kind : ToolObject::kNone;
    interaction.SymbolDrawNew = symbols && draws;
    interaction.SymbolMove = symbols && edits;
    // Any change of action also ends a pick that was waiting for a route, track or line, unless
    // the new action edits lines.
    interaction.RouteSelectionMode = !symbols && edits ? ToolObject::kLine : ToolObject::kNone;
    interaction.LineAction = LineEditMode::kNone;
    if (!symbols && draws) interaction.LineAction = LineEditMode::kDrawing;
    if (!symbols && edits) interaction.LineAction = LineEditMode::kEditing;
    interaction.PickedSymbolId = interaction.PointCount = 0;
    interaction.MovedPointIndex = -1;
    context_.requests.RedrawPending.Set();
    Q_EMIT StateChanged();
}

void ObjectCommands::FinishLine() {
    InteractionState& interaction = context_.interaction;
    UserDatabase& database = context_.data.database;
    // The selection is cleared as it is read, so a second call finds 0 and does nothing.
    const std::int32_t id = std::exchange(interaction.SelectedObjectId, 0);
    std::optional<StoredLine> line = id == 0 ? std::nullopt : ReadLine(database, id);
    if (!line) return;

    if (line->points.size() < 2) {
        database.DeleteUserObject(id);
    } else {
        // It is kept in the colour in which it was drawn while it was selected.
        line->header.SetColour(interaction.LineColour);
        // An edited line gets the present time and keeps its points. A newly drawn closed one gets
        // its first point again at the end: A, B, C is stored as A, B, C, A. Doing that on an edit
        // as well would add one more point each time.
        if (interaction.LineAction == LineEditMode::kEditing) {
            line->header.time = static_cast<std::uint32_t>(context_.clock.UtcSeconds());
        } else if (line->closed) {
            line->points.push_back(line->points.front());
        }
        if (WriteLine(database, *line) == RecordResult::kOk) TidyPath(database, id);
    }
    Q_EMIT LineChanged(0);
}

void ObjectCommands::OpenDateFilter() {
    // What is about to be made would otherwise vanish as it is placed.
    Settings& settings = context_.settings;
    const DayCount now = ToDayCount(ZoneTimeNow(context_.clock, settings.time_zone));
    // Acts only when now lies before `obj_sel_after` and also outside the range from
    // `obj_sel_from` to `obj_sel_to`, whose ends count as inside. With now at 100, a start of 120
    // and a range of 50 to 80, the start becomes 100; with a range of 90 to 110 nothing changes.
    if (settings.obj_sel_after > now && (now < settings.obj_sel_from || now > settings.obj_sel_to))
        settings.obj_sel_after = now;
}

void ObjectCommands::ChooseSymbol(int code) {
    context_.interaction.SymbolNumber = code;
    if (code >= kPictureSymbolCount) context_.interaction.SymbolColour = user_colour::kYellow;
    Q_EMIT StateChanged();
}

void ObjectCommands::ChooseSymbolColour(int colour) {
    context_.interaction.SymbolColour = colour;
    Q_EMIT StateChanged();
}

void ObjectCommands::ChooseLineType(int type) {
    InteractionState& interaction = context_.interaction;
    // Half a line cannot become another shape.
    const ObjectAction action = action_;
    // Ends the work before type and colour change, since `FinishLine` stores the line in the
    // current `LineColour`. Set earlier, the yellow of a position line would also colour the line
    // just finished.
    SetAction(ObjectAction::kNone);
    interaction.LineType = type;
    if (type >= line_shape::kPositionLine) interaction.LineColour = user_colour::kYellow;
    // Only drawing is resumed, with no line selected; an edit or a delete stays ended.
    if (action == ObjectAction::kDraw) SetAction(action);
    Q_EMIT StateChanged();
}

// While a line is selected, the colour set here is the one `FinishLine` will store with it.
void ObjectCommands::ChooseLineColour(int colour) {
    context_.interaction.LineColour = colour;
    context_.requests.RedrawPending.Set();
    Q_EMIT StateChanged();
}

void ObjectCommands::TakeLine(std::int32_t id) {
    InteractionState& interaction = context_.interaction;
    const PictureObject* line = context_.data.picture.Find(id);
    // An id that the picture does not hold changes nothing, so the pick goes on.
    if (!line) return;
    interaction.RouteSelectionMode = ToolObject::kNone;
    if (interaction.LineAction == LineEditMode::kEditing) {
        interaction.SelectedObjectId = id;
        // Takes over the line's own colour, so that finishing without a new choice writes the same
        // one back.
        interaction.LineColour = line->record.Colour();
        Q_EMIT LineChanged(id);
    } else {
        interaction.ImportantLineId = id;
    }
    context_.requests.RedrawPending.Set();
    Q_EMIT LinePickEnded();
    Q_EMIT StateChanged();
}

}  // namespace kestrova
