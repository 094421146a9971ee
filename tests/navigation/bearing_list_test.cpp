/*
 * Tests the bearing list, the geometry of its lines and its two file formats. Bearings are made
 * from one fixed place and time, so lengths, angles and written fields can be worked out by hand.
 * The list tests edit, tick and delete entries by index and id, and the geometry tests cover moved
 * lines and estimated positions. The file tests write records, in part damage the bytes, and read
 * them back.
 */
#include "navigation/bearings/bearing_list.h"

#include <gtest/gtest.h>

#include "geo/geodesy.h"
#include "navigation/bearings/bearing_files.h"
#include "platform/text.h"

namespace kestrova {
namespace {

const QDateTime kTaken(QDate(2025, 3, 5), QTime(14, 7, 9), Qt::UTC);
const GeoPoint kOslo = ToGeoPoint(LatLon{59.5, 10.25});

// The observer end is kOslo; the far end is laid off from it, so length and bearing are known
// beforehand.
TBearings Bearing(double miles, double bearing = 45, BearingKind kind = BearingKind::kOwnShipToCursor) {
    return MakeBearing(kOslo, RL_DirPosComputation(kOslo, miles, bearing), kTaken, kind, false);
}

// EditNote returns true for just the two edits that change the kind. Turning into a range puts the
// rounded length into the note, 3.456 becoming 3.46, and text added behind it keeps the range. An
// emptied note turns it back, and an index outside the list returns false.
TEST(BearingList, NoteEditsTurnBearingsIntoRangesAndBack) {
    BearingListState list;
    list.Append(Bearing(3.456));
    EXPECT_FALSE(list.EditNote(0, "range", false));
    EXPECT_EQ(list.BearingList[0].Note, "range");
    EXPECT_TRUE(list.EditNote(0, "Range ", true));
    EXPECT_EQ(list.BearingList[0].Kind, BearingKind::kRange);
    EXPECT_EQ(list.BearingList[0].Note, "Range 3.46 NM");
    EXPECT_FALSE(list.EditNote(0, "Range 3.46 NM buoy", false));
    EXPECT_EQ(list.BearingList[0].Kind, BearingKind::kRange);
    EXPECT_TRUE(list.EditNote(0, "", false));
    EXPECT_EQ(list.BearingList[0].Kind, BearingKind::kOwnShipToCursor);
    EXPECT_FALSE(list.EditNote(7, "x", false));
}

TEST(BearingList, ButtonsFollowTheTicks) {
    BearingListState list;
    BearingButtons buttons = list.Buttons();
    EXPECT_TRUE(buttons.exchange);  // Import.
    EXPECT_FALSE(buttons.re_anchor || buttons.save_ep || buttons.all || buttons.print);
    for (int i = 0; i < 4; ++i) list.Append(Bearing(1 + i));
    list.BearingList[1].Ticked = true;
    buttons = list.Buttons();
    EXPECT_TRUE(buttons.save_ep && buttons.remove && buttons.print && buttons.all);
    list.TickAll(true);
    EXPECT_FALSE(list.Buttons().save_ep);  // Four are too many for an EP.
    // Leaves entries 1 and 3 ticked, so ids 0 and 2 survive. Ids stay with their bearings while
    // indexes close up: id 2 now has index 1, and the selection must lie within the shorter list.
    list.BearingList[0].Ticked = list.BearingList[2].Ticked = false;
    list.DeleteTicked();
    ASSERT_EQ(list.BearingList.size(), 2u);
    EXPECT_EQ(list.BearingList[0].Id, 0u);
    EXPECT_EQ(list.BearingList[1].Id, 2u);
    EXPECT_EQ(list.SelectedIndex, 1);
    EXPECT_EQ(list.IndexOfId(2), 1);
    EXPECT_EQ(list.IndexOfId(3), -1);
}

// The picked point becomes the To end and the bearing stays at 90. At first the 2 NM line grows to
// 2 x 1.25 = 2.5 NM. Once it is a LOP that quarter is not added again, or repeated moves would
// stretch the line.
TEST(BearingList, ReAnchoringMovesTheLineParallel) {
    TBearings bearing = Bearing(2, 90);
    // A point 1 NM from the observer end: the line keeps its 2 NM, and grows by a quarter as it becomes a LOP.
    const GeoPoint near = RL_DirPosComputation(kOslo, 1, 0);
    bearing = ReAnchored(bearing, near);
    EXPECT_NEAR(bearing.Length, 2.5, 1e-5);
    EXPECT_TRUE(bearing.IsLop);
    EXPECT_EQ(bearing.To, near);
    EXPECT_NEAR(RL_InvPosComputation(bearing.From, bearing.To).bearing, 90, 0.01);
    // Again, at a point 3 NM from the new observer end: now a LOP, so it takes that distance as it is.
    const GeoPoint far = RL_DirPosComputation(bearing.From, 3, 80);
    bearing = ReAnchored(bearing, far);
    EXPECT_NEAR(bearing.Length, 3, 1e-5);

    // A range is a circle, so its radius of 1.5 NM stays whatever the distance to the new point.
    TBearings range = Bearing(1.5, 90, BearingKind::kRange);
    range = ReAnchored(range, far);
    EXPECT_NEAR(range.Length, 1.5, 1e-5);
}

// One line gives its first end, two give their crossing, three the mean of the crossings that
// exist: (100,100) and (40,40) make (70,70). Two parallel lines have no crossing and so no
// position; neither has an empty list nor one of four lines.
TEST(BearingList, EstimatedPositionFromOneTwoOrThreeLines) {
    const QLine across(QPoint(0, 100), QPoint(200, 100));
    const QLine down(QPoint(100, 0), QPoint(100, 200));
    const QLine slant(QPoint(0, 0), QPoint(200, 200));
    EXPECT_EQ(EstimatedPositionPixel({across}), QPoint(0, 100));
    EXPECT_EQ(EstimatedPositionPixel({across, down}), QPoint(100, 100));
    EXPECT_EQ(EstimatedPositionPixel({across, QLine(QPoint(0, 150), QPoint(200, 150))}), std::nullopt);
    const QLine high(QPoint(0, 40), QPoint(200, 40));
    // 1 crosses 2 at (100,100) and 2 crosses 3 at (40,40); 3 and 1 are parallel.
    EXPECT_EQ(EstimatedPositionPixel({across, slant, high}), QPoint(70, 70));
    EXPECT_EQ(EstimatedPositionPixel({}), std::nullopt);
    EXPECT_EQ(EstimatedPositionPixel({across, down, slant, high}), std::nullopt);
}

TEST(BearingList, ObservationsAreDrawnFromWhereTheShipWas) {
    // Times are in days and the result in hours: 1/144 of a day is ten minutes, or 1/6 hour. The
    // current time comes first, and an observation later than it counts as 0 hours old, so the
    // origin is never put ahead of the ship.
    EXPECT_NEAR(HoursSinceObservation(0.5, 0.5 - 1.0 / 144), 1.0 / 6, 1e-9);
    EXPECT_EQ(HoursSinceObservation(0.4, 0.5), 0);
    // Ten minutes at 12 kn: 2 NM astern.
    const GeoPoint origin = ObservationOrigin(kOslo, 0, 12, 1.0 / 6);
    const RangeBearing back = InvPosComputation(kOslo, origin);
    EXPECT_NEAR(back.distance, 2, 1e-4);
    EXPECT_NEAR(back.bearing, 180, 1e-6);
}

TEST(BearingFiles, FieldsAreWrittenAsTheSpreadsheetExpects) {
    std::vector<TBearings> records{Bearing(1, 270)};
    // Only the far end is replaced, so the 270.0 and 1852 expected below are the stored bearing
    // and length, not values worked out again from the two ends.
    records[0].To = ToGeoPoint(LatLon{-33.25, -120.5});
    records[0].Note = "Lista; fyr";
    records[0].IsLop = true;
    const QByteArray file = WriteBearingsCsv(records, false);
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_GE(lines.size(), 2);
    // Splitting at the line feed removes it but leaves the carriage return, so the feed is put
    // back here and the row below ends in one.
    EXPECT_EQ(lines[0] + '\n', kBearingsCsvHeader);
    EXPECT_TRUE(lines[1].startsWith("59.500000;010.250000;-33.250000;-120.500000;2025-03-05;14:07:09;1;1;270.0;1852;"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("\"Lista; fyr\"\r"));
    // With the flag set and no record ticked, the file stops after the header.
    EXPECT_TRUE(WriteBearingsCsv(records, true).endsWith("Note\r\n"));
}

// Writing rounds, so what counts is that a list once read gives the same bytes again; drift would
// show within the five rounds. 359.96 lies where one decimal rounds up to a full circle, and the
// semicolon in the note must not split the field.
TEST(BearingFiles, SavedListReadsBackUnchangedSaveAfterSave) {
    std::vector<TBearings> records{Bearing(1), Bearing(3.456, 123.4, BearingKind::kRange), Bearing(0.2, 359.96)};
    records[0].Note = "A; B";
    QByteArray file = WriteBearingsCsv(records, false);
    for (int round = 0; round < 5; ++round) {
        const BearingsCsv read = ReadBearingsCsv(file);
        ASSERT_TRUE(read.header_matches);
        ASSERT_EQ(read.records.size(), records.size());
        EXPECT_TRUE(read.bad_lines.empty());
        const QByteArray again = WriteBearingsCsv(read.records, false);
        EXPECT_EQ(again, file) << "round " << round;
        file = again;
    }
    const BearingsCsv read = ReadBearingsCsv(file);
    EXPECT_NEAR(read.records[0].Length, 1, 1e-3);  // 1852 m, not 1851 cut to 0.99954 NM.
    EXPECT_EQ(read.records[0].Note, "A; B");
    EXPECT_EQ(read.records[1].Kind, BearingKind::kRange);
    EXPECT_EQ(read.records[0].Time, kTaken);
    EXPECT_NEAR(nrm2deg(read.records[0].From.Fi), 59.5, 1e-6);
}

TEST(BearingFiles, BadLinesAreLeftOutAndTheRestKept) {
    std::vector<TBearings> records{Bearing(1), Bearing(2)};
    records[0].Note = QString(300, u'x');  // Longer than any fixed-size read.
    QByteArray file = WriteBearingsCsv(records, false);
    const QList<QByteArray> lines = file.split('\n');
    QByteArray damaged = lines[0] + '\n' + lines[1] + '\n';
    damaged += QByteArray(lines[2]).replace("2025-03-05", "2025-02-30") + '\n';  // No such day.
    damaged += "garbage;line\r\n";
    damaged += "59.5;10.25;59.6;10.3;2025-03-05;10:00:00;0;1;045.0;100\r\n";  // No note at all.
    damaged += lines[2] + '\n';
    const BearingsCsv read = ReadBearingsCsv(damaged);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].Note.size(), 300);
    EXPECT_EQ(read.records[1].Note, "");
    EXPECT_EQ(read.bad_lines, (std::vector<int>{3, 4}));
}

// Only the line ending may differ. Another letter case fails, and so does a header without its
// line end.
TEST(BearingFiles, HeaderMustBeExact) {
    const QByteArray body = "59.5;10.25;59.6;10.3;2025-03-05;10:00:00;0;1;045.0;100;\"q\"uote\"\r\n";
    const QByteArray header(kBearingsCsvHeader);
    EXPECT_TRUE(ReadBearingsCsv(header + body).header_matches);
    EXPECT_TRUE(ReadBearingsCsv(QByteArray(header).replace("\r\n", "\n") + body).header_matches);
    EXPECT_FALSE(ReadBearingsCsv(header.toLower() + body).header_matches);
    EXPECT_FALSE(ReadBearingsCsv(header.chopped(2)).header_matches);
    EXPECT_EQ(ReadBearingsCsv(header + body).records.at(0).Note, "q");  // Cut at the second quote.
}

TEST(BearingFiles, TextListHoldsTheTickedLines) {
    std::vector<TBearings> records{Bearing(1), Bearing(3.456, 10, BearingKind::kRange), Bearing(2)};
    records[1].Ticked = records[2].Ticked = true;
    records[2].IsLop = true;
    records[2].Note = "pier";
    const QString text = FromCp1252(WriteBearingsText(records, kTaken));
    const QStringList lines = text.split("\r\n");
    // Title, a second line and the column heads come first, then the two ticked rows; the sixth
    // piece is what follows the last line end. The unticked bearing is missing.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("Bearing list, "));
    EXPECT_EQ(lines[2], "Time         Lat.         Lon.          Brg.    Rng.(NM)  LOP  Note");
    EXPECT_TRUE(lines[3].startsWith("05/03 14:07  59\u00B030.000'N  010\u00B015.000'E  010.0\u00B0    3.46"))
        << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("         ")) << lines[3].toStdString();  // The range text is taken out.
    EXPECT_TRUE(lines[4].endsWith("        X   pier"));
    // An empty list gives no text, not even the title.
    EXPECT_TRUE(WriteBearingsText({}, kTaken).isEmpty());
}

}  // namespace
}  // namespace kestrova
