/*
 * Brings the operator's key input together: it builds the key handler from parts of the other
 * areas, lets several windows pass their keys to it, polls the connected keyboards and sets their
 * lamps. The areas named in the constructor must be built before this one, as their members are
 * handed on here. One timer drives the polling, started once a keyboard is found and stopped at
 * switch-off. The lamps are worked out afresh at each blink from the commands, windows and alerts.
 */
#include "apps/helmdeck/keys_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/autopilot_area.h"
#include "apps/helmdeck/bearings_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/chart_windows_area.h"
#include "apps/helmdeck/objects_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "apps/helmdeck/routes_area.h"
#include "apps/helmdeck/targets_area.h"
#include "apps/helmdeck/watch_area.h"
#include "core/colours/colour_scheme.h"
#include "core/hardware/hardware_libraries.h"
#include "mainwindow/keys/keyboard_lamps.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

// Makes 40 polls a second.
constexpr auto kKeyboardPoll = 25ms;

}  // namespace

// The scroll pad is also handed to the key handler, so it has to be constructed first. The
// handler's first group holds the shared state and devices, the second the windows and panels that
// keys can act on.
KeysArea::KeysArea(Console& console, ChartArea& chart, OutputArea& output, AlertsArea& alerts, BearingsArea& bearings,
                   ObjectsArea& objects, RoutesArea& routes, RouteWindowsArea& route_windows, TargetsArea& targets,
                   WatchArea& watch, AutopilotArea& autopilot, ChartWindowsArea& chart_windows)
    : scroll_pad(console.form, chart.zoom, chart.window, console.commands, console.ship),
      keys({.form = console.form,
            .commands = console.commands,
            .zoom = chart.zoom,
            .pointer = chart.pointer,
            .window = chart.window,
            .map_box = chart.map_box,
            .scroll_pad = scroll_pad,
            .side_panel = console.side_panel,
            .bearings = bearings.state,
            .interaction = console.interaction,
            .view = console.view,
            .ship = console.ship,
            .settings = console.settings,
            .routes = console.routes,
            .requests = console.requests,
            .devices = console.devices,
            .library = console.services.Libraries()->key_panel,
            .function_keyboard = output.keyboard,
            .acknowledger = alerts.acknowledger,
            .display = output.display,
            .marks = objects.marks,
            .route_commands = routes.commands},
           {.position = route_windows.position,
            .waypoints = route_windows.waypoints,
            .object_info = route_windows.object_info,
            .route_point = route_windows.selection,
            .target_list = targets.target_list,
            .offsets = watch.offset_panel,
            .reckoning = watch.reckoning_panel,
            .autopilot = autopilot.panel}),
      function_keys(console.form, console.settings, console.requests),
      console_(console),
      function_keyboard_(output.keyboard) {
    // The returned value tells the caller whether the key was used up. Here the command alone is
    // sent; the windows below report the operator's activity as well.
    chart.keys.SetVideoReturn([this] { return keys.SendPanelStateCommand(); });
    // Keys typed into the position window, the point list and the waypoint table while the bridge display shows another
    // video source: the key is used up, but the officer is at the console all the same.
    const auto key_in_window = [this] {
        console_.devices.SignalOperatorActivity();
        return keys.SendPanelStateCommand();
    };
    route_windows.position.SetVideoReturn(key_in_window);
    route_windows.point_list.SetVideoReturn(key_in_window);
    route_windows.waypoints.SetVideoReturn(key_in_window);
    chart_windows.legend.SetVideoReturn(key_in_window);
    chart_windows.inspector.SetVideoReturn(key_in_window);
    connect(&keys, &OperatorKeys::MarkersChanged, &bearings, &BearingsArea::RefreshMarkers);
    connect(&watch.offset_panel, &OffsetPanel::NumberEntryChanged, &keys, &OperatorKeys::SetOffsetEntry);
    // Only connected here. The timer does not run until PollWhileConnected finds a keyboard, so a
    // console without one spends no time on polling.
    connect(&iThreadTimers1_, &QTimer::timeout, &keys, &OperatorKeys::iThreadTimers1Timer1);
    console.loop.Add(Tick::kAckKeyHold, [this] { keys.CountDownAckHold(); });
    // The first look waits for the stage at which everything has been created, because a poll may
    // reach any of the windows handed to the key handler.
    console.startup.Add(Stage::kAllCreated, [this] { PollWhileConnected(); });
    // A keyboard that is plugged in later is found by the ten-second look at the devices.
    console.loop.Add(TenSeconds::kDevices, [this] { PollWhileConnected(); });
    // Polling ends in the step that puts the devices to rest, so no key is read from them after
    // that.
    console.switch_off.Add(ExitStep::kDevicesToRest, [this] { iThreadTimers1_.stop(); });
    AddLamps(alerts, route_windows, targets);
}

void KeysArea::AddLamps(AlertsArea& alerts, RouteWindowsArea& route_windows, TargetsArea& targets) {
    console_.loop.Add(Blink::kKeyboardLamps, [this, &alerts, &route_windows, &targets] {
        KeyPanel& library = console_.services.Libraries()->key_panel;
        // A keyboard whose lamps are held is left alone, as if it were absent. With the first one
        // held and the second not connected, the blink ends at the next line before any lamp state
        // is gathered.
        const auto takes_lamps = [](const LedKeyboard& keyboard) { return keyboard.present && !keyboard.lamps_held; };
        if (!takes_lamps(library.kkb) && !takes_lamps(library.kkb2)) return;
        const CommandTable& commands = console_.commands;
        const NoticeContent& notice = alerts.notice.Content();
        // The bits are built whole each time rather than changed one by one, so a lamp cannot lag
        // behind a window or command that changed by another way than a key. The target lamp
        // stands for three commands: with AIS up and the first ARPA down it is lit, and it goes
        // out only when all three are up.
        library.ShowLamps(KeyboardLampBits({
            .event_mark_pending = console_.interaction.EventMarkPending,
            .day = ColourSchemeOf(console_.settings.daylight) == ColourScheme::kDay,
            .selection_window_shown = route_windows.selection.isVisible(),
            .query_mode = commands.IsDown(Command::kQuery),
            .text_entry = TextEntryHasFocus(
                {&route_windows.position, &route_windows.waypoints, &route_windows.listing, &targets.ais_database}),
            .targets_shown =
                commands.IsDown(Command::kAis) || commands.IsDown(Command::kArpa1) || commands.IsDown(Command::kArpa2),
            .bearing_mode = commands.IsDown(Command::kBearing),
            .alarm_shown = notice.state == NoticeState::kUnacknowledgedAlarm,
            .active_alerts = notice.counts.Total(),
        }));
    });
}

// Either kind will do: the function keyboard of the output area, or one of the two LED keyboards
// of the hardware library. The function keyboard is asked first, so it counts even when there are
// no libraries to look in.
bool KeysArea::HasKeyboard() const {
    if (function_keyboard_.IsPresent()) return true;
    const HardwareLibraries* libraries = console_.services.Libraries();
    return libraries && (libraries->key_panel.kkb.present || libraries->key_panel.kkb2.present);
}

void KeysArea::PollWhileConnected() {
    // Starting a running QTimer would begin its interval again, so an active one is left as it is.
    // The shutdown check keeps a ten-second look from restarting the timer after the switch-off
    // step has stopped it.
    if (iThreadTimers1_.isActive() || console_.program.ShuttingDown) return;
    // If no keyboard is there at start-up and one is plugged in 12 seconds after a look, the
    // second look after that one finds it and polling begins then.
    if (HasKeyboard()) iThreadTimers1_.start(kKeyboardPoll);
}

}  // namespace kestrova
