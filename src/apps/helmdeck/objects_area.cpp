#include "apps/helmdeck/objects_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"

namespace kestrova {

ObjectsArea::ObjectsArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes)
    : console_(console), chart_(chart), editing_(routes.editing), data_(data) {
    AddCommands(routes.commands);
    AddQuery(routes.commands);
    AddEventMarks();
    AddChartTools();
    AddOverlays();
}

void ObjectsArea::AddCommands(RouteCommands& route_commands) {
    console_.commands.BindToggle(Command::kSymbol, [this](bool) { commands.SymbolExecute(); });
    chart_.keys.Bind(Qt::Key_Escape, [this] { commands.OkExecute(); });
    connect(&commands, &ObjectCommands::StateChanged, this, &ObjectsArea::ShowCommandState);
    console_.loop.Add(Second::kToolStates, [this] { ShowCommandState(); });
    console_.switch_off.Add(ExitStep::kCloseTrack, [this] { commands.CloseBars(); });

    // One editing bar at a time.
    connect(&commands, &ObjectCommands::BarOpening, &route_commands, &RouteCommands::CloseBar);
    connect(&route_commands, &RouteCommands::BarOpening, &commands, &ObjectCommands::CloseBars);
}

void ObjectsArea::ShowCommandState() {
    symbol_bar.Refresh();
    line_bar.Refresh();
    console_.commands.SetDown(Command::kSymbol, console_.settings.symbol_btn_down);
}

/// The event button marks as its key does; it stays down while its mark may still be withdrawn.
void ObjectsArea::EventMarkExecute() {
    marks.HandleEventMarkKey(MarkKey::kManOverboard);
    console_.commands.SetDown(Command::kEventMark, console_.requests.EventMarkCountdown.IsRunning());
}

void ObjectsArea::EventMarkBtnMouseDown() {
    marks.HandleEventMarkKey(MarkKey::kEvent);
}

/// The chart query mode. The chart windows and the calculator close what they showed for it by their own handlers.
void ObjectsArea::QueryExecute(bool down) {
    console_.interaction.query_mode = down;
    console_.requests.RedrawPending.Set();
    if (!down) Q_EMIT query.ObjectInfoDismissed();
}

void ObjectsArea::AddQuery(RouteCommands& route_commands) {
    CommandTable& table = console_.commands;
    InteractionState& interaction = console_.interaction;
    table.BindToggle(Command::kQuery, [this](bool down) { QueryExecute(down); });
    connect(&query, &ObjectQueryTool::QueryEnded, this, [&table] { table.Execute(Command::kQuery, false); });

    // A click cannot both ask and edit.
    const auto yield_to_tools = [&table, &interaction] {
        if (interaction.ObjectEditActive && interaction.query_mode) table.Execute(Command::kQuery, false);
        if (interaction.ObjectEditActive && interaction.bearing_mode && !interaction.EventMarkPending)
            table.Execute(Command::kBearing, false);
        if (interaction.ObjectEditActive) interaction.TrackCutMode = interaction.TrackColourMode = false;
        table.SetEnabled(Command::kQuery, !interaction.ObjectEditActive);
    };
    connect(&commands, &ObjectCommands::StateChanged, this, yield_to_tools);
    connect(&route_commands, &RouteCommands::StateChanged, this, yield_to_tools);
    // Opening the route or the object tools ends a query: the next click is meant for them.
    const auto end_query = [&table] {
        if (table.IsDown(Command::kQuery)) table.Execute(Command::kQuery, false);
    };
    connect(&commands, &ObjectCommands::ChooserWanted, this, end_query);
    connect(&commands, &ObjectCommands::BarOpening, this, end_query);
    connect(&route_commands, &RouteCommands::BarOpening, this, end_query);
}

void ObjectsArea::AddEventMarks() {
    static constexpr std::pair<Qt::Key, MarkKey> kKeys[] = {
        {Qt::Key_Q, MarkKey::kChosenSymbol},  {Qt::Key_F5, MarkKey::kChosenSymbol},
        {Qt::Key_F9, MarkKey::kChosenSymbol}, {Qt::Key_F10, MarkKey::kManOverboard},
        {Qt::Key_F11, MarkKey::kFix},         {Qt::Key_F12, MarkKey::kEvent}};
    for (const auto& row : kKeys) {
        chart_.keys.Bind(row.first, [this, &row] {
            // A man can go overboard from a ship that lies still.
            if (marks.IsUnderWay() || row.second == MarkKey::kManOverboard) marks.HandleEventMarkKey(row.second);
        });
    }
    chart_.keys.Bind(Qt::Key_F8, [this] { marks.HandleEventMarkKey(MarkKey::kChosenSymbol); });

    CommandTable& table = console_.commands;
    Countdown& release = console_.requests.EventMarkCountdown;
    table.BindToggle(Command::kEventMark, [this](bool) { EventMarkExecute(); });
    table.BindRightClick(Command::kEventMark, [this] { EventMarkBtnMouseDown(); });
    console_.loop.Add(Second::kCountdowns, [this, &table, &release] {
        release.Tick();
        table.SetDown(Command::kEventMark, release.IsRunning());
        table.SetEnabled(Command::kEventMark, marks.IsUnderWay() || release.IsRunning());
        marks.ServeEventContact(console_.devices.RemoteEventCountdown);
    });

    connect(&marks, &MarkPlacer::OwnPositionMarked, this, [this] { commands.SetObjectsShown(true); });
    connect(&marks, &MarkPlacer::ManOverboard, this, [this, &table](GeoPoint position) {
        table.Execute(Command::kAuto, false);
        table.Execute(Command::kBearing, true);
        chart_.zoom.CentreOn(position);
    });
    connect(&marks, &MarkPlacer::ManOverboardWithdrawn, this, [&table] { table.Execute(Command::kBearing, false); });
}

void ObjectsArea::AddChartTools() {
    ChartToolList& tools = chart_.tools;
    tools.Add(ToolPlace::kQuery, query);
    tools.Add(ToolPlace::kLineDelete, delete_tool_);
    tools.Add(ToolPlace::kSymbolDelete, delete_tool_);
    tools.Add(ToolPlace::kSymbolPlace, place_tool_);
    tools.Add(ToolPlace::kSymbolMove, move_tool_);
    tools.Add(ToolPlace::kObjectPick, line_pick_tool_);
    tools.Add(ToolPlace::kObjectPick, pick_hint_tool_);
    tools.Add(ToolPlace::kTwoClickShape, shape_tool);
    tools.Add(ToolPlace::kDrawing, line_draw_tool_);
    tools.Add(ToolPlace::kEditing, line_edit_tool_);
}

void ObjectsArea::AddOverlays() {
    OverlayList<StaticLayer>& layers = chart_.overlays.fixed;
    ReloadExtraDataSets();
    layers.Add(StaticLayer::kUserObjects, [this](const PaintContext& context) {
        // Under the set in use, which is the one worked on.
        const ExtraSetLayers shown = commands.ExtraSetsShow();
        for (const auto& extra : extra_painters_) {
            if (shown.tracks) extra->tracks.PaintStoredTracks(context);
            if (shown.lines) extra->objects.PaintShapesAndLines(context);
            if (shown.symbols) extra->objects.PaintSymbols(context);
        }
        painter_.PaintShapesAndLines(context);
        painter_.PaintStoredRoutes(context);
    });
    layers.Add(StaticLayer::kSelectedObject,
               [this](const PaintContext& context) { painter_.DrawObjectThickLine(context); });
    layers.Add(StaticLayer::kSymbols, [this](const PaintContext& context) { painter_.PaintSymbols(context); });
}

void ObjectsArea::ReloadExtraDataSets() {
    data_.extra_sets.Reload();
    extra_painters_.clear();
    for (const UserData* set : data_.extra_sets.Sets()) {
        const ObjectScene scene{*set, editing_.routes, extra_interaction_, editing_.settings, editing_.clock};
        extra_painters_.push_back(
            std::make_unique<ExtraSetPainters>(ExtraSetPainters{ObjectPainter(scene), TrackPainter(scene)}));
    }
    console_.requests.RedrawPending.Set();
}

}  // namespace kestrova
