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

namespace kestrova {

class ObjectsArea : public QObject {
    Console& console_;
    ChartArea& chart_;
    const EditingContext& editing_;

public:
    ObjectsArea(Console& console, ChartArea& chart, RoutesArea& routes);

    ObjectCommands commands{editing_};
    MarkPlacer marks{editing_, console_.ship};
    SymbolBar symbol_bar{console_.form, commands, console_.interaction, console_.settings};
    LineBar line_bar{console_.form, commands, console_.interaction};
    ObjectQueryTool query{editing_};
    TwoClickShapeTool shape_tool{editing_, commands};

private:
    void AddCommands(RouteCommands& route_commands);
    void AddQuery(RouteCommands& route_commands);
    void AddEventMarks();
    void AddChartTools();
    void AddOverlays();
    void ShowCommandState();

    ObjectPainter painter_{editing_.Scene()};
    SymbolPlaceTool place_tool_{editing_, commands, marks};
    SymbolMoveTool move_tool_{editing_, commands};
    ObjectDeleteTool delete_tool_{editing_, commands};
    LineDrawTool line_draw_tool_{editing_, commands};
    LinePickTool line_pick_tool_{editing_, commands};
    LineEditTool line_edit_tool_{editing_, commands};
    PickHintTool pick_hint_tool_{editing_};
};

}  // namespace kestrova
