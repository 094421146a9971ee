/*
 * Marks charted dangers in a sector ahead of the ship and counts the ink where marks should and
 * should not be. The fixture compiles a small chart cell, finds its features again and lists them
 * as dangers the way a search would, under the name of their database. The painter gets the
 * sector, that list and the databases now shown, and all three decide what appears. Two tests
 * bring a cell of their own, for an area larger than the sector and for a closed line.
 */
#include "overlays/dangers/danger_painter.h"

#include "chartengine/data/drafts.h"
#include "drawing_canvas.h"
#include "geo/geodesy.h"

namespace kestrova {
namespace {

using namespace drafts;

/// A sector two miles long to the north of the middle of the picture, and dangers of every shape in it.
class DangerPainterTest : public DrawingCanvas {
protected:
    DangerPainterTest() {
        viewport.scale = 50000;
        // A speed of 20 knots over 360 seconds gives the two miles.
        sector = LayDangerSector({.position = viewport.centre, .direction = 0, .speed = 20}, 360, 20);
        const GeoPoint wreck = Ahead(0.5);
        const GeoPoint rock = Ahead(1.5);
        Sounding shoal{.position = Ahead(1), .depth = 3.2F};
        cell = Compiled("SEA", 20000,
                        {Point(ObjectClass::WRECKS, wreck, {{Attribute::VALSOU, "4.6"}}),
                         Area(ObjectClass::OBSTRN, Box(50.0205, 9.999, 50.0215, 10.001), {{Attribute::VALSOU, "2"}}),
                         {.object_class = ObjectClass::SOUNDG, .kind = Primitive::kPoint, .soundings = {shoal}},
                         Point(ObjectClass::UWTROC, rock, {{Attribute::VALSOU, "1"}})});
        for (const ObjectClass kind :
             {ObjectClass::WRECKS, ObjectClass::OBSTRN, ObjectClass::SOUNDG, ObjectClass::UWTROC}) {
            for (const Feature& feature : cell->FeaturesOf(kind)) {
                // An object refers to its feature by index, so the features are looked up in the
                // compiled cell and not taken from the drafts.
                ChartObject object{"ENC", cell, feature.Index()};
                // A feature of this class can hold many soundings, so the object must also say
                // which one it means; there is just one here.
                if (kind == ObjectClass::SOUNDG) object.sounding = 0;
                dangers[0].ObjectIds.push_back(object.Id());
                dangers[0].objects.push_back(object);
            }
        }
        // Makes sure that each class was found, or the tests below would look for marks of dangers
        // not in the list.
        EXPECT_EQ(dangers[0].objects.size(), 4U);
        // The name has to equal DatabaseName in dangers, by which the painter tells whether a
        // chart is still shown.
        shown.push_back(ChartDatabase::FromCells("ENC", {cell}));
    }
    GeoPoint Ahead(double miles) const { return DirPosComputation(viewport.centre, miles, 0); }
    QPoint At(GeoPoint position) const { return Projection(viewport).ToPixel(position).toPoint(); }

    DangerSector sector;
    CellPtr cell;
    std::vector<TDatabaseDangerObjects> dangers{{.DatabaseName = "ENC"}};
    ChartDatabases shown;
};

TEST_F(DangerPainterTest, EveryDangerFoundInTheSectorIsMarkedWhateverItsShape) {
    Paint([this](const PaintContext& context) { DrawDangerHighlights(context, sector, dangers, shown); });
    // A point, and a single sounding, get a square around them; an area is hatched.
    for (const GeoPoint point : {Ahead(0.5), Ahead(1), Ahead(1.5)}) {
        EXPECT_EQ(InkNear(At(point), 3), 0) << "the square leaves the object itself to be seen";
        const QRect square(At(point) - QPoint(10, 10), QSize(20, 20));
        // A square of 20 with bands of 2 has 400 - 256 = 144 pixels, so 140 allows for only a few
        // missing.
        EXPECT_GT(InkIn(square), 140) << "four bands of 2 pixels";
        // Looking 3 pixels farther out on each side must find no more ink.
        EXPECT_EQ(InkIn(square.adjusted(-3, -3, 3, 3)), InkIn(square)) << "20 pixels across, the bands included";
    }
    EXPECT_GT(InkIn(QRect(At(Deg(50.0215, 9.999)), At(Deg(50.0205, 10.001)))), 20);

    Paint([this](const PaintContext& context) { DrawDangerHighlights(context, sector, {}, shown); });
    EXPECT_EQ(Ink(), 0);
    // Once its chart is taken away, what was found in it is no longer marked.
    const ChartDatabases other{ChartDatabase::FromCells("Other", {cell})};
    Paint([this, &other](const PaintContext& context) { DrawDangerHighlights(context, sector, dangers, other); });
    EXPECT_EQ(Ink(), 0);
}

TEST_F(DangerPainterTest, AnAreaLargerThanTheSectorIsHatchedOnlyInsideIt) {
    // The area reaches all around the ship, so only the sector can limit the hatching.
    const CellPtr wide = Compiled("SEA", 20000, {Area(ObjectClass::OBSTRN, Box(49.9, 9.9, 50.2, 10.1), {})});
    ChartObject object{"ENC", wide, wide->FeaturesOf(ObjectClass::OBSTRN).front().Index()};
    const std::vector<TDatabaseDangerObjects> around{{"ENC", {object.Id()}, {object}}};
    // The wide cell is not among those in shown, but its database "ENC" is, and that is enough for
    // it to be drawn.
    Paint([&](const PaintContext& context) { DrawDangerHighlights(context, sector, around, shown); });
    const QPoint inside = At(Ahead(1));
    EXPECT_GT(InkIn(QRect(inside, inside).adjusted(-10, -10, 10, 10)), 20);
    const QPoint behind = At(DirPosComputation(viewport.centre, 0.5, 180));
    EXPECT_EQ(InkIn(QRect(behind, behind).adjusted(-30, -30, 30, 30)), 0) << "behind the ship";
    // One mile is half the sector's length, so this spot is level with its middle.
    const QPoint abeam = At(DirPosComputation(viewport.centre, 1, 90));
    EXPECT_EQ(InkIn(QRect(abeam, abeam).adjusted(-30, -30, 30, 30)), 0) << "beside the sector";
}

TEST_F(DangerPainterTest, ALineThatClosesOnItselfIsTracedNotFilled) {
    const GeoPoint middle = Ahead(1);
    std::vector<GeoPoint> ring;
    // The first bearing comes again at the end, which closes the line.
    for (const double bearing : {0.0, 90.0, 180.0, 270.0, 0.0}) ring.push_back(DirPosComputation(middle, 0.2, bearing));
    const CellPtr cable = Compiled("SEA", 20000, {{ObjectClass::CBLOHD, Primitive::kLine, {}, {{ring}}}});
    ChartObject object{"ENC", cable, cable->FeaturesOf(ObjectClass::CBLOHD).front().Index()};
    const std::vector<TDatabaseDangerObjects> line{{"ENC", {object.Id()}, {object}}};
    Paint([&](const PaintContext& context) {
        // With this brush still set, a closed outline would come out filled, and the check at the
        // middle would find ink.
        context.painter.setBrush(Qt::red);  // whatever an earlier painter left
        DrawDangerHighlights(context, sector, line, shown);
    });
    EXPECT_GT(InkNear(At(ring[0]), 3), 0);
    EXPECT_EQ(InkNear(At(middle), 5), 0);
}

}  // namespace
}  // namespace kestrova
