/*
 * Paints the two weather frames, the download area and the model's coverage, and judges them by
 * the ink found near chosen positions. A test fills in frames, calls PaintFrames and then probes
 * with PixelOf. PixelOf projects with the viewport as it stands at that moment, so the centre and
 * scale must be set before both painting and probing.
 */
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

TEST_F(WeatherFramePainterTest, TheDownloadAreaIsHatchedInsideItsEdges) {
    // CoverageRect takes west, south, east, north, while PixelOf takes latitude first: the corner
    // at 5, 46 here is PixelOf(46, 5) below.
    frames.download_area.area = CoverageRect(5, 46, 15, 54);
    PaintFrames();
    EXPECT_EQ(Ink(), 0) << "switched off";

    frames.download_area.shown = true;
    PaintFrames();
    for (const QPoint corner : {PixelOf(46, 5), PixelOf(54, 15), PixelOf(46, 15), PixelOf(54, 5)}) {
        EXPECT_GT(InkNear(corner), 0) << corner.x() << "," << corner.y();
    }
    EXPECT_GT(InkNear(PixelOf(54, 10)), 0) << "the north edge";
    EXPECT_GT(InkNear(PixelOf(50, 10), 10), 0) << "hatched inside";
    EXPECT_EQ(InkNear(PixelOf(50, 20), 10), 0) << "nothing east of it";
}

TEST_F(WeatherFramePainterTest, BeyondTheModelsCoverageTheChartIsHatchedAndAPointIsNoCoverage) {
    frames.model_coverage = {.area = CoverageRect(5, 46, 15, 54), .shown = true};
    PaintFrames();
    EXPECT_EQ(InkNear(PixelOf(50, 10), 10), 0) << "the forecast's own water stays clear";
    EXPECT_GT(InkNear(PixelOf(50, 20), 10), 0) << "east of it";
    EXPECT_GT(InkNear(PixelOf(56, 10), 10), 0) << "north of it";
    EXPECT_GT(InkNear(PixelOf(54, 10), 1), 0) << "its edge";

    // West equals east and south equals north, so the area is a point. Although it is still shown,
    // it must not count as coverage, or the whole chart would be hatched as lying outside it.
    frames.model_coverage.area = CoverageRect(10, 50, 10, 50);
    PaintFrames();
    EXPECT_EQ(Ink(), 0);
}

// A model of the whole world leaves the chart clear between its northern and southern limits, also across the date
// line.
TEST_F(WeatherFramePainterTest, AWorldModelHatchesOnlyBeyondItsLimits) {
    for (const double longitude : {10.0, 179.0}) {
        SCOPED_TRACE(longitude);
        viewport.centre = ToGeoPoint(LatLon{50, longitude});
        frames.model_coverage = {.area = CoverageRect(-180, 45, 180, 55), .shown = true};
        PaintFrames();
        EXPECT_EQ(InkNear(PixelOf(50, longitude), 30), 0);
        // On the second pass this is longitude 187, beyond the date line, where the world model
        // must still cover the chart.
        EXPECT_EQ(InkNear(PixelOf(50, longitude + 8), 30), 0);
        EXPECT_GT(InkNear(PixelOf(56.5, longitude), 10), 0);
        EXPECT_GT(InkNear(PixelOf(43.5, longitude - 8), 10), 0);
    }
}

TEST_F(WeatherFramePainterTest, BothFramesShowButOnlyAtTheOverlaysScales) {
    frames.download_area = {.area = CoverageRect(5, 46, 15, 54), .shown = true};
    frames.model_coverage = {.area = CoverageRect(0, 44, 20, 56), .shown = true};
    PaintFrames();
    EXPECT_GT(InkNear(PixelOf(46, 5)), 0);
    EXPECT_GT(InkNear(PixelOf(56, 10)), 0) << "the model's north edge";

    // One below the limit of 500,000. Both frames stay switched on, so the scale alone has to
    // clear the chart.
    viewport.scale = 499'999;
    PaintFrames();
    EXPECT_EQ(Ink(), 0) << "larger than 1:500,000";
}

}  // namespace
}  // namespace kestrova
