/*
 * Wires the alert list, the announcer, the sounder and the notice panel to each other and to the
 * console. The constructor builds the parts and then registers their work with the console's
 * start-up stages, loop and switch-off steps, so most of what is set up here runs later. Signals
 * from the list keep the acknowledger and the notice panel informed of whether it is shown.
 */
#include "apps/helmdeck/alerts_area.h"

#include "mainwindow/panels/alarm_off_panel.h"
#include "mainwindow/panels/notice_panel.h"

namespace kestrova {
namespace {

// The panels and the loudspeaker fall silent before the devices are put to rest.
constexpr std::chrono::milliseconds kTimeToFallSilent{100};

}  // namespace

// Later parts take references to earlier ones, as the sounder does to the announcer and the
// acknowledger to the lines. Members are built in the order of their declaration, which must
// therefore keep to this order.
AlertsArea::AlertsArea(Console& console)
    : alerts(console.clock, console.settings),
      lines(alerts, console.settings),
      announcer(alerts, console.clock),
      sounder(announcer, console.settings, console.host, console.folder),
      acknowledger(alerts, lines, console.settings),
      antigrounding(alerts, console.settings),
      list(console.form, alerts, console.settings) {
    antigrounding.SetAntigroundingAlerts(console.settings.alarm_ag);
    AddList();
    connect(&list, &TAlarmList::OperatorActive, this, [&console] { console.devices.SignalOperatorActivity(); });
    AddNotice(console);
    AddSoundFault(console);
    // The alarm volume is the master output's: the wave output under it goes to the middle of its range.
    console.startup.Add(Stage::kLoadInitials, [&console] { SetWaveOutputToMiddle(console.host); });
    // A requested acknowledgement is handled first, so that the lines and the announcer work on
    // its outcome in the same tick.
    console.loop.Add(Tick::kAlerts, [this, &console] {
        if (console.requests.AlertAckRequest.Take()) alerts.AcknowledgeTopAlert();
        lines.Tick();
        announcer.Tick();
        sounder.CheckSoundFault();
    });
    console.switch_off.Add(ExitStep::kAlarmsOff, [this, &console] {
        announcer.FallSilent();
        console.switch_off.Linger(kTimeToFallSilent);
    });
}

void AlertsArea::AddList() {
    // The acknowledger only asks for the list; it learns the real state from the list's own
    // signals, which also covers the list being opened or closed from elsewhere.
    connect(&acknowledger, &AlertAcknowledger::ListWanted, &list, &QWidget::setVisible);
    connect(&list, &TAlarmList::Shown, this, [this] { acknowledger.SetListShown(true); });
    connect(&list, &TAlarmList::Hidden, this, [this] { acknowledger.SetListShown(false); });
}

void AlertsArea::AddSoundFault(Console& console) {
    auto* panel = new AlarmOffPanel;
    console.side_panel.Add(SideSlot::kSoundFault, panel);
    // The signal below reports changes only, so the state reached by the end of creation is shown
    // once here.
    console.startup.Add(Stage::kAllCreated, [this, panel] { panel->ShowSoundFault(sounder.SoundFault()); });
    connect(&sounder, &AlertSounder::SoundFaultChanged, panel, &AlarmOffPanel::ShowSoundFault);
}

/// A click on the message line acknowledges as the acknowledge key does.
void AlertsArea::NoticeClick() {
    acknowledger.AcknowledgeAlerts(AcknowledgeBy::kKey);
}

void AlertsArea::AddNotice(Console& console) {
    auto* panel = new NoticePanel(notice);
    console.side_panel.Add(SideSlot::kNotice, panel);
    panel->FitToScreen(console.settings.ScreenHeight);
    connect(panel, &NoticePanel::NoticeClicked, this, &AlertsArea::NoticeClick);
    connect(panel, &NoticePanel::ListWanted, &list, &QWidget::setVisible);
    connect(&list, &TAlarmList::Shown, panel, [panel] { panel->SetListShown(true); });
    connect(&list, &TAlarmList::Hidden, panel, [panel] { panel->SetListShown(false); });

    // Either reason is enough: with monitoring on, the panel stays held after the alarm has gone.
    // It runs on each change of the notice and also from the loop, because monitoring can start or
    // stop without the notice changing.
    const auto hold_side_panel = [this, &console] {
        console.form.HoldSidePanel(notice.Content().IsAlarm() || console.routes.monitoring.RouteMonitoringOn);
    };
    connect(&notice, &NoticeLine::Changed, this, hold_side_panel);
    console.loop.Add(Second::kToolStates, hold_side_panel);
    console.loop.Add(Blink::kNotice, [this] { notice.Blink(); });
}

}  // namespace kestrova
