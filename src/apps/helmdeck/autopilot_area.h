/// The autopilot panel, which steers by heading through the track-control port.
#pragma once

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
};

}  // namespace kestrova
