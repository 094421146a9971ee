/// The settings of the bearing tool and of the four bearing lines and range markers. None outlives a restart.
#pragma once

#include <array>
#include <optional>

#include "geo/position.h"

namespace kestrova {

/// How a bearing and its distance are shown.
struct ReadoutUnits {
    bool relative = false;  ///< To the ship's heading.
    bool metric = false;
};

/// `BrgPanel`, `BrgPanelX` and `BrgPanelY`. In the last the operator sets the line, which then ignores the pointer.
enum class BearingPanelForm { kCompact, kLarge, kEntry };

/// An electronic bearing line or a variable range marker of the operator keyboard.
struct Marker {
    bool shown = false;
    bool selected = false;           ///< Its lamp is lit, and the knob turns it.
    double value = 0;                ///< Degrees true, or NM.
    bool metric = false;             ///< Range markers only.
    std::optional<GeoPoint> origin;  ///< Own ship when there is none.
};

/// Whether the tool is on, and where its line starts, is in InteractionState.
struct BearingState {
    ReadoutUnits cursor_units;
    ReadoutUnits ebl_units;
    BearingPanelForm form = BearingPanelForm::kCompact;
    double ebl = 0;  ///< Degrees, as the entry form shows them: true or relative.
    double vrm = 1;  ///< NM.
    /// The held end, or the event mark. It is not SecondGeo, which a query or another tool may write meanwhile.
    GeoPoint target;

    std::array<Marker, 2> ebls;
    std::array<Marker, 2> vrms;
};

}  // namespace kestrova
