/// A blank picture of 800 x 600 pixels to paint overlays on and look at.
#pragma once

#include <QImage>

#include "core/settings/settings.h"
#include "core/state/view_state.h"
#include "overlays/drawing/labels.h"
#include "overlays/overlay_list.h"
#include "support/test_support.h"

namespace kestrova {

// A test sets the viewport and the other members first and then calls Paint, which replaces the
// image; before that the image is null and has no ink.
class DrawingCanvas : public testing::Test {
protected:
    static constexpr QPoint kMiddle{400, 300};

    /// On a fresh picture.
    void Paint(const Overlay& overlay, int device_pixel_ratio = 1) {
        // The image is measured in device pixels: a ratio of 2 gives 1600 x 1200, while the
        // painter still works in 800 x 600.
        image = QImage(viewport.size * device_pixel_ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(device_pixel_ratio);
        // A new QImage holds arbitrary data. Cleared to transparent, every pixel with some alpha
        // is ink.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PaintOverlay(overlay, {painter, viewport, colours, view, settings, &labels});
    }

    // Works in device pixels; those outside the image count as empty, so an area may overlap the
    // edge.
    int InkIn(const QRect& area) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.valid(x, y) && qAlpha(image.pixel(x, y)) > 0;
        }
        return count;
    }
    // A reach of 2 covers 5 by 5 pixels.
    int InkNear(QPoint point, int reach = 2) const {
        return InkIn(QRect(point, point).adjusted(-reach, -reach, reach, reach));
    }
    int Ink() const { return InkIn(image.rect()); }

    Viewport viewport{.centre = ToGeoPoint(LatLon{50, 10}), .scale = 20000, .size = {800, 600}};
    ChartColours colours;
    ViewState view;
    Settings settings;
    InfoLabels labels;
    QImage image;
};

}  // namespace kestrova
