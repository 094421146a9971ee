#include "overlays/targets/stamp_cache.h"

#include "drawing_canvas.h"

namespace kestrova {
namespace {

/// A crowd whose names come and go, as the ships of a voyage do.
struct StampCaching : DrawingCanvas {
    StampCaching() {
        image = QImage(viewport.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    /// Draws the stamp of each key, and counts how many had to be drawn anew.
    int Frame(int first, int count) {
        QPainter painter(&image);
        const PaintContext context{painter, viewport, colours, view, settings};
        int drawn = 0;
        cache.NextFrame();
        for (int key = first; key < first + count; ++key) {
            cache.Stamp(
                context, kMiddle, key, [] { return QRect(0, 0, 8, 4); },
                [&](const PaintContext& stamp) {
                    ++drawn;
                    stamp.painter.fillRect(QRect(0, 0, 8, 4), Qt::black);
                });
        }
        return drawn;
    }
    StampCache<int> cache;
};

TEST_F(StampCaching, DropsTheStampsOfWhatHasGoneAndKeepsWhatIsDrawn) {
    // A hundred ships in view, and every frame one leaves and a new one comes: 3,000 names in all.
    EXPECT_EQ(Frame(0, 100), 100);
    qsizetype most = 0;
    for (int frame = 1; frame < 3000; ++frame) {
        EXPECT_EQ(Frame(frame, 100), 1) << frame;  // Only the newcomer is drawn.
        most = std::max(most, cache.Size());
    }
    EXPECT_LE(most, 256);
    EXPECT_GE(cache.Size(), 100);
}

TEST_F(StampCaching, GrowsWithACrowdWithoutDrawingItAgain) {
    // Two thousand names in every frame: none is dropped while it is drawn.
    EXPECT_EQ(Frame(0, 2000), 2000);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(0, 2000), 0) << frame;
    EXPECT_EQ(cache.Size(), 2000);
}

}  // namespace
}  // namespace kestrova
