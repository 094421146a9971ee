/*
 * Binds the radar and AIS targets to the sensors, the chart, the alerts and the command buttons.
 * Sensor signals keep the association, the message store and the target window up to date, and the
 * own-ship step of the loop evaluates dangers before the window is refreshed. A target picked in
 * the list or through the chart tools ends in target_window.ShowTarget. The three layer buttons
 * keep their state in Settings, and NoteLayerChanged turns a change there into a redraw and a
 * delayed save. The wiring is done once, in the constructor body, when the members the callbacks
 * use have been built.
 */
#include "apps/helmdeck/targets_area.h"

#include <QTimer>

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "navigation/own_ship/source_selector.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// Given to SaveSettingsCountdown.Arm, so that a click does not write the settings by itself.
constexpr int kSaveDelaySeconds = 2;

// What differs between the two radar buttons. The member pointer names the setting that holds the
// button's state, so one set of functions serves both radars.
struct RadarButton {
    Command command;
    bool Settings::*down;
    SensorSlot targets;
    SensorSlot cursor;
    const char* hint_key;
};
// The index is the radar number used throughout this class: 0 for the first, 1 for the second. The
// callbacks of AddRadarCommand keep references to these entries, which works because the table
// lives as long as the program.
constexpr RadarButton kRadarButtons[] = {
    {Command::kArpa1, &Settings::arpa1_btn_down, SensorSlot::kRadarTargets1, SensorSlot::kRadarCursor1, "h14"},
    {Command::kArpa2, &Settings::arpa2_btn_down, SensorSlot::kRadarTargets2, SensorSlot::kRadarCursor2, "h15"},
};

// The writer holds references and looks the port up at each call, so a port changed in the
// settings counts from the next sentence. Settings and sensors must therefore outlive the
// transponder link that owns the writer.
TransponderLink::Writer AisPortWriter(const Settings& settings, SensorsArea& sensors) {
    return [&settings, &sensors](const QByteArray& sentences) {
        // Port numbers in the settings start at 1, and the serial ports come before the network
        // ones. Port 1 gives input 0, the first serial port; port kSerialPortCount + 1 gives input
        // kSerialPortCount, which goes out as network index 0.
        const int input = settings.PortOf(SensorSlot::kAis) - 1;
        return input < kSerialPortCount ? sensors.ports.At(input).Write(AsView(sentences))
                                        : sensors.network.Send(input - kSerialPortCount, sentences);
    };
}

}  // namespace

// Members are built in the order the class declares them, not the order written here. The public
// ones come before console_, so they take the parameter console. The function given to the
// simulated target reads the centre of the view when it is called, not now.
TargetsArea::TargetsArea(Console& console, DataArea& data, AlertsArea& alerts, SensorsArea& sensors, ChartArea& chart,
                         OutputArea& output)
    : connector(console.targets, console.settings),
      shown(console.targets, connector, console.settings),
      messages(data.user_data.database, console.clock),
      transponder(AisPortWriter(console.settings, sensors), messages, console.settings, console.clock),
      target_window(console.form, {console.targets, sensors.slots, connector, sensors.archive, messages, transponder,
                                   alerts.alerts, console.settings, console.clock, console.prompts, console.ship}),
      target_list(console.form, shown, sensors.slots, console.settings, console.clock),
      ais_database(console.form, data.ais_store, console.settings),
      simulated_target(console.form, target_window, console.targets, sensors.slots, console.clock,
                       [&chart] { return chart.system.main_view.ShownViewport().centre; }),
      console_(console),
      radar_parser_(console.targets, sensors.slots, sensors.updater, connector, console.settings),
      dangers_(console.targets, console.ship, console.settings, alerts.alerts),
      camera_aim_(output.camera, shown, console.settings, open_) {
    AddRules(sensors);
    AddTargetWindow(data, alerts, sensors);
    AddChart(chart);
    AddCameraAim(chart);
    AddAisCommand(alerts);
    AddRadarCommand(0);
    AddRadarCommand(1);

    // The list of targets is refreshed on the ten-second beat, apart from the target window, which
    // follows each own-ship pass.
    console.loop.Add(TenSeconds::kLists, [this] { target_list.RefreshTargets(); });
    // Brings the glyphs in line with the stored choice. The value passed is the one already in the
    // settings, so ChooseRadar sees no change and leaves the antenna offsets alone.
    ChooseRadar(console.settings.radar_cursor2 ? 1 : 0);
    connect(&chart.zoom, &ZoomController::RadarFollowed, this, &TargetsArea::ChooseRadar);
    // A simulated target needs no radar port, while AddRadarCommand leaves the button unavailable
    // without one. The button is therefore made available first and then put down if it is up, so
    // that the new target shows.
    connect(&simulated_target, &TSimDlg::TargetSet, this, [this] {
        console_.commands.SetAvailable(Command::kArpa1, true);
        if (!console_.settings.arpa1_btn_down) console_.commands.Execute(Command::kArpa1, true);
    });
}

// Connects the rules that run without the operator: parsing, association, ageing and danger
// evaluation.
void TargetsArea::AddRules(SensorsArea& sensors) {
    sensors.parser.SetTrackedTargetParser(radar_parser_);
    // Updater and ager both report when a slot is due for association, and both lead to the same
    // connector call.
    const auto associate = [this](int slot) { connector.UpdateTarget(slot); };
    connect(&sensors.updater, &TargetUpdater::AssociationDue, this, associate);
    connect(&sensors.ager, &TargetAger::AssociationDue, this, associate);
    connect(&sensors.ager, &TargetAger::PastTracksSampled, this, [this] { connector.Purge(); });
    // Slots are used again for other targets, so the connector has to drop what it knows of a slot
    // once it is freed.
    connect(&sensors.slots, &TargetSlots::SlotFreed, this, [this](int slot) { connector.ForgetSlot(slot); });
    // The dangers come first, so that the window shows the result of this pass and not of the one
    // before.
    console_.loop.Add(OwnShipStep::kTargets, [this] {
        dangers_.EvaluateTargetDangers();
        target_window.Update();
    });
}

void TargetsArea::AddTargetWindow(DataArea& data, AlertsArea& alerts, SensorsArea& sensors) {
    Requests& requests = console_.requests;
    connect(&alerts.list, &TAlarmList::TargetWanted, &target_window, &TArpaDlg::ShowTarget);
    // An AIS partner is shown together with the selected target, so news of either slot refreshes
    // the window. Updates of other slots leave it alone.
    connect(&sensors.updater, &TargetUpdater::TargetUpdated, this, [this](int slot) {
        const TargetTable& table = console_.targets;
        if (table.SelectedTargetSlot == slot || table.AisPartnerSlot == slot) target_window.Update();
    });
    // The order matters. The message is stored before the window is asked to show it, and the AIS
    // layer goes on before that too, because AisExecute hides a window that shows an AIS vessel
    // when the layer changes. With the layer already on, AisExecute does nothing.
    connect(&sensors.news, &SensorNews::SafetyMessageReceived, this, [this](const ReceivedAisMessage& message) {
        messages.Add({message.header, message.text});
        console_.commands.Execute(Command::kAis, true);
        target_window.ShowSafetyMessage(message.slot);
    });
    connect(&sensors.news, &SensorNews::TransponderAlarmRaised, this, [this, &alerts](int number, const QString& text) {
        alerts.sounder.Play(Tone::kBeep);
        target_window.ShowTransponderAlarm(number, text);
    });
    connect(&sensors.news, &SensorNews::OwnAisDataReceived, &target_window, &TArpaDlg::Update);
    connect(&target_window, &TArpaDlg::ChartChanged, this, [&requests] { requests.RedrawPending.Set(); });
    connect(&target_window, &TArpaDlg::VoyageDataSet, this,
            [&requests] { requests.SaveSettingsCountdown.Arm(kSaveDelaySeconds); });
    connect(&target_window, &TArpaDlg::SaveTrackWanted, this,
            [this, &data](int slot) { data.user_data.tracks.SaveTargetTrack(console_.targets[slot]); });
}

void TargetsArea::AddChart(ChartArea& chart) {
    chart.overlays.fixed.Add(StaticLayer::kTargetTracks,
                             [this](const PaintContext& context) { painter_.DrawPastTracks(context); });
    chart.overlays.moving.Add(MovingLayer::kTargets,
                              [this](const PaintContext& context) { painter_.DrawTargets(context); });
    chart.tools.Add(ToolPlace::kTargets, tool_);
    chart.tools.Add(ToolPlace::kQuery, track_query_);

    MapView& view = chart.system.main_view;
    connect(&target_list, &TAisListDlg::OperatorActive, this, [this] { console_.devices.SignalOperatorActivity(); });
    connect(&target_list, &TAisListDlg::TargetChosen, this,
            [this, &chart, &view](int slot, bool bring_into_view, GeoPoint position) {
                // A target already in view leaves the chart where it is. Otherwise Auto goes up
                // before the chart is centred, since following the ship would pull the view away
                // from the target again.
                if (bring_into_view && !view.IsGeoPointVisible(position)) {
                    console_.commands.Execute(Command::kAuto, false);
                    chart.zoom.CentreOn(position);
                }
                target_window.ShowTarget(slot);
            });

    // A trackball is slow: a look at a target takes two clicks and no travel.
    connect(&target_window, &TArpaDlg::Shown, this, [this, &chart] {
        // A window opened from elsewhere, such as the target list, leaves the pointer where the
        // operator has it.
        if (!chart.map_box.underMouse()) return;
        // Once the window has been put in its place.
        QTimer::singleShot(0, this, [this] { QCursor::setPos(target_window.CloseButtonOnScreen()); });
    });
    // The pointer goes back to the target the window was about, unless that place now lies outside
    // the chart box.
    connect(&target_window, &TArpaDlg::ClosedByOperator, this, [&chart, &view](GeoPoint position) {
        const QPoint pixel = view.GeoToPoint(position);
        if (chart.map_box.rect().contains(pixel)) QCursor::setPos(chart.map_box.mapToGlobal(pixel));
    });
}

/// While camera control is on, the camera is aimed from the chart, and a target chosen there is followed.
void TargetsArea::AddCameraAim(ChartArea& chart) {
    chart.tools.Add(ToolPlace::kCameraAim, camera_aim_);
    console_.loop.Add(OwnShipStep::kTargets, [this] { camera_aim_.FollowTarget(); });
}

void TargetsArea::AddAisCommand(AlertsArea& alerts) {
    CommandTable& commands = console_.commands;
    commands.BindToggle(Command::kAis, [this, &alerts](bool down) { AisExecute(down, alerts); });
    commands.BindRightClick(Command::kAis, [this] { AisBtnMouseDown(); });
    commands.SetDown(Command::kAis, console_.settings.ais_btn_down);
}

// The single way the AIS layer goes on or off: setting, open window, vessel watch and redraw
// change together here.
void TargetsArea::AisExecute(bool down, AlertsArea& alerts) {
    // The exchange stores the new state and returns the old one. Equal states end here, so a
    // repeated command neither hides the window nor asks for a redraw.
    if (std::exchange(console_.settings.ais_btn_down, down) == down) return;
    const Arpa_typ* target = target_window.ShownTarget();
    if (target && target->kind == TargetKind::kAisVessel) target_window.hide();
    if (!down) EndVesselWatch(alerts.alerts);
    NoteLayerChanged();
}

/// A right click opens or closes the list of AIS targets.
void TargetsArea::AisBtnMouseDown() {
    target_list.setVisible(target_list.isHidden());
}

void TargetsArea::AddRadarCommand(int radar) {
    const RadarButton& button = kRadarButtons[radar];
    CommandTable& commands = console_.commands;
    Settings& settings = console_.settings;
    const bool first = radar == 0;
    commands.BindToggle(button.command, [this, first](bool down) { first ? Arpa1Execute(down) : Arpa2Execute(down); });
    commands.BindRightClick(button.command, [this, first] { first ? Arpa1BtnMouseDown() : Arpa2BtnMouseDown(); });
    commands.SetDown(button.command, settings.*button.down);
    // A radar counts as connected when either its targets or its cursor have a port. A radar with
    // only a cursor port thus still has a button.
    commands.SetAvailable(button.command, settings.PortOf(button.targets) > 0 || settings.PortOf(button.cursor) > 0);
    connect(&console_.language, &Language::Applied, this, [&commands, &settings, &button](const LanguageFile& file) {
        // A language file without this key leaves the hint as it was. The operator's sensor text
        // stands in front of the translated part.
        if (const std::optional<QString> hint = file.Find("ToolBar", button.hint_key)) {
            commands.SetHint(button.command, settings.sensor_txt[static_cast<std::size_t>(button.targets)] + *hint);
        }
    });
}

void TargetsArea::Arpa1Execute(bool down) {
    ShowRadarTargets(0, down);
}

void TargetsArea::Arpa2Execute(bool down) {
    ShowRadarTargets(1, down);
}

void TargetsArea::ShowRadarTargets(int radar, bool down) {
    console_.settings.*kRadarButtons[radar].down = down;
    const Arpa_typ* target = target_window.ShownTarget();
    // Relies on the radar kinds standing before kAisVessel in TargetKind. The window closes for a
    // target of this radar whether its layer goes on or off; one of the other radar stays open.
    if (target && target->kind < TargetKind::kAisVessel && target->Radar() == radar) target_window.hide();
    console_.ship.CursorRange = 0;
    NoteLayerChanged();
}

void TargetsArea::Arpa1BtnMouseDown() {
    ChooseRadar(0);
    NoteLayerChanged();
}

void TargetsArea::Arpa2BtnMouseDown() {
    ChooseRadar(1);
    NoteLayerChanged();
}

// Reached from the right clicks, from the zoom controller and from the constructor. Saving and
// redrawing are left to the callers: the right clicks add NoteLayerChanged, the other two do not.
void TargetsArea::ChooseRadar(int radar) {
    const bool second = radar == 1;
    // The choice is stored before RecomputeAntennaOffsets below reads the settings. With radar 1
    // and the flag still false, changed is true; a second call with 1 finds the flag set and
    // changed is false.
    const bool changed = std::exchange(console_.settings.radar_cursor2, second) != second;
    console_.ship.CursorRange = 0;
    console_.commands.SetGlyph(Command::kArpa1, second ? "arpa" : "arpa-chosen");
    console_.commands.SetGlyph(Command::kArpa2, second ? "arpa-chosen" : "arpa");
    // The cursor readouts and the echoes' centre go by the chosen radar's antenna from now, not from the next fix.
    if (changed) RecomputeAntennaOffsets(console_.ship, console_.settings);
}

void TargetsArea::NoteLayerChanged() {
    console_.requests.RedrawPending.Set();
    console_.requests.SaveSettingsCountdown.Arm(kSaveDelaySeconds);
}

}  // namespace kestrova
