/// Finds where on the visible part of a line or an area its symbol or label goes.
#pragma once

#include "chartengine/render/quilt.h"

namespace kestrova {

struct Anchor {
    QPoint pixel;
    int room = 0;  ///< Roughly how far the object reaches from there, in the direction in which it is narrowest.
};

class AnchorFinder {
public:
    /// A place well inside the part of an area, or halfway along the part of a line, that the patch shows.
    std::optional<Anchor> Middle(const Patch& patch, const Feature& feature);
    /// Places on a line, `spacing` pixels apart.
    std::vector<QPoint> Along(const Patch& patch, const Feature& line, double spacing);

private:
    std::optional<Anchor> MiddleOfArea(const Patch& patch, const Feature& area);

    PolygonScanner scanner_;
    std::vector<QPointF> pixels_;
};

/// The pixel that holds a point. One far off the picture is brought nearer, but stays off it.
QPoint PixelOf(QPointF point);

/// Starts the scanner on the rings of an area. `pixels` is working space.
void TraceArea(const Patch& patch, const Feature& area, PolygonScanner& scanner, std::vector<QPointF>& pixels);

}  // namespace kestrova
