/// Plays a recorded day back into own ship and the target table, a recorded minute a step.
#pragma once

#include <QDate>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

#include "geo/position.h"
#include "userdata/voyage/replay_file.h"

namespace kestrova {

struct OwnShipState;
struct TargetTable;
class TargetUpdater;

struct ReplaySpeed {
    int factor;    ///< Recorded time over real time.
    int interval;  ///< Seconds that a recorded minute lasts.
};
/// By the position of the replay window's speed slider.
inline constexpr std::array<ReplaySpeed, 11> kReplaySpeeds = {
    {{1, 60}, {2, 30}, {3, 20}, {4, 15}, {5, 12}, {6, 10}, {10, 6}, {15, 4}, {20, 3}, {30, 2}, {60, 1}}};

/// What the replay window sets and the one-second beat reads.
struct ReplayPace {
    int factor = 1;
    int interval = 60;
    bool running = false;
    bool use_dr = true;  ///< Own ship and the targets sail on between the recorded minutes.
    int elapsed = 0;     ///< Seconds of the step under way.

    /// The elapsed part of the step keeps its share of the new interval.
    void SetSpeed(std::size_t position);
};

class ReplayPlayer : public QObject {
    Q_OBJECT

public:
    ReplayPlayer(OwnShipState& ship, TargetTable& table, TargetUpdater& updater, ReplayPace& pace);

    /// Runs the own-ship pass, which places own ship and judges the targets: after own ship has been applied, so that
    /// the targets are placed from her, and at the end of each minute.
    void SetOwnShipPass(std::function<void()> pass) { own_ship_pass_ = std::move(pass); }

    /// True when the file has a minute at or after `start_minute`; its first record is then the next to be applied.
    bool OpenReplayFile(const QString& path, QDate date, int start_minute);
    /// Applies the records of the next minute. False when no file is open, or the file ended.
    bool StepReplay();
    void StopReplay();
    bool IsOpen() const { return reader_.IsOpen(); }
    /// `ReplaySearchMmsi`: the ship that the chart is centred on when a replayed record first carries her.
    void SetSearchMmsi(std::int32_t mmsi) { search_mmsi_ = mmsi; }

    /// Once a second while a replay is shown: the step falls due after the interval, and then runs if the replay runs.
    void CountSecond();
    /// Once per own-ship pass while a replay is shown, before own ship is placed: puts own ship where the replay has
    /// her, sailed on by dead reckoning for `seconds` of real time when the replay runs with it.
    void SailOn(double seconds);

Q_SIGNALS:
    /// The replay clock: the day and the minute of the day now shown.
    void MinuteShown(QDate date, int minute);
    /// Between the recorded minutes, while own ship is reckoned on: the replay clock has gone on by so many seconds.
    void ClockAdvanced(int seconds);
    /// A target was moved, so the chart must be drawn again.
    void TargetsChanged();
    void Stopped();
    /// The searched ship has been replayed at that position; she is searched no more.
    void SearchedShipMet(GeoPoint position);

private:
    void Apply(const ReplayRecord& record);
    void ApplyOwnShip(const ReplayRecord& record);
    void ApplyTarget(const ReplayRecord& record);
    double MotionFactor() const;

    OwnShipState& ship_;
    TargetTable& table_;
    TargetUpdater& updater_;
    ReplayPace& pace_;
    std::function<void()> own_ship_pass_;
    ReplayReader reader_;
    std::optional<std::int32_t> search_mmsi_;
    QDate date_;
    LatLon own_;                        ///< As recorded, and sailed on since.
    bool stepped_this_second_ = false;  ///< A recorded position has just come: nothing is reckoned on it yet.
};

}  // namespace kestrova
