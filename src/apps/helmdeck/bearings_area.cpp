/*
 * Ties the bearing tool to the chart, the sensors, the cursor readouts and the list of taken
 * bearings. Bearings reach the list from the tool or as observations from the sensors, unless the
 * page for lines of position claims them. A small entry panel for typed bearings is shared by the
 * line drawing, that page and the tool, and one method decides who has it. Switching the tool on
 * first ends the modes that would compete for the same clicks.
 */
#include "apps/helmdeck/bearings_area.h"

#include <QAction>

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/lights_area.h"
#include "apps/helmdeck/objects_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "apps/helmdeck/watch_area.h"
#include "core/time/ship_time.h"
#include "overlays/bearing_painter.h"
#include "platform/text.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {

BearingsArea::BearingsArea(Console& console, ChartArea& chart, OutputArea& output, WatchArea& watch, RoutesArea& routes,
                           ObjectsArea& objects, const LightsArea& lights, SensorsArea& sensors,
                           RouteWindowsArea& route_windows)
    : console_(console),
      chart_(chart),
      routes_(routes),
      readouts_({tool, state, console.interaction, console.ship, console.settings, console.clock,
                 console.language.Messages()},
                console.form, console.side_panel, *chart.CursorPanels().front(), chart.slave_panel) {
    tool.light_near = [&lights](QPoint pixel) {
        // No light near the pixel gives a null pointer, which becomes an empty optional; otherwise
        // the position is copied out.
        const ShownLight* light = lights.lights.LightNear(pixel);
        return light ? std::optional(light->position) : std::nullopt;
    };
    AddTool(objects);
    AddReadouts(watch);
    AddCrossBearing(objects);
    AddInstruments(output);
    AddBearingList(objects, sensors, route_windows);
}

void BearingsArea::AddTool(ObjectsArea& objects) {
    chart_.tools.Add(ToolPlace::kBearing, tool);
    console_.commands.BindToggle(Command::kBearing, [this, &objects](bool down) {
        // The rival modes must end before the tool starts. Switching off leaves other modes alone.
        if (down) EndRivalModes(objects);
        tool.BearingExecute(down);
    });
    connect(&objects.marks, &MarkPlacer::ManOverboard, &tool, &BearingTool::SetEventMark);
    connect(&tool, &BearingTool::RouteOffered, this, &BearingsArea::OfferRoute);
}

/// A click that is meant for a bearing must neither delete anything nor lay an index line.
void BearingsArea::EndRivalModes(ObjectsArea& objects) {
    // A reference, so the last line of this method clears the live mode and not a copy.
    ToolObject& deleting = console_.interaction.ChartClickMode;
    // Index lines and route deletion are both ended by the route commands' own Ok, lines and
    // symbols by that of the object commands.
    if (console_.interaction.index_line_mode || deleting == ToolObject::kRoute) routes_.commands.RtOkExecute();
    if (deleting == ToolObject::kLine || deleting == ToolObject::kSymbol) objects.commands.OkExecute();
    deleting = ToolObject::kNone;
}

void BearingsArea::OfferRoute(const std::vector<GeoPoint>& waypoints) {
    // Runs only after the operator has agreed and the old route has been given up, so it keeps its
    // own copy of the waypoints.
    const auto lay = [this, waypoints] {
        // She has sailed on while the questions were open.
        std::vector<GeoPoint> points = waypoints;
        // Only the first point moves to the ship's present position; the others stay as measured.
        // The list must not be empty.
        points.front() = console_.ship.OwnShipGeo;
        console_.routes.PrimaryRoute = TemporaryRoute(points, console_.settings);
        console_.requests.RouteRecalcRequest.Set();
        routes_.commands.NoteRouteEdited();
        // The tool has done its part once its track has become the route.
        console_.commands.Execute(Command::kBearing, false);
    };
    // The order counts: the editing bar is closed and the primary slot chosen before deactivation,
    // which receives the laying of the new route as its next step.
    console_.prompts.Confirm("???", console_.language.Messages()[MessageText::kTrackToRouteQuestion], [this, lay] {
        routes_.commands.CloseBar();
        routes_.commands.SelectBuffer(RouteSlot::kPrimary);
        routes_.activation.DeactivateRoute(lay);
    });
}

void BearingsArea::RefreshMarkers() {
    console_.requests.OverlayRedrawRequest.Set();
    readouts_.UpdateCursorReadouts();
}

void BearingsArea::AddReadouts(WatchArea& watch) {
    const auto update = [this] { readouts_.UpdateCursorReadouts(); };
    connect(&chart_.pointer, &ChartPointer::Moved, this, update);
    connect(&console_.language, &Language::Applied, this, update);
    // The ship moves under a pointer at rest, so the readouts are renewed with her as well as with
    // the pointer.
    console_.loop.Add(OwnShipStep::kReadouts, update);
    connect(&watch.supervisor, &SensorSupervisor::HeadingLost, &tool, &BearingTool::btnBearTRClick);
    connect(&watch.supervisor, &SensorSupervisor::HeadingLost, &tool, &BearingTool::btnEblTrueXClick);
}

void BearingsArea::AddCrossBearing(ObjectsArea& objects) {
    objects.shape_tool.typed_bearing = [this] { return cross_panel_.Bearing(); };
    // The tool sees a typed bearing only while the panel stands at the tool's own origin. One
    // typed for a position line is thus not taken for the tool's.
    tool.typed_bearing = [this] { return bearing_cross_origin_ ? cross_panel_.Bearing() : std::nullopt; };
    connect(&cross_panel_, &CrossPanel::Typed, this, [this] {
        console_.requests.OverlayRedrawRequest.Set();
        readouts_.UpdateCursorReadouts();
    });
    // These are the events that can move the panel's origin or change who owns it; each one
    // decides afresh.
    connect(&chart_.pointer, &ChartPointer::Moved, this, &BearingsArea::PlaceCrossPanel);
    connect(&objects.commands, &ObjectCommands::StateChanged, this, &BearingsArea::PlaceCrossPanel);
    connect(&tool, &BearingTool::Changed, this, &BearingsArea::PlaceCrossPanel);
    connect(&list_window, &FloatingPanel::Shown, this, &BearingsArea::PlaceCrossPanel);
    connect(&list_window, &FloatingPanel::Hidden, this, &BearingsArea::PlaceCrossPanel);
    // Index lines are laid by their legs: a bearing typed for another line has no place there.
    connect(&routes_.commands, &RouteCommands::StateChanged, this, [this] {
        if (console_.interaction.index_line_mode) cross_panel_.hide();
    });
}

// Finds the one origin that the entry panel belongs to and puts the panel there, or hides it. A
// position line being drawn comes first, then the origin offered by lop_origin, and last the
// bearing tool.
void BearingsArea::PlaceCrossPanel() {
    const InteractionState& interaction = console_.interaction;
    // The anchor is used only once the line has a first point.
    const bool drawing = interaction.LineAction == LineEditMode::kDrawing &&
                         interaction.LineType == line_shape::kPositionLine && interaction.PointCount > 0;
    std::optional<GeoPoint> origin = drawing      ? std::optional(interaction.AnchorGeo)
                                     : lop_origin ? lop_origin()
                                                  : std::nullopt;
    if (origin) {
        // Another owner has the panel, so the tool must stop reading what is typed there.
        bearing_cross_origin_.reset();
    } else {
        origin = BearingCrossOrigin();
    }
    if (origin) {
        const QPoint pixel = Projection(chart_.window.ShownViewport()).ToWholePixel(*origin);
        // The drag offset is added so that the panel keeps to its point while the chart is
        // dragged. A point at (300, 200) with an offset of (20, -10) is placed at (320, 190) in
        // the map box, then converted to the form's coordinates.
        cross_panel_.ShowBeside(chart_.map_box.mapTo(&console_.form, pixel + interaction.DragOffset));
    } else if (!cross_panel_.isHidden()) {
        cross_panel_.hide();
    }
}

/// A line from a charted object that the bearing list is to keep: the bearing observed to the object may be typed.
/// A new origin opens the entry empty.
std::optional<GeoPoint> BearingsArea::BearingCrossOrigin() {
    const InteractionState& interaction = console_.interaction;
    // The list must be open, the line must have an origin and the tool must still follow the
    // pointer; if one of these fails, the entry is given up.
    if (!list_window.isVisible() || !interaction.EblOriginSet || !tool.FollowsPointer()) {
        bearing_cross_origin_.reset();
        return std::nullopt;
    }
    // An empty optional differs from every point, so the first origin takes this branch as well as
    // a changed one. The same origin leaves the typed text alone.
    if (bearing_cross_origin_ != interaction.AnchorGeo) {
        cross_panel_.hide();
        bearing_cross_origin_ = interaction.AnchorGeo;
    }
    return bearing_cross_origin_;
}

void BearingsArea::AddInstruments(OutputArea& output) {
    // Painted in the moving layer in this order: received bearing, camera sector if the camera is
    // on, and the markers last, above both.
    chart_.overlays.moving.Add(MovingLayer::kInstruments, [this, &output](const PaintContext& context) {
        DrawReceivedBearing(context, console_.ship, console_.interaction);
        if (output.camera.IsOn()) {
            const CameraControl& camera = output.camera;
            DrawCameraSector(context,
                             {.CameraAvailable = camera.Available(),
                              .CameraState = camera.Status(),
                              .CameraBearing = camera.Bearing(),
                              .CameraViewAngle = camera.ViewAngle(),
                              .aim = camera.Target()},
                             console_.ship, console_.interaction.CursorPos);
        }
        DrawMarkers(context, state, console_.ship);
    });
    connect(&output.keyboard, &FunctionKeyboard::EblKnobTurned, &tool, &BearingTool::TurnEblKnob);
    connect(&output.keyboard, &FunctionKeyboard::VrmKnobTurned, this,
            [this](int pixels) { tool.TurnVrmKnob(pixels / console_.view.PixelsPerNm); });
}

void BearingsArea::BearingBtnMouseDown() {
    console_.devices.SignalOperatorActivity();
    list_window.setVisible(list_window.isHidden());
}

void BearingsArea::AddBearingList(ObjectsArea& objects, SensorsArea& sensors, RouteWindowsArea& route_windows) {
    // The saved bearings are loaded before the grid is filled from them.
    list_window.LoadCsv(true);
    list_window.FillGrid();
    list_window.projection = [this] { return Projection(chart_.window.ShownViewport()); };
    chart_.tools.Add(ToolPlace::kBearingReAnchor, list_window);
    chart_.overlays.fixed.Add(StaticLayer::kBearings, [this](const PaintContext& context) {
        // Bearings are drawn only while their list is open.
        if (list_window.isVisible()) DrawBearings(context, bearing_list.BearingList);
    });
    console_.commands.BindRightClick(Command::kBearing, [this] { BearingBtnMouseDown(); });
    // Only the button, not code that switches the tool: a re-anchoring that has just switched it off must go on.
    connect(console_.commands.Action(Command::kBearing), &QAction::triggered, &list_window, [this] {
        console_.devices.SignalOperatorActivity();
        if (list_window.isVisible()) list_window.EndReAnchor();
    });
    connect(&tool, &BearingTool::BearingTaken, this, &BearingsArea::TakeBearing);
    connect(&sensors.news, &SensorNews::BearingObserved, this, &BearingsArea::TakeObservation);
    connect(&console_.settings_writer, &SettingsWriter::Saved, this, [this] { list_window.SaveCsv(true); });
    connect(&console_.language, &Language::Applied, &list_window, &TBrgList::Relabel);
    // Re-anchoring needs the chart clicks for itself, so an active bearing tool is switched off
    // first.
    connect(&list_window, &TBrgList::ReAnchorStarted, this, [this] {
        if (console_.interaction.bearing_mode) console_.commands.Execute(Command::kBearing, false);
    });
    connect(&list_window, &TBrgList::EstimatedPositionSaved, this, [this, &objects](GeoPoint position) {
        constexpr int kEpSymbol = 54;
        constexpr int kEpColour = 4;
        objects.marks.AddMarkAt(position, kEpSymbol, kEpColour, std::nullopt);
        objects.commands.OpenDateFilter();
        console_.commands.Execute(Command::kSymbol, true);
        console_.requests.RedrawPending.Set();
    });
    connect(&list_window, &TBrgList::PrintWanted, this, [&route_windows](const QString& path) {
        route_windows.listing.Open({.path = path, .size = {755, 400}, .header_lines = 3});
    });
}

void BearingsArea::TakeBearing(BearingKind kind, GeoSegment line) {
    // Ranges go to the list in any case. Other kinds are left out of it while the page for lines
    // of position is active.
    if (kind != BearingKind::kRange && lop_page_active && lop_page_active()) return;
    const QDateTime now = ZoneTimeNow(console_.clock, console_.settings.time_zone);
    list_window.AddBearing(MakeBearing(line.start, line.end, now, kind, kind == BearingKind::kFromOrigin));
}

/// Drawn from where the ship was when it was taken, out to half the chart's height.
void BearingsArea::TakeObservation(const BearingObservation& observation) {
    const OwnShipState& ship = console_.ship;
    // Without a position of the ship there is no point to draw the line from, so the observation
    // is dropped.
    if (!ship.OwnShipPlaced) return;
    // The active page takes the observation instead of the list, not in addition to it.
    if (lop_page_active && lop_page_active() && lop_observation) return lop_observation(observation);
    const QDateTime now = ZoneTimeNow(console_.clock, console_.settings.time_zone);
    // The time of day as a fraction of a day: 18:00 gives 0.75.
    const double day = now.time().msecsSinceStartOfDay() / 86'400'000.0;
    const double hours = HoursSinceObservation(day, observation.time);
    // Heading is preferred, and the course over ground stands in when no valid heading is there.
    const double course = ship.HeadingValid > 0 ? ship.Heading : ship.Cog;
    const GeoPoint from = ObservationOrigin(ship.OwnShipGeo, course, ship.Sog, hours);
    // Half the height in pixels divided by pixels per mile: 800 pixels at 10 to the mile reach 40
    // miles. The tiny lower bound prevents a division by zero.
    const double reach = chart_.window.ShownViewport().size.height() / 2.0 / std::max(console_.view.PixelsPerNm, 1e-9);
    const GeoPoint to = DirPosComputation(from, reach, observation.bearing);
    // The bearing is dated back to when it was observed: half an hour ago takes 1,800,000 ms off
    // the present time. Its label pads the number, so 7 reads "OBD 07".
    TBearings bearing = MakeBearing(from, to, now.addMSecs(-static_cast<qint64>(hours * 3'600'000)),
                                    BearingKind::kObservation, false, Format("OBD %02d", observation.number));
    list_window.AddBearing(std::move(bearing));
}

}  // namespace kestrova
