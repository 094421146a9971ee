/*
 * Draws own ship and what belongs to her (outline, rings, heading line, vectors, look-ahead
 * sector, radar cursor and antenna mark) and reads the ink at places worked out in metres or
 * pixels. The fixture puts a ship with a heading at the centre of the chart. Each test then
 * changes the ship, the settings or the viewport and paints again with the same painter, which has
 * to see these changes although it was made before them.
 */
#include "overlays/chart/own_ship_painter.h"

#include "core/geometry/antenna_offsets.h"
#include "core/state/operator_choices.h"
#include "drawing_canvas.h"
#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

class OwnShipPainterTest : public DrawingCanvas {
protected:
    OwnShipPainterTest() {
        settings.boat_length = 200;
        settings.boat_width = 30;
        // At 150 m from the bow of a ship of 200 m, the reference point has 150 m of hull ahead of
        // it and 50 m behind, with 15 m to either side. The outline probes rest on these numbers.
        settings.gps_bow1 = settings.conn_bow = 150;
        settings.shipsign = settings.shipoutline = true;
        // The offsets are worked out from the settings, so the ship's dimensions have to be set
        // first.
        ship.antennas = ComputeAntennaOffsets(settings, {});
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = ship.Antenna1Geo = ship.RadarAntennaGeo = viewport.centre;
        ship.HeadingValid = ship.SensorDataAge[SensorInput::kHeading1] = 5;
    }

    void PaintShip() {
        Paint([this](auto& c) { painter.DrawOwnShip(c); });
    }
    // North is up, hence the minus sign. The scale is read at the call, so it must be set
    // beforehand, and the chart's rotation is not taken into account.
    QPoint Metres(double east, double north) const {
        return kMiddle + (QPointF(east, -north) / viewport.MetresPerPixel()).toPoint();
    }

    OwnShipState ship;
    OperatorChoices choices;
    OwnShipPainter painter{ship, choices};
};

TEST_F(OwnShipPainterTest, TheOutlineIsToScaleAndGivesWayToTheRingsWhenItIsTooSmall) {
    // A diagonal offset, 11.3 pixels from the middle, keeps the probe off the heading line, which
    // runs along the row at heading 90.
    constexpr QPoint kOnOuterRing = kMiddle + QPoint(8, 8);
    ship.Heading = ship.drawing_heading = 90;
    viewport.scale = 2000;
    PaintShip();
    // At heading 90 the bow points east: this is a place on the port side 120 m ahead, and the
    // next one is the starboard corner of the stern.
    EXPECT_GT(InkNear(Metres(120, 15)), 0);
    EXPECT_GT(InkNear(Metres(-50, -15)), 0);
    EXPECT_EQ(InkNear(kOnOuterRing, 1), 0);

    viewport.scale = 12000;
    PaintShip();
    EXPECT_EQ(InkNear(Metres(-50, -15), 0), 0);
    EXPECT_GT(InkNear(kOnOuterRing, 1), 0);
}

TEST_F(OwnShipPainterTest, TheHeadingLineTurnsWithTheChartAndGoesWithItsSensor) {
    ship.Heading = 90;
    // Heading 90 on a chart turned by 90 points straight up, towards (400, 20).
    viewport.rotation = 90;
    PaintShip();
    EXPECT_GT(InkNear({400, 20}), 0);

    ship.HeadingValid = ship.SensorDataAge[SensorInput::kHeading1] = 0;
    settings.shipsign = false;
    PaintShip();
    EXPECT_GT(Ink(), 0);
    // All the ink lies within 15 pixels of the middle, so the heading line is gone while a symbol
    // remains.
    EXPECT_EQ(Ink(), InkNear(kMiddle, 15));

    ship.OwnShipPlaced = false;
    PaintShip();
    EXPECT_EQ(Ink(), 0);
}

TEST_F(OwnShipPainterTest, TheSectorNeedsSpeedAndTheRadarCursorSomeDistance) {
    const auto ink_of = [this](auto draw) {
        Paint([&](auto& c) { (painter.*draw)(c); });
        return Ink();
    };
    view.LookAheadSector = {viewport.centre, viewport.ToGeo({350, 100}), viewport.ToGeo({400, 90}),
                            viewport.ToGeo({450, 100}), viewport.centre};
    ship.Sog = 0.9F;
    EXPECT_EQ(ink_of(&OwnShipPainter::DrawLookAheadSector), 0);
    ship.Sog = 1;
    EXPECT_GT(ink_of(&OwnShipPainter::DrawLookAheadSector), 0);

    ship.CursorRange = 4;
    EXPECT_EQ(ink_of(&OwnShipPainter::DrawRadarCursor), 0);
    // A range of 50 is probed half a nautical mile north, so the range counts hundredths of a
    // mile.
    ship.CursorRange = 50;
    EXPECT_GT(ink_of(&OwnShipPainter::DrawRadarCursor), 0);
    EXPECT_GT(InkNear(Metres(0, kMetresPerNm / 2), 1), 0);
}

TEST_F(OwnShipPainterTest, TheStraightVectorIsThreePixelsWideAndTheTurnTwo) {
    // How many pixels' worth of ink the widest column of an area holds: the width of a line across it, smoothed or not.
    const auto width_across = [this](const QRect& area) {
        double widest = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            double ink = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) ink += qAlpha(image.pixel(x, y)) / 255.0;
            // The widest column is taken because a column in the gap between two dashes holds no
            // ink.
            widest = std::max(widest, ink);
        }
        return widest;
    };
    settings.boat_vector = 3;
    // With the heading north and the course east, the heading line stays out of the area where the
    // vector is measured.
    ship.Heading = ship.drawing_heading = 0;
    ship.Cog = 90;
    ship.Sog = 12;
    PaintShip();
    // The dashes east of the symbol.
    EXPECT_NEAR(width_across({450, 280, 150, 40}), 3, 0.2);

    // A turn to starboard from north of 134 pixels' radius: near its top, 190 pixels along, the arc runs almost
    // level, on its fourth dash.
    settings.curved_vector = true;
    ship.Cog = 0;
    ship.RateOfTurn = 30;
    PaintShip();
    // 190 / 134 is a turn of about 81 degrees, which puts the arc near (514, 168), inside this
    // area. It still climbs by 9 degrees there, so a column cuts 2 / cos 9 = 2.02 pixels, within
    // the tolerance.
    EXPECT_NEAR(width_across({505, 150, 15, 35}), 2, 0.2);
}

TEST_F(OwnShipPainterTest, TheRadarAntennaIsMarkedOnlyOnTheOutline) {
    ship.Heading = ship.drawing_heading = 0;
    const GeoPoint antenna = DirPosComputation(viewport.centre, 40 / kMetresPerNm, 0);
    viewport.scale = 2000;
    Paint([&](auto& c) { painter.DrawRadarAntenna(c, antenna); });
    EXPECT_GT(InkNear(Metres(0, 40), 1), 0);
    EXPECT_GT(Ink(), 0);
    // Equal totals mean that no ink lies further than 7 pixels from the antenna.
    EXPECT_EQ(Ink(), InkNear(Metres(0, 40), 7));

    // At this scale the outline gives way to the rings, and the antenna mark goes with it.
    viewport.scale = 12000;
    Paint([&](auto& c) { painter.DrawRadarAntenna(c, antenna); });
    EXPECT_EQ(Ink(), 0);
}

TEST_F(OwnShipPainterTest, TheSmallChartShowsOwnShipWithItsEdgeRuleOnlyWithAFixAndTheSectorOnlyLookingAhead) {
    view.LookAheadSector = {viewport.centre, viewport.ToGeo({350, 100}), viewport.ToGeo({400, 90}),
                            viewport.ToGeo({450, 100}), viewport.centre};
    ship.Sog = 5;
    const auto paint = [this] { Paint([this](auto& c) { painter.DrawInOverview(c); }); };
    const auto edge_is_red = [this] {
        return image.pixelColor(0, 10) == colours[ColourRole::kRed] &&
               image.pixelColor(0, viewport.size.height() - 10) == colours[ColourRole::kRed];
    };
    // The ship is still marked as placed, so it is the missing fix alone that keeps her out.
    ship.Quality = FixQuality::kNone;
    paint();
    EXPECT_EQ(Ink(), 0);

    ship.Quality = FixQuality::kAutonomous;
    view.MiniViewOverview = true;
    paint();
    EXPECT_TRUE(edge_is_red());
    EXPECT_GT(InkNear(kMiddle + QPoint(8, 0), 1), 0);
    EXPECT_EQ(InkNear({400, 90}, 2), 0);

    view.MiniViewOverview = false;
    paint();
    EXPECT_GT(InkNear({400, 90}, 2), 0);

    // A ship at rest, aground or at anchor, has no water ahead to look into.
    ship.Sog = 0.5;
    paint();
    EXPECT_TRUE(edge_is_red());
    EXPECT_EQ(InkNear({400, 90}, 2), 0);

    // The position sensor is lost: she stays in the small chart where she is reckoned to be.
    ship.Quality = FixQuality::kNone;
    // The fix stays lost; the reckoned position alone brings her back.
    ship.dead_reckoning.shown = true;
    paint();
    EXPECT_TRUE(edge_is_red());
}

}  // namespace
}  // namespace kestrova
