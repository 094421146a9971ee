/*
 * Tests stored user data from the bytes of single records up to files that are ruined, in use or
 * cannot be written. The record and note tests work in memory. Those on the fixture change data
 * through the database, the route editor or the files themselves, then read it back through the
 * database or the picture, while the errors vector shows what was reported. Tests of mending on
 * opening close the database before they touch its files and open it again afterwards. The AIS
 * store is tested apart, in a folder of its own.
 */
#include "user_data_fixture.h"
#include "userdata/ais_static_store.h"
#include "userdata/objects/line_store.h"

namespace kestrova {
namespace {

using enum RecordResult;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using UserDatabaseTest = UserDataTest;

// Calls without an argument give the same position, so a second such buoy clashes with the first.
UserObjectRecord Buoy(GeoPoint position = At(60, 5)) {
    return UserObjectRecord::Symbol(position, 3, user_colour::kGreen, 1000);
}

TEST(UserRecordsTest, EveryFieldLiesAtItsOffset) {
    const UserObjectRecord object{
        ObjectKind::kLine, 0x2711, {.lon = -2, .lat = 1}, {.lon = 4, .lat = 3}, 5, 6, 7, 8, "Å"};
    // Numbers lie low byte first, so 0x2711 reads 11 27 00 00. Latitude comes before longitude: 1,
    // then -2 as feffffff. The Å is the single byte c5, and zeros fill the record up to 64 bytes.
    EXPECT_EQ(Encode(object).toHex(), QByteArray("0000030011270000"
                                                 "01000000feffffff0300000004000000"
                                                 "05000000060007000800c5")
                                          .leftJustified(128, '0'));
    EXPECT_EQ(DecodeObject(Encode(object)), object);

    UserPointRecord point = ToPointRecord(
        StoredWaypoint{{.lon = 2, .lat = 1}, {0x10, 0x11, true, 0x12}, 0x13, -1, {WarningMode::kMiles, 0x14}}, 7);
    point.object_id = 9;
    // The stored order is not the order given above: 0x11 comes first, then -1 as ffff, 0x13, 0x12
    // and 0x10. Distinct values make swapped fields show.
    EXPECT_EQ(Encode(point).toHex(),
              "0000090000000700"
              "010000000200000000000000"
              "11000000ffff130012001000010002001400");
    EXPECT_EQ(Encode(UserInfoRecord{9, 1, "ab"}).toHex(), "0000090000000100616200");
    // The text is cut so that the record, with the eight bytes ahead of the text, ends at 4800
    // bytes.
    EXPECT_EQ(Encode(UserInfoRecord{9, 1, QString(6000, 'x')}).size(), 4800);
}

TEST(UserRecordsTest, ColourAndFillShareTheType) {
    // One number holds both: the ones digit is the colour, the tens the fill. Blue turns 14 into
    // 12, and taking the fill away turns 12 into 22.
    UserObjectRecord area{.kind = ObjectKind::kLine, .type = 14};
    area.SetColour(user_colour::kBlue);
    EXPECT_EQ(area.type, 12);
    area.SetFilled(false);
    EXPECT_EQ(area.type, 22);

    UserObjectRecord zone{.kind = ObjectKind::kZone, .type = user_colour::kRed};
    zone.SetFilled(false);
    EXPECT_EQ(zone.type, 21);
    EXPECT_TRUE(zone.IsDanger());

    UserObjectRecord route{.kind = ObjectKind::kRoute, .type = route_type::kPlain};
    // Long routes keep whole miles, short ones tenths.
    route.SetLengthMiles(12000.4);
    EXPECT_EQ(route.LengthMiles(), 12000);
    route.SetLengthMiles(12.34);
    EXPECT_EQ(route.LengthMiles(), 12.3);
}

TEST(TaggedInfoTest, TagsAreTakenOutAndPutBackInOrder) {
    const QString note = "{FR}Bergen\r\n{OW}Mate\r\n{IM}/a.png\r\nKeep clear";
    const TaggedInfo info = TaggedInfo::ParseRouteInfo(note);
    EXPECT_EQ(info, (TaggedInfo{{.from = "Bergen", .owner = "Mate"}, "/a.png", "Keep clear"}));
    EXPECT_EQ(info.Compose(), note);
    // Parse takes out the picture alone and leaves the route tags in the text.
    EXPECT_EQ(TaggedInfo::Parse(note).text, "{FR}Bergen\r\n{OW}Mate\r\nKeep clear");
    // A tag may follow other text on its line; the text before it stays, with its trailing blank.
    EXPECT_EQ(TaggedInfo::ParseRouteInfo("see {TO}Oslo"), (TaggedInfo{{.to = "Oslo"}, "", "see "}));

    EXPECT_EQ(RouteTags{.routing_reference = "req 12"}.RoutingFileName(), "req 12");
    EXPECT_EQ(RouteTags{.routing_reference = "../Kestrova"}.RoutingFileName(), "");
    const std::pair<const char*, int> kScales[] = {
        {"scale 1:25000 pilot", 25000}, {"SCALE 1:25000", 25000},
        {"Scale 1:500 pilot", 0},       {"cale 1:25000", 0},
        {"Note: Scale 1:25000", 0},     {"", 0},
    };
    // Case does not matter, but the directive must begin the text. 1:500 gives 0, the same as no
    // directive.
    for (const auto& [text, scale] : kScales) EXPECT_EQ(ScaleDirective(text), scale) << text;
}

TEST_F(UserDatabaseTest, IdsComeFromTheirRangesAndCarryNothingOver) {
    const auto next_id = [&](IdRange range) {
        UserObjectRecord object = Buoy();
        database.AddObject(object, range);
        return object.id;
    };
    // A point and a note under 1001 without an object: the first track gets that id and must not
    // inherit them.
    database.SavePoint({.object_id = 1001});
    database.SetNote(1001, kObjectNote, "left behind");
    EXPECT_EQ(next_id(IdRange::kTrack), 1001);
    EXPECT_THAT(*database.Points(1001), IsEmpty());
    EXPECT_EQ(database.Note(1001), "");
    EXPECT_EQ(next_id(IdRange::kTrack), 1002);
    EXPECT_EQ(next_id(IdRange::kTrack), 1003);
    database.DeleteUserObject(1002);
    // The freed id is taken again before any above 1003.
    EXPECT_EQ(next_id(IdRange::kTrack), 1002);
    EXPECT_GE(next_id(IdRange::kImported), 100001);
    EXPECT_EQ(next_id(IdRange::kShape), 1);

    // Route ids go on from the one given. The second new route would get kTemporaryRouteId itself,
    // which is passed over.
    database.ShareRoutes(kTemporaryRouteId - 2);
    EXPECT_EQ(NewRoute({At(1, 1)}).id, kTemporaryRouteId - 1);
    EXPECT_EQ(NewRoute({At(1, 1)}).id, kTemporaryRouteId + 1);
    EXPECT_EQ(All(ObjectKind::kRoute).front().type, route_type::kToTransfer);
}

TEST_F(UserDatabaseTest, TwoObjectsOfAKindNeverShareTheirStart) {
    const UserObjectRecord first = Add(Buoy());
    // By default a clash is settled by moving the newcomer one unit of longitude.
    EXPECT_EQ(Add(Buoy()).start.lon, first.start.lon + 1);
    UserObjectRecord third = Buoy();
    EXPECT_EQ(database.AddObject(third, IdRange::kSymbol, OnClash::kFail), kDuplicate);
    // A refused duplicate is a result for the caller, not a database error.
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(UserDatabaseTest, DeletingARouteTakesItsOwnIndexLinesOnly) {
    R_typ doomed = NewRoute({At(60, 5), At(61, 5)});
    R_typ other = NewRoute({At(50, 5), At(51, 5)});
    // Both lines sit at waypoint 0, so only the route id tells them apart.
    for (R_typ* route : {&doomed, &other}) EXPECT_TRUE(data.route_editor.SetIndexLine(*route, 0, {}));
    database.DeleteUserObject(doomed.id);
    EXPECT_THAT(*database.Points(doomed.id), IsEmpty());
    ASSERT_THAT(All(ObjectKind::kIndexLine), SizeIs(1));
    EXPECT_EQ(All(ObjectKind::kIndexLine).front().RouteId(), other.id);
}

TEST_F(UserDatabaseTest, AFailedWriteIsReportedAndChangesNothing) {
    R_typ route = NewRoute({At(60, 5), At(61, 5), At(62, 6)});
    const std::vector<GeoPoint> before = Positions(route);
    {
        // The limit lasts to the end of this block; the checks below run with a working disk.
        const BrokenDisk disk;
        UserObjectRecord mark = Buoy();
        EXPECT_NE(database.AddObject(mark, IdRange::kSymbol), kOk);
        EXPECT_FALSE(data.route_editor.DeleteWaypoint(route, 1));
    }
    ASSERT_THAT(errors, SizeIs(2));
    EXPECT_FALSE(errors.front().fatal);
    EXPECT_EQ(Positions(route), before);
    EXPECT_EQ(Positions(Loaded(route.id)), before);
    EXPECT_THAT(data.picture.Objects(ObjectKind::kSymbol), IsEmpty());
    // Add expects kOk, so this shows that the database still takes writes after the failures.
    Add(Buoy());
}

TEST_F(UserDatabaseTest, MissingIndexFilesAreRebuiltWithoutLoss) {
    const R_typ route = NewRoute({At(60, 5), At(61, 5)}, "Ferry");
    database.SetNote(Add(Buoy()).id, kObjectNote, "adrift");
    database.Close();
    // Only the indexes go. The data files stay, and opening has to build the keys from them
    // without reporting an error.
    for (const char* name : {"id", "point", "info"})
        ASSERT_TRUE(QFile::remove(folder.Path("Data_A/") + '/' + name + ".idx"));

    ASSERT_TRUE(data.Open());
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_EQ(Positions(Loaded(route.id)), Positions(route));
    EXPECT_EQ(database.Note(All(ObjectKind::kSymbol).at(0).id), "adrift");
}

TEST_F(UserDatabaseTest, ARuinedPointFileIsKeptAndCostsNoObject) {
    StoredLine line{.points = {ToMinutePoint(At(60, 5)), ToMinutePoint(At(61, 5))}};
    WriteLine(database, line);
    database.Close();
    // Six bytes cannot be mended as a table. The line's object survives because it is not kept in
    // this file.
    folder.Write("Data_A/point.dat", "ruined");

    ASSERT_TRUE(data.Open());
    EXPECT_EQ(folder.Read("Data_A/point.damaged"), "ruined");
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_FALSE(errors.front().fatal);
    EXPECT_THAT(All(ObjectKind::kLine), SizeIs(1));
}

TEST_F(UserDatabaseTest, DamageInsideAFileIsMendedOnOpening) {
    StoredLine line;
    for (int index = 0; index < 3000; ++index) line.points.push_back(ToMinutePoint(At(60 + index / 1000.0, 5)));
    WriteLine(database, line);
    database.Close();
    // At 38 bytes or more a point, 3000 points take over 27 pages of 4096 bytes, so page 20, from
    // byte 81920, lies amid the data.
    folder.Write("Data_A/point.dat",
                 folder.Read("Data_A/point.dat").replace(qsizetype{20} * 4096, 4096, QByteArray(4096, 'x')));

    ASSERT_TRUE(data.Open());
    EXPECT_GT(data.picture.Find(line.header.id)->line.Points().size(), 2900u);
}

TEST_F(UserDatabaseTest, ThePictureShowsWhatARebuildKept) {
    StoredLine line;
    for (int index = 0; index < 3000; ++index) line.points.push_back(ToMinutePoint(At(60 + index / 1000.0, 5)));
    WriteLine(database, line);
    // Overwritten while the database is open, so the picture still holds all 3000 points until the
    // rebuild.
    folder.Write("Data_A/point.dat",
                 folder.Read("Data_A/point.dat").replace(qsizetype{20} * 4096, 4096, QByteArray(4096, 'x')));

    ASSERT_TRUE(database.RebuildUserDatabase());
    const std::size_t kept = database.Points(line.header.id)->size();
    // Without a real loss the comparison below would also pass on a picture that was never
    // refreshed.
    EXPECT_LT(kept, 3000u);
    EXPECT_EQ(data.picture.Find(line.header.id)->line.Points().size(), kept);
}

TEST_F(UserDatabaseTest, ASetInUseOrOfAnotherLayoutIsFatal) {
    EXPECT_TRUE(folder.Folder().Exists("Data_A/seadpt.dat"));
    settings.SeabedDatabaseOn = false;
    UserDatabase second(folder.Folder(), settings);
    QObject::connect(&second, &UserDatabase::ErrorOccurred,
                     [&](const DatabaseError& error) { errors.push_back(error); });
    // The fixture holds set A open, so a second database cannot have it; set B is free.
    EXPECT_FALSE(second.OpenUserDatabase(DataSet::kA));
    EXPECT_TRUE(second.OpenUserDatabase(DataSet::kB));
    second.Close();
    // A sound file with the wrong record layout, so it is the layout that is refused, not damage.
    folder.Write("Data_B/id.dat", folder.Read("Data_B/point.dat"));
    EXPECT_FALSE(second.OpenUserDatabase(DataSet::kB));

    using testing::FieldsAre;
    EXPECT_THAT(errors,
                ElementsAre(FieldsAre("db OpenId ERROR", 42, true), FieldsAre("db GetCtInfo ERROR", 301, true)));
}

TEST(AisStaticStoreTest, ShipsAreFoundAgainAndSteppedThroughByAnyKey) {
    using enum AisStaticStore::Direction;
    const TempFolder folder;
    AisStaticStore store;
    // Open returns something only when it fails.
    ASSERT_FALSE(store.Open(folder.Folder()));
    AisStaticRecord nordic{{3, 9123456, "LABC", "NORDIC", "OSLO", 70, 1, 2, 3, 4, 300, 20, 5, 6, 77, 99, 1}, 5000, 5};
    // The same key as nordic, which is saved next and must replace this record.
    store.Save({.data = {.linked_mmsi = 3, .ship_name = "OLD NAME"}});
    store.Save(nordic);
    store.Save({.data = {.linked_mmsi = 1, .ship_name = "OCEAN"}});
    store.Save({.data = {.linked_mmsi = 2, .ship_name = "ANNA"}});
    ASSERT_FALSE(store.Open(folder.Folder()));

    EXPECT_THAT(*store.Find(3), testing::FieldsAre(nordic.data, 5000, 5));
    EXPECT_FALSE(store.Find(4));
    // By name the order is ANNA 2, NORDIC 3, OCEAN 1, and case is ignored. Upwards from "nor"
    // comes NORDIC, downwards ANNA.
    EXPECT_EQ(store.Seek(AisKey::kName, "nor", kUp)->data.linked_mmsi, 3);
    EXPECT_EQ(store.Seek(AisKey::kName, "nor", kDown)->data.linked_mmsi, 2);
    EXPECT_EQ(store.Seek(AisKey::kImo, "9000000", kUp)->data.linked_mmsi, 3);
    EXPECT_EQ(store.Step(3, AisKey::kName, kUp)->data.linked_mmsi, 1);
    EXPECT_FALSE(store.Step(1, AisKey::kName, kUp));
    // No ship has the number 0, so stepping down starts from the last name, OCEAN.
    EXPECT_EQ(store.Step(0, AisKey::kName, kDown)->data.linked_mmsi, 1);
}

}  // namespace
}  // namespace kestrova
