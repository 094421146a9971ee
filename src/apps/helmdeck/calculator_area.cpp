#include "apps/helmdeck/calculator_area.h"

#include "apps/helmdeck/bearings_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/objects_area.h"
#include "apps/helmdeck/routes_area.h"
#include "apps/helmdeck/watch_area.h"
#include "core/hardware/hardware_libraries.h"
#include "core/time/ship_time.h"
#include "navigation/tools/dr_log.h"
#include "overlays/lop_painter.h"
#include "platform/text.h"

namespace kestrova {

CalculatorArea::CalculatorArea(Console& console, ChartArea& chart, RoutesArea& routes, ObjectsArea& objects,
                               WatchArea& watch, BearingsArea& bearings)
    : console_(console),
      chart_(chart),
      objects_(objects),
      watch_(watch),
      window(console.form, {.lops = lops,
                            .interaction = console.interaction,
                            .ship = console.ship,
                            .requests = console.requests,
                            .clock = console.clock,
                            .now = [this] { return LocalNow(); },
                            .projection = [&chart] { return Projection(chart.window.ShownViewport()); },
                            .window = [&chart] { return QRectF(QPointF(0, 0), chart.window.ShownViewport().size); },
                            .chart_centre = [&chart] { return chart.system.main_view.GetViewState().centre; },
                            .pixels_per_nm = [&console] { return console.view.PixelsPerNm; },
                            .typed_cross = [&bearings] { return bearings.Cross().Bearing(); }}),
      ep_pick(routes.editing) {
    window.hide();
    BindButton(bearings);
    AddChart();
    AddDeadReckoning();
}

QDateTime CalculatorArea::LocalNow() const {
    return ZoneTimeNow(console_.clock, console_.settings.time_zone);
}

/// The calculator is shown exactly while its button is down.
void CalculatorArea::CalcBtnClick(bool down) {
    window.setVisible(down);
}

void CalculatorArea::BindButton(BearingsArea& bearings) {
    CommandTable& commands = console_.commands;
    commands.BindToggle(Command::kCalc, [this](bool down) { CalcBtnClick(down); });
    connect(&window, &FloatingPanel::Hidden, this, [this, &commands] {
        commands.SetDown(Command::kCalc, false);
        // The bearing tool goes with the calculator, and with it the ETA and CPA panels.
        if (commands.IsDown(Command::kBearing)) commands.Execute(Command::kBearing, false);
        commands.SetEnabled(Command::kBearing, true);
    });
    // A bearing or range typed while a line is taken sets its second point.
    bearings.lop_origin = [this] { return window.LineOrigin(); };
    connect(&window, &TMarCalc::LineStepChanged, &bearings, &BearingsArea::PlaceCrossPanel);
    connect(&bearings.Cross(), &CrossPanel::Typed, &window, &TMarCalc::CrossTyped);
    // The bearing list and the LOP page take the same observations and clicks: one of them at a time.
    const auto hide_list = [this, &bearings] {
        if (window.LopPageActive()) bearings.list_window.hide();
    };
    connect(&window, &FloatingPanel::Shown, this, hide_list);
    connect(&window, &TMarCalc::PageChanged, this, hide_list);
    connect(&bearings.list_window, &FloatingPanel::Shown, this, [this] {
        if (window.LopPageActive()) window.hide();
    });
    bearings.lop_page_active = [this] { return window.LopPageActive(); };
    bearings.lop_observation = [this](const BearingObservation& observation) {
        const double day = LocalNow().time().msecsSinceStartOfDay() / 86'400'000.0;
        window.ApplyObservation(observation.number, HoursSinceObservation(day, observation.time) / 24,
                                observation.bearing);
    };
    connect(&window, &TMarCalc::PanWanted, this, [this](GeoPoint position) {
        console_.commands.Execute(Command::kAuto, false);
        chart_.zoom.CentreOn(position);
    });
}

void CalculatorArea::AddChart() {
    chart_.tools.Add(ToolPlace::kLopPick, window);
    // Its ReAnchor is let up by a right click, as the bearing list's is, before the modes behind it are asked.
    chart_.tools.Add(ToolPlace::kLopReAnchor, window);
    chart_.tools.Add(ToolPlace::kEpPick, ep_pick);
    chart_.overlays.fixed.Add(StaticLayer::kLinesOfPosition, [this](const PaintContext& context) {
        DrawCalculatorLops(context, lops, LopSet::kTaken);
    });
    chart_.overlays.moving.Add(MovingLayer::kInstruments, [this](const PaintContext& context) {
        DrawCalculatorLops(context, lops, LopSet::kTransferred);
    });
    console_.loop.Add(OwnShipStep::kLinesOfPosition, [this] {
        const Milliseconds now = console_.clock.Monotonic();
        const double elapsed = last_pass_ ? std::chrono::duration<double>(now - *last_pass_).count() : 0;
        last_pass_ = now;
        window.AgeLines(elapsed);
        const SensorDataAges& ages = console_.ship.SensorDataAge;
        // DR off is offered while a position sensor is heard.
        window.ShowDeadReckoning(console_.ship.dead_reckoning.shown,
                                 ages.IsAlive(SensorInput::kPosition1) || ages.IsAlive(SensorInput::kPosition2));
        console_.requests.OverlayRedrawRequest.Set();
    });
}

void CalculatorArea::AddDeadReckoning() {
    connect(&window, &TMarCalc::EpMarked, this, [this](GeoPoint position) {
        objects_.marks.AddMarkAt(position, kEpSymbolCode, kEpSymbolColour, std::nullopt);
        objects_.commands.OpenDateFilter();
        console_.requests.RedrawPending.Set();
        Log(DrLogEvent::kManualEp, position);
    });
    connect(&window, &TMarCalc::FixFound, this, [this](GeoPoint position) {
        objects_.marks.AddMarkAt(position, kEpSymbolCode, kEpSymbolColour, std::nullopt);
        objects_.commands.OpenDateFilter();
        StartDeadReckoningFrom(position, DrLogEvent::kFixFromLops);
    });
    connect(&window, &TMarCalc::EpSelectionChanged, this, [this](bool armed) {
        ep_pick.Arm(armed);
        console_.commands.Execute(Command::kQuery, armed);
    });
    // Whatever ends the query (its button, its key, the right button, another tool) also gives up choosing the EP: an
    // armed pick would otherwise start the reckoning from the next mark clicked for another reason.
    console_.commands.BindToggle(Command::kQuery, [this](bool down) {
        if (down) return;
        ep_pick.Arm(false);
        window.EndEpSelection();
    });
    connect(&ep_pick, &EpPickTool::EpChosen, this, [this](GeoPoint position) {
        console_.commands.Execute(Command::kQuery, false);
        window.EndEpSelection();
        StartDeadReckoningFrom(position, DrLogEvent::kEpSelected);
    });
    connect(&window, &TMarCalc::DrOffWanted, this, &CalculatorArea::EndDeadReckoning);
}

/// Own ship is reckoned on from the estimated position, whatever the sensors say, until DR off.
void CalculatorArea::StartDeadReckoningFrom(GeoPoint position, DrLogEvent event) {
    OwnShipState& ship = console_.ship;
    if (ship.PositionSourceMode != PositionSource::kDeadReckoning) mode_before_dr_ = ship.PositionSourceMode;
    // The mark's stored position, so that the reckoning starts exactly on it.
    const GeoPoint start = ToGeoPoint(ToMinutePoint(position));
    watch_.sources.UsePositionSensor(start, PositionSource::kNone);
    console_.choices.SimulationMode = false;
    ship.PositionSourceMode = PositionSource::kDeadReckoning;
    watch_.sources.StartDeadReckoning();
    objects_.commands.SetObjectsShown(true);
    console_.requests.SensorChoiceRequest.Set();
    console_.requests.RedrawPending.Set();
    Log(event, start);
}

void CalculatorArea::EndDeadReckoning() {
    OwnShipState& ship = console_.ship;
    if (ship.PositionSourceMode == PositionSource::kDeadReckoning) ship.PositionSourceMode = mode_before_dr_;
    watch_.sources.EndDeadReckoning();
    console_.requests.SensorChoiceRequest.Set();
    Log(DrLogEvent::kDrCancelled, ship.OwnShipGeo);
}

void CalculatorArea::Log(DrLogEvent event, GeoPoint position) {
    const OwnShipState& ship = console_.ship;
    DrLogEntry entry{.event = event,
                     .local_time = LocalNow(),
                     .position = position,
                     .cog = ship.Cog,
                     .sog = ship.Sog,
                     .lines = &lops};
    const SensorDataAges& ages = ship.SensorDataAge;
    if (ages.IsMonitored(SensorInput::kPosition1)) {
        entry.sensor_fix = ship.Record(PositionSource::kSensor1).position;
    } else if (ages.IsMonitored(SensorInput::kPosition2)) {
        entry.sensor_fix = ship.Record(PositionSource::kSensor2).position;
    }
    QString failure;
    if (WriteDrLog(console_.folder, entry, &failure)) return;
    // The calculator goes on; the event log, where there is one, keeps the reason.
    qWarning("The dead-reckoning log could not be written: %s", qPrintable(failure));
    console_.services.Libraries()->event_log.PutMessage(ToCp1252("file 001: " + failure).constData());
}

}  // namespace kestrova
