/*
 * Runs the sensor input from ports to target table. On each sensor tick the reader takes what the
 * serial ports and network buffers hold and works with the parser, which is given the target
 * slots, the updater and the ship's data to fill. What concerns other areas goes out as SensorNews
 * signals, connected here to the alerts, the user data and the station archive. Start-up stages
 * open the lines, timed rounds keep them and the targets up to date, and exit steps close the
 * network and save the messages.
 */
#include "apps/helmdeck/sensors_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/data_area.h"
#include "core/navtex/navtex_store.h"
#include "platform/host_address.h"
#include "targets/target_filter.h"
#include "userdata/objects/line_store.h"
#include "userdata/objects/mariner_dangers.h"

namespace kestrova {

SensorsArea::SensorsArea(Console& console, DataArea& data, AlertsArea& alerts)
    : slots(console.targets, alerts.alerts),
      updater(console.targets, slots, console.ship, console.settings, alerts.alerts),
      ager(console.targets, slots, console.settings, console.view, console.clock),
      archive(console.targets, updater, data.ais_store, data.user_data.database, console.clock),
      follow_up(alerts.alerts, console.targets, slots, console.routes, console.requests),
      parser({console.settings, console.choices, console.routes, console.ship, console.devices, console.navtex,
              console.requests, console.targets, slots, updater, alerts.alerts, console.clock, console.host,
              console.prompts, news}),
      network(console.settings, buffers, {console.program, console.prompts},
              ReadHostAddress(console.platform.broadcast_address)),
      console_(console) {
    AddInput();
    AddNavtexStore();
    AddTargets(data, alerts);
    // A contact press acknowledges through the same acknowledger as other answers, marked as
    // coming from the contact.
    connect(&news, &SensorNews::AlertContactPressed, this,
            [&alerts] { alerts.acknowledger.AcknowledgeAlerts(AcknowledgeBy::kContact); });
    connect(&news, &SensorNews::RoutePointsReceived, this,
            [&data](const QByteArray& line) { data.user_data.received_objects.ReceiveRoutePoints(line); });
    connect(&news, &SensorNews::StreamerLineReceived, this, [&data, &console](GeoPoint from, GeoPoint to) {
        AddStreamerLine(data.user_data.database, from, to, console.clock.UtcSeconds());
    });
}

void SensorsArea::AddInput() {
    console_.startup.Add(Stage::kOpenPorts, [this] {
        // The data ages are reset just before the ports open, ahead of the first reading.
        reader.ResetDataAges();
        ports.OpenSerialPorts(console_.settings, console_.platform, console_.prompts,
                              [this](const QString& step) { Q_EMIT console_.startup.StepStarted(step); });
    });
    console_.startup.Add(Stage::kAllCreated, [this] { network.SuperviseNetworkLines(); });
    console_.loop.Add(Tick::kSensorInput, [this] { reader.ReadSensors(); });
    // The same supervision as at start-up, repeated so that the lines are looked after while the
    // console runs.
    console_.loop.Add(Minute::kNetworkLines, [this] { network.SuperviseNetworkLines(); });
    console_.switch_off.Add(ExitStep::kCloseNetwork, [this] { network.Close(); });
    // Serial ports close on this signal from the services, apart from the network, which has its
    // own exit step.
    connect(&console_.services, &ConsoleServices::PortsClosing, this, [this] {
        // Nothing may be sent on to a port that has gone.
        console_.devices.AisOwnDataPort.reset();
        console_.devices.NavtexPort.reset();
        ports.CloseSerialPorts();
    });
}

void SensorsArea::AddNavtexStore() {
    // With NAVTEX switched off no saving is set up either, so an empty store does not replace the
    // messages kept from before.
    if (!console_.settings.show_navtex) return;
    LoadNavtexMessages(console_.navtex, console_.folder);
    // One save serves both the hourly round and the exit. If the console stops without its exit
    // steps, the last hourly save is still there.
    const auto save = [this] { SaveNavtexMessages(console_.navtex, console_.folder); };
    console_.loop.Add(Hourly::kSaveMessages, save);
    console_.switch_off.Add(ExitStep::kSaveMessages, save);
}

void SensorsArea::AddTargets(DataArea& data, AlertsArea& alerts) {
    // The check takes four corners. A single crossing from A to B is passed as A, B, B, B, which
    // shrinks the area to the line between them. The picture is held by reference and must outlive
    // the updater.
    updater.SetDangerCrossingTest([&picture = data.user_data.picture](GeoPoint from, GeoPoint to) {
        return CheckMarinerDangerObjects(picture, {from, to, to, to}, SectorLines::kCentre);
    });
    connect(&news, &SensorNews::MetHydroReceived, &archive, &StationArchive::SaveReadings);
    connect(&slots, &TargetSlots::SlotFreed, this, [this] { console_.requests.RedrawPending.Set(); });
    connect(&alerts.acknowledger, &AlertAcknowledger::LostTargetsNoted, &follow_up, &AlertFollowUp::ReleaseLostTargets);
    connect(&alerts.acknowledger, &AlertAcknowledger::ListAnswered, &follow_up, &AlertFollowUp::SettleCriticalPoint);

    // The notices depend on settings alone, so they are raised at start-up without waiting for a
    // target.
    console_.startup.Add(Stage::kLoadInitials, [this, &alerts] {
        UpdateSleepingAisNotice(alerts.alerts, console_.settings);
        UpdateSleepingClassBNotice(alerts.alerts, console_.settings);
    });
    console_.loop.Add(Second::kAgeTargets, [this] { ager.AgeTargets(console_.choices.ReplayPaused); });
    console_.loop.Add(Minute::kPastTracks, [this] {
        // Take uses up the request, so each one gives a single sample, at the next minute round;
        // several requests within one minute still give one.
        if (console_.requests.PastTrackSampleDue.Take()) ager.SamplePastTracks();
    });
}

}  // namespace kestrova
