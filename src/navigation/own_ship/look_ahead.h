/// How the chart views look ahead of own ship.
#pragma once

#include "chartview/view_settings.h"

namespace kestrova {

class DangerCheckControl;
class MapView;
struct OwnShipState;
struct Settings;

ReferencePosition OwnShipReference(const Settings& settings, const OwnShipState& ship, bool followed);

/// Once a second, while the second view looks ahead: keeps own ship at its foot, going up.
void FollowInLookAheadView(MapView& view, const OwnShipState& ship);

/// Dangers ahead are highlighted only under way; a speed that hovers around a knot does not make them flicker.
class DangerHighlightSwitch {
public:
    void Update(double sog, DangerCheckControl& check);

private:
    bool DangerHighlightOn = true;
};

}  // namespace kestrova
