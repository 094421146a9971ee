/*
 * Exercises the recording of own ship's track, the ring of recent positions, target histories,
 * cutting, and routes made from tracks. AddPoint stores points in the database while a recording
 * is open, and the picture follows once they are written; otherwise they go into the ring in the
 * settings. The settings also hold the id and point count of the open recording, and tests alter
 * these and call data.Open() again to imitate a sudden stop. The simplification that finds a
 * route's corners is also tested by itself on plane points.
 */
#include <QTest>

#include "core/state/target_table.h"
#include "held_disk.h"
#include "user_data_fixture.h"
#include "userdata/tracks/simplification.h"
#include "userdata/tracks/track_points.h"

namespace kestrova {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Points a tenth of a mile apart.
GeoPoint Step(int step) {
    return At(10 + step / 600.0, 5);
}

struct TracksTest : UserDataTest {
    // Adds both ends of the range too, in one transaction. Whether the points are recorded or go
    // into the ring depends on whether a track is open.
    void Sail(int from, int to) {
        database.Transact([&] {
            for (int step = from; step <= to; ++step)
                own.AddPoint({.position = Step(step), .speed = 123, .depth = 456}, 0.1);
        });
    }
    // Runs a whole recording. The positions must not be empty, and the id is read while the track
    // is still open, when the settings are sure to name it.
    std::int32_t Record(const std::vector<GeoPoint>& positions) {
        EXPECT_TRUE(own.StartTrack(positions.front()));
        const std::int32_t id = settings.RecordingTrackId;
        database.Transact([&] {
            for (const GeoPoint position : positions) own.AddPoint({.position = position}, 0.1);
        });
        own.CloseTrack(positions.back());
        return id;
    }
    const std::vector<GeoPoint>& PointsOf(std::int32_t id) { return data.picture.Find(id)->line.Points(); }

    OwnTrack& own = data.own_track;
};

TEST_F(TracksTest, ARecordingIsStoredPointByPointAndCompletedOnClosing) {
    settings.OwnTrackColour = user_colour::kGreen;
    ASSERT_TRUE(own.StartTrack(Step(0)));
    Sail(0, 10);
    Sail(11, 20);
    EXPECT_THAT(PointsOf(1001), SizeIs(21));
    EXPECT_THAT(TrackBufferPoints(settings), SizeIs(1));
    EXPECT_EQ(ToTrackPoint(*database.Point(1001, 20)).depth, 456);
    // A track that is being recorded survives a delete: closing it still finds 21 points, whose 20
    // steps of 0.1 mile make 2.0.
    database.DeleteUserObject(1001);

    own.CloseTrack(Step(20));
    const UserObjectRecord track = database.Object(1001).value();
    EXPECT_THAT(std::tuple(track.count, track.LengthMiles(), track.Colour()), testing::FieldsAre(21, 2.0, 3));
    EXPECT_THAT(TrackBufferPoints(settings), IsEmpty());

    EXPECT_FALSE(own.StartTrack(Step(0)));
    EXPECT_FALSE(own.IsRecording());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TracksTest, TheTickDoesNotWaitForABusyDiskAndWhatReadsNextWaitsForTheWrite) {
    HeldDisk disk;
    ASSERT_TRUE(data.Open());
    ASSERT_TRUE(own.StartTrack(Step(0)));
    const std::int32_t id = settings.RecordingTrackId;

    // With the disk held, both calls must return without waiting. The settings count the points at
    // once, while the picture stays empty until they are stored.
    disk.Hold();
    own.AddPoint({.position = Step(0)}, 0.1);
    own.AddPoint({.position = Step(1)}, 0.1);
    EXPECT_TRUE(disk.SyncWaiting());
    EXPECT_EQ(settings.recorded_points, 2);
    // Nothing is shown as stored before it is.
    EXPECT_THAT(PointsOf(id), IsEmpty());

    disk.Release();
    // Reading waits for the pending write, so both points are there. The picture learns of them
    // through the event loop, hence the wait on the next line.
    EXPECT_THAT(*database.Points(id), SizeIs(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return PointsOf(id).size() == 2; }));
    EXPECT_FALSE(disk.WaitedTooLong());
    EXPECT_THAT(errors, IsEmpty());
    // disk is a local and goes before the fixture does, so the database is closed while it still
    // exists.
    database.Close();
}

TEST_F(TracksTest, APointThatCannotBeWrittenIsReportedAfterwards) {
    ASSERT_TRUE(own.StartTrack(Step(0)));
    {
        const BrokenDisk disk;
        own.AddPoint({.position = Step(0)}, 0.1);
        // Reading waits for the queued write, so the failure happens while the disk is still
        // broken. The report comes later, through the event loop.
        database.Points(settings.RecordingTrackId);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }));
    EXPECT_EQ(errors.front().caption, "SavePoint ERROR, Database will be rebuilt!");
    EXPECT_FALSE(errors.front().fatal);
}

TEST_F(TracksTest, AFullTrackGoesOnInANewOneWithoutAGap) {
    own.StartTrack(Step(0));
    // Adds kMaxPointNumber + 2 points. The first track ends full at Step(kMaxPointNumber - 1), and
    // the second repeats that point before the two that are left.
    Sail(0, kMaxPointNumber + 1);
    EXPECT_EQ(database.Object(1001)->count, kMaxPointNumber);
    EXPECT_EQ(settings.RecordingTrackId, 1002);
    EXPECT_THAT(PointsOf(1002), ElementsAre(PointsOf(1001).back(), Step(kMaxPointNumber), Step(kMaxPointNumber + 1)));
}

TEST_F(TracksTest, AfterASuddenStopTheRecordingGoesOnAlsoWhenTheSettingsHadNotHeardOfIt) {
    own.StartTrack(Step(0));
    Sail(0, 9);
    settings.recorded_points = 3;  // As last saved.
    // The settings speak of 3 points where 10 are stored. Opening has to go by the database, or
    // the next points would land among the stored ones; with two more there must be 12.
    data.Open();
    Sail(10, 11);
    EXPECT_THAT(PointsOf(1001), SizeIs(12));

    // A new track is started, and the program stops before the settings are saved.
    own.StartTrack(Step(20));
    Sail(20, 25);
    // Puts the settings back to the older track, as if the start of 1002 had not been saved.
    // Opening finds the newer one, resumes it and completes 1001, whose 12 points make 11 steps or
    // 1.1 miles.
    settings.RecordingTrackId = 1001;
    settings.recorded_points = 12;
    data.Open();
    EXPECT_EQ(settings.RecordingTrackId, 1002);
    EXPECT_EQ(database.Object(1001)->LengthMiles(), 1.1);
    Sail(26, 27);
    // The points of an own track are numbered from 0: Step(20) is number 0, so Step(27) is number
    // 7.
    EXPECT_EQ(database.Point(1002, 7)->position, ToMinutePoint(Step(27)));

    own.CloseTrack(Step(27));
    // A closed track is not resumed, even when the settings still name it.
    settings.RecordingTrackId = 1002;
    data.Open();
    EXPECT_FALSE(own.IsRecording());
    EXPECT_EQ(database.Object(1002)->count, 8);
}

// Own ship starts where the last run left her, also when the program stopped in the middle of a recording.
TEST_F(TracksTest, TheLastPositionIsTheNewestPointOfTheRecordingOrElseOfTheRing) {
    const GeoPoint oldest = At(54, 10);
    const GeoPoint newest = At(54.5, 10.5);
    const GeoPoint kept = At(55, 11);
    struct Case {
        const char* ring;
        int head;
        GeoPoint expected;
    };
    // A ring that has come round to its first slot again, one part filled, and one emptied by a stored track.
    for (const auto& [ring, head, expected] :
         {Case{"round", 0, newest}, Case{"part", 3, newest}, Case{"empty", 0, kept}}) {
        SCOPED_TRACE(ring);
        settings.OwnTrackRing.fill({});
        const bool empty = qstrcmp(ring, "empty") == 0;
        // The head is the slot to be written next, so the newest point is just before it: slot 2
        // for head 3, and for head 0 the last slot of the ring.
        const int newest_slot = (head + kOwnTrackSlots - 1) % kOwnTrackSlots;
        for (int slot = 0; slot < kOwnTrackSlots; ++slot) {
            if (qstrcmp(ring, "part") == 0 && slot >= head) break;
            settings.OwnTrackRing[slot] = {.used = !empty, .position = slot == newest_slot ? newest : oldest};
        }
        // No slot is in use in an emptied ring, yet the position in the first one still counts as
        // the last known.
        if (empty) settings.OwnTrackRing[0].position = kept;
        settings.OwnTrackHead = head;
        EXPECT_EQ(own.LastPosition(), expected);
    }

    // While a track is recorded the ring holds only its first point.
    settings.OwnTrackRing.fill({});
    settings.OwnTrackHead = 0;
    ASSERT_TRUE(own.StartTrack(Step(0)));
    EXPECT_FALSE(own.LastPosition().IsSet()) << "nothing recorded yet";
    Sail(0, 30);
    data.Open();
    EXPECT_EQ(own.LastPosition(), Step(30));
    own.CloseTrack(Step(30));
    // With the track closed, points go into the ring again, and these must win over the end of the
    // stored track.
    Sail(31, 32);
    EXPECT_EQ(own.LastPosition(), Step(32));
}

TEST_F(TracksTest, ATrackOfNothingButAJumpIsDropped) {
    // The two points are 11 miles apart, and after closing no track may be left of them.
    Record({Step(0), Step(110)});
    EXPECT_THAT(All(ObjectKind::kTrack), IsEmpty());
}

TEST_F(TracksTest, TheRingHoldsTheLastPositionsAndIsStoredOldestFirst) {
    Sail(0, 0);
    EXPECT_FALSE(own.StoreTrackBuffer());
    Sail(1, 799);
    // Starting a recording leaves the ring as it is. Of the 800 positions added it has kept 720,
    // steps 80 to 799.
    own.StartTrack(Step(799));
    const std::int32_t id = own.StoreTrackBuffer().value();
    ASSERT_THAT(PointsOf(id), SizeIs(720));
    EXPECT_EQ(PointsOf(id).front(), Step(80));
    // The start in the record is not the track's first point but the newest position, one unit
    // further north.
    EXPECT_EQ(database.Object(id)->start.lat, ToMinutePoint(Step(799)).lat + 1);
    EXPECT_THAT(TrackBufferPoints(settings), IsEmpty());
}

TEST_F(TracksTest, ATargetsHistoryIsStoredFromFivePointsOn) {
    Arpa_typ target{.id = 1000};
    for (int step = 0; step < 4; ++step) target.track.push_back({Step(step)});
    EXPECT_FALSE(data.tracks.SaveTargetTrack(target));
    target.track.push_back({Step(4), 900, 55, 7});
    EXPECT_EQ(data.tracks.SaveTargetTrack(target), 9001);
    EXPECT_EQ(database.Object(ObjectKind::kTrack, 9001)->name, "ARPA");
    // Unlike those of an own track, a target's points are numbered from 1, so number 5 is the
    // fifth, the one with course 900.
    EXPECT_EQ(ToTrackPoint(*database.Point(9001, 5)).course, 900);
    EXPECT_THAT(target.track, SizeIs(1));
}

TEST_F(TracksTest, CuttingMakesTwoTracksOrChangesNothing) {
    const std::int32_t id = Record({Step(0), Step(5), Step(10), Step(15), Step(20)});
    {
        const BrokenDisk disk;
        EXPECT_FALSE(data.tracks.CutTrack(id, 2));
    }
    // Index 4 is the last point, and cutting there would leave nothing for a second track.
    EXPECT_FALSE(data.tracks.CutTrack(id, 4));
    EXPECT_THAT(*database.Points(id), SizeIs(5));

    // The point at index 2 stays as the end of the first track. The step from Step(10) to Step(15)
    // belongs to neither, so the second is 0.5 mile long.
    EXPECT_TRUE(data.tracks.CutTrack(id, 2));
    EXPECT_THAT(PointsOf(id), ElementsAre(Step(0), Step(5), Step(10)));
    EXPECT_THAT(PointsOf(id + 1), ElementsAre(Step(15), Step(20)));
    EXPECT_EQ(database.Object(id + 1)->LengthMiles(), 0.5);
}

TEST_F(TracksTest, ATrackBecomesARouteOfItsCornersAlsoAcross180Degrees) {
    settings.track_to_route_tolerance = 5;
    std::vector<GeoPoint> positions;
    // Goes east along 40° south to 180.2, which is 179.8 west, and then north. The second loop
    // starts at 1 so that the corner is not added twice.
    for (int step = 0; step <= 40; ++step) positions.push_back(At(-40, 179.8 + step / 100.0));
    for (int step = 1; step <= 20; ++step) positions.push_back(At(-40 + step / 100.0, -179.8));
    const R_typ route = Loaded(data.tracks.CreateRouteFromTrack(Record(positions)).value());
    EXPECT_THAT(Positions(route), ElementsAre(At(-40, 179.8), At(-40, -179.8), At(-39.8, -179.8)));
}

TEST_F(TracksTest, ARouteFromATrackCutsItsShiftedCornersToWholeUnits) {
    // An arc of 10' radius near the equator, where the work plane is the chart's own units, bulging to the NNE.
    settings.track_to_route_tolerance = 25;
    std::vector<GeoPoint> positions;
    std::vector<QPointF> plane;
    // The middle of the arc is at 10 degrees, so its corner is shifted in both x and y. The same
    // rounded points serve as track and as plane input, which makes the two results comparable.
    for (int degrees = -20; degrees <= 40; ++degrees) {
        const MinutePoint point{.lon = static_cast<std::int32_t>(std::lround(100000 * std::sin(degrees * M_PI / 180))),
                                .lat = static_cast<std::int32_t>(std::lround(100000 * std::cos(degrees * M_PI / 180)))};
        positions.push_back(ToGeoPoint(point));
        plane.emplace_back(point.lon, point.lat);
    }
    const std::vector<QPointF> kept = SimplifyPolyline(plane, 2500);
    ASSERT_THAT(kept, SizeIs(3));
    const QPointF corner = kept[1];
    const auto cut_off = [](double value) { return std::abs(value - std::trunc(value)); };
    // Cutting and rounding differ only for a fraction of at least one half: 0.7 is cut to 0 but
    // rounded to 1. Without this the last check could not tell them apart.
    ASSERT_GT(std::max(cut_off(corner.x()), cut_off(corner.y())), 0.5) << "rounding would give another unit";

    const R_typ route = Loaded(data.tracks.CreateRouteFromTrack(Record(positions)).value());
    const MinutePoint cut{.lon = static_cast<std::int32_t>(std::trunc(corner.x())),
                          .lat = static_cast<std::int32_t>(std::trunc(corner.y()))};
    EXPECT_THAT(Positions(route), ElementsAre(positions.front(), ToGeoPoint(cut), positions.back()));
}

TEST(SimplificationTest, EveryPointStaysWithinTheToleranceOfFarFewer) {
    for (const bool closed : {false, true}) {
        std::vector<QPointF> points;
        for (int step = 0; step < 600; ++step) {
            const double radius = 100 + 10 * std::sin(step / 9.0);
            points.emplace_back(radius * std::cos(step / 100.0), radius * std::sin(step / 100.0));
        }
        // The curve covers 6 radians, not quite a full turn, so only this repeated point closes
        // it, and it must still end the kept line.
        if (closed) points.push_back(points.front());
        const std::vector<QPointF> kept = SimplifyPolyline(points, 2);
        EXPECT_LT(kept.size(), 60u);
        EXPECT_EQ(kept.front() == kept.back(), closed);
        // Measures to the nearest part of the whole kept line, since a shifted corner need not be
        // one of the input points.
        for (const QPointF& point : points) {
            double nearest = 1e9;
            for (std::size_t leg = 1; leg < kept.size(); ++leg) {
                nearest = std::min(nearest, PointToSegmentDistance(point, kept[leg - 1], kept[leg]));
            }
            EXPECT_LE(nearest, 2);
        }
    }
}

TEST(SimplificationTest, ShiftingACornerOutwardsSavesTwoSplits) {
    // This arc bulges 13.4 from its chord, so it is split at the top. Moving that corner out from
    // 100 to 102.5 brings both halves within the tolerance, where each would otherwise be split
    // again.
    std::vector<QPointF> arc;
    for (int degrees = -30; degrees <= 30; ++degrees) {
        arc.emplace_back(100 * std::sin(degrees * M_PI / 180), 100 * std::cos(degrees * M_PI / 180));
    }
    // Each half bulges 3.4 from its chord.
    const std::vector<QPointF> kept = SimplifyPolyline(arc, 2.5);
    ASSERT_THAT(kept, SizeIs(3));
    EXPECT_NEAR(kept[1].y(), 102.5, 0.01);
    EXPECT_THAT(SimplifyPolyline(arc, 0), SizeIs(61));
}

}  // namespace
}  // namespace kestrova
