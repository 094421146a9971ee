/*
 * Paints single overlay primitives into a picture and judges them by counting inked pixels or
 * reading colours at chosen places. A test first changes the fixture's settings, colours or
 * viewport if it needs to, then calls Paint with a drawing callback, then measures. The
 * measurements read the picture of the latest Paint, which starts empty, so ink from an earlier
 * call never counts. Expected places are worked out by hand from a window of 800 by 600 pixels
 * with kMiddle at (400, 300).
 */
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "drawing_canvas.h"
#include "geo/units.h"
#include "overlays/chart/window_marks.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/speed_vector.h"
#include "overlays/drawing/track_marks.h"
#include "overlays/drawing/two_point_object.h"
#include "overlays/drawing/user_symbols.h"
#include "support/pictures.h"

namespace kestrova {
namespace {

using PrimitivesTest = DrawingCanvas;

TEST_F(PrimitivesTest, ALevelLineFillsWholePixelsOfAnyDevice) {
    for (const int ratio : {1, 2}) {
        for (const int width : {1, 2, 3}) {
            Paint([&](auto& c) { DrawStyledLine(c.painter, Qt::red, width, {10, 50.3}, {90, 50.3}); }, ratio);
            // The area is in device pixels. A column one pixel wide counts the rows the line
            // covers, so width 3 at ratio 2 must give 6. As 50.3 lies off the pixel grid, an edge
            // spread over two rows would raise the count.
            EXPECT_EQ(InkIn({40, 0, 1, 200}), width * ratio) << "ratio " << ratio << ", width " << width;
        }
    }
}

TEST_F(PrimitivesTest, LinesAndCirclesFarLargerThanTheWindowAreDrawnWhereTheyCrossIt) {
    // At this size a float has steps of 32 pixels, so a position rounded to one could miss the
    // window's detail entirely.
    constexpr double kFar = 4e8;
    Paint([](auto& c) { DrawStyledLine(c.painter, Qt::red, 2, {-kFar, 300}, {kFar, 300}, LineStyle::kDash); });
    EXPECT_NEAR(InkIn({0, 300, 800, 1}), 800 * 0.7, 20);

    // The top of the circle touches y = 300 at x = 400. Over the 395 pixels to either side it
    // sinks by 395² / 8e8, about 0.0002 pixels, so it must look like a level line across the whole
    // window.
    Paint([](auto& c) { DrawCircle(c.painter, StyledPen(Qt::red), {400, 300 + kFar}, kFar); });
    EXPECT_GT(InkNear({5, 300}), 0);
    EXPECT_GT(InkNear({795, 300}), 0);
    // The window lies wholly inside this circle and the outline crosses it nowhere.
    Paint([](auto& c) { DrawCircle(c.painter, StyledPen(Qt::red), kMiddle, kFar); });
    EXPECT_EQ(Ink(), 0);
}

TEST_F(PrimitivesTest, CirclesFilledFromTheirOutlineHaveThePixelsOfCirclesStroked) {
    struct Case {
        int ratio;
        bool smooth;
        double width;
        LineStyle style = LineStyle::kSolid;
    };
    const Case cases[] = {{1, false, 2}, {1, false, 3}, {2, false, 2},
                          {2, false, 3}, {1, true, 2},  {1, false, 1, LineStyle::kDot}};
    // A fixed seed gives the same centres on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // The range goes 10 pixels past each edge of the window, so circles of radius 3 are also cut
    // by the edge or fall outside it.
    std::uniform_real_distribution<double> x(-10, 810);
    std::uniform_real_distribution<double> y(-10, 610);
    for (const Case& one : cases) {
        // A smoothed circle filled from its outline differs from a stroked one by a shade in a few pixels of many.
        std::vector<QPointF> centres(one.smooth ? 20000 : 3000);
        for (QPointF& centre : centres) centre = {x(random), y(random)};
        const QPen pen = StyledPen(Qt::red, one.width, one.style);
        const auto draw = [&](const std::function<void(QPainter&, QPointF)>& circle) {
            Paint(
                [&](auto& c) {
                    c.painter.setRenderHint(QPainter::Antialiasing, one.smooth);
                    for (const QPointF centre : centres) circle(c.painter, centre);
                },
                one.ratio);
            // Returned by value, because the next Paint renews the picture and both results are
            // needed for the comparison.
            return image;
        };
        const QImage stroked = draw([&](QPainter& painter, QPointF centre) { DrawCircle(painter, pen, centre, 3); });
        // One object serves all the centres of a case, so whatever it keeps from one circle must
        // also suit the next, which lies at another fraction of a pixel.
        CircleOutlines outlines(3);
        EXPECT_EQ(draw([&](QPainter& painter, QPointF centre) { outlines.Draw(painter, pen, centre); }), stroked)
            << "ratio " << one.ratio << ", smooth " << one.smooth << ", width " << one.width;
    }

    CircleOutlines outlines(3);
    Paint([&](auto& c) { outlines.Draw(c.painter, StyledPen(Qt::red, 2), {4e8, 300}); });
    EXPECT_EQ(Ink(), 0);
}

TEST_F(PrimitivesTest, AnArcRunsThroughNorthEitherWay) {
    // The second number is a turn from the first bearing, not an end bearing: 350 + 20 and 10 - 20
    // cover the same 20 degrees around north.
    for (const auto& arc : {std::pair(350, 20), std::pair(10, -20)}) {
        Paint([&](auto& c) { RasteriseArc(c.painter, StyledPen(Qt::red), kMiddle, 200, arc.first, arc.second); });
        EXPECT_GT(InkNear({400, 100}), 0);
        // Ten degrees off north at radius 200 is 35 pixels sideways and 3 down, so the arc fits
        // this box. Ink outside it would mean that the arc went the long way round.
        EXPECT_EQ(Ink(), InkIn({360, 95, 80, 15}));
    }
}

TEST_F(PrimitivesTest, ThePaperChartNorthArrowIsDarkAtNightWhateverPenCameBefore) {
    settings.pres_mode = PresentationMode::kInt1;
    colours = ChartColours({.scheme = ColourScheme::kNight, .Int1Presentation = true});
    Paint([](auto& c) {
        // A bright pen left in the painter shows up in the brightness check below if the needle
        // fails to set its own.
        c.painter.setPen(QPen(Qt::white, 3));
        DrawCompassNeedle(c);
    });
    // Without this an empty picture would pass the next check.
    EXPECT_GT(Ink(), 100);
    EXPECT_LT(BrightestGrey(image), 60);
}

// Centred at (50, 50) of the window: 32 pixels to each tip, 7 to each side, north red and south blue; "N" beyond the
// tip.
TEST_F(PrimitivesTest, ThePaperChartNorthArrowStandsAtFiftyFiftyRedToTheNorth) {
    settings.pres_mode = PresentationMode::kInt1;
    // QColor drops the alpha of a QRgb, so an untouched transparent pixel reads as black here.
    const auto colour_at = [this](int x, int y) { return QColor(image.pixel(x, y)).rgb(); };
    Paint(DrawCompassNeedle);
    EXPECT_EQ(colour_at(50, 30), colours[ColourRole::kRed].rgb());
    EXPECT_EQ(colour_at(50, 70), colours[ColourRole::kBlue].rgb());
    EXPECT_GT(InkNear({50, 81}, 1), 0);
    EXPECT_EQ(InkIn({40, 84, 20, 10}), 0) << "nothing beyond the south tip";
    EXPECT_EQ(InkIn({60, 40, 8, 20}), 0) << "nothing beyond the sides";
    EXPECT_GT(InkIn({40, 0, 20, 16}), 0) << "the N";

    view.ChartRotation = 90;
    viewport.rotation = 90;
    Paint(DrawCompassNeedle);
    EXPECT_EQ(colour_at(30, 50), colours[ColourRole::kRed].rgb()) << "north is to the left on a chart turned 90";
}

TEST_F(PrimitivesTest, LegLabelsStandAtTheMiddleOfWhatIsSeenOfALongEnoughLeg) {
    LegLabels texts{.first = "1.20 NM", .second = "090T", .bearing = 90, .remember = true};
    Paint([&](auto& c) {
        // True means that labels were drawn. The first leg, about 158 pixels long, is too short,
        // the second runs above the window, and the third is seen from 600 to 800, so its middle
        // is 700 and not 4800.
        EXPECT_FALSE(DrawInfoLabels(c, texts, {100, 100}, {250, 149}));
        EXPECT_FALSE(DrawInfoLabels(c, texts, {-500, -10}, {900, -10}));
        EXPECT_TRUE(DrawInfoLabels(c, texts, {600, 300}, {9000, 300}));
    });
    // Only the leg that was drawn is remembered, with one entry for each of its two texts.
    ASSERT_EQ(labels.All().size(), 2U);
    EXPECT_NEAR((labels.All()[0].centre.x() + labels.All()[1].centre.x()) / 2, 700, 5);
    EXPECT_EQ(labels.IndexAt(labels.All()[1].centre.toPoint()), 1);
    EXPECT_EQ(labels.IndexAt(kMiddle), -1);

    // With force even a leg of 50 pixels gets its labels.
    texts.force = true;
    Paint([&](auto& c) { EXPECT_TRUE(DrawInfoLabels(c, texts, {100, 100}, {150, 100})); });
}

TEST_F(PrimitivesTest, ABearingIsCutOffSoThatItNeverReads360) {
    // Rounding would give 360.0. The reciprocal in brackets is cut the same way, 179.97 to 179.9,
    // and wraps to 000.0 for a bearing of 180.
    EXPECT_EQ(BearingLineText(359.97), "359.9 (179.9)");
    EXPECT_EQ(BearingLineText(0.02), "000.0 (180.0)");
    EXPECT_EQ(BearingLineText(180), "180.0 (000.0)");
}

TEST_F(PrimitivesTest, TheColourCodeDecidesWhetherAShapeIsHatched) {
    TwoPointObject circle{viewport.centre, viewport.ToGeo({500, 300}), TwoPointShape::kCircle, 2};
    Paint([&](auto& c) { DrawTwoPointObject(c, circle); });
    // The circle has a radius of 100 and this point lies 57 from its centre, so ink here is
    // hatching and not outline.
    EXPECT_GT(InkNear({440, 260}, 8), 0);
    circle.colour_code = 122;
    Paint([&](auto& c) { DrawTwoPointObject(c, circle); });
    EXPECT_EQ(InkNear({440, 260}, 8), 0);
    EXPECT_EQ(image.pixelColor(400, 200).name(), colours[ColourRole::kBlue].name());
}

TEST_F(PrimitivesTest, EverySymbolHasAPictureOfItsOwn) {
    std::set<QByteArray> pictures;
    for (int code = 0; code <= kSymbolDeadReckoning; ++code) {
        Paint([&](auto& c) { DrawUserSymbol(c, code, 2, {40, 40}); });
        EXPECT_GT(InkNear({40, 40}, 8), 0) << code;
        const QImage corner = image.copy(0, 0, 80, 80);
        // The byte array copies the pixels, so it outlives corner. Inserting a picture equal to an
        // earlier one yields false, and the message names the later code. The colour is the same
        // for all, so only the shape can tell them apart.
        EXPECT_TRUE(pictures.emplace(reinterpret_cast<const char*>(corner.bits()), corner.sizeInBytes()).second)
            << code;
    }
}

TEST_F(PrimitivesTest, TimeMarksComeOnceAtEachInterval) {
    settings.own_track_mark_interval = 2;
    std::vector<int> marked;
    Paint([&](auto& c) {
        // One marker must last for the whole run: seconds 900, 920 and 940 all fall in minute 15,
        // and only one of them may mark.
        TimeMarker marker;
        for (int second = 0; second < 3600; second += 20) {
            if (marker.DrawTrackTimeMark(c, 0, TimeMarkKind::kOwnTrack, second, kMiddle)) marked.push_back(second / 60);
        }
    });
    EXPECT_THAT(marked, testing::ElementsAre(0, 15, 30, 45));
}

TEST_F(PrimitivesTest, DepthFiguresKeepMoreThanFiftyPixelsApartAndAPointWithoutDepthKeepsNoneAway) {
    // Each point gets its square; a figure only where the last one written lies more than 50 pixels off on an axis.
    Paint([&](auto& c) {
        c.painter.setPen(Qt::black);
        DepthMarker marker;
        marker.DrawDepthMark(c, 12.4, {100, 100});
        marker.DrawDepthMark(c, 8.0, {140, 140});
        // This point lies far enough from (100, 100) for a figure but has no depth to write. It
        // must not count as the last one written, or the next point, 30 pixels on, would lose its
        // figure.
        marker.DrawDepthMark(c, 0, {300, 100});
        marker.DrawDepthMark(c, 5.5, {330, 100});
    });
    // The area starts 6 pixels to the right of the point, past its square, so ink here belongs to
    // the figure.
    const auto figure_right_of = [&](QPoint point) { return InkIn(QRect(point + QPoint(6, 2), QSize(20, 14))); };
    EXPECT_GT(InkNear({140, 140}, 2), 0);
    EXPECT_GT(figure_right_of({100, 100}), 0);
    EXPECT_EQ(figure_right_of({140, 140}), 0);
    EXPECT_EQ(figure_right_of({300, 100}), 0);
    EXPECT_GT(figure_right_of({330, 100}), 0);
}

TEST_F(PrimitivesTest, ASymbolTakesTheColourOfItsCodeLessAHundredAndWhiteShowsAsRed) {
    for (const auto& [code, role] :
         {std::pair(0, ColourRole::kRed), std::pair(103, ColourRole::kGreen), std::pair(5, ColourRole::kMagenta)}) {
        Paint([&](auto& c) { DrawUserSymbol(c, 4, code, kMiddle); });
        std::set<QRgb> inks;
        for (int y = 290; y <= 310; ++y) {
            for (int x = 390; x <= 410; ++x) {
                // Partly covered edge pixels are left out, as they would add further values to the
                // set.
                if (qAlpha(image.pixel(x, y)) == 255) inks.insert(image.pixel(x, y));
            }
        }
        EXPECT_THAT(inks, testing::ElementsAre(colours[role].rgb())) << code;
    }
}

TEST_F(PrimitivesTest, TheRelativeMarkStandsTwoPixelsRightOfAndBelowTheVectorsEnd) {
    // The top left corner of the ink in an area.
    const auto ink_corner = [this](const QRect& area) {
        QPoint corner(area.right(), area.bottom());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0) continue;
                // The least x and the least y are taken apart, so the corner itself need not hold
                // ink. Without any ink the result is the area's bottom right corner.
                corner = {std::min(corner.x(), x), std::min(corner.y(), y)};
            }
        }
        return corner;
    };
    Paint([](auto& c) { DrawSmallLabel(c, kMiddle, Qt::red, std::nullopt, "R"); });
    // Where the ink of a lone "R" begins relative to the position given for it, so that the check
    // below does not depend on the font.
    const QPoint letter = ink_corner(image.rect()) - kMiddle;

    // Eastwards, so that nothing of the line lies below its end.
    const QPoint end = kMiddle + QPoint(100, 0);
    Paint([&](auto& c) {
        DrawSpeedVector(c, {.start = viewport.centre,
                            .course = 90,
                            .speed = 10,
                            .colour = Qt::red,
                            .relative = true,
                            .end = viewport.ToGeo(end)});
    });
    // The area begins two rows above the place where the letter's ink is due, so a mark set
    // slightly too high is still found and fails.
    EXPECT_EQ(ink_corner({end.x() - 10, end.y() + letter.y(), 40, 30}), end + QPoint(2, 2) + letter);
}

TEST_F(PrimitivesTest, ACurvedVectorBendsToTheSideOfTheTurn) {
    settings.boat_vector = 3;
    const double minutes = settings.OwnVectorMinutes();
    ASSERT_GT(minutes, 0);
    // A quarter of a circle of 200 pixels.
    const double knots = kPi * 100 * viewport.MetresPerPixel() / kMetresPerNm * 60 / minutes;
    for (const int side : {1, -1}) {
        Paint([&](auto& c) { DrawCurvedVector(c, {viewport.centre, 0, knots, Qt::red}, side * 90 / minutes); });
        EXPECT_GT(InkNear({400 + side * 196, 100}, 6), 0);
        // To port the corners come in reverse order, and normalized() swaps them into a valid
        // rectangle.
        EXPECT_EQ(Ink(), InkIn(QRect(QPoint(400 - side * 3, 303), QPoint(400 + side * 203, 97)).normalized()));
    }
    // From own ship a dash of 41 pixels along the arc (the last, to port), a gap of 14, and the next dash.
    const auto along_arc = [](double pixels) {
        // Arc length over radius gives the angle: 20 pixels are 0.1 radians, which leads to (399,
        // 280). The dashes run from 0 to 41 and from 55 to 96, so 48 lies in the gap and 60 and 92
        // in the second dash.
        const double angle = pixels / 200;
        return QPoint(Round(400 - 200 * (1 - std::cos(angle))), Round(300 - 200 * std::sin(angle)));
    };
    EXPECT_GT(InkNear(along_arc(20), 1), 0);
    EXPECT_GT(InkNear(along_arc(38), 1), 0);
    EXPECT_EQ(InkNear(along_arc(48), 1), 0);
    EXPECT_GT(InkNear(along_arc(60), 1), 0);
    EXPECT_GT(InkNear(along_arc(92), 1), 0);
}

}  // namespace
}  // namespace kestrova
