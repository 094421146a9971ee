/// The user-data archives that come from outside: a backup archive taken in on the Data page (in either format), the
/// transfer archive that another console uploads, and a depth archive. The first byte chooses what the rest is: a list
/// of changes to a sound backup or transfer dump (which byte, scaled to its length, and the new byte), or the zip file
/// itself. Each is taken in as the console takes it; what is stored must read back, and is then removed again.

#include <QDir>
#include <cmath>
#include <cstdlib>

#include "core/settings/settings.h"
#include "input_files.h"
#include "platform/clock.h"
#include "platform/zip_archive.h"
#include "userdata/exchange/transfer_archive.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

constexpr ObjectKind kKinds[] = {ObjectKind::kTrack,        ObjectKind::kRoute,        ObjectKind::kLine,
                                 ObjectKind::kSymbol,       ObjectKind::kZone,         ObjectKind::kField,
                                 ObjectKind::kPositionLine, ObjectKind::kCurrentArrow, ObjectKind::kIndexLine};

GeoPoint At(double latitude, double longitude) {
    return ToGeoPoint(ToMinutePoint(LatLon{latitude, longitude}));
}

QByteArray DumpOf(const QString& zip) {
    const auto members = ReadZip(zip, {kTransferDumpName});
    if (!members || members->size() != 1) std::abort();
    return members->front().content;
}

struct SoundDumps {
    QByteArray backup;
    QByteArray transfer;
};

/// A route with notes, symbols, a line, a zone and a track, packed both ways.
SoundDumps MakeSoundDumps(const QString& root) {
    const ProgramFolder folder(root + "/sound");
    QDir().mkpath(folder.Root());
    Settings settings;
    ManualClock clock;
    UserData data(folder, settings, clock);
    if (!data.Open()) std::abort();
    const auto route = data.routes.Create({At(54, 10), At(54.1, 10.2), At(54.3, 10.1)}, "R1");
    if (!route) std::abort();
    data.database.SetNote(*route, 2, "waypoint note");
    for (int i = 0; i < 3; ++i) {
        UserObjectRecord symbol = UserObjectRecord::Symbol(At(54 + i * 0.01, 10), 3 + i, 2, 1000 + i);
        data.database.AddObject(symbol, IdRange::kSymbol);
    }
    UserObjectRecord line = UserObjectRecord::Shape(ObjectKind::kLine, At(54, 10), At(54.2, 10.3), 1, 5);
    data.database.AddObject(line, IdRange::kLine);
    UserObjectRecord zone = UserObjectRecord::Shape(ObjectKind::kZone, At(54.5, 10), At(54.6, 10), 2, 6);
    data.database.AddObject(zone, IdRange::kLine);
    if (!data.own_track.StartTrack(At(54, 10))) std::abort();
    for (int i = 1; i < 6; ++i) data.own_track.AddPoint({.position = At(54 + i * 0.01, 10), .speed = 50}, 0.1);
    data.own_track.CloseTrack(At(54.05, 10));
    const QString backup = root + "/backup.zip";
    const QString transfer = root + "/transfer.zip";
    const BackupSelection all{.tracks = true, .routes = true, .symbols = true, .lines = true};
    if (!WriteBackupArchive(data.database, all, backup) || !WriteTransferArchive(data.database, transfer, *route))
        std::abort();
    return {DumpOf(backup), DumpOf(transfer)};
}

/// Everything stored reads back whole, and then goes, so that each input meets an empty set.
void ReadAndEmpty(UserDatabase& database) {
    std::vector<std::int32_t> ids;
    for (const ObjectKind kind : kKinds) {
        for (const UserObjectRecord& object : database.Objects(kind).value_or(std::vector<UserObjectRecord>())) {
            Require(database.Points(object.id).has_value());
            Require(database.Notes(object.id).has_value());
            ids.push_back(object.id);
        }
    }
    database.Transact([&] {
        for (const std::int32_t id : ids) database.DeleteUserObject(id);
    });
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    if (size < 1) return 0;
    static const QString kRoot = ScratchFolder("user_archives").path();
    static const SoundDumps kSound = MakeSoundDumps(kRoot);
    static Settings settings;
    static ManualClock clock;
    static const ProgramFolder kFolder(kRoot + "/console");
    static UserData* const user_data = [] {
        QDir().mkpath(kFolder.Root());
        auto* opened = new UserData(kFolder, settings, clock);
        if (!opened->Open()) std::abort();
        return opened;
    }();

    const std::uint8_t mode = data[0];
    const QByteArray rest = Input(data + 1, size - 1);
    const QString zip = kRoot + "/taken.zip";
    QByteArray dump;
    if (mode % 3 == 2) {
        WriteFile(zip, rest);
    } else {
        dump = mode % 3 == 0 ? kSound.backup : kSound.transfer;
        for (qsizetype i = 0; i + 3 <= rest.size(); i += 3) {
            const auto high = static_cast<std::uint8_t>(rest[i]);
            const auto low = static_cast<std::uint8_t>(rest[i + 1]);
            const qsizetype where = (high << 8 | low) * dump.size() >> 16;
            dump[where] = rest[i + 2];
        }
        // A length not a whole number of changes cuts the dump too.
        if (rest.size() % 3 != 0) dump.truncate(dump.size() * static_cast<std::uint8_t>(rest.back()) / 256);
        if (!SaveZip(zip, {{kTransferDumpName, dump}})) std::abort();
    }
    UserDatabase& database = user_data->database;
    const BackupSelection all{.tracks = true, .routes = true, .symbols = true, .lines = true};
    const BackupReport backup = ReadBackupArchive(database, zip, all, (mode & 8) != 0);
    Require(backup.code != ImportResultCode::kUnzipError || mode % 3 == 2);
    ReadAndEmpty(database);
    const TransferReport transfer =
        ReadTransferArchive(database, zip, {.foreign = (mode & 16) != 0},
                            [&](std::int32_t id) { Require(database.Object(id).has_value()); });
    ReadAndEmpty(database);
    (void)transfer;
    for (const DepthRecord& record : ReadDepthRecords(dump.isEmpty() ? rest : dump))
        Require(std::isfinite(record.metres));
    return 0;
}
