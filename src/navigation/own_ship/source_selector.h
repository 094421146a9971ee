/// Chooses which sensor, or dead reckoning, gives own ship her position, course and speed.
#pragma once

#include <QObject>

#include "core/state/own_ship_state.h"

namespace kestrova {

struct OperatorChoices;
struct Settings;

/// The antenna offsets for the position sources last chosen and the radar whose antenna is used.
void RecomputeAntennaOffsets(OwnShipState& ship, const Settings& settings);

class SourceSelector : public QObject {
    Q_OBJECT

public:
    SourceSelector(const Settings& settings, OperatorChoices& choices, OwnShipState& ship)
        : settings_(settings), choices_(choices), ship_(ship) {}

    /// At start-up: until the first fix, own ship lies where the last run left her.
    void TakeStartPosition(GeoPoint last_position);
    /// Once per own-ship pass.
    void ChooseSources();

    /// Lets dead reckoning go on from here. `sensor` is whose antenna it is; none for a position set by hand.
    void UsePositionSensor(GeoPoint position, PositionSource sensor);
    /// Dead reckoning from the operator's own position: it lasts until EndDeadReckoning.
    void StartDeadReckoning();
    void EndDeadReckoning();
    /// Puts own ship there by hand, unless fixes are coming; called again, it ends that.
    void ToggleManualPosition(GeoPoint position);
    /// A position sensor has stopped. Unless the other one carries on, dead reckoning does until a fix comes.
    void NotePositionLost();

Q_SIGNALS:
    /// `dead_reckoning.shown` has been written.
    void DeadReckoningChanged(bool running);
    /// The autopilot has lost the position that it steers by: route monitoring must stop.
    void MonitoringStopRequested();

private:
    struct SourcePair {
        PositionSource primary;
        PositionSource secondary;
    };

    SourcePair Choose(SensorInput first_input) const;
    void ClearSensorRecords();
    void ApplyPositionSources(SourcePair sources);
    void ApplyCourseSources(SourcePair sources);
    void StandInForSensors();
    void StopTrackControlIfBlind();

    const Settings& settings_;
    OperatorChoices& choices_;
    OwnShipState& ship_;
    bool on_sensor_ = false;    ///< The last pass took its position from a sensor.
    bool standing_in_ = false;  ///< Dead reckoning runs only for want of a fix.
};

}  // namespace kestrova
