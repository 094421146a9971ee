/// Takes the input as a replay file (.rpl), the minutes that the console recorded: it is read record by record, made
/// into the 20-minute, noon and detail logs, and played back into own ship and the target table; and as the ring of
/// charts used, made into its 12-hour log. The first byte chooses the minute and hour to start from.

#include <QDir>
#include <cstdint>
#include <cstdlib>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "input_files.h"
#include "navigation/replay/replay_player.h"
#include "platform/clock.h"
#include "targets/target_slots.h"
#include "targets/target_updater.h"
#include "userdata/voyage/replay_file.h"
#include "userdata/voyage/voyage_logs.h"

namespace kestrova {
namespace {

struct Player {
    ManualClock clock;
    Settings settings;
    OwnShipState ship;
    TargetTable table;
    AlarmManager alerts{clock, settings};
    TargetSlots slots{table, alerts};
    TargetUpdater updater{table, slots, ship, settings, alerts};
    ReplayPace pace{.running = true};
    ReplayPlayer player{ship, table, updater, pace};
};

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    if (size < 1) return 0;
    static const QTemporaryDir& kRoot = ScratchFolder("replay_file");
    static const ProgramFolder kFolder(kRoot.path());
    const QDate day(2026, 12, 29);
    const QString path = ReplayFilePath(kFolder, day);
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray records = Input(data + 1, size - 1);
    WriteFile(path, records);
    const int start = data[0] * kMinutesPerDay / 256;
    const std::size_t most = records.size() / kReplayRecordSize;

    ReplayReader reader;
    if (reader.Open(path, start)) {
        std::size_t read = 1;
        while (reader.Next()) Require(++read <= most);
    }
    const LogHeading heading{.ship_name = "KESTREL", .mmsi = 219000000, .date = day};
    (void)Write20MinuteLog(path, heading);
    (void)WriteNoonReport(path, path, heading, (data[0] - 128) * 450);
    (void)WriteDetailLog(path, heading, data[0] % 24);
    (void)WriteEnc12HourLog(records, heading);

    Player play;
    play.player.SetOwnShipPass(
        [&play] { play.ship.OwnShipGeo = play.ship.Antenna1Geo = ToGeoPoint(play.ship.position); });
    if (play.player.OpenReplayFile(path, day, start)) {
        std::size_t steps = 0;
        while (play.player.StepReplay()) {
            Require(++steps <= most);
            play.player.SailOn(1);
            play.player.CountSecond();
        }
    }
    return 0;
}
