/// What time does to targets: they are lost, expire and leave a track, and simulated ones sail on.
#pragma once

#include <QObject>

#include "core/state/target_table.h"

namespace kestrova {

class Clock;
class TargetSlots;
struct Settings;
struct ViewState;

class TargetAger : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxTrackPoints = 119;

    TargetAger(TargetTable& table, TargetSlots& slots, const Settings& settings, const ViewState& view,
               const Clock& clock);

    /// Once a second. Nothing grows older while a replay is paused.
    void AgeTargets(bool replay_paused = false);
    /// Once a minute.
    void SamplePastTracks();

Q_SIGNALS:
    /// An associated target has been lost or has expired.
    void AssociationDue(int slot);
    /// The time to purge the association table.
    void PastTracksSampled();

private:
    void SailSimulated(int slot);
    void Classify(int slot);

    TargetTable& table_;
    TargetSlots& slots_;
    const Settings& settings_;
    const ViewState& view_;
    const Clock& clock_;
};

}  // namespace kestrova
