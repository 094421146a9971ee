#include "overlays/weather/weather_frame_painter.h"

#include "drawing_canvas.h"

namespace kestrova {
namespace {

class WeatherFramePainterTest : public DrawingCanvas {
protected:
    WeatherFramePainterTest() { viewport.scale = 10'000'000; }

    void PaintFrames() {
        Paint([this](const PaintContext& context) { DrawWeatherFrames(context, frames); });
    }
    QPoint PixelOf(double lat, double lon) const {
        return Projection(viewport).ToPixel(ToGeoPoint(LatLon{lat, lon})).toPoint();
    }

    WeatherFrames frames;
};

TEST_F(WeatherFramePainterTest, AFrameSwitchedOnRunsAlongItsEdgesAndLeavesItsInsideClear) {
    frames.download_area.area = CoverageRect(5, 46, 15, 54);
    PaintFrames();
    EXPECT_EQ(Ink(), 0) << "switched off";

    frames.download_area.shown = true;
    PaintFrames();
    for (const QPoint corner : {PixelOf(46, 5), PixelOf(54, 15), PixelOf(46, 15), PixelOf(54, 5)}) {
        EXPECT_GT(InkNear(corner), 0) << corner.x() << "," << corner.y();
    }
    EXPECT_GT(InkNear(PixelOf(54, 10)), 0) << "the north edge";
    EXPECT_EQ(InkNear(PixelOf(50, 10), 10), 0) << "a frame, not a fill";
    EXPECT_EQ(InkNear(PixelOf(50, 20), 10), 0) << "nothing east of it";
}

TEST_F(WeatherFramePainterTest, BothFramesShowButOnlyAtTheOverlaysScales) {
    frames.download_area = {.area = CoverageRect(5, 46, 15, 54), .shown = true};
    frames.model_coverage = {.area = CoverageRect(0, 44, 20, 56), .shown = true};
    PaintFrames();
    EXPECT_GT(InkNear(PixelOf(46, 5)), 0);
    EXPECT_GT(InkNear(PixelOf(56, 10)), 0) << "the model's north edge";

    viewport.scale = 499'999;
    PaintFrames();
    EXPECT_EQ(Ink(), 0) << "larger than 1:500,000";
}

}  // namespace
}  // namespace kestrova
