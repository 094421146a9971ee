/*
 * Checks what stored and live objects leave on the chart: symbols, tracks, routes and lines, and
 * also how many points of a path are drawn and which colour routes take while they stand back. The
 * painter tests store records in a UserData kept in a temporary folder or set the state directly,
 * run a painter inside Paint, and read ink or colour at chosen pixels. Positions mostly begin as
 * pixels and go through viewport.ToGeo, so that the painter's way back lands on the pixels that
 * are probed. Tests that store something open the data first. Checks for no ink after an earlier
 * Paint hold only if Paint begins with an empty picture.
 */
#include "overlays/objects/object_painter.h"

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "core/state/interaction_state.h"
#include "core/state/route_buffers.h"
#include "drawing_canvas.h"
#include "geo/geodesy.h"
#include "overlays/drawing/user_symbols.h"
#include "overlays/tracks/track_painter.h"
#include "platform/clock.h"
#include "userdata/objects/line_store.h"
#include "userdata/picture/user_picture.h"
#include "userdata/routes/stored_route.h"
#include "userdata/tracks/track_points.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

class PathPointCountTest : public DrawingCanvas {
protected:
    // The pixels become positions through the viewport, and the count is taken inside Paint
    // because PathPointCount needs a PaintContext. The track is never stored in a database.
    std::size_t CountOf(const std::vector<QPointF>& pixels) {
        std::vector<GeoPoint> points;
        for (const QPointF pixel : pixels) points.push_back(viewport.ToGeo(pixel));
        PictureObject track;
        track.line.Append(points);
        std::size_t count = 0;
        Paint([&](const PaintContext& context) { count = PathPointCount(context, track); });
        return count;
    }
};

/// Round and round the same water, as a ship on a fixed circuit records it, each lap a little off the one before.
std::vector<QPointF> Laps(int laps, int points_a_lap, QPointF offset = {}) {
    std::vector<QPointF> pixels;
    for (int lap = 0; lap < laps; ++lap) {
        for (int n = 0; n < points_a_lap; ++n) {
            const double angle = 2 * std::numbers::pi * n / points_a_lap;
            // Each lap moves 0.3 pixels to the right, so the twentieth lies 5.7 off the first and
            // no two coincide. With 75 points a lap the step is 4.8 degrees, which puts a point
            // 0.7 to 1.05 pixels off the chord between its neighbours: 200 and 300 times (1 - cos
            // 4.8).
            pixels.emplace_back(offset + QPointF(400 + 300 * std::cos(angle) + 0.3 * lap, 300 + 200 * std::sin(angle)));
        }
    }
    return pixels;
}

TEST_F(PathPointCountTest, CountsThePointsThatAreDrawnNotThoseThatAreKept) {
    EXPECT_EQ(CountOf(Laps(20, 75)), 1500u) << "every point of a curve matters";
    // Shifted by 5000, the laps run from x 5100 to about 5706, far to the right of the window.
    EXPECT_LE(CountOf(Laps(20, 75, {5000, 0})), 2u) << "only a joint to the window's far side is drawn";

    std::vector<QPointF> straight;
    // 5000 steps of 0.12 pixels cover x 100 to 699.88 on one row, so about eight points share each
    // pixel.
    for (int n = 0; n < 5000; ++n) straight.emplace_back(100 + 0.12 * n, 300);
    EXPECT_LT(CountOf(straight), 50u)
        << "points on a straight line move it by nothing; only the ends of its chunks stay";
}

// While a route is drawn or edited, the other stored routes stand back: grey text by day on the chart's own colours,
// the face of a button on the paper-chart colours and on a dark chart.
TEST(StoredRouteColourTest, StandsBackInEveryScheme) {
    struct Case {
        ColourScheme scheme;
        PresentationMode mode;
        bool face;
    };
    for (const Case& c : {Case{ColourScheme::kDay, PresentationMode::kS52, false},
                          Case{ColourScheme::kDay, PresentationMode::kInt1, true},
                          Case{ColourScheme::kDusk, PresentationMode::kS52, true},
                          Case{ColourScheme::kNight, PresentationMode::kS52, true}}) {
        const ChartColours colours(ColourOptions{.scheme = c.scheme});
        // If the two colours were equal, the check below would pass whichever of them came back.
        ASSERT_NE(colours.Windows().face, colours.Windows().grey_text);
        Settings settings;
        settings.pres_mode = c.mode;
        // One pixel is enough: only a colour is asked for, and the painter is there to complete
        // the context.
        QImage image(1, 1, QImage::Format_ARGB32);
        QPainter painter(&image);
        const Viewport viewport;
        const ViewState view;
        const PaintContext context{painter, viewport, colours, view, settings};
        const QColor& expected = c.face ? colours.Windows().face : colours.Windows().grey_text;
        EXPECT_EQ(StoredRouteColourWhilePlanning(context), expected) << static_cast<int>(c.scheme);
    }
}

/// Every picture in a few colours, some on half pixels and some on top of each other.
class SymbolStampTest : public DrawingCanvas {
protected:
    SymbolStampTest() {
        settings.symbol_btn_down = true;
        data.Open();
        for (int code = 0; code < kPictureSymbolCount; ++code) {
            for (const int colour : {0, 1, 4, 105}) {
                // Odd colours stand half a pixel to the right, and neighbouring codes are 15
                // apart, so their boxes of 22 overlap. Code 2 in colour 105 lands at x 30 + 30 +
                // 0.5 = 60.5 and y 60 + 116.5 + 0.2 = 176.7.
                const QPointF pixel(30 + 15 * code + 0.5 * (colour % 2), 60 + 23.3 * (colour % 10) + 0.1 * code);
                UserObjectRecord symbol = UserObjectRecord::Symbol(viewport.ToGeo(pixel), code, colour, 0);
                EXPECT_EQ(data.database.AddObject(symbol, IdRange::kSymbol), RecordResult::kOk);
            }
        }
    }

    /// Each drawn whole into a transparent box and copied onto the chart.
    QImage Drawn() {
        QImage expected(viewport.size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        // This local painter hides the fixture's ObjectPainter of the same name, so the expected
        // picture is made without the stamps that one keeps.
        QPainter painter(&expected);
        const PaintContext context{painter, viewport, colours, view, settings};
        // Where symbols overlap, the later covers the earlier, so the order that ObjectsIn gives
        // has to match the order in which the painter draws.
        for (const PictureObject* symbol : data.picture.ObjectsIn(ObjectKind::kSymbol, BoxWithMargin(context))) {
            QImage stamp(22, 22, QImage::Format_ARGB32_Premultiplied);
            stamp.fill(Qt::transparent);
            QPainter stamp_painter(&stamp);
            DrawUserSymbol({stamp_painter, viewport, colours, view, settings}, symbol->record.SymbolCode(),
                           symbol->record.type, QPointF(11, 11));
            // Painting on the stamp has to end before the stamp is used as a picture.
            stamp_painter.end();
            // The position is rounded to a whole pixel before half the box is taken off, so a
            // symbol on a half pixel is copied as it is and not smoothed again.
            painter.drawImage(context.ToPixel(symbol->start).toPoint() - QPoint(11, 11), stamp);
        }
        return expected;
    }

    // Members are built in the order they stand in: the folder and the clock before the data that
    // uses them, and all of these before the painter. They are destroyed the other way round, so
    // the folder goes after the data.
    QTemporaryDir directory;
    ManualClock clock;
    UserData data{ProgramFolder(directory.path()), settings, clock};
    RouteBuffers routes;
    InteractionState interaction;
    const ObjectPainter painter{{data, routes, interaction, settings, clock}};
};

TEST_F(SymbolStampTest, KeptStampsDrawWhatTheSymbolsDrawAfterAChangeOfColours) {
    const auto paint = [this] { Paint([this](const PaintContext& context) { painter.PaintSymbols(context); }); };
    paint();
    ASSERT_GT(Ink(), 0);
    EXPECT_EQ(image, Drawn());
    paint();
    EXPECT_EQ(image, Drawn()) << "from the kept stamps";

    // The same painter goes on with other colours. A stamp kept only by symbol code and colour
    // number would still show the former ones here.
    colours = ChartColours({.scheme = ColourScheme::kNight});
    paint();
    EXPECT_EQ(image, Drawn()) << "a stamp is kept for its colour";
}

class TrackPainterTest : public DrawingCanvas {
protected:
    /// Along the middle row of the picture, a point at each x with its depth in 0.1 m.
    std::int32_t AddTrack(const std::vector<std::pair<int, int>>& points, int colour = user_colour::kBlue) {
        // The list must hold at least one point, since the track's own position comes from
        // points[0]. The object is added before its points because they carry track.id, which is
        // read after AddObject.
        UserObjectRecord track = UserObjectRecord::Path(
            ObjectKind::kTrack, viewport.ToGeo(QPointF(points[0].first, 300)), colour, clock.UtcSeconds());
        EXPECT_EQ(data.database.AddObject(track, IdRange::kTrack), RecordResult::kOk);
        std::vector<UserPointRecord> records;
        for (const auto& [x, depth] : points) {
            const OwnTrackPoint point{.used = true, .position = viewport.ToGeo(QPointF(x, 300)), .depth = depth};
            // The number is the count of records before this one, so points are numbered from 0.
            records.push_back(TrackPointRecord(track.id, static_cast<int>(records.size()), point));
        }
        EXPECT_EQ(data.database.ReplacePoints(track.id, records), RecordResult::kOk);
        return track.id;
    }

    QTemporaryDir directory;
    ManualClock clock;
    UserData data{ProgramFolder(directory.path()), settings, clock};
    RouteBuffers routes;
    InteractionState interaction;
};

TEST_F(TrackPainterTest, TheTrackPointThatIsToldOfShowsItsTimeWhileTheFlagsAreOn) {
    settings.track_btn_down = true;
    // With the style off and no track stored, the ink that is found comes from the marked point.
    settings.OwnTrackStyle = TrackStyle::kOff;
    interaction.MarkedTrackPoint = TrackPointMark{viewport.ToGeo(kMiddle), 900, 1120};
    const TrackPainter tracks{{data, routes, interaction, settings, clock}};
    for (const bool flags : {false, true}) {
        settings.track_show_flags = flags;
        Paint([&](const PaintContext& context) { tracks.Paint(context); });
        EXPECT_EQ(InkNear(kMiddle, 8) > 0, flags);
        EXPECT_EQ(InkIn(QRect(kMiddle + QPoint(4, 2), QSize(30, 16))) > 0, flags) << "the time is written beside it";
    }
}

TEST_F(TrackPainterTest, ASingleRingPointShowsOnlyWhileQuerying) {
    settings.track_btn_down = true;
    settings.OwnTrackStyle = TrackStyle::kThin;
    // A ring of one point has no leg to draw, so ink here is the mark of the point itself.
    settings.OwnTrackRing[0] = {.used = true, .position = viewport.ToGeo(kMiddle)};
    settings.OwnTrackHead = 1;
    const TrackPainter tracks{{data, routes, interaction, settings, clock}};
    for (const bool querying : {false, true}) {
        interaction.query_mode = querying;
        Paint([&](const PaintContext& context) { tracks.Paint(context); });
        EXPECT_EQ(InkNear(kMiddle, 3) > 0, querying);
        EXPECT_EQ(InkNear(kMiddle + QPoint(4, 0), 1), 0) << "a square of four pixels";
    }
}

TEST_F(TrackPainterTest, TheTrackThatTheObjectWindowTellsOfIsDrawnInMagenta) {
    data.Open();
    settings.track_btn_down = true;
    interaction.RouteSelectionMode = ToolObject::kTrack;
    const std::int32_t id = AddTrack({{100, 0}, {700, 0}});
    // The painter is made once, before QueriedTrackId changes, so the second colour shows that it
    // looks at the interaction state anew when it paints.
    const TrackPainter tracks{{data, routes, interaction, settings, clock}};
    const auto colour_at_middle = [&] {
        Paint([&](const PaintContext& context) { tracks.PaintStoredTracks(context); });
        return image.pixelColor(400, 300);
    };
    EXPECT_EQ(colour_at_middle(), colours.ByNumber(user_colour::kBlue));
    interaction.QueriedTrackId = id;
    EXPECT_EQ(colour_at_middle(), colours.ByNumber(user_colour::kMagenta));
}

// The track being recorded ends at own ship: the join to her takes the place of its last leg.
TEST_F(TrackPainterTest, TheTrackBeingRecordedLeavesOutItsLastPointWhileItIsJoinedToOwnShip) {
    data.Open();
    settings.track_btn_down = true;
    settings.OwnTrackStyle = TrackStyle::kThin;
    interaction.RouteSelectionMode = ToolObject::kTrack;
    const std::int32_t id = AddTrack({{100, 0}, {300, 0}, {500, 0}});
    const TrackPainter tracks{{data, routes, interaction, settings, clock}};
    const GeoPoint own_ship = viewport.ToGeo(QPointF(500, 500));
    const auto paint = [&](std::int32_t recording) {
        settings.RecordingTrackId = recording;
        Paint([&](const PaintContext& context) {
            tracks.PaintStoredTracks(context);
            // While the track is recorded, the join runs from (300, 300) to (500, 500) and passes
            // (400, 400). Otherwise it starts from the point given here, (500, 300), and runs
            // straight down through (500, 400). The probes tell the two apart.
            tracks.PaintLiveSegment(context, viewport.ToGeo(QPointF(500, 300)), own_ship);
        });
    };
    paint(id);
    EXPECT_GT(InkNear({200, 300}), 0);
    EXPECT_EQ(InkNear({450, 300}), 0) << "the last leg is left out";
    EXPECT_GT(InkNear({400, 400}), 0) << "the join begins where the track ends";
    EXPECT_EQ(InkNear({500, 400}), 0);
    settings.track_show_flags = true;
    paint(id);
    EXPECT_GT(InkNear({300, 290}), 0) << "the end flag stands where the track ends";
    EXPECT_EQ(InkNear({500, 290}), 0);

    paint(0);
    EXPECT_GT(InkNear({450, 300}), 0) << "a track no longer recorded keeps all its points";
    EXPECT_GT(InkNear({500, 290}), 0);
    EXPECT_GT(InkNear({500, 400}), 0) << "and own ship's ring is joined from its own last point";
}

TEST_F(TrackPainterTest, DepthsAreWrittenAtMostOnceIn50PixelsAndAPointWithoutOneKeepsNoneAway) {
    data.Open();
    settings.track_btn_down = true;
    settings.OwnTrackStyle = TrackStyle::kDepthMarks;
    // Joined to own ship, the track being recorded leaves out its last point.
    settings.RecordingTrackId = AddTrack({{100, 50}, {140, 0}, {170, 50}, {215, 50}, {300, 50}, {400, 50}});
    const TrackPainter tracks{{data, routes, interaction, settings, clock}};
    Paint([&](const PaintContext& context) { tracks.PaintStoredTracks(context); });
    // Beside a point, clear of the line and of the point's square.
    const auto written_beside = [&](int x) {
        // Two boxes 16 wide, rows 280 to 296 and 304 to 320, leave out the rows round 300 where
        // the track runs. Text in either one is enough.
        return InkIn(QRect(x + 5, 280, 16, 17)) + InkIn(QRect(x + 5, 304, 16, 17)) > 0;
    };
    EXPECT_TRUE(written_beside(100));
    EXPECT_FALSE(written_beside(140)) << "no depth, no text";
    EXPECT_TRUE(written_beside(170)) << "70 pixels from the last that was written";
    EXPECT_FALSE(written_beside(215)) << "45 pixels from it";
    EXPECT_TRUE(written_beside(300));
    EXPECT_FALSE(written_beside(400)) << "the point left out";
}

// A leg of 100 NM along 60 N: its great circle lies about 15 pixels north of the parallel at the middle, at 1:300000.
TEST_F(TrackPainterTest, AGreatCircleLegOfAStoredRouteBowsOnceItIsLongForTheZoomLevel) {
    data.Open();
    const GeoPoint west = ToGeoPoint(LatLon{60, 10});
    // At 60 N a degree of longitude measures 30 NM, so 100 / 30 = 3.33 degrees make a leg of 100
    // NM.
    const GeoPoint east = ToGeoPoint(LatLon{60, 10 + 100.0 / 30});
    // The picture is centred halfway along the parallel, so a leg that does not bow runs through
    // kMiddle.
    viewport = {.centre = RL_DirPosComputation(west, 50, 90), .scale = 300000, .size = {800, 600}};
    const GeoPoint arc_middle = GreatCirclePoints(west, east, 2)[1];
    const QPoint bowed = viewport.ToPixel(arc_middle).toPoint();
    // The arc has to lie well clear of the parallel, or one stroke could leave ink at both probes.
    ASSERT_LT(bowed.y(), kMiddle.y() - 8);

    for (const bool great_circle : {false, true}) {
        UserObjectRecord route = UserObjectRecord::Path(ObjectKind::kRoute, west, route_type::kPlain, 0);
        ASSERT_EQ(data.database.AddObject(route, IdRange::kRoute), RecordResult::kOk);
        std::vector<UserPointRecord> points;
        for (const GeoPoint end : {west, east}) {
            const StoredWaypoint waypoint{.position = ToMinutePoint(end), .leg = {.great_circle = great_circle}};
            // Waypoints are numbered from 1, unlike the track points above, and the route's id is
            // filled in afterwards.
            points.push_back(ToPointRecord(waypoint, static_cast<int>(points.size()) + 1));
            points.back().object_id = route.id;
        }
        ASSERT_EQ(data.database.ReplacePoints(route.id, points), RecordResult::kOk);
        interaction.HighlightedObjectId = route.id;
        const ObjectPainter objects{{data, routes, interaction, settings, clock}};
        for (const auto& [level, bows] : {std::pair(12, true), std::pair(13, false)}) {
            // Only the level changes, not the scale, so the probes hold for both levels. The arc
            // is expected for the great-circle leg at level 12, and the straight line in the other
            // three cases.
            view.ZoomLevel = level;
            Paint([&](const PaintContext& context) { objects.DrawObjectThickLine(context); });
            const bool expected = great_circle && bows;
            EXPECT_EQ(InkNear(bowed, 1) > 0, expected) << great_circle << " at level " << level;
            EXPECT_EQ(InkNear(kMiddle, 1) > 0, !expected) << great_circle << " at level " << level;
        }
        data.database.DeleteUserObject(route.id);
    }
}

class LinePainterTest : public TrackPainterTest {
protected:
    // The members of the base fixture are already built when this runs, so the tests below find
    // the data open.
    LinePainterTest() {
        settings.symbol_btn_down = true;
        data.Open();
    }

    /// A square of 200 pixels round the middle of the picture.
    std::int32_t AddSquare(int type, bool closed) {
        StoredLine line{.header = {.kind = ObjectKind::kLine, .type = static_cast<std::uint16_t>(type)},
                        .closed = closed};
        // The corners run clockwise on the screen from the upper left. The side from the last back
        // to the first is the left one, at x 300, and is missing when the line is left open.
        for (const QPoint corner : {QPoint(300, 200), QPoint(500, 200), QPoint(500, 400), QPoint(300, 400)})
            line.points.push_back(ToMinutePoint(viewport.ToGeo(corner)));
        EXPECT_EQ(WriteLine(data.database, line), RecordResult::kOk);
        return line.header.id;
    }
};

TEST_F(LinePainterTest, AClosedLineIsHatchedByTheTensOfItsType) {
    struct Case {
        int type;
        bool closed;
        bool hatched;
        bool shut;  ///< The last corner joins the first.
    };
    // Of these types only those with a 1 in the tens place are hatched, and only when closed: 15
    // and 10 are, 20, 30 and 5 are not.
    for (const Case& c : {Case{15, true, true, true}, Case{15, false, false, false}, Case{10, true, true, true},
                          Case{20, true, false, true}, Case{30, true, false, true}, Case{5, true, false, true}}) {
        const std::int32_t id = AddSquare(c.type, c.closed);
        const ObjectPainter objects{{data, routes, interaction, settings, clock}};
        Paint([&](const PaintContext& context) { objects.PaintShapesAndLines(context); });
        EXPECT_EQ(InkIn(QRect(350, 250, 100, 100)) > 0, c.hatched) << c.type << (c.closed ? " closed" : " open");
        EXPECT_EQ(InkNear({300, 300}) > 0, c.shut) << c.type;
        // The next square has the same corners, so one left behind would lend it its ink.
        data.database.DeleteUserObject(id);
    }
}

// A plain mark shows only a "+" until symbols are edited or deleted: then its symbol and full name come back.
TEST_F(LinePainterTest, APlainMarkIsShownInFullWhileSymbolsAreEditedOrDeleted) {
    UserObjectRecord mark = UserObjectRecord::Symbol(viewport.ToGeo(kMiddle), 3, user_colour::kBlue, 0);
    mark.name = "/wreck";
    ASSERT_EQ(data.database.AddObject(mark, IdRange::kSymbol), RecordResult::kOk);
    const ObjectPainter objects{{data, routes, interaction, settings, clock}};
    const auto paint = [&] {
        Paint([&](const PaintContext& context) { objects.PaintSymbols(context); });
        // The picture is returned by value, so plain and full keep their contents through later
        // paints.
        return image;
    };
    const QImage plain = paint();
    ASSERT_GT(Ink(), 0);
    interaction.SymbolMove = true;
    const QImage full = paint();
    EXPECT_NE(full, plain);
    EXPECT_GT(InkNear(kMiddle, 6), 0) << "the symbol itself";
    // Taken back, so that the click mode has to bring the full symbol about by itself.
    interaction.SymbolMove = false;
    interaction.ChartClickMode = ToolObject::kSymbol;
    EXPECT_EQ(paint(), full);
}

// The selected line, chosen in the selection window or taken by the line tool, is drawn wider and in the colour that
// the line tool's buttons show.
TEST_F(LinePainterTest, TheSelectedLineTakesTheLineToolsColour) {
    const std::int32_t id = AddSquare(user_colour::kBlue, false);
    interaction.LineColour = user_colour::kRed;
    const ObjectPainter objects{{data, routes, interaction, settings, clock}};
    const auto drawn = [&] {
        Paint([&](const PaintContext& context) { objects.PaintShapesAndLines(context); });
        int width = 0;
        // Counts the rows of column 400 that the top side at y 200 covers. A faint pixel on a
        // smoothed rim, with an alpha of 128 or less, does not count.
        for (int y = 195; y <= 205; ++y) width += qAlpha(image.pixel(400, y)) > 128;
        return std::pair{image.pixelColor(400, 200), width};
    };
    const QColor red = colours.ByNumber(user_colour::kRed);
    const QColor blue = colours.ByNumber(user_colour::kBlue);
    EXPECT_EQ(drawn(), std::pair(blue, 2));
    interaction.ImportantLineId = id;
    EXPECT_EQ(drawn(), std::pair(red, 3)) << "chosen in the selection window";
    // Cleared, so that only the selected object together with the line action can turn the line
    // red.
    interaction.ImportantLineId = 0;
    interaction.SelectedObjectId = id;
    interaction.LineAction = LineEditMode::kDrawing;
    EXPECT_EQ(drawn(), std::pair(red, 3)) << "being drawn";
    interaction.LineAction = LineEditMode::kEditing;
    EXPECT_EQ(drawn(), std::pair(red, 3)) << "being reshaped";
}

}  // namespace
}  // namespace kestrova
