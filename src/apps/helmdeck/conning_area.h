/// The conning panel and the anchor watch.
#pragma once

#include "apps/helmdeck/console.h"
#include "mainwindow/instruments/docking_form.h"
#include "navigation/own_ship/anchor_watch.h"
#include "navigation/own_ship/conning_motion.h"

namespace kestrova {

class AlertsArea;
class ChartArea;

/// See docs/conning.md.
class ConningArea : public QObject {
    // Stands first because the initialiser of motion reads it, and members are initialised in the
    // order of their declaration.
    Console& console_;

public:
    ConningArea(Console& console, AlertsArea& alerts, ChartArea& chart);

    ConningMotion motion{console_.ship, console_.settings, console_.routes.monitoring};
    AnchorWatch watch;
    // Built with motion and watch, so it has to stay declared after both.
    TDockingForm panel;

private:
    void BindButton();
    void ConningBtnClick(bool down);
    void ConningBtnMouseDown();
};

}  // namespace kestrova
