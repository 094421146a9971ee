/// The piece of the earth that a window shows, and the conversion between positions and its pixels.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

#include "geo/position.h"

namespace kestrova {

inline constexpr double kPixelsPerMmAt96Dpi = 96 / 25.4;

/// A Mercator view whose scale is true at its centre. Pixels are a widget's logical pixels: x to the right, y down.
struct Viewport {
    GeoPoint centre;       ///< Shown at CentrePixel().
    double scale = 50000;  ///< The denominator.
    double rotation = 0;   ///< The true bearing that points up, degrees: at 90, north is to the left.
    QSize size;
    double pixels_per_mm = kPixelsPerMmAt96Dpi;

    bool operator==(const Viewport&) const = default;

    QPoint CentrePixel() const { return {size.width() / 2, size.height() / 2}; }
    double MetresPerPixel() const { return scale / (1000 * pixels_per_mm); }  ///< At the centre.

    /// The longitude is taken the shorter way from the centre. For many points use a Projection.
    QPointF ToPixel(GeoPoint position) const;
    GeoPoint ToGeo(QPointF pixel) const;
    /// The smallest box that holds a rectangle of pixels. It may cross 180 degrees, and is at most the world wide.
    GeoRect BoxOf(const QRectF& pixels) const;
    GeoRect VisibleBox() const { return BoxOf(QRectF(QPointF(0, 0), size)); }
};

/// A viewport's conversions with the trigonometry done once.
class Projection {
public:
    explicit Projection(const Viewport& viewport);

    QPointF ToPixel(GeoPoint position) const;
    /// As ToPixel, rounded, and held within a range in which integer drawing is safe.
    QPoint ToWholePixel(GeoPoint position) const;
    GeoPoint ToGeo(QPointF pixel) const;

    /// Map coordinates are Mercator units (see mercator.h) east and north of the centre; they do not wrap.
    QPointF MapToPixel(double east, double north) const {
        return {origin_.x() + east * cos_ - north * sin_, origin_.y() - east * sin_ - north * cos_};
    }
    QPointF PixelToMap(QPointF pixel) const;
    double CentreNorthing() const { return northing_; }
    double PixelsPerUnit() const { return pixels_per_unit_; }

private:
    std::int32_t longitude_;
    double northing_;
    double pixels_per_unit_;
    double cos_;  ///< Of the rotation, times pixels_per_unit_.
    double sin_;
    QPointF origin_;
};

}  // namespace kestrova
