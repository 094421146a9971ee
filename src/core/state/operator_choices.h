/// What the operator has switched on for this run. Controls write it, logic and painters read it; a choice that
/// outlives a restart is in the settings.
#pragma once

namespace kestrova {

struct OperatorChoices {
    bool follow_own_ship = false;  ///< `AutoBtn`
    bool ReplayActive = false;     ///< A recorded voyage is being replayed, and the sensors are not listened to.
    bool autopilot_panel_shown = false;
};

}  // namespace kestrova
