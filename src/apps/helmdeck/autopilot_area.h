/// The autopilot panel, which steers by heading through the track-control port.
#pragma once

#include <optional>

#include "apps/helmdeck/console.h"
#include "mainwindow/instruments/ap_form.h"

namespace kestrova {

class OutputArea;
class SensorsArea;

/// See docs/conning.md.
class AutopilotArea : public QObject {
    Console& console_;

public:
    AutopilotArea(Console& console, OutputArea& output, SensorsArea& sensors);

    TAPForm panel;

private:
    void BindButton();
    bool AutopilotRepeatsHeading() const;

    std::optional<Milliseconds> autopilot_heading_at_;  ///< Monotonic.
};

}  // namespace kestrova
