/// The operator's symbols, lines and areas on the chart, and the marks that a key puts at own ship.
#pragma once

#include "apps/helmdeck/routes_area.h"
#include "mainwindow/objects/line_tools.h"
#include "mainwindow/objects/mark_placer.h"
#include "mainwindow/objects/object_bars.h"
#include "mainwindow/objects/object_commands.h"
#include "mainwindow/objects/object_query_tool.h"
#include "mainwindow/objects/pick_hint_tool.h"
#include "overlays/objects/object_painter.h"
#include "overlays/tracks/track_painter.h"

namespace kestrova {

class DataArea;

class ObjectsArea : public QObject {
    Console& console_;
    ChartArea& chart_;
    const EditingContext& editing_;

public:
    ObjectsArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes);

    /// The sets of `ExtraDataSetMask` are read anew and drawn.
    void ReloadExtraDataSets();

    ObjectCommands commands{editing_};
    MarkPlacer marks{editing_, console_.ship};
    SymbolBar symbol_bar{console_.form, commands, console_.interaction, console_.settings};
    LineBar line_bar{console_.form, commands, console_.interaction};
    ObjectQueryTool query{editing_};
    TwoClickShapeTool shape_tool{editing_, commands};

private:
    void AddCommands(RouteCommands& route_commands);
    void QueryExecute(bool down);
    void EventMarkExecute();
    /// A right click on the Event button marks an event, as F12 does.
    void EventMarkBtnMouseDown();
    void AddQuery(RouteCommands& route_commands);
    void AddEventMarks();
    void AddChartTools();
    void AddOverlays();
    void ShowCommandState();

    /// One set drawn beside the one in use. Nothing that is being edited or picked belongs to it.
    struct ExtraSetPainters {
        ObjectPainter objects;
        TrackPainter tracks;
    };

    DataArea& data_;
    ObjectPainter painter_{editing_.Scene()};
    InteractionState extra_interaction_;
    std::vector<std::unique_ptr<ExtraSetPainters>> extra_painters_;
    SymbolPlaceTool place_tool_{editing_, commands, marks};
    SymbolMoveTool move_tool_{editing_, commands};
    ObjectDeleteTool delete_tool_{editing_, commands};
    LineDrawTool line_draw_tool_{editing_, commands};
    LinePickTool line_pick_tool_{editing_, commands};
    LineEditTool line_edit_tool_{editing_, commands};
    PickHintTool pick_hint_tool_{editing_};
};

}  // namespace kestrova
