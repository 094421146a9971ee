/// What every area of the main program is built from: the state, the common services, the window and the step tables.
#pragma once

#include "core/colours/chart_colours.h"
#include "core/language/error_messages.h"
#include "core/language/language.h"
#include "core/settings/settings.h"
#include "core/settings/settings_records.h"
#include "core/settings/settings_writer.h"
#include "core/startup/console_services.h"
#include "core/startup/program_state.h"
#include "core/state/device_state.h"
#include "core/state/interaction_state.h"
#include "core/state/navtex_state.h"
#include "core/state/operator_choices.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "core/state/target_table.h"
#include "core/state/view_state.h"
#include "mainwindow/commands/colour_switch.h"
#include "mainwindow/form1.h"
#include "mainwindow/loop/main_loop.h"
#include "mainwindow/loop/staged_startup.h"
#include "mainwindow/loop/switch_off.h"
#include "platform/clock.h"
#include "platform/host_control.h"
#include "widgets/windows/message_boxes.h"

namespace kestrova {

/// Only areas see it whole. They hand each class that they build just the members that it needs.
struct Console {
    // The clock is kept by reference and has to outlive the console; the folder is moved in and
    // owned.
    Console(ProgramFolder program_folder, const Clock& time) : folder(std::move(program_folder)), clock(time) {}

    // The order of the members is the order of construction, and destruction runs backwards. Each
    // initialiser may use only members above it: platform is loaded from folder, and host is built
    // from platform.
    const ProgramFolder folder;
    const Clock& clock;
    const PlatformConfig platform = PlatformConfig::Load(folder);
    HostControl host{platform.host};

    // The plain state stands above the window and services, so it is there before they are built
    // and is destroyed after them.
    ProgramState program;
    Settings settings;
    SettingsRecords records;
    Requests requests;
    OperatorChoices choices;
    ViewState view;
    InteractionState interaction;
    ChartColours colours;
    OwnShipState ship;
    DeviceState devices;
    TargetTable targets;
    RouteBuffers routes;
    NavtexState navtex;

    TForm1 form;
    // These two refer to parts of the form and own nothing, so they must follow it.
    CommandTable& commands = form.Commands();
    SidePanel& side_panel = form.MainPanel();
    MessageBoxes prompts{form};

    // Needs prompts as well as the state, and so comes after the window.
    ConsoleServices services{folder, program, settings, records, navtex.stations, prompts};
    SettingsWriter settings_writer{folder, settings, records, program, routes, prompts};
    Language language{folder, settings};
    // Takes the language declared just above; swapping the two would hand over an object not yet
    // built.
    ErrorMessages errors{language, program, prompts};
    ColourSwitch colour_switch{program, settings, requests, colours};

    StagedStartup startup{program};
    MainLoop loop;
    SwitchOff switch_off{program, host};
};

}  // namespace kestrova
