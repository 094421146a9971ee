/// The operator keyboards of the maker: the function keyboard's keys and the two key keyboards, and the scroll pad.
#pragma once

#include <QTimer>

#include "apps/helmdeck/console.h"
#include "mainwindow/frame/video_return_filter.h"
#include "mainwindow/keys/function_key_panel.h"
#include "mainwindow/keys/operator_keys.h"
#include "mainwindow/keys/scroll_pad.h"

namespace kestrova {

class AlertsArea;
class AutopilotArea;
class BearingsArea;
class ChartArea;
class ChartWindowsArea;
class ObjectsArea;
class OutputArea;
class RouteWindowsArea;
class RoutesArea;
class TargetsArea;
class WatchArea;

class KeysArea : public QObject {
public:
    KeysArea(Console& console, ChartArea& chart, OutputArea& output, AlertsArea& alerts, BearingsArea& bearings,
             ObjectsArea& objects, RoutesArea& routes, RouteWindowsArea& route_windows, TargetsArea& targets,
             WatchArea& watch, AutopilotArea& autopilot, ChartWindowsArea& chart_windows);

    ScrollPad scroll_pad;
    OperatorKeys keys;
    FunctionKeyPanel function_keys;

    /// The function keyboard or a key keyboard is connected.
    bool HasKeyboard() const;

private:
    /// While the keyboard library has a keyboard to offer.
    void PollWhileConnected();
    /// The keyboards' lamps follow the console's modes.
    void AddLamps(AlertsArea& alerts, RouteWindowsArea& route_windows, TargetsArea& targets);

    Console& console_;
    const FunctionKeyboard& function_keyboard_;
    QTimer iThreadTimers1_;
    VideoReturnFilter video_return_{[this] { return keys.SendPanelStateCommand(); }};
};

}  // namespace kestrova
