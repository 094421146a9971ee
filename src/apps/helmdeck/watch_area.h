/// The watch: the own-ship pass and the slow beats, sensor supervision and dead reckoning.
#pragma once

#include "apps/helmdeck/console.h"
#include "mainwindow/loop/slow_beats.h"
#include "mainwindow/panels/offset_panel.h"
#include "mainwindow/panels/reckoning_panel.h"
#include "navigation/own_ship/own_ship_placer.h"
#include "navigation/own_ship/set_and_drift.h"
#include "navigation/own_ship/source_selector.h"
#include "navigation/sensor_supervisor.h"
#include "navigation/target_prediction.h"

namespace kestrova {

class AlertsArea;
class DataArea;
class FrameArea;
class SensorsArea;

class WatchArea : public QObject {
public:
    WatchArea(Console& console, FrameArea& frame, DataArea& data, AlertsArea& alerts, SensorsArea& sensors);

    SourceSelector sources;
    SensorSupervisor supervisor;
    // Members are built in the order of declaration: the offset comes before its panel and the
    // placer, which are both handed it.
    PositionOffset offset;
    OffsetPanel offset_panel;
    ReckoningPanel reckoning_panel;

    /// While it is, nothing says where own ship is.
    bool IsOwnShipPassSuspended() const { return cadence_.IsAtPole(); }

private:
    void AddOwnShipPass();
    void AddSupervision(SensorsArea& sensors);
    void AddReadouts(FrameArea& frame);
    void AddSlowBeats(AlertsArea& alerts);
    bool AreTargetsShown() const;

    // The initialisers below read console_, so it must stay ahead of them. The public members
    // above are built earlier still, and therefore take the console from the constructor's
    // parameter.
    Console& console_;
    OwnShipCadence cadence_{console_.ship, console_.requests};
    PredictionLines prediction_lines_;
    OwnShipPlacer placer_{console_.ship, offset, console_.clock};
    SetAndDrift set_and_drift_{console_.ship};
    // Normally due by UTC, but forced when own ship is first placed.
    MinuteBeat minute_;
    HourBeat hour_;
};

}  // namespace kestrova
