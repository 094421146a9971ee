#include "overlays/objects/object_painter.h"

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "core/state/interaction_state.h"
#include "core/state/route_buffers.h"
#include "drawing_canvas.h"
#include "overlays/drawing/user_symbols.h"
#include "overlays/tracks/track_painter.h"
#include "platform/clock.h"
#include "userdata/picture/user_picture.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

class PathPointCountTest : public DrawingCanvas {
protected:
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
            pixels.emplace_back(offset + QPointF(400 + 300 * std::cos(angle) + 0.3 * lap, 300 + 200 * std::sin(angle)));
        }
    }
    return pixels;
}

TEST_F(PathPointCountTest, CountsThePointsThatAreDrawnNotThoseThatAreKept) {
    EXPECT_EQ(CountOf(Laps(20, 75)), 1500u) << "every point of a curve matters";
    EXPECT_LE(CountOf(Laps(20, 75, {5000, 0})), 2u) << "only a joint to the window's far side is drawn";

    std::vector<QPointF> straight;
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
        ASSERT_NE(colours.Windows().face, colours.Windows().grey_text);
        Settings settings;
        settings.pres_mode = c.mode;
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
        QPainter painter(&expected);
        const PaintContext context{painter, viewport, colours, view, settings};
        for (const PictureObject* symbol : data.picture.ObjectsIn(ObjectKind::kSymbol, BoxWithMargin(context))) {
            QImage stamp(22, 22, QImage::Format_ARGB32_Premultiplied);
            stamp.fill(Qt::transparent);
            QPainter stamp_painter(&stamp);
            DrawUserSymbol({stamp_painter, viewport, colours, view, settings}, symbol->record.SymbolCode(),
                           symbol->record.type, QPointF(11, 11));
            stamp_painter.end();
            painter.drawImage(context.ToPixel(symbol->start).toPoint() - QPoint(11, 11), stamp);
        }
        return expected;
    }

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

    colours = ChartColours({.scheme = ColourScheme::kNight});
    paint();
    EXPECT_EQ(image, Drawn()) << "a stamp is kept for its colour";
}

class TrackPainterTest : public DrawingCanvas {
protected:
    QTemporaryDir directory;
    ManualClock clock;
    UserData data{ProgramFolder(directory.path()), settings, clock};
    RouteBuffers routes;
    InteractionState interaction;
};

TEST_F(TrackPainterTest, TheTrackPointThatIsToldOfShowsItsTimeWhileTheFlagsAreOn) {
    settings.track_btn_down = true;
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

}  // namespace
}  // namespace kestrova
