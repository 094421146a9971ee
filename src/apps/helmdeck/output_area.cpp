#include "apps/helmdeck/output_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "core/hardware/hardware_libraries.h"
#include "core/startup/console_identity.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

constexpr auto kTimeToLeaveTheLine = 500ms;  // Closing a port drops what it has not sent.

NetworkOutputs OutputsOf(NetworkLines& network) {
    return {[&network](const QByteArray& sentences) { network.Stations().SendToClients(sentences); },
            [&network](const QByteArray& sentence) { network.RouteToRadar().SendPaced(sentence); }};
}

DisplayCommand CommandFor(ColourScheme scheme) {
    return static_cast<DisplayCommand>(static_cast<int>(DisplayCommand::kDay) + static_cast<int>(scheme));
}

}  // namespace

OutputArea::OutputArea(Console& console, AlertsArea& alerts, SensorsArea& sensors)
    : sentences({console.settings, console.choices, console.ship, console.targets, console.routes, console.devices,
                 console.requests, alerts.alerts, alerts.notice, console.clock},
                sensors.ports, OutputsOf(sensors.network), InstallationNumber(console.folder)),
      watch_alarm(console.settings, console.devices, alerts.alerts, sensors.ports),
      display(console.settings, console.devices, sensors.ports),
      keyboard(console.services.Libraries()->key_panel, console.settings, console.devices),
      camera(console.services.Libraries()->key_panel, console.devices, console.ship, console.prompts),
      console_(console) {
    AddSentences(sensors);
    AddAlertPorts(alerts, sensors);
    AddPanels(alerts, sensors);
}

void OutputArea::AddSentences(SensorsArea& sensors) {
    console_.loop.Add(OwnShipStep::kSentenceOutput, [this] {
        watch_alarm.SendSignals();
        sentences.WakeComOutThread();
    });
    connect(&sensors.news, &SensorNews::HeadingReceived, this, [this] { sentences.SendHeadingEcho(); });
    console_.loop.Add(Second::kTrackControl, [this] { sentences.TickSecond(); });
    console_.switch_off.Add(ExitStep::kEndRoute, [this] {
        sentences.Stop();
        if (console_.routes.monitoring.RouteMonitoringOn) console_.switch_off.Linger(kTimeToLeaveTheLine);
    });
}

void OutputArea::AddAlertPorts(AlertsArea& alerts, SensorsArea& sensors) {
    console_.startup.Add(Stage::kOpenPorts, [this, &alerts, &sensors] {
        alert_ports_.emplace(console_.settings, sensors.ports, alerts.alerts.Output(), alerts.lines);
        // Somebody has just switched the console on.
        console_.devices.SignalOperatorActivity();
    });
    console_.loop.Add(Second::kOperatorActivity, [this] { watch_alarm.TickSecond(); });
    console_.loop.Add(TenSeconds::kPeriodicSentences, [this] { watch_alarm.RequestSignals(); });
    console_.switch_off.Add(ExitStep::kStopBeats, [this] {
        if (alert_ports_) alert_ports_->Stop();
    });
}

void OutputArea::AddPanels(AlertsArea& alerts, SensorsArea& sensors) {
    connect(&sensors.news, &SensorNews::PanelInputReceived, this,
            [this](int, const QByteArray& bytes, bool forwarded) { display.ProcessPanelInput(bytes, forwarded); });
    connect(&alerts.announcer, &AlertAnnouncer::Announce, this, [this](AlertSound sound) {
        if (console_.program.ShuttingDown) return;
        display.Sound(sound);
        keyboard.Sound(sound);
    });
    connect(&console_.colour_switch, &ColourSwitch::SchemeChosen, this, [this](ColourScheme scheme) {
        display.SendDisplayCommand(CommandFor(scheme));
        keyboard.LightFor(scheme);
    });

    console_.startup.Add(Stage::kLoadInitials, [this] { display.ClearMonitorData(); });
    console_.startup.Add(Stage::kOpenPorts, [this] { console_.services.Libraries()->key_panel.RefreshPresence(); });
    // Once the display has its colours, it is asked what it is.
    console_.startup.Add(Stage::kDaylight, [this] { display.SendDisplayCommand(DisplayCommand::kModelQuery); });
    console_.loop.Add(TenSeconds::kDevices, [this] {
        display.SendDisplayCommand(DisplayCommand::kStatusQuery);
        keyboard.KeepAlive();
        KeyPanel& library = console_.services.Libraries()->key_panel;
        library.kkb.RefreshPresence();
        library.kkb2.RefreshPresence();
    });
    console_.loop.Add(Second::kCamera, [this] { camera.ControlCamera(CameraFacts()); });
    console_.switch_off.Add(ExitStep::kDevicesToRest, [this] {
        camera.SwitchOff();
        if (!console_.program.DevicesReady) return;
        display.SendDisplayCommand(DisplayCommand::kDay);
        display.Stop();
        keyboard.SwitchOff();
    });
}

CameraChartFacts OutputArea::CameraFacts() const {
    return {.pixels_per_nm = console_.view.PixelsPerNm, .screen = console_.form.size()};
}

}  // namespace kestrova
