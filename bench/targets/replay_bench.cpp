/*
 * Writes a day's recording to a temporary file and times a replay player on it: opening the day at
 * its last minute, and stepping through it minute by minute. RecordedDay does the preparation in
 * its constructor, outside the timing, and gives the player a callback that evaluates the target
 * dangers, so that this work belongs to the replay being measured. If the file cannot be written
 * its path is left empty.
 */
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "navigation/replay/replay_player.h"
#include "navigation/target_danger_evaluator.h"
#include "support/figure.h"
#include "targets/target_rig.h"
#include "userdata/voyage/replay_file.h"

namespace kestrova {
namespace {

constexpr int kRecordedTargets = kTargetSlots;

/// A whole day recorded with a full target table: own ship, the chart view and 2,000 ships each minute.
struct RecordedDay : TargetRig {
    RecordedDay() {
        std::mt19937 random(1);
        std::vector<GeoPoint> ships;
        ships.reserve(kRecordedTargets);
        for (int i = 0; i < kRecordedTargets; ++i) {
            // From 0.5 to 10.49 miles off own ship, in hundredths: a remainder of 250 gives 0.5 +
            // 2.5 = 3 miles.
            const double distance = 0.5 + static_cast<double>(random() % 1000) / 100.0;
            ships.push_back(DirPosComputation(ship.OwnShipGeo, distance, static_cast<double>(random() % 360)));
        }
        QByteArray day;
        // The 2 stands for the own-ship and chart-view records that open each minute. With 2,000
        // ships that makes 1440 x 2002 = 2,882,880 records, so the space is taken once; starting
        // from qsizetype keeps the product out of int.
        day.reserve(qsizetype{kMinutesPerDay} * (kRecordedTargets + 2) * kReplayRecordSize);
        for (int minute = 0; minute < kMinutesPerDay; ++minute) {
            const auto at = static_cast<std::uint16_t>(minute);
            day += EncodeReplayRecord({at, kOwnShipRecord, ship.OwnShipGeo, 100, 900, 900});
            day += EncodeReplayRecord({at, kChartViewRecord, ship.OwnShipGeo, 7, 2, 0});
            for (int i = 0; i < kRecordedTargets; ++i) {
                // The movement agrees with what is recorded: 0.2 miles a minute is 12 knots,
                // stored as 120 tenths. Ship 725 steers 725 % 360 = 5 degrees, stored as course 50
                // in tenths and heading 5. Change the step and the speed together.
                ships[i] = DirPosComputation(ships[i], 0.2, i % 360);
                day +=
                    EncodeReplayRecord({at, static_cast<std::uint32_t>(211000000 + i), ships[i], 120,
                                        static_cast<std::uint16_t>(i % 360 * 10), static_cast<std::uint16_t>(i % 360)});
            }
        }
        path = folder.filePath(ReplayFileName(QDate(2026, 6, 1)));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(day) != day.size()) path.clear();
        // The callback keeps `this`, so a RecordedDay must stay where it was built and not be
        // copied or moved.
        player.SetOwnShipPass([this] {
            ship.OwnShipGeo = ship.Antenna1Geo = ToGeoPoint(ship.position);
            evaluator.EvaluateTargetDangers();
        });
    }

    // Declared first and so destroyed last of these members; QTemporaryDir then removes the
    // recording with it. In the same way `pace` has to stand before the player that is built from
    // it.
    QTemporaryDir folder;
    QString path;
    ReplayPace pace;
    ReplayPlayer player{ship, table, updater, pace};
    TargetDangerEvaluator evaluator{table, ship, settings, alerts};
};

void OpeningADayAtItsLastMinute(benchmark::State& state) {
    RecordedDay day;
    const std::vector<double> times = TimeRounds(state, [&] {
        if (!day.player.OpenReplayFile(day.path, QDate(2026, 6, 1), kMinutesPerDay - 1)) state.SkipWithError("no");
    });
    Report({"opening 24 h of replay with 2,000 targets at 23:59", Percentile(times, 50), "ms", 1000});
}
BENCHMARK(OpeningADayAtItsLastMinute)->Iterations(5);

// At 60 times real speed a recorded minute is played each second: its share of that second is its share of a core.
void ReplayingAMinuteOf2000Targets(benchmark::State& state) {
    RecordedDay day;
    day.player.OpenReplayFile(day.path, QDate(2026, 6, 1), 0);
    const std::vector<double> times = TimeRounds(state, [&] { day.player.StepReplay(); });
    const double step_ms = Percentile(times, 50);
    Report({"a replayed minute of 2,000 targets, the step each second at x 60", step_ms, "ms", 500});
    // The step has 1000 ms to itself, so milliseconds divided by 10 are per cent: a step of 50 ms
    // is 5% of a core.
    Report({"replaying 2,000 targets at x 60: share of one core", step_ms / 10, "%", 50});
}
BENCHMARK(ReplayingAMinuteOf2000Targets)->Iterations(60);

}  // namespace
}  // namespace kestrova
