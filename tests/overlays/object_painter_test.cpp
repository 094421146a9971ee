#include "overlays/objects/object_painter.h"

#include <cmath>
#include <numbers>

#include "drawing_canvas.h"
#include "userdata/picture/user_picture.h"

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

}  // namespace
}  // namespace kestrova
