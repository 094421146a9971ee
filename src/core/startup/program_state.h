/// How far the program has come between start and switch-off, and what it has learnt about this console.
#pragma once

#include <QString>

namespace kestrova {

struct ProgramState {
    bool FormsCreated = false;    ///< Every window exists, so the ticks may run.
    bool InitDone = false;        ///< Folders, libraries, user database and settings are ready.
    bool DevicesReady = false;    ///< Ports are open and the settings applied; from now on they are saved.
    bool FatalErrorStop = false;  ///< A fatal error has been shown: no further stage runs.
    bool ShuttingDown = false;
    bool ServiceMode = false;             ///< Network faults are shown, and the options for the service engineer open.
    bool RouteReplicationActive = false;  ///< Changed routes are passed on to the other console.
    /// kApplyingSettings while "Load initials" puts the settings into effect, so that a failure there blames them.
    int SetupLoadState = kSettingsNotBeingApplied;

    static constexpr int kApplyingSettings = 99;
    static constexpr int kSettingsNotBeingApplied = -1;

    int RouteIdBase = 0;  ///< Routes shared between consoles are numbered upwards from here.
    QString own_address;  ///< This console's IPv4 address; empty when it has none.
};

}  // namespace kestrova
