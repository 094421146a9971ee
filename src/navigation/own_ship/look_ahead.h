/// What the chart views are told of own ship, for their searches ahead of her.
#pragma once

#include "chartview/view_settings.h"

namespace kestrova {

class DangerCheckControl;
struct OwnShipState;
struct Settings;

ReferencePosition OwnShipReference(const Settings& settings, const OwnShipState& ship, bool followed);

/// Dangers ahead are highlighted only under way; a speed that hovers around a knot does not make them flicker.
class DangerHighlightSwitch {
public:
    void Update(double sog, DangerCheckControl& check);

private:
    bool DangerHighlightOn = true;
};

}  // namespace kestrova
