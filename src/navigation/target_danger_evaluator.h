/// Watches every target's closest point of approach and raises the collision alerts, whatever the chart shows.
#pragma once

namespace kestrova {

class AlarmManager;
struct Arpa_typ;
struct OwnShipState;
struct Settings;
struct TargetTable;

class TargetDangerEvaluator {
public:
    /// An alert outlasts its danger by this many passes, so that a target on the limit does not ring on and off.
    static constexpr int kHoldPasses = 30;

    TargetDangerEvaluator(TargetTable& table, const OwnShipState& ship, const Settings& settings, AlarmManager& alerts);

    /// Once per own-ship pass, after own ship and the targets have been moved on.
    void EvaluateTargetDangers();

private:
    void Measure(Arpa_typ& target, bool own_motion_known) const;
    bool IsDangerous(const Arpa_typ& target) const;
    void RaiseDanger(int slot);
    void LetDangerPass(int slot);

    TargetTable& table_;
    const OwnShipState& ship_;
    const Settings& settings_;
    AlarmManager& alerts_;
};

}  // namespace kestrova
