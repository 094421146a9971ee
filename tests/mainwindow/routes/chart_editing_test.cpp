/*
 * Edits routes, index lines, lines, areas and marks through the commands and chart tools, with
 * clicks at pixel positions. A command or bar button sets a mode in the shared InteractionState or
 * route buffers, ChartToolList passes pointer and click on to the tools, and the outcome is read
 * back from the stored data, the buffers or the signals sent. RecordedPrompts holds a question
 * until the test answers it, so a command that asks has finished its work only after Answer.
 * ObjectBarsTest adds the bars, whose buttons reach the same commands.
 */
#include <QTest>
#include <QToolButton>

#include "../../userdata/user_data_fixture.h"
#include "alerts/alarm_manager.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "mainwindow/chart/chart_tool_list.h"
#include "mainwindow/objects/line_tools.h"
#include "mainwindow/objects/mark_placer.h"
#include "mainwindow/objects/object_bars.h"
#include "mainwindow/objects/object_commands.h"
#include "mainwindow/objects/object_query_tool.h"
#include "mainwindow/objects/pick_hint_tool.h"
#include "mainwindow/routes/active_route_tool.h"
#include "mainwindow/routes/index_line_tool.h"
#include "mainwindow/routes/route_bar.h"
#include "mainwindow/routes/route_commands.h"
#include "navigation/routes/route_activation.h"
#include "navigation/routes/route_monitor.h"
#include "overlays/drawing/labels.h"
#include "userdata/objects/line_store.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

using testing::ElementsAre;
using Pixels = std::vector<QPoint>;

/// The commands and the chart tools, clicked as the operator would.
class ChartEditingTest : public UserDataTest {
protected:
    // The body runs once the members below are built, so tools declared further down can be handed
    // in here. kDrawing and kEditing hold a route tool and a line tool each; the mode set by the
    // commands decides which of the two acts.
    ChartEditingTest() {
        tools.Add(ToolPlace::kQuery, query);
        tools.Add(ToolPlace::kSymbolDelete, delete_tool);
        tools.Add(ToolPlace::kSymbolPlace, place_tool);
        tools.Add(ToolPlace::kSymbolMove, move_tool);
        tools.Add(ToolPlace::kObjectPick, line_pick_tool);
        tools.Add(ToolPlace::kTwoClickShape, shape_tool);
        tools.Add(ToolPlace::kDrawing, draw_tool);
        tools.Add(ToolPlace::kDrawing, line_draw_tool);
        tools.Add(ToolPlace::kEditing, edit_tool);
        tools.Add(ToolPlace::kEditing, line_edit_tool);
        tools.Add(ToolPlace::kIndexLine, index_tool);
    }

    // The pointer is moved to the pixel before the click, as with a real mouse, so a tool that
    // remembers what is under the pointer is up to date when the click comes.
    void Click(QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
        const ChartPoint point{pixel, projection.ToGeo(pixel), projection};
        tools.PointerMoved(point);
        tools.Click({point, button});
    }
    void ClickAll(const Pixels& pixels) {
        for (const QPoint pixel : pixels) Click(pixel);
    }
    // Left clicks set the waypoints and the right click ends the drawing. No main loop runs here,
    // so the recalculation has to be served by hand.
    void Draw(const Pixels& pixels) {
        commands.RtDrawExecute();
        ClickAll(pixels);
        Click({700, 20}, Qt::RightButton);
        activation.ServeRecalculation();
    }
    // Puts the ship on a pixel, activates the route and steps the monitor by hand. The legs sailed
    // here are drawn from left to right, hence the heading of 90 in the calls. A failed
    // ASSERT_TRUE leaves this helper only, not the test that called it.
    void Sail(QPoint pixel, float heading) {
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = projection.ToGeo(pixel);
        ship.drawing_heading = heading;
        commands.btnActivateClick();
        activation.ServeRecalculation();
        for (int step = 0; step < 5; ++step) monitor.MonitorRoute();
        ASSERT_TRUE(routes.monitoring.RouteMonitoringOn);
    }
    // Reads the line from the picture of the stored data, not from the edit buffer, so an edit
    // that was not kept shows up. The id has to exist, because the result of Find is dereferenced
    // at once.
    Pixels Stored(std::int32_t id) const {
        Pixels pixels;
        for (const GeoPoint point : data.picture.Find(id)->line.Points())
            pixels.push_back(projection.ToWholePixel(point));
        return pixels;
    }

    // The middle pixel (400, 300) lies on longitude 180, so a line from x 300 to 600 crosses the
    // date line, and coming back to the same pixels includes getting that crossing right.
    const Projection projection{Viewport{.centre = At(-35, 180), .scale = 100'000, .size = {800, 600}}};
    // Members are built in the order of declaration, and later ones take earlier ones by
    // reference: buffers and requests, then the context, the monitor, the activation that needs
    // the monitor, the commands that need the activation, and the tools. Moving one above what it
    // uses would hand over an object that is not built yet.
    RouteBuffers routes;
    // A reference to the buffer, so it shows the present contents after a command has replaced or
    // cleared them.
    R_typ& route = routes.PrimaryRoute;
    InteractionState interaction;
    Requests requests;
    RecordedPrompts prompts;
    MessageTexts texts;
    OwnShipState ship;
    DeviceState devices;
    ViewState view;
    EditingContext context{data, routes, interaction, settings, requests, clock, prompts, texts};
    AlarmManager alerts{clock, settings};
    RouteMonitor monitor{ship, devices, settings, clock, routes, requests, alerts};
    RouteActivation activation{folder.Folder(), settings, routes, requests, data.routes, monitor, prompts, texts};
    RouteCommands commands{context, activation, folder.Folder()};
    ObjectCommands objects{context};
    MarkPlacer marks{context, ship};

    ChartToolList tools;
    RouteDrawTool draw_tool{context, commands, view};
    RouteEditTool edit_tool{context, commands};
    IndexLineTool index_tool{context, commands};
    ObjectQueryTool query{context};
    SymbolPlaceTool place_tool{context, objects, marks};
    SymbolMoveTool move_tool{context, objects};
    ObjectDeleteTool delete_tool{context, objects};
    LineDrawTool line_draw_tool{context, objects};
    LinePickTool line_pick_tool{context, objects};
    LineEditTool line_edit_tool{context, objects};
    TwoClickShapeTool shape_tool{context, objects};
};

TEST_F(ChartEditingTest, ARouteIsDrawnReshapedAndUndone) {
    const Pixels drawn = {{100, 500}, {300, 300}, {600, 300}};
    // The third click is 4 pixels off the second on both axes and counts as the same waypoint, so
    // a double click adds none.
    Draw({drawn[0], drawn[1], drawn[1] + QPoint(4, 4), drawn[2]});
    ASSERT_EQ(Stored(route.id), drawn);
    EXPECT_EQ(route.EditMode, RouteMode::kDefined);

    commands.RtEditExecute();
    // A move takes two clicks: the first picks the waypoint at (300, 300) from a little beside it,
    // the second sets it down at (300, 200).
    ClickAll({{310, 310}, {300, 200}});
    // (450, 250) is the middle of the changed leg from (300, 200) to (600, 300), so this pair
    // inserts a waypoint there and sets it down at (500, 100).
    ClickAll({{450, 250}, {500, 100}});
    // While editing, a right click deletes the waypoint under it; in Draw it ended the drawing
    // instead. Three waypoints plus one less one leave three.
    Click(drawn[0], Qt::RightButton);
    commands.RtOkExecute();
    EXPECT_EQ(Stored(route.id), (Pixels{{300, 200}, {500, 100}, {600, 300}}));

    commands.btnRtUndoClick();
    // One undo takes back the whole edit, the move, the insertion and the deletion together, and
    // does so only after the answer.
    prompts.Answer(PromptAnswer::Yes);
    EXPECT_EQ(Stored(route.id), drawn);

    // The same snapshot can be restored again.
    EXPECT_TRUE(commands.Facts(false).can_undo);
    commands.btnRtUndoClick();
    prompts.Answer(PromptAnswer::Yes);
    EXPECT_EQ(Stored(route.id), drawn);
}

TEST_F(ChartEditingTest, OkAlsoEndsRouteGeneration) {
    int dismissed = 0;
    QObject::connect(&commands, &RouteCommands::GenerationWindowDismissed, [&dismissed] { ++dismissed; });
    // OK hides the bar, so it is shown again for the second round, which differs only in
    // generation_shown.
    commands.ShowBar();
    commands.RtOkExecute();
    EXPECT_EQ(dismissed, 0) << "no generator window is open";
    commands.ShowBar();
    commands.windows.generation_shown = true;
    commands.RtOkExecute();
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(commands.IsBarShown());
}

TEST_F(ChartEditingTest, ARightClickDeletesEveryWaypointUnderIt) {
    // The last two waypoints are 6 pixels apart on each axis: far enough to count as two, where 4
    // were not, yet both within reach of a right click halfway between them.
    Draw({{100, 500}, {300, 300}, {600, 300}, {606, 306}});
    commands.RtEditExecute();
    Click({603, 303}, Qt::RightButton);
    commands.RtOkExecute();
    EXPECT_EQ(Stored(route.id), (Pixels{{100, 500}, {300, 300}}));
}

TEST_F(ChartEditingTest, TheBarsOkTakesTheRouteMarkedInTheList) {
    Draw({{100, 500}, {600, 300}});
    const std::int32_t id = route.id;
    commands.RtSelectExecute();
    ASSERT_EQ(route.id, 0);
    bool marked = true;
    // Plays the part of the list: it takes the marked route into the buffer and returns true, and
    // std::exchange lets it report a marked route once only. The buffer was empty just before, so
    // the id found after OK came through this callback.
    commands.take_marked_route = [&] {
        if (!std::exchange(marked, false)) return false;
        commands.TakeRoute(id);
        return true;
    };
    commands.RtOkExecute();
    EXPECT_EQ(route.id, id);
}

TEST_F(ChartEditingTest, TheRouteThatAClickWouldPickIsNamed) {
    Draw({{100, 300}, {600, 300}});
    PickHintTool hint{context};
    const auto label_at = [&](QPoint pixel) {
        hint.PointerMoved({pixel, projection.ToGeo(pixel), projection});
        return hint.Label();
    };
    // The pointer is 4 pixels from the leg at y 300, but no route is being selected, so nothing is
    // named. With the selection on, 40 pixels are still too far and 4 are near enough.
    EXPECT_EQ(label_at({300, 304}), "");

    settings.show_all_routes_select = true;
    interaction.RouteSelectionMode = ToolObject::kRoute;
    EXPECT_EQ(label_at({300, 340}), "");
    EXPECT_EQ(label_at({300, 304}), "id." + QString::number(route.id));

    interaction.RouteSelectionMode = ToolObject::kNone;
    // The pointer has not moved since the last label; the end of the selection alone must silence
    // it.
    EXPECT_EQ(hint.Label(), "");
}

TEST_F(ChartEditingTest, TheToolsDoNotStartInTheColourOfDangers) {
    EXPECT_EQ(interaction.LineColour, user_colour::kYellow);
    EXPECT_EQ(interaction.SymbolColour, user_colour::kYellow);
}

TEST_F(ChartEditingTest, ARouteOfOneClickIsNotKept) {
    Draw({{100, 100}});
    // An id of 0 stands for an empty buffer. One waypoint makes no leg, so nothing is stored and
    // nothing stays in the buffer.
    EXPECT_EQ(route.id, 0);
    EXPECT_TRUE(All(ObjectKind::kRoute).empty());
}

TEST_F(ChartEditingTest, TheLegsBeingSailedAreLockedAndTheShipKeepsItsWaypoint) {
    // Waypoints 0 to 6 stand 100 pixels apart. The ship at x 330 is on the leg from 250 to 350,
    // which makes number 3, at 350, the active waypoint.
    Draw({{50, 300}, {150, 300}, {250, 300}, {350, 300}, {450, 300}, {550, 300}, {650, 300}});
    Sail({330, 300}, 90);
    const Pixels before = Stored(route.id);

    commands.RtEditExecute();
    // Tries a move and a delete on the waypoints at 250, 350 and 450, and at 400, in the middle of
    // a leg, where a pair of clicks would otherwise insert a waypoint. These belong to the leg
    // being sailed and the one after it, so nothing may change.
    for (const int x : {250, 350, 400, 450}) {
        ClickAll({{x, 300}, {x, 100}});
        Click({x, 300}, Qt::RightButton);
    }
    EXPECT_EQ(Stored(route.id), before);

    // The first waypoint lies well behind the ship and may go. The others move up by one, so the
    // active index has to drop from 3 to 2 to stay with the waypoint at (350, 300).
    Click({50, 300}, Qt::RightButton);
    monitor.MonitorRoute();
    EXPECT_EQ(projection.ToWholePixel(route.waypoints.at(routes.monitoring.ActiveWaypoint).Pos), QPoint(350, 300));
}

TEST_F(ChartEditingTest, MonitoringEndsOnlyWhenTheOperatorAgrees) {
    Draw({{50, 300}, {650, 300}});
    Sail({100, 300}, 90);
    // Each of the four asks before it touches the monitored route. After a No monitoring goes on,
    // the direction is unchanged and no tool is started, so the next command meets the same state.
    for (const auto command : {&RouteCommands::RtDrawExecute, &RouteCommands::RtSelectExecute,
                               &RouteCommands::btnRtBackExecute, &RouteCommands::RtSwapExecute}) {
        (commands.*command)();
        prompts.Answer(PromptAnswer::No);
        EXPECT_TRUE(routes.monitoring.RouteMonitoringOn && route.RouteDirectionForward &&
                    commands.Tool() == RouteTool::kNone);
    }
    commands.RtSwapExecute();
    EXPECT_EQ(prompts.shown.back().title, "???") << "the swap's own question";
    // The Yes ends the monitoring and lets the swap go ahead: the two waypoints are now in the
    // secondary buffer, and the primary one is empty.
    prompts.Answer(PromptAnswer::Yes);
    EXPECT_FALSE(routes.monitoring.RouteMonitoringOn);
    EXPECT_EQ(route.id, 0);
    EXPECT_EQ(routes.SecondaryRoute.Count(), 2);
}

// A route made elsewhere, as a generated one, is entered once drawing has begun: after the operator agreed to end
// monitoring, and never when the monitored route is kept.
TEST_F(ChartEditingTest, DrawingForARouteMadeElsewhereGoesOnAfterTheQuestion) {
    Draw({{50, 300}, {650, 300}});
    Sail({100, 300}, 90);
    int began = 0;
    // The No comes first, so the count is still 0 when the second question stands. The callback
    // runs once, after the Yes.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        commands.RtDrawExecute([&] { ++began; });
        EXPECT_EQ(began, 0) << "not before the answer";
        prompts.Answer(answer);
    }
    EXPECT_EQ(began, 1);
    EXPECT_EQ(commands.Tool(), RouteTool::kDraw);
    EXPECT_EQ(route.Count(), 0);
    EXPECT_FALSE(routes.monitoring.RouteMonitoringOn);
}

// Deleted through the other buffer, the route being sailed goes on as a copy; its undo puts the route itself back.
TEST_F(ChartEditingTest, UndoingTheDeleteOfTheSailedRouteTakesTheCopyBack) {
    Draw({{50, 300}, {650, 300}});
    const std::int32_t id = route.id;
    Sail({100, 300}, 90);
    // The same route is taken into the secondary buffer and deleted there, while the primary one
    // is still sailing it.
    commands.SelectBuffer(RouteSlot::kSecondary);
    commands.TakeRoute(id, RouteDirection::kForward);
    commands.RtDelExecute();
    prompts.Answer(PromptAnswer::Yes);
    ASSERT_EQ(route.id, kTemporaryRouteId);
    ASSERT_TRUE(routes.monitoring.RouteMonitoringOn);

    // Each undo puts two questions: whether to restore, and then whether monitoring may end. A No
    // to the second leaves the undo on offer, which is why the loop can run it again. After the
    // Yes the copy is gone and the route is back under its own id, in the buffer it was deleted
    // from.
    for (const PromptAnswer stop : {PromptAnswer::No, PromptAnswer::Yes}) {
        commands.btnRtUndoClick();
        prompts.Answer(PromptAnswer::Yes);
        prompts.Answer(stop);
    }
    EXPECT_FALSE(routes.monitoring.RouteMonitoringOn);
    EXPECT_EQ(route.id, 0);
    EXPECT_EQ(routes.SecondaryRoute.id, id);
    EXPECT_EQ(routes.SecondaryRoute.Count(), 2);
}

// A route that a navigator sent is none of the undo's business.
TEST_F(ChartEditingTest, UndoingADeleteLeavesAReceivedRouteAlone) {
    Draw({{50, 300}, {650, 300}});
    const std::int32_t id = route.id;
    commands.SelectBuffer(RouteSlot::kSecondary);
    commands.TakeRoute(id, RouteDirection::kForward);
    commands.RtDelExecute();
    prompts.Answer(PromptAnswer::Yes);
    // This route bears the same temporary id as the copy of a deleted route, so the undo cannot
    // tell them apart by the id alone. Assigning through the reference fills the primary buffer.
    route = TemporaryRoute({projection.ToGeo({100, 100}), projection.ToGeo({600, 100})}, settings);
    commands.SelectBuffer(RouteSlot::kPrimary);
    Sail({100, 100}, 90);
    commands.SelectBuffer(RouteSlot::kSecondary);

    commands.btnRtUndoClick();
    // One answer settles it: the received route is not given up, so monitoring is not put in
    // question.
    prompts.Answer(PromptAnswer::Yes);
    EXPECT_TRUE(routes.monitoring.RouteMonitoringOn);
    EXPECT_EQ(route.id, kTemporaryRouteId);
    EXPECT_EQ(routes.SecondaryRoute.id, id);
}

TEST_F(ChartEditingTest, DeletingARouteTakesItsRoutingFilesAndNoOthers) {
    // The routing reference is the stem of the file names in the Routing folder. Taken as a path,
    // "../keep" would lead from there to keep.req one folder up, which has to stay, while own.rsp
    // and answered.prc lie in the folder and go with their route.
    for (const auto& [tag, file, stays] : {std::tuple{"../keep", "keep.req", true},
                                           {"own", "Routing/own.rsp", false},
                                           {"answered", "Routing/answered.prc", false}}) {
        folder.Write("Routing/other.req", "x");
        const QString path = folder.Write(file, "x");
        Draw({{50, 300}, {650, 300}});
        data.route_editor.SetTags(route, {.routing_reference = tag});
        commands.RtDelExecute();
        prompts.Answer(PromptAnswer::Yes);
        EXPECT_TRUE(All(ObjectKind::kRoute).empty());
        EXPECT_EQ(QFile::exists(path), stays);
    }
}

// Only a route that was in the buffer before stays there when the operator keeps it.
TEST_F(ChartEditingTest, ARoutePickedToBeDeletedLeavesTheBufferWhenItIsKept) {
    Draw({{50, 300}, {650, 300}});
    const std::int32_t id = route.id;
    // With a route in the buffer the delete asks about it at once. With an empty buffer, as
    // further down, it starts the kDelete tool and the question follows when a route is taken.
    commands.RtDelExecute();
    prompts.Answer(PromptAnswer::No);
    EXPECT_EQ(route.id, id);

    activation.ClearRoute(RouteSlot::kPrimary);
    commands.RtDelExecute();
    ASSERT_EQ(commands.Tool(), RouteTool::kDelete);
    // Taking the route fills the buffer just for the question, so the No has to empty it again,
    // while the stored route survives.
    commands.TakeRoute(id);
    prompts.Answer(PromptAnswer::No);
    EXPECT_EQ(route.id, 0);
    EXPECT_EQ(All(ObjectKind::kRoute).size(), 1U);
}

TEST_F(ChartEditingTest, AnIndexLineRunsBesideItsLeg) {
    Draw({{50, 300}, {750, 300}});
    commands.btnRtIndexExecute();
    // The first click picks the leg, the second sets the line's distance from it, here 70 pixels
    // up the screen.
    ClickAll({{400, 300}, {400, 230}});
    // This pair takes hold of the stored line and moves its end. The second click is at y 100, but
    // the line stays parallel to its leg: the end takes x 650 from the click and keeps y 230.
    ClickAll({{550, 230}, {650, 100}});
    const IndexLine line = database.IndexLines(route.id).value().at(0);
    EXPECT_EQ(projection.ToWholePixel(ToGeoPoint(line.end)), QPoint(650, 230));
    EXPECT_EQ(line.course, 90);
    EXPECT_NEAR(line.offset, 100, 1);

    Click({250, 230}, Qt::RightButton);
    EXPECT_TRUE(database.IndexLines(route.id)->empty());
}

// The line being placed is drawn 3 pixels wide; a new one is labelled with its distance from the leg, a stored one
// being moved is not. A stored line whose leg number no waypoint carries any more is moved along the leg at that place.
TEST_F(ChartEditingTest, AnIndexLineBeingPlacedIsDrawnWideAndOnlyANewOneIsMeasured) {
    Draw({{50, 300}, {750, 300}});
    commands.btnRtIndexExecute();
    // Repeats the view of the fixture's projection; with any other the pixels read below would not
    // match the clicked places.
    const Viewport viewport{.centre = At(-35, 180), .scale = 100'000, .size = {800, 600}};
    const ChartColours colours;
    // Paints the tool's preview on a transparent image and returns the line's thickness and
    // whether a label was added. The line is level, so its thickness is the largest number of
    // magenta pixels in one column. Only y 220 to 240 is searched, around the line at 230.
    const auto preview = [&] {
        QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        InfoLabels labels;
        QPainter painter(&image);
        index_tool.Preview({painter, viewport, colours, view, settings, &labels});
        painter.end();
        int widest = 0;
        const QRgb magenta = colours[ColourRole::kMagenta].rgb();
        for (int x = 300; x <= 500; ++x) {
            int width = 0;
            // QColor::rgb() gives an opaque value, so the alpha of the pixel read is set to full
            // before the two are compared.
            for (int y = 220; y <= 240; ++y) width += (image.pixel(x, y) | 0xFF000000) == magenta;
            widest = std::max(widest, width);
        }
        return std::pair(widest, !labels.All().empty());
    };
    const auto point_at = [this](QPoint pixel) { return ChartPoint{pixel, projection.ToGeo(pixel), projection}; };

    Click({400, 300});
    tools.PointerMoved(point_at({400, 230}));
    EXPECT_EQ(preview(), std::pair(3, true));
    Click({400, 230});
    ASSERT_EQ(database.IndexLines(route.id)->size(), 1U);
    EXPECT_EQ(preview().first, 0) << "stored";

    // Numbers from 50 up no longer match the leg number kept with the line, so the leg has to be
    // found by its place in the route.
    for (int index = 0; index < route.Count(); ++index) route.waypoints[index].Number = 50 + index;
    Click({550, 230});
    // The pointer is at y 100, outside the band that is searched. Finding the line there all the
    // same shows that it kept its distance from the leg.
    tools.PointerMoved(point_at({450, 100}));
    EXPECT_EQ(preview(), std::pair(3, false));
}

TEST_F(ChartEditingTest, SymbolsArePlacedQueriedInTurnMovedAndDeleted) {
    // The ship has a depth, yet a symbol placed by a click must not take it on; the check of
    // DepthMetres below is about that.
    ship.Depth = 12;
    ship.DepthValid = 5;
    objects.ShowSymbolBar();
    objects.BeginAction(ObjectAction::kDraw);
    // Two clicks 3 pixels apart give two symbols, where a route drawn so would have got one
    // waypoint. From here on one click can reach both.
    ClickAll({{100, 100}, {103, 100}});
    objects.OkExecute();
    const std::vector<UserObjectRecord> placed = All(ObjectKind::kSymbol);
    ASSERT_EQ(placed.size(), 2U);
    EXPECT_FALSE(placed[0].DepthMetres());

    std::vector<std::int32_t> asked;
    QObject::connect(&query, &ObjectQueryTool::ObjectInfoWanted, [&asked](std::int32_t id) { asked.push_back(id); });
    interaction.query_mode = true;
    // Repeated queries at one place go round the symbols there: the first, the second, the first
    // again. (114, 100) is 11 pixels from the nearer one, which is out of reach, so it asks
    // nothing.
    ClickAll({{100, 100}, {100, 100}, {100, 100}, {114, 100}});
    interaction.query_mode = false;
    EXPECT_THAT(asked, ElementsAre(placed[0].id, placed[1].id, placed[0].id));

    objects.BeginAction(ObjectAction::kEdit);
    // The move takes one of the two symbols along, and the delete at its new place removes that
    // one. The other is compared as a whole record and has to be unchanged.
    ClickAll({{100, 100}, {400, 400}});
    objects.BeginAction(ObjectAction::kDelete);
    Click({400, 400});
    EXPECT_THAT(All(ObjectKind::kSymbol), ElementsAre(placed[1]));
}

TEST_F(ChartEditingTest, TheSetsDrawnBesideHideWhatAClickWouldSeemToReach) {
    // A layer is hidden while an action picks stored objects of its kind; drawing picks none and
    // leaves the three flags on. The cases show what belongs to which flag: the first goes off for
    // the track selection, the second for lines, the third for symbols.
    const ExtraSetLayers all{true, true, true};
    EXPECT_EQ(objects.ExtraSetsShow(), all);
    struct Case {
        ObjectBar bar;
        ObjectAction action;
        ExtraSetLayers shown;
    };
    for (const auto& [bar, action, shown] : {
             Case{ObjectBar::kSymbols, ObjectAction::kDraw, all},
             Case{ObjectBar::kSymbols, ObjectAction::kEdit, {true, true, false}},
             Case{ObjectBar::kSymbols, ObjectAction::kDelete, {true, true, false}},
             Case{ObjectBar::kLines, ObjectAction::kDraw, all},
             Case{ObjectBar::kLines, ObjectAction::kEdit, {true, false, true}},
             Case{ObjectBar::kLines, ObjectAction::kDelete, {true, false, true}},
         }) {
        bar == ObjectBar::kSymbols ? objects.ShowSymbolBar() : objects.ShowLineBar();
        objects.BeginAction(action);
        EXPECT_EQ(objects.ExtraSetsShow(), shown) << static_cast<int>(bar) << " " << static_cast<int>(action);
        // Ends the action, so that the next case starts without a mode left over from this one.
        objects.CloseBars();
    }
    interaction.RouteSelectionMode = ToolObject::kTrack;
    EXPECT_EQ(objects.ExtraSetsShow(), (ExtraSetLayers{false, true, true}));
    interaction.RouteSelectionMode = ToolObject::kNone;
    interaction.query_mode = true;
    EXPECT_FALSE(objects.ExtraSetsShow().Any()) << "a query answers of the set in use only";
}

TEST_F(ChartEditingTest, AnAreaStaysClosedThroughEditing) {
    objects.ShowLineBar();
    objects.ChooseLineType(line_shape::kPolygon);
    objects.BeginAction(ObjectAction::kDraw);
    // Three clicks become four stored points, as the area is closed by repeating its first point
    // at the end.
    ClickAll({{100, 100}, {500, 100}, {300, 400}});
    objects.OkExecute();
    const std::int32_t id = All(ObjectKind::kLine).at(0).id;
    EXPECT_EQ(Stored(id), (Pixels{{100, 100}, {500, 100}, {300, 400}, {100, 100}}));

    objects.BeginAction(ObjectAction::kEdit);
    // The first click picks the area on its upper side, and two pairs follow. The corner (100,
    // 100) goes to (50, 50); (400, 250), halfway between (500, 100) and (300, 400), becomes a new
    // vertex at (550, 300). The first and the last point have to move together, or the area would
    // come open.
    ClickAll({{300, 100}, {100, 100}, {50, 50}, {400, 250}, {550, 300}});
    objects.ChooseLineColour(user_colour::kBlue);
    objects.OkExecute();
    EXPECT_EQ(Stored(id), (Pixels{{50, 50}, {500, 100}, {550, 300}, {300, 400}, {50, 50}}));
    EXPECT_EQ(database.Object(id)->type, 12);
}

TEST_F(ChartEditingTest, ALineIsKeptInTheColourChosenAfterItsLastPoint) {
    objects.ShowLineBar();
    objects.ChooseLineColour(user_colour::kRed);
    objects.BeginAction(ObjectAction::kDraw);
    ClickAll({{100, 100}, {500, 100}});
    // Both points are set but OK has not been given. The stored line takes this blue, not the red
    // that held when its points were clicked.
    objects.ChooseLineColour(user_colour::kBlue);
    objects.OkExecute();
    EXPECT_EQ(All(ObjectKind::kLine).at(0).Colour(), user_colour::kBlue);
}

TEST_F(ChartEditingTest, ADeleteTakesTheObjectOfEachKindUnderThePointer) {
    objects.ShowLineBar();
    objects.BeginAction(ObjectAction::kDraw);
    ClickAll({{100, 100}, {500, 100}});
    // Going through kNone ends the first line, so the next clicks begin a second one instead of
    // adding to it.
    objects.BeginAction(ObjectAction::kNone);
    objects.BeginAction(ObjectAction::kDraw);
    ClickAll({{100, 500}, {500, 500}});  // elsewhere: it stays
    // Choosing another shape ends the line in progress as well. The rectangle is complete with its
    // second click, so two lines and one field are stored without an OK.
    objects.ChooseLineType(line_shape::kRectangle);
    ClickAll({{100, 100}, {300, 300}});  // a shape is found by its first corner, here on the first line's start
    ASSERT_EQ(All(ObjectKind::kLine).size(), 2U);
    ASSERT_EQ(All(ObjectKind::kField).size(), 1U);
    const std::int32_t kept = All(ObjectKind::kLine).at(1).id;

    objects.BeginAction(ObjectAction::kDelete);
    // One click takes both the field and the line that start at (100, 100). The line at y 500 is
    // out of reach and keeps its id.
    Click({100, 100});
    EXPECT_THAT(All(ObjectKind::kField), testing::IsEmpty());
    ASSERT_EQ(All(ObjectKind::kLine).size(), 1U);
    EXPECT_EQ(All(ObjectKind::kLine).at(0).id, kept);
}

TEST_F(ChartEditingTest, AShapeNeedsTwoDistinctClicks) {
    objects.ShowLineBar();
    objects.ChooseLineType(line_shape::kCircle);
    objects.BeginAction(ObjectAction::kDraw);
    // The second click is 4 pixels off the first on both axes and does not count, or the circle
    // would be a mere dot. Circles are stored as kZone, with the second counted click as the end.
    ClickAll({{100, 100}, {104, 104}, {200, 100}});
    const UserObjectRecord zone = All(ObjectKind::kZone).at(0);
    EXPECT_EQ(projection.ToWholePixel(ToGeoPoint(zone.end)), QPoint(200, 100));
}

TEST_F(ChartEditingTest, WhatADragDoesFollowsTheModeAndThePlaceItStarts) {
    const auto drag_from = [this](QPoint pixel) {
        return tools.ChooseDragKind({pixel, projection.ToGeo(pixel), projection}, true);
    };
    // A line: the first vertex where the drag ends; from the last vertex the drag moves the chart.
    objects.ShowLineBar();
    objects.BeginAction(ObjectAction::kDraw);
    EXPECT_EQ(drag_from({100, 100}), DragMode::kDrop);
    Click({100, 100});
    // The reach is 4 pixels on each axis, not a distance: (104, 96) is about 5.7 pixels away in a
    // straight line and still counts as on the vertex, while (105, 100), 5 away along one axis,
    // does not.
    EXPECT_EQ(drag_from({104, 96}), DragMode::kPan);
    EXPECT_EQ(drag_from({105, 100}), DragMode::kDrop);
    objects.OkExecute();
    objects.CloseBars();

    // A symbol is moved only by a drag that starts on it.
    objects.ShowSymbolBar();
    objects.BeginAction(ObjectAction::kDraw);
    Click({300, 300});
    objects.BeginAction(ObjectAction::kEdit);
    EXPECT_EQ(drag_from({300, 300}), DragMode::kPickAndDrop);
    EXPECT_EQ(drag_from({400, 300}), DragMode::kPan);
    objects.CloseBars();

    // Picks and deletes move the chart, except a route picked from the list alone, which leaves it to later tools.
    PickHintTool hint(context);
    const ChartPoint press{{500, 500}, projection.ToGeo(QPoint(500, 500)), projection};
    EXPECT_FALSE(hint.ChooseDragKind(press));
    interaction.ChartClickMode = ToolObject::kTrack;
    EXPECT_EQ(hint.ChooseDragKind(press)->kind, DragMode::kPan);
    interaction.ChartClickMode = ToolObject::kNone;
    interaction.RouteSelectionMode = ToolObject::kRoute;
    settings.show_all_routes_select = false;
    EXPECT_FALSE(hint.ChooseDragKind(press));
    settings.show_all_routes_select = true;
    EXPECT_EQ(hint.ChooseDragKind(press)->kind, DragMode::kPan);
}

TEST_F(ChartEditingTest, OfWaypointsUnderThePointerTheLastIsNamed) {
    Draw({{100, 100}, {112, 100}, {400, 300}});
    ASSERT_EQ(route.EditMode, RouteMode::kDefined);
    ActiveRouteTool tool(context, commands, activation, ship, view);
    view.ZoomLevel = 5;
    // The reach is under 20 pixels on each axis: (131, 119) is 19 off the waypoint at (112, 100)
    // both ways and hits, (132, 100) is 20 off and misses. At (104, 100) two are in reach, and the
    // later one wins although the first is nearer.
    const std::pair<QPoint, int> cases[] = {{{104, 100}, 1}, {{90, 100}, 0}, {{131, 119}, 1}, {{132, 100}, -1}};
    for (const auto& [pixel, hovered] : cases) {
        tool.PointerMoved({pixel, projection.ToGeo(pixel), projection});
        EXPECT_EQ(tool.HoveredWaypoint, hovered) << pixel.x() << ", " << pixel.y();
    }
    const ChartPoint on_waypoint{{112, 100}, projection.ToGeo(QPoint(112, 100)), projection};
    tool.PointerMoved(on_waypoint);
    view.ZoomLevel = 12;
    // The pointer is on the same pixel as before and only the zoom has changed. The call returns
    // true, as the waypoint under the pointer is given up.
    EXPECT_TRUE(tool.PointerMoved(on_waypoint));
    EXPECT_EQ(tool.HoveredWaypoint, -1) << "no hover this far out";
}

/// The two bars over a plain surface, clicked by their buttons' names.
class ObjectBarsTest : public ChartEditingTest {
protected:
    // Goes through click(), which does nothing on a disabled button, so the caller has to check
    // the effect.
    void Press(EditingBar& bar, const char* name) {
        QToolButton* button = bar.Button(name);
        ASSERT_TRUE(button) << name;
        button->click();
    }
    // The names come in the order of Qt's child objects, not by the buttons' places on the screen.
    static QStringList ButtonsOf(const EditingBar& bar) {
        QStringList names;
        for (const QToolButton* button : bar.findChildren<QToolButton*>()) names << button->objectName();
        return names;
    }

    QWidget surface;
    PlainHost host{&surface};
    SymbolBar symbol_bar{host, objects, interaction, settings};
    LineBar line_bar{host, objects, interaction};
};

TEST_F(ObjectBarsTest, TheButtonsStandInTheirOrder) {
    QStringList symbols{"btnSyDel", "btnSyEdit", "btnSyDraw", "btnSyOk"};
    for (int button = 1; button <= 17; ++button) symbols << "SyBtn" + QString::number(button);
    symbols << "SymbSelBtn"
            << "btnSyRed"
            << "btnSyBlue"
            << "btnSyGreen"
            << "btnSyNinfo"
            << "btnSyMagenta"
            << "btnSyBlack";
    // The symbol bar is compared by its first 4 + 17 + 7 = 28 names, and what comes after them is
    // left open. The line bar has to match in full.
    EXPECT_EQ(ButtonsOf(symbol_bar).mid(0, symbols.size()), symbols);
    EXPECT_EQ(ButtonsOf(line_bar),
              (QStringList{"btnLiList", "btnLiDel", "btnLiEdit", "btnLiDraw", "btnLiOk", "btnPosLine", "btnCurrent1",
                           "btnCurrent2", "btnLine", "btnPoly", "btnCircle", "btnRect", "btnLiRed", "btnLiBlue",
                           "btnLiGreen", "btnLiNinfo", "btnLiMagenta", "btnLiBlack"}));
}

TEST_F(ObjectBarsTest, TheLastButtonPressedChoosesSymbolAndColour) {
    objects.ShowSymbolBar();
    // The order of the presses counts: a symbol button sets a symbol and a colour, and a colour
    // button pressed after it changes the colour alone, so 52 stays while yellow turns red.
    Press(symbol_bar, "SyBtn3");
    EXPECT_EQ(interaction.SymbolColour, user_colour::kYellow) << "a drawn mark is yellow";
    Press(symbol_bar, "btnSyRed");
    EXPECT_EQ(interaction.SymbolNumber, 52);
    EXPECT_EQ(interaction.SymbolColour, user_colour::kRed);

    // The picture at image index 10 is symbol 0.
    settings.symb_imsge[1] = 10;
    // 0 is a real symbol number here, not a sign for none; which button was pressed is kept apart,
    // in SymbolButtonTag.
    Press(symbol_bar, "SyBtn6");
    EXPECT_EQ(interaction.SymbolNumber, 0);
    EXPECT_EQ(interaction.SymbolButtonTag, 6);

    objects.ShowLineBar();
    // This green is lost, because the current pressed next brings its own colour. The rectangle
    // further down takes the black pressed after it.
    Press(line_bar, "btnLiGreen");
    Press(line_bar, "btnCurrent2");
    EXPECT_EQ(interaction.LineType, line_shape::kSecondCurrent);
    EXPECT_EQ(interaction.LineColour, user_colour::kYellow) << "a current is yellow";
    Press(line_bar, "btnRect");
    Press(line_bar, "btnLiBlack");
    EXPECT_EQ(interaction.LineType, line_shape::kRectangle);
    EXPECT_EQ(interaction.LineColour, user_colour::kBlack);
}

TEST_F(ObjectBarsTest, OkEndsTheActionFirstAndASymbolDeleteWithTheBar) {
    // The middle fields are what the action button has to set, the last is the bar left after one
    // OK. Deleting symbols uses the click mode without an active edit, and its OK closes the bar
    // too; deleting lines sets both and leaves the bar for a second OK.
    struct Case {
        const char* action;
        bool edit_active;
        ToolObject click_mode;
        ObjectBar after_first_ok;
    };
    for (const auto& [action, edit_active, click_mode, after_first_ok] : {
             Case{"btnSyDraw", true, ToolObject::kNone, ObjectBar::kSymbols},
             Case{"btnSyEdit", true, ToolObject::kNone, ObjectBar::kSymbols},
             Case{"btnSyDel", false, ToolObject::kSymbol, ObjectBar::kNone},
             Case{"btnLiDel", true, ToolObject::kLine, ObjectBar::kLines},
             Case{"btnLiDraw", true, ToolObject::kNone, ObjectBar::kLines},
         }) {
        const bool symbols = QString(action).startsWith("btnSy");
        symbols ? objects.ShowSymbolBar() : objects.ShowLineBar();
        // The cast gives the two branches one common type, the base of both bars.
        EditingBar& bar = symbols ? static_cast<EditingBar&>(symbol_bar) : line_bar;
        Press(bar, action);
        EXPECT_EQ(interaction.ObjectEditActive, edit_active) << action;
        EXPECT_EQ(interaction.ChartClickMode, click_mode) << action;
        Press(bar, symbols ? "btnSyOk" : "btnLiOk");
        EXPECT_EQ(objects.Bar(), after_first_ok) << action;
        EXPECT_FALSE(interaction.ObjectEditActive) << action;
        EXPECT_EQ(interaction.ChartClickMode, ToolObject::kNone) << action;
        // After the symbol delete the bar is already closed, and this further press must not bring
        // it back.
        Press(bar, symbols ? "btnSyOk" : "btnLiOk");
        EXPECT_EQ(objects.Bar(), ObjectBar::kNone) << action;
    }
}

TEST_F(ObjectBarsTest, ARightClickSwitchesTheStoredRoutesOnlyOnAButtonThatIsDown) {
    RouteBar bar{host, commands};
    bar.BindStoredRouteSwitches(settings, requests);
    surface.show();
    bar.show();
    const auto right_click = [&bar](const char* name) { QTest::mouseClick(bar.Button(name), Qt::RightButton); };
    right_click("btnPickRt");
    EXPECT_FALSE(settings.show_all_routes_select) << "the button is up";
    bar.SetDown("btnPickRt", true);
    // Clears a redraw asked for earlier, so that the Take below tells of the right click alone.
    requests.RedrawPending.Take();
    right_click("btnPickRt");
    EXPECT_TRUE(settings.show_all_routes_select);
    EXPECT_TRUE(requests.RedrawPending.Take());
    bar.SetDown("btnChangeRt", true);
    right_click("btnChangeRt");
    EXPECT_TRUE(settings.show_all_routes_edit);
    EXPECT_TRUE(settings.show_all_routes_select) << "each group has its own switch";
}

TEST_F(ChartEditingTest, AFinishedRouteGoesToTheDevicesAndTheOtherConsoleAtOnce) {
    // Of the 30 steps armed here one is left when the route is finished, so the transfer need not
    // wait for the rest.
    requests.RouteTransferCountdown.Arm(30);
    Draw({{100, 100}, {300, 300}});
    EXPECT_EQ(requests.RouteTransferCountdown.Left(), 1);
    // Take also clears the flag, so the last check sees what the second OK did and not what is
    // left from the drawing.
    EXPECT_TRUE(requests.RouteSendPending.Take());

    commands.RtEditExecute();
    commands.windows.generation_shown = true;
    commands.RtOkExecute();
    EXPECT_FALSE(requests.RouteSendPending.IsSet()) << "not while the route generator's window is open";
}

TEST_F(ChartEditingTest, OkPutsTheSelectionWindowAwayWhateverItWasOpenedFor) {
    // Collects the signals in order, so the comparison also fails if the window is asked for twice
    // or shown in between.
    std::vector<bool> wanted;
    QObject::connect(&commands, &RouteCommands::SelectionWindowWanted,
                     [&wanted](bool shown) { wanted.push_back(shown); });
    commands.ShowBar();
    commands.windows.selection_shown = true;
    commands.RtOkExecute();
    EXPECT_THAT(wanted, ElementsAre(false));
}

// The keyed codes store their symbol; a mark that carries a text needs no questions, any other opens its window.
TEST_F(ChartEditingTest, AMarkStoresTheSymbolOfItsCodeAndAsksOnlyForOneWithoutText) {
    // The symbol chosen for drawing. It is used for a code that has none of its own: 999 is stored
    // as 42.
    interaction.SymbolNumber = 42;
    struct Case {
        int code;
        int colour;
        int stored;
        int stored_colour;
        QString name;
    };
    // Codes 81 and 116 store symbol 0 with the value 12.3 as their text, and 116 turns colour 4
    // into 6 besides. Code 50 is named MOB in colour 1 but not in colour 4. Code 123 is stored as
    // 50 in colour 1 too, yet has no text, so the keyed code decides and not the stored symbol.
    const Case cases[] = {{81, 4, 0, 4, "@12.3"}, {116, 4, 0, 6, "@12.3"}, {117, 4, 15, 4, ""}, {118, 4, 16, 4, ""},
                          {120, 4, 1, 4, ""},     {121, 4, 3, 4, ""},      {122, 4, 30, 4, ""}, {123, 1, 50, 1, ""},
                          {999, 2, 42, 2, ""},    {50, 1, 50, 1, "MOB"},   {50, 4, 50, 4, ""},  {7, 3, 7, 3, ""}};
    const GeoPoint here = At(58, 10);
    std::vector<std::int32_t> asked;
    QObject::connect(&marks, &MarkPlacer::ObjectInfoWanted, [&asked](std::int32_t id, int) { asked.push_back(id); });
    for (const Case& row : cases) {
        asked.clear();
        const std::optional<std::int32_t> id = marks.AddMarkAt(here, row.code, row.colour, 12.3);
        ASSERT_TRUE(id) << row.code;
        const std::optional<UserObjectRecord> mark = data.database.Object(*id);
        ASSERT_TRUE(mark) << row.code;
        EXPECT_EQ(std::tuple(mark->SymbolCode(), mark->Colour(), mark->name),
                  std::tuple(row.stored, row.stored_colour, row.name))
            << row.code;
        EXPECT_EQ(asked.size(), row.name.isEmpty() ? 1U : 0U) << row.code;
    }
    // Each mark at the same place is moved east by one unit, so that each keeps a place of its own.
    std::vector<std::int32_t> longitudes;
    for (const UserObjectRecord& mark : All(ObjectKind::kSymbol)) longitudes.push_back(mark.start.lon);
    // Twelve marks were asked for at one position, so the sorted longitudes have to run from n to
    // n + 11, with neither a repeat nor a gap.
    std::ranges::sort(longitudes);
    ASSERT_EQ(longitudes.size(), std::size(cases));
    for (std::size_t i = 1; i < longitudes.size(); ++i) EXPECT_EQ(longitudes[i] - longitudes[i - 1], 1);
}

// Under a fixed filter a mark of a hidden colour is brought onto the chart, and only the next one is offered for
// naming.
TEST_F(ChartEditingTest, AMarkWhoseColourWasHiddenIsShownBeforeItIsNamed) {
    settings.obj_sel_fixed = true;
    settings.symb_show = true;
    // The filter has one bit for each colour, and colour c is bit c - 1. Just the green bit is
    // set, so blue starts hidden.
    settings.obj_sel_color = 1 << (user_colour::kGreen - 1);
    int asked = 0;
    QObject::connect(&marks, &MarkPlacer::ObjectInfoWanted, [&asked](std::int32_t, int) { ++asked; });
    const GeoPoint here = At(58, 10);

    // Cleared first, since the green mark passes the filter: it is offered for naming at once and
    // must ask for no redraw.
    requests.RedrawPending.Clear();
    ASSERT_TRUE(marks.AddMarkAt(here, 7, user_colour::kGreen, std::nullopt));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(requests.RedrawPending.IsSet());

    // Instead of the question, the blue mark adds its bit to the filter and asks for a redraw.
    // With the bit set, the same call further down asks for the name.
    ASSERT_TRUE(marks.AddMarkAt(here, 7, user_colour::kBlue, std::nullopt));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(requests.RedrawPending.Take());
    EXPECT_NE(settings.obj_sel_color & (1 << (user_colour::kBlue - 1)), 0);
    ASSERT_TRUE(marks.AddMarkAt(here, 7, user_colour::kBlue, std::nullopt));
    EXPECT_EQ(asked, 2);

    // The general switch is treated like the colour: the mark turns symb_show on again, and the
    // count of questions stays at 2.
    settings.symb_show = false;
    ASSERT_TRUE(marks.AddMarkAt(here, 7, user_colour::kBlue, std::nullopt));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(settings.symb_show);
}

TEST_F(ChartEditingTest, AManOverboardCanBeTakenBackAndIsNeverLostInSilence) {
    ship.OwnShipPlaced = true;
    ship.OwnShipGeo = At(-35, 179);
    marks.HandleEventMarkKey(MarkKey::kManOverboard);
    EXPECT_EQ(All(ObjectKind::kSymbol).at(0).name, "MOB");
    requests.RedrawPending.Take();
    // A second press of the same key deletes the mark that the first one stored.
    marks.HandleEventMarkKey(MarkKey::kManOverboard);
    EXPECT_TRUE(All(ObjectKind::kSymbol).empty());
    EXPECT_TRUE(requests.RedrawPending.Take()) << "the mark goes from the chart too";

    // Storing fails from here to the end of the test, as long as this object lives. The third
    // press would set a new mark; the failure has to be reported, and the mark stays pending so
    // that the press is not forgotten.
    const BrokenDisk broken;
    marks.HandleEventMarkKey(MarkKey::kManOverboard);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(interaction.EventMarkPending);
}

}  // namespace
}  // namespace kestrova
