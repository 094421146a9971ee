/// What the operator has switched on for this run. Controls write it, logic and painters read it; a choice that
/// outlives a restart is in the settings.
#pragma once

namespace kestrova {

struct OperatorChoices {
    bool follow_own_ship = false;        ///< `AutoBtn`
    bool follow_through_clicks = false;  ///< Its second variant: a click that zooms does not end the following.
    bool SimulationMode = false;         ///< Own ship has been put somewhere by hand, or by a replay.
    bool ReplayActive = false;           ///< A recorded voyage is being replayed, and the sensors are not listened to.
    bool ReplayPaused = false;           ///< A replay is shown and does not run on: its targets do not age.
    bool autopilot_panel_shown = false;
    bool autopilot_control_held = false;  ///< The panel's knob, arrow or slider is being held.
};

}  // namespace kestrova
