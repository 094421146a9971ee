/*
 * Hangs the watch's work on the console's main loop: apart from taking the start position and
 * arming the start countdown, the constructor only registers handlers and connects signals. A tick
 * that finds a pass due runs the OwnShipStep handlers, which share console.ship and end in the own
 * ship panel. The one-second beat supervises the sensors and opens the way to the Minute handlers,
 * and the ten-second beat does so for the Hourly ones. The handlers hold this object and the areas
 * by reference, so these must live as long as the loop calls them.
 */
#include "apps/helmdeck/watch_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/frame_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "core/startup/console_identity.h"
#include "navigation/partner_network.h"

namespace kestrova {

WatchArea::WatchArea(Console& console, FrameArea& frame, DataArea& data, AlertsArea& alerts, SensorsArea& sensors)
    : sources(console.settings, console.choices, console.ship),
      supervisor({console.settings, console.program, console.ship, console.devices, console.targets, console.requests,
                  alerts.alerts}),
      offset_panel(console.form, offset),
      reckoning_panel(console.form, console.ship),
      console_(console) {
    sources.TakeStartPosition(data.user_data.own_track.LastPosition());
    AddOwnShipPass();
    AddSupervision(sensors);
    AddReadouts(frame);
    AddSlowBeats(alerts);
}

// One button down is enough. The answer gates both the prediction in each pass and the redraw each
// minute.
bool WatchArea::AreTargetsShown() const {
    const Settings& settings = console_.settings;
    return settings.ais_btn_down || settings.arpa1_btn_down || settings.arpa2_btn_down;
}

void WatchArea::AddOwnShipPass() {
    MainLoop& loop = console_.loop;
    // The captured loop is itself a reference to the console's loop, so it stays valid after this
    // method returns.
    loop.Add(Tick::kOwnShipPass, [this, &loop] {
        if (!cadence_.IsPassDue()) return;
        console_.view.BlinkPhase = !console_.view.BlinkPhase;
        // The minute's work follows at once when own ship is first placed.
        const bool placed = console_.ship.OwnShipPlaced;
        // The flag is read before the steps run, because they may set it: only a change from false
        // to true forces the minute.
        loop.Run<OwnShipStep>();
        if (!placed && console_.ship.OwnShipPlaced) minute_.Force();
    });
    loop.Add(OwnShipStep::kSourceChoice, [this] { sources.ChooseSources(); });
    loop.Add(OwnShipStep::kPlaceOwnShip, [this] { placer_.PlaceOwnShip(); });
    loop.Add(OwnShipStep::kTargets, [this] {
        // A replay sails its targets on itself.
        if (AreTargetsShown() && !console_.choices.ReplayActive) PredictTargets(console_.targets, prediction_lines_);
    });
    loop.Add(OwnShipStep::kDeadReckoning, [this] {
        if (!console_.choices.ReplayActive) placer_.AdvanceSensorRecords();
    });
    loop.Add(OwnShipStep::kSetAndDrift, [this] { set_and_drift_.Update(); });
}

void WatchArea::AddSupervision(SensorsArea& sensors) {
    console_.loop.Add(Second::kSensorSupervision, [this] {
        supervisor.SuperviseSensors();
        reckoning_panel.Refresh();
    });
    // A lost position and an accepted one both go to the source selector, and its change of state
    // refreshes the panel without waiting for the next second.
    connect(&supervisor, &SensorSupervisor::PositionLost, &sources, &SourceSelector::NotePositionLost);
    connect(&sensors.news, &SensorNews::PositionAccepted, &sources, &SourceSelector::EndDeadReckoning);
    connect(&sources, &SourceSelector::DeadReckoningChanged, &reckoning_panel, &ReckoningPanel::Refresh);
}

void WatchArea::AddReadouts(FrameArea& frame) {
    const auto show = [this, &frame] {
        frame.own_ship_panel.Show(DescribeOwnShip(console_.ship, console_.choices.ReplayActive));
    };
    console_.loop.Add(OwnShipStep::kReadouts, show);
    // The same readout also runs each second, so the panel is kept up between passes and while
    // none is due.
    console_.loop.Add(Second::kSensorSupervision, show);
}

void WatchArea::AddSlowBeats(AlertsArea& alerts) {
    constexpr int kStartupGraceSeconds = 10;
    constexpr std::size_t kPartnerAddress = 5;
    MainLoop& loop = console_.loop;
    Requests& requests = console_.requests;

    requests.StartupGraceSeconds.Arm(kStartupGraceSeconds);
    loop.Add(Second::kCountdowns, [&requests] {
        requests.StartupGraceSeconds.Tick();
        if (requests.RedrawDelaySeconds.Tick()) requests.RedrawPending.Set();
    });
    loop.Add(Second::kMinuteWork, [this, &loop] {
        // Asked each second but run only when the minute is due; the Minute handlers have no other
        // caller here.
        if (minute_.IsDue(console_.clock.UtcSeconds())) loop.Run<Minute>();
    });
    loop.Add(Minute::kTargetRedraw, [this, &requests] {
        if (AreTargetsShown()) requests.RedrawPending.Set();
    });
    loop.Add(TenSeconds::kPartnerNetwork, [this, &alerts] {
        const auto present = IsOnPartnerNetwork(console_.settings.tcp_adr[kPartnerAddress], LocalAddresses());
        // Without an answer, the flag and the alert both keep their last state.
        if (!present) return;
        console_.devices.PartnerNetworkPresent = *present;
        alerts.alerts.SetAlert(AlertCode::kMissingNetwork, !*present);
    });
    loop.Add(TenSeconds::kHourlyWork, [this, &loop] {
        if (hour_.IsDue(console_.view.ChartDrawSeconds >= 0)) loop.Run<Hourly>();
    });
    loop.Add(Hourly::kSaveSettings, [this] { console_.settings_writer.SaveSettings(); });
}

}  // namespace kestrova
