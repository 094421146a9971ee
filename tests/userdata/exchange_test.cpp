/*
 * Tests the exchange of routes, symbols, lines, zones, tracks and depths between text files or
 * received sentences and the user database. Text goes through the importer or the sentence
 * receiver into the database, and the tests check what is stored by loading it again or by
 * exporting it and comparing the text. The tests on the fixture share its database, folder and
 * settings, so within a test the order of imports, deletions and snapshots decides ids and
 * results. The plain field tests call the parsing and formatting functions without a database.
 * Positions are whole numbers of 1/10000 minute, so 59 degrees is 59 * 600000 = 35400000, and
 * south and west are negative.
 */
#include "user_data_fixture.h"
#include "userdata/exchange/exchange_fields.h"
#include "userdata/exchange/exchange_reader.h"
#include "userdata/exchange/route_writer.h"
#include "userdata/objects/line_store.h"
#include "userdata/objects/object_details.h"

namespace kestrova {
namespace {

using enum ExchangeGroup;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The text has to stay exactly in the form the writer produces, including CRLF, three decimals,
// tag order and the order of the line kinds, because one test compares the export with it byte for
// byte. Its first leg crosses the 180 degree meridian, and the name and one note contain commas.
const QByteArray kVoyage =
    "$PZWQR,0,0,Troms\xF8, inner\r\n"
    "$PZWQP,8,3330.123,S,17959.999,E,25,50,120\r\n"
    "$PZWQP,9,3330.123,S,17959.999,E,30,0,95,15,L,N,0\r\n"
    "$PZWQI,{FR}Auckland\r\n"
    "$PZWQI,{IM}/pictures/quay.png\r\n"
    "$PZWQI,Let go, all\r\n"
    "$PZWQP,9,3330.123,S,17930.000,W,0,75,0,0,L,T,10\r\n"
    "$PZWQP,9,3300.001,S,17930.000,W,0,0,0,0,L,N,0\r\n"
    "$PZWQP,10,600,N,0100,E,150,0,2,0,L,D,2\r\n"
    "$PZWQP,11,3320.000,S,17931.000,W,83,0,1\r\n"
    "$PZWQP,12,3310.000,S,17931.000,W,83,0,1\r\n";

struct ExchangeTest : UserDataTest {
    // Writes the content to the test folder before reading it, so it needs a working disk. The
    // file name matters because a route without a name of its own is named after the file.
    ImportReport Import(const QByteArray& content, const ImportOptions& options, const QString& name = "in.lst") {
        return data.importer.ReadRouteExchangeFile(folder.Write(name, content), options);
    }
    ImportReport ImportAll(const QByteArray& content) {
        return Import(content, {{kTracks, kRoutes, kSymbols, kLines}});
    }
    // Returns the route as loaded back from the database under the reported id, not as parsed, so
    // checks on it cover storing and loading as well as reading.
    R_typ ImportRoute(const QByteArray& content) { return Loaded(Import(content, ImportOptions::OneRoute()).route_id); }
    QByteArray Export(const R_typ& route) { return FormatRouteFile(route, data.routes); }
};

TEST(ExchangeFieldsTest, PositionsAreRoundedOnceAndRefusedWhenImpossible) {
    // The rounding has to carry into the degrees: 5999996 is 599.9996 minutes, which rounds to
    // 600.000 and is written as 01000.000. Rounding the minutes after splitting off the degrees
    // would give 60.000 minutes instead.
    EXPECT_EQ(FormatPosition({.lon = -5999996, .lat = 35999995}), "6000.000,N,01000.000,W");
    // Exactly 60 minutes is accepted and counts as the next degree: 01060.000 is 10 * 600000 +
    // 600000 = 6600000. The latitude is 59 * 600000 + 301230 = 35701230, negated for S.
    EXPECT_EQ(ParsePosition(QString("5930.123,S,01060.000,E").split(','), 0), (MinutePoint{6600000, -35701230}));
    // In turn: beyond the pole, more than 60 minutes, beyond 180 degrees, latitude and longitude
    // letters swapped, a sign, too few digits, an exponent that a plain number conversion would
    // accept, and missing longitude fields.
    for (const char* bad : {"9000.001,N,01000,E", "5961,N,01000,E", "5930,N,18001,E", "5930,E,01000,N",
                            "-530,N,01000,E", "59,N,010,E", "591e1,N,01000,E", "5930,N"}) {
        EXPECT_FALSE(ParsePosition(QString(bad).split(','), 0)) << bad;
    }
}

TEST_F(ExchangeTest, ARouteIsWrittenBackAsItWasRead) {
    const R_typ route = ImportRoute(kVoyage);
    EXPECT_EQ(route.name, "Tromsø, inner");
    // The defaults line lists these values in another order: its 25,50,120 becomes {120, 25, 50},
    // the last number coming first.
    EXPECT_EQ(route.defaults, (RouteDefaults{120, 25, 50}));
    // The tagged {FR} and {IM} lines of the same waypoint are kept out of this text, and the comma
    // in it does not end the field.
    EXPECT_EQ(route.waypoints[0].Info, "Let go, all");
    // Both ends lie on one parallel, from 17959.999 E to 17930.000 W. The course is east only if
    // the leg takes the 30 minutes across the 180 meridian; the long way round would give about
    // 270.
    EXPECT_NEAR(route.waypoints[0].Course, 90, 0.001);
    EXPECT_FLOAT_EQ(route.length, 55.2F);
    EXPECT_EQ(Export(route), kVoyage);
}

TEST_F(ExchangeTest, AReversedRouteIsWrittenAsItIsSailed) {
    const R_typ route = Loaded(ImportRoute(kVoyage).id, RouteDirection::kReversed);
    const R_typ again = ImportRoute(Export(route));
    EXPECT_EQ(Positions(again), Positions(route));
    // Speed belongs to the leg and not to the waypoint. The file gives 95 on its first waypoint,
    // for the leg to the second; sailed backwards, that leg starts at the middle waypoint, so the
    // value moves to index 1. The index line moves in the same way, from the middle waypoint to
    // the new first one.
    EXPECT_EQ(again.waypoints[1].Speed, 95);
    EXPECT_TRUE(again.waypoints[0].has_index_line);
    EXPECT_LT(MilesBetween(again.critical_points.at(0).Pos, route.critical_points[0].Pos), 0.01);
    EXPECT_EQ(data.routes.ReadRouteInfoTags(again.id).from, "Auckland");
    // Notes are numbered from 1 like the waypoints, and reversing turned the noted first waypoint
    // into number 3. The {FR} tag is not part of this text; it is found through ReadRouteInfoTags.
    EXPECT_EQ(database.Note(again.id, 3), "{IM}/pictures/quay.png\r\nLet go, all");
}

TEST_F(ExchangeTest, GreatCirclesAndOddPositionsSurviveAnyNumberOfTrips) {
    R_typ route =
        NewRoute({At(0, 0.123456789), At(-0.00000001, -20.99999999), At(40.7654321, -70), At(41, 180)}, "Far");
    Edit(route, 1, [](WP_typ& at) { at.leg_type = LegType::kGreatCircle, at.Info = QString(100, 'n'); });
    route = Loaded(route.id, RouteDirection::kReversed);
    const R_typ first = ImportRoute(Export(route));
    ASSERT_EQ(first.Count(), route.Count());
    // The first trip may move a waypoint, because the file keeps three decimals of a minute, and
    // 0.001 minute of latitude is about 0.001 mile.
    for (int index = 0; index < route.Count(); ++index) {
        EXPECT_LT(MilesBetween(first.waypoints[index].Pos, route.waypoints[index].Pos), 0.001);
    }
    EXPECT_TRUE(Export(first).contains("$PZWQP,13,"));
    // After one trip the positions are already rounded to what the file can hold, so another trip
    // must give identical text. A difference here would mean that routes drift a little with each
    // exchange.
    EXPECT_EQ(Export(ImportRoute(Export(first))), Export(first));
}

TEST_F(ExchangeTest, BadLinesAreSkippedAndALostWaypointIsPointedOut) {
    const ImportReport report = Import(
        "junk\n$PZWQP,9,5000,N,00100,E\n"
        "$PZWQR,0,0,\n"
        "$PZWQP,9,5900,N,01000,E,1,2,3,4,L,T,5\n"
        "$PZWQI,see $PZWQR and $PZWQP{}below\n"
        "$PZWQP,9,59xx,N,01000,E\n"
        "$PZWQI,of the lost one\n"
        "more junk\n"
        "$PZWQP,9,5920,N,01000,E,-7,99999999\n"
        "$PZWQP,10,600,N,0100,E,150,0,2,0,L,D,2\n"
        "$PZWQR,0,0,Second\n$PZWQP,9,5900,N,01100,E\n",
        ImportOptions::OneRoute(), "Harbour.LST");
    // The five are the junk line, the waypoint before any route header, the 59xx waypoint, the
    // note that follows it, and the second junk line. The second route is not counted, as only one
    // route was asked for.
    EXPECT_EQ(report.skipped_lines, 5);
    EXPECT_EQ(report.RouteMessage("x", "Imported", "No route in"), "Imported 'Harbour'");
    EXPECT_THAT(All(ObjectKind::kRoute), SizeIs(1));
    // The stored waypoints keep their numbers from the file, 1 and 3, so the repair reports 2 as
    // the missing one. It also closes the gap, which is why the second call finds nothing.
    EXPECT_EQ(data.routes.RepairNumbering(report.route_id), 2);
    EXPECT_EQ(data.routes.RepairNumbering(report.route_id), std::nullopt);

    const R_typ route = Loaded(report.route_id);
    EXPECT_THAT(Positions(route), ElementsAre(At(59, 10), At(59 + 20 / 60.0, 10)));
    EXPECT_EQ(route.defaults, (RouteDefaults{100, 10, 10}));
    // Sentence codes inside a note are plain text and do not start a new sentence. The {} stands
    // for a line break.
    EXPECT_EQ(route.waypoints[0].Info, "see $PZWQR and $PZWQP\r\nbelow");
    // The note of the lost waypoint must not end up on the next one that is read, where it would
    // describe the wrong place.
    EXPECT_EQ(route.waypoints[1].Info, "");
    EXPECT_EQ(route.critical_points.at(0).waypoint, 1);

    // A header without waypoints gives no route, and the message then uses the name passed in.
    EXPECT_EQ(Import("$PZWQR,0,0,Empty\n", ImportOptions::OneRoute()).RouteMessage("x", "Imported", "No route in"),
              "No route in 'x'");
}

TEST_F(ExchangeTest, OverlongRoutesNamesAndNotesAreCutToFit) {
    QByteArray file = "$PZWQR,0,0," + QByteArray(300, 'N') + '\n';
    // Both loops must run past kMaxWaypoints and kMaxCriticalPoints, or the test no longer reaches
    // the limits. Each waypoint lies one minute further north, which makes its text unique for the
    // search below.
    for (int index = 0; index < 600; ++index) file += "$PZWQP,9," + FormatPosition({600000, index * 10000}) + '\n';
    for (int index = 0; index < 60; ++index) file += "$PZWQP,10,600,N,0100,E,10,0,1,0,L,D,2\n";
    // Index 1 is written as 0001.000, so inserting before that line puts the note directly behind
    // the first waypoint, which then owns it.
    file.insert(file.indexOf("$PZWQP,9,0001"), "$PZWQI," + QByteArray(9000, 'i') + '\n');
    const R_typ route = ImportRoute(file);
    EXPECT_EQ(route.Count(), kMaxWaypoints);
    EXPECT_THAT(route.critical_points, SizeIs(kMaxCriticalPoints));
    EXPECT_EQ(route.name.size(), kMaxObjectNameLength);
    EXPECT_EQ(route.waypoints[0].Info.size(), kMaxNoteLength);
}

TEST_F(ExchangeTest, SymbolsLinesZonesAndTracksAreRead) {
    settings.time_zone = -6;
    const ImportReport report = ImportAll(
        "$PZWQS,15,3,5900,N,01000,E, \n$PZWQI,A note\n"
        "$PZWQS,1,99,5901,N,01000,E,120304 1530 B\x9D"
        "ye\n"
        "$PZWQS,0,1,5902,N,01000,E,@12.3\n"
        "$PZWQS,100,1,5903,N,01000,E,Bad code\n"
        "$PZWQS,22,1,5904,N,01000,E,Zone\n$PZWQP,0,5904,N,01000,E\n$PZWQP,0,5905,N,01000,E\n"
        "$PZWQS,21,1,5906,N,01000,E,Half a field\n$PZWQP,0,5906,N,01000,E\n"
        "$PZWQS,30,2,5907,N,01000,E,2024 "
        "area\n$PZWQP,0,5907,N,01000,E\n$PZWQP,0,5908,N,01000,E\n$PZWQP,0,5908,N,01001,E\n"
        "$PZWQT,0,0,Tow\n$PZWQP,8,5910,N,01000,E,45.6\n$PZWQP,8,5911,N,01000,E,45.7\n$PZWQP,8,9000,N,00000,E\n"
        "$PZWQP,1,5920,N,01000,E\n$PZWQP,1,5922,N,01000,E\n");
    // The second track has no header and comes from the two kind 1 points at the end. The lines
    // are the zone and the area. Code 100 is not stored, and neither is the field that has a
    // single point.
    EXPECT_EQ(report.Summary(), "routes:0 tracks:2 symbols:3 lines:2 error:0");
    const auto object_at = [&](ObjectKind kind, int minutes) {
        return database.ObjectStartingAt(kind, {6000000, 59 * 600000 + minutes * 10000}).value();
    };
    const UserObjectRecord plain = object_at(ObjectKind::kSymbol, 0);
    EXPECT_THAT(std::tuple(plain.SymbolCode(), plain.Colour(), plain.name), testing::FieldsAre(36, 3, ""));
    EXPECT_EQ(database.Note(plain.id), "A note");

    const UserObjectRecord dated = object_at(ObjectKind::kSymbol, 1);
    // Two encodings are read: byte 9D is Ø in code page 850 but a control code in Latin-1, while
    // the F8 in kVoyage is the Latin-1 ø.
    EXPECT_EQ(dated.name, "BØye");
    EXPECT_EQ(dated.Colour(), user_colour::kBlack);
    // The text begins with day, month and year, so 120304 is 12 March 2004. The time zone setting
    // of -6 takes one hour off the local 15:30. Date and time are removed from the name.
    EXPECT_EQ(dated.time, QDateTime(QDate(2004, 3, 12), QTime(14, 30, 1), Qt::UTC).toSecsSinceEpoch());
    EXPECT_EQ(object_at(ObjectKind::kSymbol, 2).DepthMetres(), 12.3);
    EXPECT_EQ(object_at(ObjectKind::kZone, 4).end.lat, 59 * 600000 + 50000);

    const StoredLine area = ReadLine(database, object_at(ObjectKind::kLine, 7).id).value();
    EXPECT_TRUE(area.closed && area.header.IsFilled());
    // Leading digits alone do not make a date, so 2024 stays in the name.
    EXPECT_EQ(area.header.name, "2024 area");
    EXPECT_THAT(area.points, SizeIs(3));

    const UserObjectRecord track = object_at(ObjectKind::kTrack, 10);
    EXPECT_EQ(track.Colour(), user_colour::kBlue);
    // The third point, at 90 N, is not stored. Otherwise the length would not be the one mile from
    // 5910 to 5911, and there would be a third depth.
    EXPECT_EQ(track.LengthMiles(), 1);
    EXPECT_THAT(data.picture.Find(track.id)->depths, ElementsAre(45.6f, 45.7f));
}

// A point line that cannot be stored still counts, so the points after it keep the numbers of the file.
TEST_F(ExchangeTest, APointThatIsNotStoredKeepsItsNumber) {
    const ImportReport report = ImportAll(
        "$PZWQT,0,0,Gaps\n$PZWQP,8,5930,N,01000,E,1\n$PZWQP,8,0000,N,00000,E,2\n$PZWQP,8,8600,N,01000,E,3\n"
        "$PZWQP,8,5932,N,01000,E,4\n"
        "$PZWQS,20,1,5940,N,01000,E,Line\n$PZWQP,0,5940,N,01000,E\n$PZWQP,0,59x,N,01000,E\n$PZWQP,0,5941,N,01000,E\n");
    EXPECT_EQ(report.Summary(), "routes:0 tracks:1 symbols:0 lines:1 error:0");
    // Gives the stored point numbers of the object that starts at 59 degrees and the given minutes
    // north, 10 degrees east. A gap in them shows where a point of the file was left out.
    const auto numbers = [&](ObjectKind kind, int minutes) {
        const UserObjectRecord object =
            database.ObjectStartingAt(kind, {6000000, 59 * 600000 + minutes * 10000}).value();
        std::vector<int> stored;
        const std::vector<UserPointRecord> points = database.Points(object.id).value();
        for (const UserPointRecord& point : points) stored.push_back(point.number);
        return stored;
    };
    EXPECT_THAT(numbers(ObjectKind::kTrack, 30), ElementsAre(1, 4)) << "0/0 and 86 N are not stored";
    EXPECT_THAT(numbers(ObjectKind::kLine, 40), ElementsAre(1, 3)) << "a position that does not read";
}

TEST_F(ExchangeTest, AHeaderEndsTheRouteBeforeItAndTheDefaultsLineBeginsOne) {
    const ImportReport report = ImportAll(
        "$PZWQR,0,0,Bare\n$PZWQP,8,5800,N,01000,E,25,50,120\n"
        "$PZWQR,0,0,First\n$PZWQP,8,5900,N,01000,E,25,50,120\n$PZWQP,9,5900,N,01000,E,30,0,95,15,L,T,10\n"
        "$PZWQP,9,5910,N,01000,E,0,0,0,0,L,N,0\n"
        "$PZWQR,0,0,Second\n$PZWQP,9,6000,N,01000,E\n$PZWQP,9,6010,N,01000,E\n");
    EXPECT_EQ(report.routes, 3);
    const auto route_at = [&](int degrees) {
        return Loaded(database.ObjectStartingAt(ObjectKind::kRoute, {6000000, degrees * 600000}).value().id);
    };
    EXPECT_EQ(route_at(58).Count(), 0) << "stored at its defaults line";
    const R_typ first = route_at(59);
    EXPECT_EQ(first.Count(), 2);
    // The first waypoint carries 30, 0 and 95 itself, yet the defaults remain those of the line
    // before it.
    EXPECT_EQ(first.defaults, (RouteDefaults{120, 25, 50})) << "a warning on the first waypoint leaves its lane";
    const R_typ second = route_at(60);
    EXPECT_EQ(second.name, "Second");
    EXPECT_EQ(second.defaults, (RouteDefaults{100, 10, 10})) << "without a defaults line";
}

TEST_F(ExchangeTest, ObjectsAtOnePositionAreSettledByTheirAge) {
    // Builds a symbol dated the given day of March 2004 and named after that day, so the name
    // found later tells which version was kept.
    const auto symbol = [](const char* day) {
        return QByteArray("$PZWQS,1,1,5900,N,01000,E,") + day + "0304 1200 " + day + '\n';
    };
    const auto names = [&] {
        QStringList found;
        for (const UserObjectRecord& object : All(ObjectKind::kSymbol)) found << object.name;
        found.sort();
        return found.join(' ');
    };
    ImportAll(symbol("10"));
    // An object of the same age at the same position is neither stored again nor counted, while a
    // newer one replaces what is there.
    EXPECT_EQ(ImportAll(symbol("10")).symbols, 0);
    EXPECT_EQ(ImportAll(symbol("12")).symbols, 1);
    EXPECT_EQ(names(), "12");

    ImportReport report = ImportAll(symbol("11"));
    // An older object is not stored at once but left in the report for Resolve. Declining keeps
    // the stored one; accepting replaces it and only then counts the symbol.
    ASSERT_THAT(report.older, SizeIs(1));
    data.importer.Resolve(report.older[0], false, report);
    EXPECT_EQ(names(), "12");
    data.importer.Resolve(report.older[0], true, report);
    EXPECT_EQ(names(), "11");
    EXPECT_EQ(report.symbols, 1);

    // With this line in front, objects are added instead of being settled against those already
    // stored. The added one starts one unit, 1/10000 minute, further north, so the two still have
    // different start positions.
    ImportAll("$PZWQAD\n" + symbol("11"));
    EXPECT_EQ(names(), "11 11");
    EXPECT_TRUE(database.ObjectStartingAt(ObjectKind::kSymbol, {6000000, 59 * 600000 + 1}));
}

TEST_F(ExchangeTest, AFailedImportOrExportSaysSo) {
    const R_typ route = ImportRoute(kVoyage);
    const BrokenDisk disk;
    // The importer is called directly because Import would first write the file, which has to
    // happen before the disk breaks. The file read here is the one ImportRoute left under the
    // default name.
    const ImportReport report = data.importer.ReadRouteExchangeFile(folder.Path("in.lst"), ImportOptions::OneRoute());
    EXPECT_THAT(std::tuple(report.routes, report.route_id, report.errors), testing::FieldsAre(0, 0, 1));
    EXPECT_FALSE(WriteRouteFile(folder.Path("out.lst"), route, data.routes));
}

TEST_F(ExchangeTest, AFileThatCannotBeReadIsAFailureAndNotAnEmptyTransfer) {
    const ImportReport missing =
        data.importer.ReadRouteExchangeFile(folder.Path("missing.lst"), {{kTracks, kRoutes, kSymbols, kLines}});
    EXPECT_TRUE(missing.unreadable);
    EXPECT_THAT(std::tuple(missing.routes, missing.symbols), testing::FieldsAre(0, 0));
    // A file that is read but holds nothing usable is a transfer of nothing, not a failure.
    EXPECT_FALSE(ImportAll("no sentences here\r\n").unreadable);
}

TEST(ExchangeFieldsTest, DepthLinesAreReadAndBadOnesLeftOut) {
    const QByteArray file =
        "$PZWQD,12.5,5930.123,N,01045.000,E\r\n"
        "$PZWQD,deep,5930.000,N,01000.000,E\r\n"
        "$PZWQD,3,5930.000,N\r\n"
        "$PZWQS,1,1,5930.000,N,01000.000,E,Buoy\r\n"
        "$PZWQD,0.4,3330.000,S,17930.500,W";
    // The line without a number and the one without a longitude are dropped, and the last line is
    // read although no line end follows it. Its longitude is 179 * 600000 + 30.5 * 10000 =
    // 107705000, negative for W.
    EXPECT_THAT(ParseDepthLines(file), ElementsAre(ExchangeDepth{{.lon = 6450000, .lat = 35701230}, 12.5},
                                                   ExchangeDepth{{.lon = -107705000, .lat = -20100000}, 0.4}));
    // The objects' reader passes over them.
    EXPECT_THAT(ParseRouteExchangeFile(file, 0, 0).objects, SizeIs(1));
}

TEST(ExchangeFieldsTest, ASentenceIsFoundWhereverItStartsInItsLine) {
    // A time stamp or a counter and a tab may stand before the sentence. The last line has only
    // the beginning of a sentence code and must give no object and no depth.
    const QByteArray file =
        "12:00:01 $PZWQS,15,3,5900.000,N,01000.000,E, \r\n"
        "#7\t$PZWQD,12.5,5930.123,N,01045.000,E\r\n"
        "noise only, $PZWQ\r\n";
    const ExchangeContent content = ParseRouteExchangeFile(file, 0, 0);
    ASSERT_THAT(content.objects, SizeIs(1));
    EXPECT_EQ(content.objects[0].record.start, (MinutePoint{.lon = 6000000, .lat = 35400000}));
    EXPECT_EQ(content.objects[0].record.name, "") << "the text is still the sentence's last field";
    EXPECT_THAT(ParseDepthLines(file), ElementsAre(ExchangeDepth{{.lon = 6450000, .lat = 35701230}, 12.5}));
}

TEST_F(ExchangeTest, EveryWaypointsTagsGoOutFromItsOwnNote) {
    const QByteArray file =
        "$PZWQR,0,0,Tags\r\n"
        "$PZWQP,8,6000.000,N,01000.000,E,25,50,120\r\n"
        "$PZWQP,9,6000.000,N,01000.000,E,30,0,95,0,L,N,0\r\n"
        "$PZWQI,{FR}Bergen\r\n"
        "$PZWQP,9,6010.000,N,01000.000,E,30,40,95,0,L,N,0\r\n"
        "$PZWQI,{IM}/pictures/pier.png\r\n"
        "$PZWQI,{TO}Floro\r\n"
        "$PZWQI,{OW}Pilot\r\n"
        "$PZWQI,Slow ahead\r\n";
    const QByteArray written = Export(ImportRoute(file));
    // The writer uses a fixed order, {TO}, {OW}, {IM} and then the plain text, although the file
    // read here has {IM} first. The tags must also stay with the last waypoint and not be gathered
    // at the start of the route.
    EXPECT_TRUE(
        written.endsWith("$PZWQP,9,6010.000,N,01000.000,E,30,40,95,0,L,N,0\r\n"
                         "$PZWQI,{TO}Floro\r\n"
                         "$PZWQI,{OW}Pilot\r\n"
                         "$PZWQI,{IM}/pictures/pier.png\r\n"
                         "$PZWQI,Slow ahead\r\n"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("$PZWQI,{FR}Bergen\r\n"));
}

TEST_F(ExchangeTest, UndoBringsBackTheRouteUnderItsIdOrLeavesItAsItIs) {
    EXPECT_FALSE(data.snapshot.Info());
    R_typ route = ImportRoute(kVoyage);
    ASSERT_TRUE(data.snapshot.SaveRouteSnapshot(route, RouteOperation::kEdit));
    data.route_editor.DeleteWaypoint(route, 1);
    EXPECT_EQ(data.snapshot.Info()->UndoQuestion(),
              "Undo edit operation on the route 'Tromsø, inner'?\nThe restored route will be selected.");
    {
        // The failures last only as long as this object, so the block ends before the route is
        // checked. A failed restore must leave the edited route with its two waypoints, and a
        // later one must still succeed.
        const BrokenDisk disk;
        EXPECT_FALSE(data.snapshot.Restore());
    }
    EXPECT_EQ(Loaded(route.id).Count(), 2);

    EXPECT_EQ(data.snapshot.Restore(), route.id);
    EXPECT_EQ(Export(Loaded(route.id)), kVoyage);
    EXPECT_FALSE(data.snapshot.RouteUndoAvailable());

    // Overwrites the snapshot with text that holds no route. Restoring must then fail without
    // touching the stored route, which still has its three waypoints.
    folder.Write("Data/RouteSnapshot.lst", "ruined");
    EXPECT_FALSE(data.snapshot.Restore());
    EXPECT_EQ(Loaded(route.id).Count(), 3);
}

// As the importer does, only a name that begins "id: " is taken for a name of the id kind.
TEST_F(ExchangeTest, ANameOfTheIdKindIsLeftOutOfTheSnapshot) {
    for (const auto& [name, asked] : std::vector<std::pair<QString, QString>>{{"id: 4", "with id '%1'?"},
                                                                              {"Madrid: north", "'Madrid: north'?"},
                                                                              {"Bay id: 4", "'Bay id: 4'?"},
                                                                              {"Bay 4", "'Bay 4'?"}}) {
        const R_typ route = NewRoute({At(60, 5), At(61, 5)}, name);
        ASSERT_TRUE(data.snapshot.SaveRouteSnapshot(route, RouteOperation::kEdit));
        // A name of the id kind is replaced by the id the route has now, which need not be the
        // number in the name.
        const QString named = asked.contains("%1") ? asked.arg(route.id) : asked;
        EXPECT_TRUE(data.snapshot.Info()->UndoQuestion().startsWith("Undo edit operation on the route " + named))
            << name.toStdString();
        database.DeleteUserObject(route.id);
    }
}

// A route chosen from a file is named after the file only when it has no name of its own.
TEST_F(ExchangeTest, ARouteReadFromAFileKeepsAnyNameButOneMadeUpFromAnId) {
    for (const auto& [name, kept] : std::vector<std::pair<QByteArray, QString>>{
             {"id: 12", "Harbour"}, {"", "Harbour"}, {"Madrid: north", "Madrid: north"}, {"Bay id: 4", "Bay id: 4"}}) {
        // The copy is needed because replace changes the array in place, and kVoyage is shared
        // with other tests.
        const QByteArray file = QByteArray(kVoyage).replace("Troms\xF8, inner", name);
        const ImportReport report = Import(file, ImportOptions::OneRoute(), "Harbour.lst");
        ASSERT_EQ(report.routes, 1) << name.toStdString();
        EXPECT_EQ(Loaded(report.route_id).name, kept) << name.toStdString();
    }
}

TEST_F(ExchangeTest, UndoingADeleteSparesTheRouteThatHasSinceTakenTheId) {
    const R_typ deleted = NewRoute({At(60, 5), At(61, 5)});
    data.snapshot.SaveRouteSnapshot(deleted, RouteOperation::kDelete);
    database.DeleteUserObject(deleted.id);
    const R_typ newer = NewRoute({At(50, 5)});
    // The rest of the test depends on the freed id being given out again, so it stops here if that
    // does not happen.
    ASSERT_EQ(newer.id, deleted.id);
    EXPECT_FALSE(data.snapshot.SaveRouteSnapshot(newer, RouteOperation::kEdit));
    // The refused snapshot has not displaced the one for the delete, so the question still
    // concerns the deleted route.
    EXPECT_TRUE(data.snapshot.Info()->UndoQuestion().startsWith("Undo delete operation on the route with id '1'?"));

    const R_typ restored = Loaded(data.snapshot.Restore().value());
    EXPECT_EQ(Positions(restored), Positions(deleted));
    // The old id is taken, so the route comes back under a new one, and its made-up name follows
    // that id. Restoring again returns the same route rather than making a third, and the newer
    // route keeps its waypoints.
    EXPECT_EQ(restored.name, "id: 2");
    EXPECT_EQ(data.snapshot.Restore(), restored.id);
    EXPECT_EQ(Positions(Loaded(newer.id)), Positions(newer));
}

TEST_F(ExchangeTest, ReceivedSentencesBuildObjectsAndClearTheTemporaryOnes) {
    for (const char* sentence :
         {"$PZWQP 0 5900.000 N 01000.000 E", "$PZWQS 001 10 5900.000 N 01000.000 E    Lasting",
          "$PZWQS 120 77 5901.000 N 01000.000 E", "$PZWQP 0 5901.000 N 01000.000 E", "$PZWQP 0 5903.000 N 01000.000 E",
          "$PZWQX", "$PZWQP 0 5909.000 N 01000.000 E", "$PZWQS 999 1 5905.000 N 01000.000 E"}) {
        data.received_objects.ReceiveRoutePoints(sentence);
    }
    const StoredLine line = ReadLine(database, 200001).value();
    // The point sent before any line was begun and the one after $PZWQX are ignored. The line's
    // own sentence adds no point either, which leaves 5901 and 5903, two miles apart.
    EXPECT_THAT(line.points, SizeIs(2));
    EXPECT_EQ(line.header.LengthMiles(), 2);

    // This sentence clears the temporary objects. The line sent with code 120 goes, while the
    // symbol sent with code 001 stays.
    data.received_objects.ReceiveRoutePoints("$PZWQS 100 0 0 0 0 0");
    EXPECT_THAT(All(ObjectKind::kLine), IsEmpty());
    ASSERT_THAT(All(ObjectKind::kSymbol), SizeIs(1));
    EXPECT_EQ(database.Object(20001)->name, "Lasting");
    EXPECT_EQ(database.Object(20001)->type, 10);
}

// Each point sentence after a line's own has the next number, also when it cannot be read.
TEST_F(ExchangeTest, AReceivedPointThatCannotBeReadKeepsItsNumber) {
    for (const char* sentence : {"$PZWQS 120 77 5901.000 N 01000.000 E", "$PZWQP 0 5901.000 N 01000.000 E",
                                 "$PZWQP 0 5902.000 Q 01000.000 E", "$PZWQP 0 5903.000 N 01000.000 E"}) {
        data.received_objects.ReceiveRoutePoints(sentence);
    }
    const std::vector<UserPointRecord> points = database.Points(200001).value();
    std::vector<int> numbers;
    for (const UserPointRecord& point : points) numbers.push_back(point.number);
    EXPECT_THAT(numbers, ElementsAre(1, 3));
}

TEST_F(ExchangeTest, AStreamerLineIsStoredOnceHoweverOftenItIsSent) {
    const GeoPoint from = ToGeoPoint(LatLon{59, 10});
    const GeoPoint to = ToGeoPoint(LatLon{59.05, 10});
    AddStreamerLine(database, from, to, 1);
    AddStreamerLine(database, from, to, 2);
    ASSERT_THAT(All(ObjectKind::kLine), SizeIs(1));
    const StoredLine line = ReadLine(database, All(ObjectKind::kLine).front().id).value();
    // The second call differs only in its last argument and must find the line already there. The
    // ends are compared after conversion because lines are stored in 1/10000 minutes.
    EXPECT_THAT(line.points, ElementsAre(ToMinutePoint(from), ToMinutePoint(to)));
    EXPECT_EQ(line.header.Colour(), user_colour::kYellow);
}

// The tens of a line's type say whether it is hatched once it is closed: 10 to 19 are, 20 and up are outlines. Colour
// 10 is the tens digit's 0, so its hatched area is type 10 and its outlines 20 and 30.
TEST_F(ExchangeTest, AHatchedAreaOfColourTenCanBeMadeAndEveryStoredTypeKeepsItsLook) {
    struct Case {
        int type;
        bool closed;
        int colour;
        std::optional<bool> filled;  ///< As the object window shows it.
    };
    RouteBuffers routes;
    const DetailStore details(data, routes, settings, clock);
    int minutes = 0;
    // Types 110 and 120 show that the hundreds play no part: they look like 10 and 20. An open
    // line has no answer to whether it is filled, hence the empty value.
    for (const Case& c : {Case{10, true, 10, true}, Case{10, false, 10, {}}, Case{20, true, 10, false},
                          Case{30, true, 10, false}, Case{15, true, 5, true}, Case{25, true, 5, false},
                          Case{5, false, 5, {}}, Case{110, true, 10, true}, Case{120, true, 10, false}}) {
        // Each case lies one minute further north than the one before, so that no two lines start
        // at the same position.
        StoredLine line{
            .header = {.kind = ObjectKind::kLine, .type = static_cast<std::uint16_t>(c.type)},
            .points = {{.lat = 21000000 + 10000 * minutes}, {.lon = 10000, .lat = 21000000 + 10000 * minutes}},
            .closed = c.closed};
        ++minutes;
        ASSERT_EQ(WriteLine(database, line), RecordResult::kOk);
        const StoredLine stored = ReadLine(database, line.header.id).value();
        EXPECT_EQ(stored.header.type, c.type) << "stored as it came";
        EXPECT_EQ(stored.header.Colour(), c.colour) << c.type;
        EXPECT_EQ(stored.closed && stored.header.IsFilled(), c.filled.value_or(false)) << c.type << " hatched";
        EXPECT_EQ(details.Describe({.id = line.header.id})->details.filled, c.filled) << c.type;
    }
    for (const auto& [kind, type, filled] :
         {std::tuple(ObjectKind::kZone, 20, true), std::tuple(ObjectKind::kZone, 21, false),
          std::tuple(ObjectKind::kField, 10, true)}) {
        const UserObjectRecord shape{.kind = kind, .type = static_cast<std::uint16_t>(type)};
        EXPECT_EQ(shape.IsFilled(), filled) << "a zone or field is hatched up to type 20, as it is drawn: " << type;
    }

    // The line tool and the object window make and change it; its style stays with each new colour.
    UserObjectRecord area{.kind = ObjectKind::kLine, .type = 10};
    area.SetFilled(true);
    EXPECT_EQ(area.type, 10);
    area.SetFilled(false);
    // An outline is 20 plus the colour, so colour 10 gives 30, red gives 21 and blue 22. A hatched
    // area is 10 plus the last digit of the colour, so colour 10 gives 10 again.
    EXPECT_EQ(area.type, 30);
    area.SetColour(user_colour::kRed);
    EXPECT_EQ(area.type, 21);
    area.SetFilled(true);
    area.SetColour(10);
    EXPECT_EQ(area.type, 10);
    UserObjectRecord outline{.kind = ObjectKind::kLine, .type = 20};
    outline.SetColour(10);
    EXPECT_EQ(outline.type, 20) << "the same colour changes nothing";
    outline.SetColour(user_colour::kBlue);
    EXPECT_EQ(outline.type, 22) << "an outline is not hatched by a new colour";

    // What other consoles send keeps its type: an area of colour 10 comes as 20, its line as 10, open.
    for (const char* sentence :
         {"$PZWQS 030 10 5800.000 N 01000.000 E", "$PZWQP 0 5800.000 N 01000.000 E", "$PZWQP 0 5801.000 N 01000.000 E",
          "$PZWQP 0 5801.000 N 01001.000 E", "$PZWQS 020 10 5810.000 N 01000.000 E", "$PZWQP 0 5810.000 N 01000.000 E",
          "$PZWQP 0 5811.000 N 01000.000 E"}) {
        data.received_objects.ReceiveRoutePoints(sentence);
    }
    const auto received = [&](int minutes_north) {
        return ReadLine(
                   database,
                   database.ObjectStartingAt(ObjectKind::kLine, {6000000, 58 * 600000 + minutes_north * 10000})->id)
            .value();
    };
    const StoredLine received_area = received(0);
    // An area gets its colour plus 10, here 10 + 10 = 20, which by its tens is an outline. Whether
    // it is closed is therefore kept apart from the type, as type 10 below is an open line.
    EXPECT_EQ(received_area.header.type, 20);
    EXPECT_TRUE(received_area.closed);
    const StoredLine received_line = received(10);
    EXPECT_EQ(received_line.header.type, 10);
    EXPECT_FALSE(received_line.closed);

    // And so does a file's: an area is its colour plus 10, and closed; a line stays open whatever its colour.
    ImportAll(
        "$PZWQS,30,5,5820,N,01000,E,Area\n$PZWQP,0,5820,N,01000,E\n$PZWQP,0,5821,N,01000,E\n"
        "$PZWQS,20,5,5830,N,01000,E,Line\n$PZWQP,0,5830,N,01000,E\n$PZWQP,0,5831,N,01000,E\n");
    const StoredLine imported_area = received(20);
    EXPECT_EQ(imported_area.header.type, 15);
    EXPECT_TRUE(imported_area.closed && imported_area.header.IsFilled());
    const StoredLine imported_line = received(30);
    EXPECT_EQ(imported_line.header.type, 5);
    EXPECT_FALSE(imported_line.closed);
}

}  // namespace
}  // namespace kestrova
