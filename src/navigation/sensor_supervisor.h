/// Ages every sensor input once a second, reports the lost ones, and checks that like sensors agree.
#pragma once

#include <QObject>

#include "core/state/sensor_data_age.h"

namespace kestrova {

class AlarmManager;
struct DeviceState;
struct OwnShipState;
struct ProgramState;
struct Requests;
struct Settings;
struct TargetTable;

/// A panel shows dashes for a value whose input is not alive, or whose countdown has run out.
class SensorSupervisor : public QObject {
    Q_OBJECT

public:
    struct Links {
        const Settings& settings;
        const ProgramState& program;
        OwnShipState& ship;
        DeviceState& devices;
        TargetTable& targets;
        Requests& requests;
        AlarmManager& alerts;
    };

    explicit SensorSupervisor(const Links& links) : links_(links) {}

    /// Once a second. It also gives the alert manager its tick.
    void SuperviseSensors();

Q_SIGNALS:
    /// The fix in use is gone, and no replay runs: dead reckoning must start.
    void PositionLost();
    /// Relative bearings mean nothing any more.
    void HeadingLost();

private:
    void AgeInputs();
    void ForgetDataOf(SensorInput input);
    void SupervisePosition();
    void MissPositionNeverReceived();
    void CompareHeadings();
    void ComparePositions();
    void SuperviseSpeed();
    void FollowSensorsInDeadReckoning();
    void AgeValues();

    Links links_;
    int seconds_ready_ = 0;         ///< Since the ports were opened, up to a sensor's time to deliver.
    int heading_disagreement_ = 0;  ///< Seconds.
    int position_disagreement_ = 0;
};

}  // namespace kestrova
