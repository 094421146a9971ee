/*
 * Draws search and rescue overlays on a blank chart and checks where ink falls relative to the
 * middle of the picture. The fixture puts the first quadrant's origin at the viewport centre, so
 * expected places are plain offsets from the middle pixel.
 */
#include "overlays/sar_painter.h"

#include "drawing_canvas.h"
#include "geo/units.h"

namespace kestrova {
namespace {

class SarPainterTest : public DrawingCanvas {
protected:
    SarPainterTest() {
        viewport.scale = 200'000;
        sar.Quadrants[0] = {.origin = viewport.centre, .distance = 10, .course = 180, .checked = true};
    }
    SarState sar;
};

TEST_F(SarPainterTest, AQrsGridOfMileCellsRunsSouthWithItsColumnsEast) {
    Paint([this](const PaintContext& context) { DrawQrsGrid(context, sar, 1); });
    // Pixels per one-mile cell. The positive checks step in multiples of this, so they follow the
    // chart scale.
    const double cell = kMetresPerNm / viewport.MetresPerPixel();
    ASSERT_GT(cell, 3);
    // The first column line runs south from the origin; the grid lies east of it.
    EXPECT_GT(InkNear(kMiddle + QPoint(0, static_cast<int>(8 * cell))), 0);
    EXPECT_GT(InkNear(kMiddle + QPoint(static_cast<int>(11 * cell), static_cast<int>(8 * cell))), 0);
    // Both empty areas start ten pixels away from the origin, so the width of the grid's own
    // border lines does not count as ink.
    EXPECT_EQ(InkIn(QRect(kMiddle + QPoint(-60, 10), kMiddle + QPoint(-10, 100))), 0) << "nothing west";
    EXPECT_EQ(InkIn(QRect(kMiddle + QPoint(10, -100), kMiddle + QPoint(60, -10))), 0) << "nothing north";
    EXPECT_GT(
        InkIn(QRect(kMiddle + QPoint(2, 2), kMiddle + QPoint(static_cast<int>(cell) - 2, static_cast<int>(cell) - 2))),
        0)
        << "cell 1 has its number";
}

TEST_F(SarPainterTest, ThePreviewShowsOnlyWhileTheWindowIsOpen) {
    sar.StartPosition = viewport.centre;
    sar.distance = 20;
    Paint([this](const PaintContext& context) { DrawSarPreview(context, sar); });
    EXPECT_EQ(Ink(), 0);
    sar.preview_shown = true;
    Paint([this](const PaintContext& context) { DrawSarPreview(context, sar); });
    EXPECT_GT(InkNear(kMiddle), 0);
    // Start, distance and preview flag stay as they were, so the empty picture comes from the type
    // alone.
    sar.type = SarType::kQrs;
    Paint([this](const PaintContext& context) { DrawSarPreview(context, sar); });
    EXPECT_EQ(Ink(), 0) << "QRS lays no pattern";
}

}  // namespace
}  // namespace kestrova
