/*
 * Checks how the user's own objects are kept for display, thinned out, picked with the pointer,
 * filtered, labelled and tested as dangers ahead. Objects are written to the database, and the
 * picture is then asked about them, so the tests also cover the way from one to the other.
 * Positions are mostly given in pixels of one fixed, rotated view centred on the date line, which
 * brings the change from 180 to -180 degrees into many cases. The filter and label tests need no
 * stored objects and build their records directly.
 */
#include "core/time/ship_time.h"
#include "user_data_fixture.h"
#include "userdata/objects/line_store.h"
#include "userdata/objects/mariner_dangers.h"
#include "userdata/picture/object_filter.h"
#include "userdata/picture/object_labels.h"
#include "userdata/picture/object_picker.h"
#include "userdata/tracks/simplification.h"

namespace kestrova {
namespace {

using namespace user_colour;
using testing::IsEmpty;
using testing::SizeIs;

struct PictureTest : UserDataTest {
    std::int32_t AddLine(const std::vector<GeoPoint>& points, int type, bool closed = false) {
        StoredLine line{.header = {.kind = ObjectKind::kLine, .type = static_cast<std::uint16_t>(type)},
                        .closed = closed};
        for (const GeoPoint point : points) line.points.push_back(ToMinutePoint(point));
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The id is
        // read only after the write, which fills it in.
        EXPECT_EQ(WriteLine(database, line), RecordResult::kOk);
        return line.header.id;
    }
    // Turns a place on the screen into a position, so distances in the tests can be given in
    // pixels whatever the rotation.
    GeoPoint Pixel(double x, double y) const { return view.ToGeo({x, y}); }

    const Viewport view{.centre = At(-30, 180), .rotation = 30, .size = {1000, 800}};
    UserPicture& picture = data.picture;
};

TEST_F(PictureTest, ItFollowsEveryChangeAndNeedsNoDatabaseAfterwards) {
    UserObjectRecord symbol = Add(UserObjectRecord::Symbol(Pixel(10, 10), 1, kRed, 0));
    const std::int32_t line = AddLine({At(-30, 179), At(-30, -179)}, kBlue);
    Add(UserObjectRecord::Shape(ObjectKind::kZone, At(-30, 179), At(-31, 179), kRed, 0));
    const std::int32_t gone = AddLine({Pixel(1, 1), Pixel(99, 99)}, kBlue);
    EXPECT_THAT(picture.ObjectsIn(ObjectKind::kSymbol, view.VisibleBox()), SizeIs(1));

    // The changes go to the database alone; the picture has to follow them by itself. The default
    // position lies outside the view, so the symbol disappears from it.
    symbol.start = {};
    database.UpdateObject(symbol);
    database.SetNote(line, kObjectNote, "Cable");
    database.DeleteUserObject(gone);
    // From here on the picture must answer from what it holds in memory.
    database.Close();
    EXPECT_THAT(picture.ObjectsIn(ObjectKind::kSymbol, view.VisibleBox()), IsEmpty());
    EXPECT_THAT(picture.ObjectsIn(ObjectKind::kZone, view.VisibleBox()), SizeIs(1));
    ASSERT_THAT(picture.ObjectsIn(ObjectKind::kLine, view.VisibleBox()), SizeIs(1));
    // The line runs two degrees across the date line. Taken the other way round, its box would
    // span 358 degrees and take in longitude 0.
    EXPECT_THAT(picture.ObjectsIn(ObjectKind::kLine, GeoRect::At(At(-30, 0))), IsEmpty());
    EXPECT_EQ(ObjectLabel(*picture.Find(line), settings), "(!)");
}

TEST_F(PictureTest, ALongLineGivesFewPointsThatLookTheSame) {
    std::vector<GeoPoint> points;
    // The wave moves one pixel to the right with each step, so points 10000 to 11000 cross the
    // 1000 pixels of the view.
    for (int step = 0; step < 20000; ++step) points.push_back(Pixel(step - 10000, 400 + 100 * std::sin(step / 80.0)));
    GradedLine line;
    // The points arrive as one large run, 300 single ones and another large run. The joins, at
    // 10201 and 10501, both lie in the visible part, so a fault in thinning across them would
    // show.
    line.Append(std::span(points).first(10201));
    for (const GeoPoint point : std::span(points).subspan(10201, 300)) line.Append({&point, 1});
    line.Append(std::span(points).subspan(10501));

    const Projection projection(view);
    std::vector<int> drawn;
    // The tolerance is half a pixel, converted to the projection's units.
    line.ForEachStretch(view.VisibleBox(), 0.5 / projection.PixelsPerUnit(), [&](std::span<const int> stretch) {
        drawn.insert(drawn.end(), stretch.begin(), stretch.end());
    });
    EXPECT_LT(drawn.size(), 200u);
    ASSERT_LE(drawn.front(), 10000);
    ASSERT_GE(drawn.back(), 11000);
    const auto pixel = [&](int index) { return projection.ToPixel(points[index]); };
    for (std::size_t leg = 1; leg < drawn.size(); ++leg) {
        // Each point left out is measured against the drawn leg that replaces it. The limit of
        // 0.51 is the half pixel with a little room for rounding.
        for (int index = drawn[leg - 1]; index < drawn[leg]; ++index) {
            ASSERT_LT(PointToSegmentDistance(pixel(index), pixel(drawn[leg - 1]), pixel(drawn[leg])), 0.51);
        }
    }
}

TEST_F(PictureTest, TheNearestObjectWithinTenPixelsIsPicked) {
    const auto picked = [&](double x, double y, ObjectKind kind, const ObjectPicker::Accept& accept = {}) {
        const auto hit = ObjectPicker(view, {x, y}).Pick(picture, kind, accept);
        return hit ? std::tuple(hit->object.id, hit->point_index, hit->on_point) : std::tuple(0, 0, false);
    };
    const int left = Add(UserObjectRecord::Symbol(Pixel(100, 100), 1, kRed, 0)).id;
    const int right = Add(UserObjectRecord::Symbol(Pixel(108, 100), 1, kRed, 0)).id;
    // The reach is ten pixels along each axis, not as a radius: this point is 10 off both ways,
    // about 14 in a straight line, and still hits. At 89 it is 11 off and misses.
    EXPECT_EQ(picked(90, 110, ObjectKind::kSymbol), std::tuple(left, 0, true));
    EXPECT_EQ(picked(89, 100, ObjectKind::kSymbol), std::tuple(0, 0, false));
    // The pointer is 5 pixels from the left symbol and 3 from the right. When the filter refuses
    // the right one, the left one is taken instead of nothing.
    EXPECT_EQ(picked(105, 100, ObjectKind::kSymbol), std::tuple(right, 0, true));
    EXPECT_EQ(picked(105, 100, ObjectKind::kSymbol, [&](const auto& object) { return object.id != right; }),
              std::tuple(left, 0, true));

    const int area = AddLine({Pixel(200, 200), Pixel(800, 200), Pixel(800, 600)}, 12, true);
    // The top side is only 1 pixel away, but the corner within reach goes first. The next two hits
    // are on sides: 9 pixels off side 1, and on side 2, which closes the area from its last point
    // to its first.
    EXPECT_EQ(picked(795, 201, ObjectKind::kLine), std::tuple(area, 1, true));
    EXPECT_EQ(picked(809, 400, ObjectKind::kLine), std::tuple(area, 1, false));
    EXPECT_EQ(picked(500, 400, ObjectKind::kLine), std::tuple(area, 2, false));
    // This point lies inside the area but 12 pixels from its nearest side, and the inside does not
    // count as a hit.
    EXPECT_EQ(picked(500, 212, ObjectKind::kLine), std::tuple(0, 0, false));

    R_typ route = NewRoute({Pixel(100, 700), Pixel(500, 700), Pixel(900, 700)});
    data.route_editor.AddCriticalPoint(route, 1, Pixel(505, 700), {WarningMode::kMiles, 1});
    EXPECT_EQ(ObjectPicker(view, {700, 705}).HitTestLeg(route), 1);
    EXPECT_EQ(ObjectPicker(view, {900, 705}).HitTestWaypoint(route)->index, 2);
    // The critical point wins, though it is 5 pixels away and waypoint 1 lies exactly under the
    // pointer.
    EXPECT_TRUE(ObjectPicker(view, {500, 700}).HitTestWaypoint(route)->critical);
    // This leg crosses longitude 0, on the far side of the earth, and must not be taken for one
    // through the view's centre at 180.
    EXPECT_FALSE(ObjectPicker(view, {500, 400}).HitTestLeg(NewRoute({At(-30, -1), At(-30, 1)})));
}

TEST_F(PictureTest, FiltersGoByDateAndColourButNeverHideAManOverboard) {
    const double today = std::floor(ToDayCount(clock.Utc()));
    const auto shows = [&](ObjectKind kind, int type, int days_old, int code = 1) {
        UserObjectRecord object =
            UserObjectRecord::Symbol({}, code, type, clock.UtcSeconds() - std::int64_t{days_old} * 86400);
        object.kind = kind;
        return ObjectFilter(settings, clock, data.marked_tracks).Shows(object);
    };
    EXPECT_TRUE(shows(ObjectKind::kSymbol, kGreen, 99));
    settings.obj_sel_fixed = true;
    settings.obj_sel_from = today - 20;
    settings.obj_sel_to = today - 10;
    settings.obj_sel_after = today - 2;
    // No symbol colour has been chosen, so even one made today is hidden. Man overboard symbols
    // and zones pass regardless of age.
    EXPECT_FALSE(shows(ObjectKind::kSymbol, kRed, 0));
    EXPECT_TRUE(shows(ObjectKind::kSymbol, kRed, 99, kManOverboardSymbol));
    EXPECT_TRUE(shows(ObjectKind::kZone, kRed, 99));

    RevealNewObject(settings, {.kind = ObjectKind::kLine, .type = 10 + kBlue});
    // The last digit of the type is the colour, so revealing 10 + kBlue admits 20 + kBlue too. An
    // age of 15 days falls in the span of 10 to 20 days ago, and 1 day is after today - 2; 5 days,
    // tested next, falls between the two.
    EXPECT_TRUE(shows(ObjectKind::kLine, 20 + kBlue, 15) && shows(ObjectKind::kLine, kBlue, 1));
    EXPECT_FALSE(shows(ObjectKind::kLine, kBlue, 5) || shows(ObjectKind::kLine, kGreen, 1) ||
                 shows(ObjectKind::kLine, 20, 1));
    EXPECT_TRUE(shows(ObjectKind::kLine, kRed, 5));

    settings.track_select_last_num_days = 3;
    EXPECT_TRUE(shows(ObjectKind::kTrack, kGreen, 3));
    EXPECT_FALSE(shows(ObjectKind::kTrack, kGreen, 4));
    // At 2000 the number of days sets no limit, and at 1000 the track's own date and colour
    // settings decide.
    settings.track_select_last_num_days = 2000;
    EXPECT_TRUE(shows(ObjectKind::kTrack, kGreen, 4000));
    settings.track_select_last_num_days = 1000;
    settings.trk_sel_after = today;
    settings.trk_sel_color = 0b100;
    EXPECT_TRUE(shows(ObjectKind::kTrack, kGreen, 0));
    EXPECT_FALSE(shows(ObjectKind::kTrack, kBlue, 0));
    // The records built by the lambda carry no id of their own, so marking track 0 marks them. A
    // marked track is shown despite its age and colour.
    data.marked_tracks.MarkTrack(0);
    EXPECT_TRUE(shows(ObjectKind::kTrack, kBlue, 9));
}

TEST_F(PictureTest, LabelsGiveTheDepthTheNameOrTheDate) {
    PictureObject mark{.record = UserObjectRecord::Symbol({}, 0, kBlack, clock.UtcSeconds())};
    EXPECT_EQ(ObjectLabel(mark, settings), "");
    settings.obj_show_date = mark.has_note = true;
    EXPECT_EQ(ObjectLabel(mark, settings), "01/06-26 (!)");
    mark.has_note = false;
    mark.record.name = "@12";
    mark.record.SetDepthMetres(12.3);
    // A depth takes the place of both name and date, although dates are still switched on. The
    // last argument asks for the name instead, and at 123.4 metres the decimal is dropped.
    EXPECT_EQ(ObjectLabel(mark, settings), "+ 12.3");
    EXPECT_EQ(ObjectLabel(mark, settings, true), "@12");
    mark.record.SetDepthMetres(123.4);
    EXPECT_EQ(ObjectLabel(mark, settings), "+ 123");
}

TEST_F(PictureTest, OnlyRedObjectsWhoseEdgeLiesAheadAreDangers) {
    const LookAheadSector sector{At(-30, 179.95), At(-29.95, -179.95), At(-30, -179.95), At(-30.05, -179.95)};
    // The second check leaves the sector's fourth point at its default and must find no danger,
    // whatever the object. Deleting the object leaves the picture empty for the next case.
    const auto is_danger = [&](std::int32_t id, SectorLines lines = SectorLines::kAll) {
        const bool danger = CheckMarinerDangerObjects(picture, sector, lines);
        EXPECT_FALSE(CheckMarinerDangerObjects(picture, {sector.origin, sector.port_end, sector.origin}));
        database.DeleteUserObject(id);
        return danger;
    };
    const auto shape = [&](ObjectKind kind, GeoPoint start, GeoPoint end) {
        return Add(UserObjectRecord::Shape(kind, start, end, kRed, 0)).id;
    };
    const std::vector<GeoPoint> across{At(-29, -179.99), At(-31, -179.99)};
    // At longitude -179.99 the port line has reached latitude -29.97 and the centre line is still
    // at -30. Ending at -29.99, this line crosses the first but not the second.
    const std::vector<GeoPoint> to_port{At(-29, -179.99), At(-29.99, -179.99)};
    EXPECT_TRUE(is_danger(AddLine(across, 121)));
    EXPECT_FALSE(is_danger(AddLine(across, kBlue)));
    EXPECT_TRUE(is_danger(AddLine(to_port, kRed)));
    EXPECT_FALSE(is_danger(AddLine(to_port, kRed), SectorLines::kCentre));
    // Only the closing side, from the last point back to the first, crosses the sector.
    EXPECT_TRUE(is_danger(AddLine({across[0], At(-30, -178), across[1]}, 11, true)));
    // A zone is a circle around its first point, through its second. This one has a radius of 6
    // miles and its edge passes through the sector; the next has 60 miles, so the sector lies
    // wholly inside it and meets no edge.
    EXPECT_TRUE(is_danger(shape(ObjectKind::kZone, At(-30, -179.9), At(-29.9, -179.9))));
    EXPECT_FALSE(is_danger(shape(ObjectKind::kZone, At(-30, 180), At(-29, 180))));
    EXPECT_TRUE(is_danger(shape(ObjectKind::kField, At(-29, -179.99), At(-31, -179))));
}

}  // namespace
}  // namespace kestrova
