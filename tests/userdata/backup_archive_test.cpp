/*
 * Backups are written from one user database and read into a second, and the reports and stored
 * objects are compared. The fixture's own database is the source and `other` usually the target;
 * they meet in a zip file in a temporary folder. Later tests bend a bit of that file, cut it short
 * or build its contents by hand, to pin down what the reader does with bad input. The last test
 * needs no database: it decodes depth records of two sizes.
 */
#include <QDir>
#include <QFileInfo>

#include "platform/byte_io.h"
#include "platform/zip_archive.h"
#include "user_data_fixture.h"
#include "userdata/exchange/transfer_archive.h"

namespace kestrova {
namespace {

const BackupSelection kEverything{.tracks = true, .routes = true, .symbols = true, .lines = true};

/// A second console that reads what the first one wrote.
struct BackupArchiveTest : UserDataTest {
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so after a failed
    // open the test body still runs.
    BackupArchiveTest() { EXPECT_TRUE(other.Open()); }

    QString Archive() const { return folder.Path("Data/backup.zip"); }
    // The object is added first because its points need its id, and the count is written back with
    // a second update. Points are numbered from 1 and run east from 11.01 degrees in steps of
    // 0.01.
    std::int32_t Track(int points) {
        UserObjectRecord track =
            Add(UserObjectRecord::Path(ObjectKind::kTrack, At(57, 11), user_colour::kBlue, 1'700'000'000));
        std::vector<UserPointRecord> stored;
        for (int number = 1; number <= points; ++number)
            stored.push_back({track.id, static_cast<std::int16_t>(number), ToMinutePoint(At(57, 11 + number * 0.01))});
        EXPECT_EQ(database.ReplacePoints(track.id, stored), RecordResult::kOk);
        track.count = static_cast<std::uint16_t>(points);
        EXPECT_EQ(database.UpdateObject(track), RecordResult::kOk);
        return track.id;
    }

    // The folder and settings stand before `other`, which is built from them and, being destroyed
    // first, lets go of its files before the folder goes.
    TempFolder other_folder;
    Settings other_settings;
    UserData other{other_folder.Folder(), other_settings, clock};
};

TEST_F(BackupArchiveTest, EveryKindMakesTheRoundTripToASecondConsole) {
    const R_typ route = NewRoute({At(59, 10), At(59.1, 10.2), At(59.3, 10.1)}, "Oslofjord");
    ASSERT_EQ(database.SetNote(route.id, 2, "Pilot boards here"), RecordResult::kOk);
    const UserObjectRecord symbol = Add(UserObjectRecord::Symbol(At(58, 9), 7, user_colour::kGreen, 1'700'000'000));
    ASSERT_EQ(database.SetNote(symbol.id, kObjectNote, "Fish farm"), RecordResult::kOk);
    Add(UserObjectRecord::Shape(ObjectKind::kZone, At(58.5, 9), At(58.6, 9), user_colour::kRed, 1'700'000'000));
    Track(5);
    Track(1);  // too short to travel

    const std::optional<BackupReport> written = WriteBackupArchive(database, kEverything, Archive());
    ASSERT_TRUE(written);
    // The zone is counted under lines. Two tracks are stored but one is counted, and leaving out
    // the one-point track is not an error.
    EXPECT_EQ(written->Summary(), "routes:1 tracks:1 symbols:1 lines:1 error:0");

    const BackupReport read = ReadBackupArchive(other.database, Archive(), kEverything);
    EXPECT_EQ(read.Summary(), "routes:1 tracks:1 symbols:1 lines:1 error:0");
    EXPECT_EQ(read.route_id, route.id) << "a checksummed route keeps its id where it is free";
    EXPECT_EQ(read.verified_routes, std::vector<std::int32_t>{route.id}) << "and is acknowledged to its sender";
    R_typ arrived;
    ASSERT_TRUE(other.routes.Load(arrived, route.id));
    EXPECT_EQ(Positions(arrived), Positions(route));
    EXPECT_EQ(other.database.Note(route.id, 2), "Pilot boards here");
    const std::vector<UserObjectRecord> symbols = other.database.Objects(ObjectKind::kSymbol).value();
    ASSERT_EQ(symbols.size(), 1U);
    EXPECT_EQ(symbols[0].SymbolCode(), 7);
    EXPECT_EQ(other.database.Note(symbols[0].id), "Fish farm");
    const std::vector<UserObjectRecord> tracks = other.database.Objects(ObjectKind::kTrack).value();
    ASSERT_EQ(tracks.size(), 1U);
    EXPECT_EQ(other.database.Points(tracks[0].id).value().size(), 5U);

    // This list holds routes stored under the id they came with, while verified_routes holds those
    // whose checksum was right. On the second read the id is taken, so this list is empty though
    // the route is verified again, and the database ends up with two routes.
    EXPECT_EQ(read.own_id_routes, std::vector<std::int32_t>{route.id});

    // Read again, it comes in beside what is there, and the route of its id stays as it was.
    const BackupReport again = ReadBackupArchive(other.database, Archive(), {.routes = true});
    EXPECT_EQ(again.routes, 1);
    EXPECT_EQ(again.verified_routes, std::vector<std::int32_t>{route.id});
    EXPECT_TRUE(again.own_id_routes.empty());
    EXPECT_EQ(other.database.Objects(ObjectKind::kRoute).value().size(), 2U);
}

TEST_F(BackupArchiveTest, TheTrackBeingRecordedGoesWithThePointsSoFar) {
    OwnTrack& own = data.own_track;
    ASSERT_TRUE(own.StartTrack(At(57, 11)));
    database.Transact([&] {
        for (int step = 1; step <= 12; ++step) own.AddPoint({.position = At(57, 11 + step * 0.01)}, 0.1);
    });
    // The stored record still says 0, so the writer cannot rely on it for the number of points.
    // The 12 that arrive match the twelve AddPoint calls; the start position adds none.
    ASSERT_EQ(database.Object(settings.RecordingTrackId)->count, 0) << "a track is counted when it is closed";

    const std::optional<BackupReport> written = WriteBackupArchive(database, {.tracks = true}, Archive());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Summary(), "routes:0 tracks:1 symbols:0 lines:0 error:0");
    EXPECT_TRUE(own.IsRecording());
    ASSERT_EQ(ReadBackupArchive(other.database, Archive(), {.tracks = true}).tracks, 1);
    const std::vector<UserObjectRecord> tracks = other.database.Objects(ObjectKind::kTrack).value();
    ASSERT_EQ(tracks.size(), 1U);
    EXPECT_EQ(tracks[0].count, 12);
    EXPECT_EQ(other.database.Points(tracks[0].id).value().size(), 12U);
}

TEST_F(BackupArchiveTest, TheSelectionChoosesKindsAreaAndObjects) {
    NewRoute({At(59, 10), At(59.1, 10.2)}, "North");
    NewRoute({At(50, 10), At(50.1, 10.2)}, "South");
    Add(UserObjectRecord::Symbol(At(59.2, 10), 3, user_colour::kBlue, 1'700'000'000));
    // The box begins at 58 N 9 E and reaches north and east, so the route at 50 N falls outside.
    // The symbol is left out whatever its place, because its kind is not chosen.
    const MinutePoint corner = ToMinutePoint(At(58, 9));
    const BackupSelection north{
        .routes = true, .area = MinuteBox{corner.lat, corner.lat + 2 * 600'000, corner.lon, corner.lon + 2 * 600'000}};
    ASSERT_EQ(WriteBackupArchive(database, north, Archive())->Summary(), "routes:1 tracks:0 symbols:0 lines:0 error:0");

    BackupSelection named = kEverything;
    named.wanted = [](const UserObjectRecord& object) { return object.name == "South"; };
    EXPECT_EQ(WriteBackupArchive(database, named, Archive())->route_name, "South");
    // The second write replaced the archive at this path, so it now holds just the route South and
    // has no symbol to offer.
    EXPECT_EQ(ReadBackupArchive(other.database, Archive(), {.symbols = true}).Objects(), 0);
}

// The objects are deleted only once the archive that keeps them stands whole on disk.
TEST_F(BackupArchiveTest, AnExportWithDeleteKeepsTheObjectsWhenTheArchiveFails) {
    const R_typ route = NewRoute({At(59, 10), At(59.1, 10.2)}, "Kept");
    // A plain file takes the name of the folder, so no archive can be created beneath it and the
    // write returns nothing.
    folder.Write("Data/blocked", "a file where the folder should be");
    EXPECT_FALSE(WriteBackupArchive(database, kEverything, folder.Path("Data/blocked/deleted.zip"), true));
    EXPECT_TRUE(database.Object(route.id)) << "nothing was written, so nothing goes";

    const QString deleted = folder.Path("Data/deleted.zip");
    ASSERT_EQ(WriteBackupArchive(database, kEverything, deleted, true)->routes, 1);
    EXPECT_FALSE(database.Object(route.id));
    // The delete freed the id, so reading the archive back into the same database gives the route
    // its old id again.
    EXPECT_EQ(ReadBackupArchive(database, deleted, kEverything).route_id, route.id) << "and it can be had back";
    EXPECT_EQ(Loaded(route.id).Count(), 2);
}

TEST_F(BackupArchiveTest, ADamagedRouteIsKeptAsReadAndCountedAsAnError) {
    NewRoute({At(59, 10), At(59.1, 10.2)}, "Bent");
    ASSERT_TRUE(WriteBackupArchive(database, kEverything, Archive()));
    std::vector<ZipMember> members = ReadZip(Archive(), {"*"}).value();
    QByteArray& dump = members.at(0).content;
    // One bit changes and no length does, so the records still line up and the route can be
    // decoded, but its check fails.
    dump[64 + 6] = static_cast<char>(dump[64 + 6] ^ 0x01);
    // Saving makes a new, well-formed zip around the bent bytes. Unpacking therefore succeeds, and
    // the damage is left for the route reader to find.
    ASSERT_TRUE(SaveZip(Archive(), members));
    const BackupReport read = ReadBackupArchive(other.database, Archive(), kEverything);
    EXPECT_EQ(read.routes, 1);
    EXPECT_EQ(read.errors, 1);
    EXPECT_TRUE(read.verified_routes.empty()) << "a damaged route is not acknowledged";

    QFile cut(Archive());
    // A zip keeps its directory at the end, so half a file cannot be unpacked at all.
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    EXPECT_EQ(ReadBackupArchive(other.database, Archive(), kEverything).code, ImportResultCode::kUnzipError);
}

// An entry of kind 4 takes its points with it and is left, whatever kinds are chosen.
TEST_F(BackupArchiveTest, AnEntryOfNoKindIsReadPastAsAnError) {
    UserObjectRecord odd = UserObjectRecord::Path(ObjectKind::kLine, At(58, 9), user_colour::kBlue, 1'700'000'000);
    odd.kind = static_cast<ObjectKind>(4);
    // The count has to match the one point record that follows, since the reader needs it to step
    // over the points. The symbol behind the odd entry is found only if the reader stays in step.
    odd.count = 1;
    const UserObjectRecord symbol = Add(UserObjectRecord::Symbol(At(58, 9), 7, user_colour::kGreen, 1'700'000'000));
    QByteArray dump = Encode(odd) + Encode(UserPointRecord{odd.id, 1, ToMinutePoint(At(58, 9))});
    dump += QByteArray(2, '\0') + Encode(symbol) + QByteArray(2, '\0');
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Archive()).path()));
    ASSERT_TRUE(SaveZip(Archive(), {{"grivlv.dat", dump}}));

    const BackupReport read = ReadBackupArchive(other.database, Archive(), kEverything);
    EXPECT_EQ(read.Summary(), "routes:0 tracks:0 symbols:1 lines:0 error:1");
    EXPECT_TRUE(other.database.Objects(odd.kind).value().empty());
}

TEST(DepthArchive, RecordsOfTenAndOfFourteenBytesAreTold) {
    const auto dump = [](qsizetype size) {
        QByteArray bytes;
        for (int i = 0; i < 3; ++i) {
            ByteWriter record;
            record.Write<std::int32_t>(ToGeoPoint(LatLon{54, 10 + i * 0.001}).La);
            record.Write<std::int32_t>(ToGeoPoint(LatLon{54, 10}).Fi);
            record.Write<std::uint16_t>(static_cast<std::uint16_t>(125 + i));
            QByteArray padded = record.Bytes();
            // The first 10 bytes are the fields and the rest is filler that is not zero. The
            // reader gets bare bytes, 30 or 42 for three records, and must work out the size; a
            // wrong one would read filler as positions.
            padded.append(size - padded.size(), '\x7f');
            bytes += padded;
        }
        return bytes;
    };
    for (const qsizetype size : {10, 14}) {
        SCOPED_TRACE(size);
        const std::vector<DepthRecord> records = ReadDepthRecords(dump(size));
        ASSERT_EQ(records.size(), 3U);
        // The third record holds 125 + 2 = 127 tenths of a metre.
        EXPECT_DOUBLE_EQ(records[2].metres, 12.7);
        EXPECT_EQ(records[2].position, ToGeoPoint(LatLon{54, 10.002}));
    }
}

}  // namespace
}  // namespace kestrova
