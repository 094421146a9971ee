/// Paints the operator's symbols, lines and shapes, and the stored routes that are in no buffer.
#pragma once

#include <QImage>
#include <limits>
#include <map>
#include <tuple>

#include "overlays/drawing/two_point_object.h"
#include "overlays/objects/shown_objects.h"

namespace kestrova {

struct PictureObject;
struct ViewState;

/// How an object of a kind that two positions define is drawn, unless it is a route's index line.
TwoPointShape ShapeOfKind(ObjectKind kind);
QColor LineColourOf(const PaintContext& context, int user_colour);
/// What the window shows, and as much around it as a label can reach in from.
GeoRect BoxWithMargin(const PaintContext& context);
void DrawObjectLabel(const PaintContext& context, QPointF corner, const QString& text);
/// The other stored routes, while a route is drawn or edited, stand back behind it.
const QColor& StoredRouteColourWhilePlanning(const PaintContext& context);
/// Through the first `drawn_points` of its points.
void DrawPath(const PaintContext& context, const QPen& pen, const PictureObject& object,
              int drawn_points = std::numeric_limits<int>::max());
/// How many of its points DrawPath draws: those near the window that move the line by half a pixel or more.
std::size_t PathPointCount(const PaintContext& context, const PictureObject& object);
void DrawPointMarks(const PaintContext& context, const QColor& colour, double side, const PictureObject& object,
                    int drawn_points = std::numeric_limits<int>::max());
/// Of a stored route: a great-circle leg that the zoom level shows bowed is drawn through points along it.
void DrawRouteLegs(const PaintContext& context, const QPen& pen, const PictureObject& route);
/// A great-circle leg longer than this is seen to bow away from the straight line at the zoom level.
double LongestStraightLegMiles(const ViewState& view);

/// A symbol's picture, ready to be stamped: `offset` is where its pixels start in a box of 22 by 22.
struct SymbolStamp {
    QImage image;
    QPoint offset;
};
/// Code, colour code, pixel ratio, the colour and red (which stands in for white).
using SymbolStampKey = std::tuple<int, int, double, QRgb, QRgb>;
using SymbolStampCache = std::map<SymbolStampKey, SymbolStamp>;

/// It works from the picture in memory and never reads the database.
class ObjectPainter {
public:
    explicit ObjectPainter(const ObjectScene& scene) : scene_(scene) {}

    void PaintShapesAndLines(const PaintContext& context) const;
    void PaintSymbols(const PaintContext& context) const;
    /// While a route is picked, drawn or edited, if the settings ask for them.
    void PaintStoredRoutes(const PaintContext& context) const;
    /// The one that the selection window points at.
    void DrawObjectThickLine(const PaintContext& context) const;

private:
    void DrawShape(const PaintContext& context, const PictureObject& shape, bool index_line) const;
    void DrawLine(const PaintContext& context, const PictureObject& line) const;

    ObjectScene scene_;
    mutable SymbolStampCache stamps_;  ///< Only the pictures of symbols: what is drawn stays the same.
};

}  // namespace kestrova
