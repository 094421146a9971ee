/// Draws chart pictures.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

#include "chartengine/portrayal/draw_settings.h"
#include "chartengine/render/chart_picture.h"

class QPainter;

namespace kestrova {

/// A chart is drawn in ten layers, of z-priority 100, 1100, ... 9100: the skin of the earth lies in 1100, areas up to
/// 4100, dangers in 6100, the shore, the safety contour, soundings and aids to navigation in 8100, texts in 9100.
inline constexpr int kLayerCount = 10;
constexpr int ZPriorityOfLayer(int layer) {
    return layer * 1000 + 100;
}

/// All that one picture is made from. It shares nothing that changes, so it can be handed to any thread.
struct RenderJob {
    ChartDatabases databases;  ///< Quilted as one chart; between equal cells the earlier database wins.
    Viewport viewport;
    DrawSettings settings;
    /// Cells are chosen as for this denominator, which holds the chart to one usage band. 0: the viewport's.
    std::uint32_t chart_scale = 0;
    /// Called on the drawing thread before each of the layers, even an empty one, and once after the last of them
    /// (z-priority 10100), under the chart boundaries. The painter takes the viewport's pixels. What it returns is
    /// kept in the picture's layer records. May be empty.
    BetweenLayers before_layer = {};
    /// Z-priorities of layers at which the picture is cut into strata: what is painted before such a layer is
    /// then painted between the strata, as the picture is put together, and may be painted anew without drawing
    /// the chart again (`ChartPicture::Composed`).
    std::vector<int> kept_apart = {};
};

/// The surface that a picture is drawn on: 32 bits a pixel, its pixels those of the window times the device pixel
/// ratio. Null for a size without pixels.
QImage CreateDrawingBitmap(QSize window, double device_pixel_ratio);

/// Keeps symbols and glyphs from picture to picture, so a drawing thread holds on to one. Not to be shared between
/// threads. Texts need a QGuiApplication.
class ChartRenderer {
public:
    ChartRenderer();
    ~ChartRenderer();

    ChartPicture Render(const RenderJob& job, std::stop_token stop = {});

private:
    struct Caches;
    std::unique_ptr<Caches> caches_;
};

}  // namespace kestrova
