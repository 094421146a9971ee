/*
 * Draws the user's objects from the picture data: shapes, lines, symbols, stored routes and their
 * labels. Each pass asks the picture for the objects inside the window plus a margin, and most of
 * the passes then sift them with ShownObjects. Lines go through DrawPath, which thins their points
 * to the scale. Routes go through DrawRouteLegs, which falls back on DrawPath unless a
 * great-circle leg is long enough to need a curve. Symbols are stamped from a cache that the
 * painter keeps between redraws, so its key must cover whatever changes a stamp's look.
 */
#include "overlays/objects/object_painter.h"

#include <QImage>

#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "core/state/view_state.h"
#include "geo/geodesy.h"
#include "geo/leg.h"
#include "geo/units.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/user_symbols.h"
#include "overlays/routes/route_legs.h"
#include "userdata/picture/object_labels.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

// Serves both as the margin of the object search and as the limit for labels, so an object just
// outside the window can still have its name reach into it.
constexpr double kLabelReach = 120;
// Higher levels are wider views; beyond this one no object is labelled.
constexpr int kLastLabelledLevel = 13;
/// More names than this in one picture cannot be read; they come back as the operator zooms in.
constexpr std::size_t kMostLabels = 300;

/// In Mercator units: the points of a line whose absence moves it by less than this are left out.
double PathTolerance(const PaintContext& context) {
    // Half a pixel: at 2 pixels to the unit, the tolerance is 0.25 units.
    return 0.5 / context.projection.PixelsPerUnit();
}

}  // namespace

GeoRect BoxWithMargin(const PaintContext& context) {
    return context.viewport.BoxOf(context.Window().adjusted(-kLabelReach, -kLabelReach, kLabelReach, kLabelReach));
}

void DrawObjectLabel(const PaintContext& context, QPointF corner, const QString& text) {
    if (text.isEmpty() || context.view.ZoomLevel > kLastLabelledLevel || !context.IsNearWindow(corner, kLabelReach))
        return;
    // Text that starts with a plus sign is written in black, all other text in the mariner's
    // colour.
    const ColourRole role = text.startsWith('+') ? ColourRole::kBlack : ColourRole::kMarinerInfo;
    DrawChartText(context, corner, context.colours[role], text);
}

// Joins the first `drawn_points` points of a line, stretch by stretch. The indexes in a stretch
// refer to the full point list with the negligible points left out, so neighbours in a stretch
// need not be neighbours in the line. A closed line is not closed here; the caller draws that last
// side.
void DrawPath(const PaintContext& context, const QPen& pen, const PictureObject& object, int drawn_points) {
    const std::vector<GeoPoint>& points = object.line.Points();
    // A count larger than the line means the whole line, and zero or less draws nothing.
    const int end = std::min<int>(drawn_points, std::ssize(points));
    if (end <= 0) return;
    object.line.ForEachStretch(BoxWithMargin(context), PathTolerance(context), [&](std::span<const int> indexes) {
        QPolygonF stretch;
        stretch.reserve(std::ssize(indexes));
        for (std::size_t n = 0; n < indexes.size(); ++n) {
            // A point that the tolerance left out may be where a shortened line now ends.
            const int index = std::min(indexes[n], end - 1);
            if (n > 0 && index <= indexes[n - 1]) break;
            const GeoPoint point = points[index];
            // Such a leg cannot be a straight line between two pixels. What has been gathered is
            // drawn first, the leg goes separately through DrawRhumbLine, and a new stretch begins
            // at its far end.
            if (n > 0 && GoesRoundBehind(context, points[indexes[n - 1]], point)) {
                DrawPolyline(context.painter, pen, std::exchange(stretch, {}));
                DrawRhumbLine(context, pen, points[indexes[n - 1]], point);
            }
            stretch << context.ToPixel(point);
            // The index was cut back to the last point to draw, so nothing after it belongs to the
            // line.
            if (index != indexes[n]) break;
        }
        DrawPolyline(context.painter, pen, stretch);
    });
}

// Uses the same box and tolerance as DrawPath, so the count tells how much work a full drawing at
// this scale would be, not how many points are stored.
std::size_t PathPointCount(const PaintContext& context, const PictureObject& object) {
    std::size_t count = 0;
    object.line.ForEachStretch(BoxWithMargin(context), PathTolerance(context),
                               [&count](std::span<const int> indexes) { count += indexes.size(); });
    return count;
}

void DrawPointMarks(const PaintContext& context, const QColor& colour, double side, const PictureObject& object,
                    int drawn_points) {
    const std::vector<GeoPoint>& points = object.line.Points();
    // Marks go on the stored points, including those that DrawPath leaves out as too close to the
    // line. The count is capped because a span may not be cut beyond its end.
    for (const GeoPoint point : std::span(points).first(std::min<std::size_t>(drawn_points, points.size()))) {
        const QPoint pixel = context.projection.ToWholePixel(point);
        if (context.IsNearWindow(pixel, side))
            context.painter.fillRect(QRectF(pixel.x() - side / 2, pixel.y() - side / 2, side, side), colour);
    }
}

namespace {

// Needs at least one point. The outline is built in full before anything is painted, so giving up
// part of the way leaves no trace.
void Hatch(const PaintContext& context, const QColor& colour, const PictureObject& area) {
    QPolygonF outline;
    GeoPoint previous = area.line.Points().front();
    for (const GeoPoint point : area.line.Points()) {
        // The exchange hands over the previous point and stores this one; in the first round both
        // are the same. An area with a leg that runs round behind has no single outline on the
        // screen, so it stays without hatching.
        if (GoesRoundBehind(context, std::exchange(previous, point), point)) return;
        outline << context.ToPixel(point);
    }
    QPainter& painter = context.painter;
    // The rendering hint and the brush are for the hatching alone; without the restore they would
    // carry over to the outline and the marks drawn next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(colour, Qt::BDiagPattern));
    painter.drawPolygon(outline);
    painter.restore();
}

/// Stamping a picture is many times faster than drawing its outlines. A stamp is kept from one redraw to the next
/// for its picture, colour and pixel ratio, and holds only its drawn pixels: a transparent one would change nothing.
class SymbolStamps {
public:
    SymbolStamps(const PaintContext& context, SymbolStampCache& cache) : context_(context), cache_(cache) {}

    void Draw(const UserObjectRecord& symbol, QPointF centre) {
        // Symbols from this code on are drawn afresh each time and are given their time, which is
        // not part of the stamp key.
        if (symbol.SymbolCode() >= kPictureSymbolCount)
            return DrawUserSymbol(context_, symbol.SymbolCode(), symbol.type, centre, symbol.time);
        const SymbolStamp& stamp = StampOf(symbol);
        // With a centre at (100, 50) and a stamp cropped by (4, 3), the image goes to (93, 42):
        // back by the reach of 11, then on by the crop.
        context_.painter.drawImage(centre.toPoint() - QPoint(kReach, kReach) + stamp.offset, stamp.image);
    }

private:
    // Half the side of a stamp in logical pixels; whatever a symbol draws farther from its centre
    // is cut off.
    static constexpr int kReach = 11;

    const SymbolStamp& StampOf(const UserObjectRecord& symbol) {
        const double ratio = context_.painter.device()->devicePixelRatioF();
        const ChartColours& colours = context_.colours;
        const QColor& colour = colours.ByNumber(RoleOfColourCode(symbol.type));
        // The key holds actual colour values as well as the type, so a change of colour scheme
        // makes new stamps instead of showing old ones. The pixel ratio is in it because a window
        // may move to another screen.
        const SymbolStampKey key{symbol.SymbolCode(), symbol.type, ratio, colour.rgba(),
                                 colours[ColourRole::kRed].rgba()};
        const auto found = cache_.find(key);
        if (found != cache_.end()) return found->second;
        return cache_.emplace(key, Make(symbol, ratio)).first->second;
    }

    SymbolStamp Make(const UserObjectRecord& symbol, double ratio) const {
        // At a ratio of 1.5 the image has 33 real pixels a side for 22 logical ones. The ratio
        // must be set before painting starts, so that the symbol's centre at (11, 11) is read in
        // logical pixels.
        QImage full(QSize(2 * kReach, 2 * kReach) * ratio, QImage::Format_ARGB32_Premultiplied);
        full.setDevicePixelRatio(ratio);
        full.fill(Qt::transparent);
        {
            QPainter painter(&full);
            DrawUserSymbol({painter, context_.viewport, context_.colours, context_.view, context_.settings},
                           symbol.SymbolCode(), symbol.type, QPointF(kReach, kReach));
        }
        // A fractional ratio puts a stamp's pixels between whole logical ones: keep those whole.
        if (ratio != 1) return {full, {}};
        QRect drawn;
        for (int y = 0; y < full.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(full.constScanLine(y));
            for (int x = 0; x < full.width(); ++x) {
                // Uniting with an empty rectangle gives the other one, so `drawn` grows from the
                // first pixel found. Pixels from (4, 3) to (17, 18) give an image of 14 by 16 and
                // an offset of (4, 3).
                if (line[x] != 0) drawn |= QRect(x, y, 1, 1);
            }
        }
        // If nothing was drawn the rectangle is null, and QImage then copies the whole transparent
        // image with an offset of zero.
        return {full.copy(drawn), drawn.topLeft()};
    }

    // Both are held by reference, so a SymbolStamps must not outlive the paint call it is made
    // for; the stamps themselves live on in the cache.
    const PaintContext& context_;
    SymbolStampCache& cache_;
};

}  // namespace

// The cast relies on the two enumerations giving the same number to the same shape, so a change to
// either must be made in both. An index line without its special look becomes a plain line.
TwoPointShape ShapeOfKind(ObjectKind kind) {
    return kind == ObjectKind::kIndexLine ? TwoPointShape::kPlainLine : static_cast<TwoPointShape>(kind);
}

QColor LineColourOf(const PaintContext& context, int user_colour) {
    // Yellow cannot be seen on the chart's own colours.
    const bool as_info = user_colour == user_colour::kYellow && context.settings.pres_mode == PresentationMode::kS52;
    return as_info ? context.colours[ColourRole::kMarinerInfo] : context.colours.ByNumber(user_colour);
}

void ObjectPainter::PaintShapesAndLines(const PaintContext& context) const {
    const ShownObjects shown(scene_);
    const GeoRect box = BoxWithMargin(context);
    using enum ObjectKind;
    // The order of the kinds is the order of painting: zones lie lowest, and lines are drawn over
    // everything else here.
    for (const ObjectKind kind : {kZone, kField, kPositionLine, kCurrentArrow, kIndexLine, kLine}) {
        for (const PictureObject* object : scene_.data.picture.ObjectsIn(kind, box)) {
            if (!shown(object->record)) continue;
            if (kind == kLine) {
                DrawLine(context, *object);
            } else {
                DrawShape(context, *object, shown.IsIndexLine(object->record));
            }
        }
    }
}

void ObjectPainter::DrawShape(const PaintContext& context, const PictureObject& shape, bool index_line) const {
    const UserObjectRecord& record = shape.record;
    // Whether a record counts as an index line is decided by ShownObjects, not by its kind alone.
    // The offset is stored in hundredths, so 150 becomes 1.5. Index lines get no label, hence the
    // early return.
    if (index_line) {
        const IndexLine line = IndexLine::FromRecord(record);
        const IndexLineLook look{.primary_route = record.RouteId() == scene_.routes.PrimaryRoute.id,
                                 .end_marks = scene_.interaction.index_line_mode,
                                 .offset = line.offset / 100.0,
                                 .leg_course = static_cast<double>(line.course)};
        return DrawTwoPointObject(context, {shape.start, shape.end, TwoPointShape::kIndexLine, 1, true, look});
    }
    DrawTwoPointObject(context, {shape.start, shape.end, ShapeOfKind(record.kind), RoleOfColourCode(record.type)});
    DrawObjectLabel(context, context.ToPixel(shape.start) + QPointF(11, 0), ObjectLabel(shape, scene_.settings));
}

void ObjectPainter::DrawLine(const PaintContext& context, const PictureObject& line) const {
    const InteractionState& interaction = scene_.interaction;
    const bool edited = line.record.id == interaction.SelectedObjectId;
    const bool reshaped = edited && interaction.LineAction == LineEditMode::kEditing;
    // While a point after the first is being moved, the stored shape is not drawn here. The test
    // for an empty line protects the calls of front() and back() below.
    if (line.line.Points().empty() || (reshaped && interaction.MovedPointIndex > 0)) return;

    // The selected line is drawn in the colour that the line tool's buttons show.
    const bool selected = edited || line.record.id == interaction.ImportantLineId;
    const QColor colour = LineColourOf(context, selected ? interaction.LineColour : line.record.Colour());
    const bool hatched = line.closed && line.record.IsFilled();
    const QPen pen = StyledPen(colour, selected ? 3 : hatched ? 1 : 2);
    // The hatching goes first, so that the outline and the point marks lie on top of it.
    if (hatched) Hatch(context, colour, line);
    DrawPath(context, pen, line);
    // DrawPath ends at the last point, so the side back to the first is added here.
    if (line.closed) DrawRhumbLine(context, pen, line.line.Points().back(), line.line.Points().front());
    if (edited || interaction.query_mode) DrawPointMarks(context, colour, edited ? 8 : 4, line);
    DrawObjectLabel(context, context.ToPixel(line.line.Points().front()) + QPointF(8, -20),
                    ObjectLabel(line, scene_.settings));
}

void ObjectPainter::PaintSymbols(const PaintContext& context) const {
    const ShownObjects shown(scene_);
    // The symbols are filtered before drawing, so hidden ones cost no stamp and do not count
    // towards the label limit.
    std::vector<const PictureObject*> symbols =
        scene_.data.picture.ObjectsIn(ObjectKind::kSymbol, BoxWithMargin(context));
    std::erase_if(symbols, [&](const PictureObject* symbol) { return !shown(symbol->record); });

    // What is to be moved or deleted must be seen for what it is.
    const bool in_full = scene_.interaction.ChartClickMode == ToolObject::kSymbol || scene_.interaction.SymbolMove;
    const bool labelled = context.view.ZoomLevel <= kLastLabelledLevel;
    SymbolStamps stamps(context, stamps_);
    std::vector<std::pair<QPointF, QString>> labels;
    for (const PictureObject* symbol : symbols) {
        const QPointF pixel = context.ToPixel(symbol->start);
        // A plain mark gets its label but no symbol, unless symbols are being worked on.
        const bool plain = !in_full && IsPlainMark(symbol->record);
        if (!plain) stamps.Draw(symbol->record, pixel);
        // Drawn after the symbol itself, and also for a plain mark that has no symbol.
        if (symbol->record.id == scene_.interaction.PickedSymbolId)
            DrawUserSymbol(context, kSymbolSelection, user_colour::kBlack, pixel);
        if (!labelled) continue;

        const QString text = ObjectLabel(*symbol, scene_.settings, in_full);
        if (plain) {
            DrawObjectLabel(context, pixel + QPointF(-4, -10), text);
        } else if (symbol->record.SymbolCode() >= kPictureSymbolCount) {
            DrawObjectLabel(context, pixel + QPointF(8, 7), text);
        } else if (!text.isEmpty()) {
            // Labels of picture symbols wait until their number is known, and they also end up
            // above all the symbols. The labels of the other two kinds are drawn at once and are
            // not counted.
            labels.emplace_back(pixel + QPointF(10, -12), text);
        }
    }
    // It is all or nothing: 300 labels are drawn, 301 are not, so no arbitrary part of the names
    // is shown.
    if (labels.size() > kMostLabels) return;
    for (const auto& [corner, text] : labels) DrawObjectLabel(context, corner, text);
}

const QColor& StoredRouteColourWhilePlanning(const PaintContext& context) {
    // Grey text would stand out on the paper-chart colours and on a dark chart; the face of a button does not.
    const bool muted =
        context.settings.pres_mode == PresentationMode::kInt1 || context.colours.Scheme() != ColourScheme::kDay;
    return muted ? context.colours.Windows().face : context.colours.Windows().grey_text;
}

// A great-circle leg longer than this is drawn as a curve, and the same length limits the pieces
// of that curve, so a closer view gets finer pieces.
double LongestStraightLegMiles(const ViewState& view) {
    constexpr int kFarOut = 18;
    if (view.ZoomLevel == kFarOut) return 400;
    return view.ZoomLevel >= kFirstOverviewZoomLevel ? 200 : 20;
}

namespace {

// Expects a leg that has an end point; IsBowed checks this before calling it.
double RhumbMiles(const PictureObject& route, int leg) {
    return RL_InvPosComputation(route.line.Points()[leg], route.line.Points()[leg + 1]).distance;
}

bool IsBowed(const PaintContext& context, const PictureObject& route, int leg) {
    // The binary search needs `great_circle_legs` in ascending order. The distance comes last
    // because it costs the most and is seldom needed.
    return leg + 1 < std::ssize(route.line.Points()) && std::ranges::binary_search(route.great_circle_legs, leg) &&
           RhumbMiles(route, leg) > LongestStraightLegMiles(context.view);
}

/// The ends of the pieces that a bowed leg is drawn with.
std::vector<GeoPoint> BowedLegPoints(const PaintContext& context, const PictureObject& route, int leg) {
    // A leg of 450 miles with a limit of 200 gives 2.25, cut to 2, plus one: three pieces of about
    // 150 miles. A bowed leg exceeds the limit, so it has at least two.
    const int pieces = Truncate(RhumbMiles(route, leg) / LongestStraightLegMiles(context.view)) + 1;
    return GreatCirclePoints(route.line.Points()[leg], route.line.Points()[leg + 1], pieces);
}

}  // namespace

void DrawRouteLegs(const PaintContext& context, const QPen& pen, const PictureObject& route) {
    // Without a bowed leg, the whole route can take DrawPath, with its thinning and its search by
    // box; otherwise each leg is drawn by itself.
    if (std::ranges::none_of(route.great_circle_legs, [&](int leg) { return IsBowed(context, route, leg); }))
        return DrawPath(context, pen, route);

    const std::vector<GeoPoint>& points = route.line.Points();
    for (int leg = 0; leg + 1 < std::ssize(points); ++leg) {
        if (!IsBowed(context, route, leg)) {
            DrawRhumbLine(context, pen, points[leg], points[leg + 1]);
            continue;
        }
        const std::vector<GeoPoint> pieces = BowedLegPoints(context, route, leg);
        for (std::size_t n = 1; n < pieces.size(); ++n) DrawRhumbLine(context, pen, pieces[n - 1], pieces[n]);
    }
}

void ObjectPainter::PaintStoredRoutes(const PaintContext& context) const {
    const RouteBuffers& routes = scene_.routes;
    const bool planning = routes.EditRoute().EditMode > RouteMode::kDefined;
    const bool picking = scene_.interaction.RouteSelectionMode == ToolObject::kRoute;
    // While planning, only the edit setting counts. Otherwise a route must be in the course of
    // being picked and the selection setting must be on.
    if (planning ? !scene_.settings.show_all_routes_edit : !picking || !scene_.settings.show_all_routes_select) return;

    const QColor& colour =
        planning ? StoredRouteColourWhilePlanning(context) : context.colours[ColourRole::kOtherRoute];
    // There may be hundreds, and a line of one pixel is drawn much faster than any wider one.
    const QPen pen = StyledPen(colour);
    for (const PictureObject* route : scene_.data.picture.ObjectsIn(ObjectKind::kRoute, BoxWithMargin(context))) {
        // The primary and secondary routes are left out, so they do not appear here as stored
        // ones.
        if (route->record.id == routes.PrimaryRoute.id || route->record.id == routes.SecondaryRoute.id) continue;
        DrawRouteLegs(context, pen, *route);
        DrawPointMarks(context, colour, 6, *route);

        // The chevrons take no colour of their own, so the pen is set again after the legs and
        // marks.
        context.painter.setPen(pen);
        const std::vector<GeoPoint>& points = route->line.Points();
        for (std::size_t n = 1; n < points.size(); ++n) {
            if (IsBowed(context, *route, static_cast<int>(n - 1))) {
                // Two pieces give three points, and index 1 is the middle. The bearing is taken
                // from there, since it changes along a great circle.
                const GeoPoint middle = GreatCirclePoints(points[n - 1], points[n], 2)[1];
                const QPointF pixel = context.ToPixel(middle);
                if (context.IsNearWindow(pixel, 0))
                    DrawDirectionChevrons(context, 1, InvPosComputation(middle, points[n]).bearing, pixel);
                continue;
            }
            // A leg that goes round behind has no straight line on the screen whose middle could
            // be found.
            if (GoesRoundBehind(context, points[n - 1], points[n])) continue;
            const auto middle =
                VisibleLegMiddle(context, context.ToPixel(points[n - 1]), context.ToPixel(points[n]), false);
            // The arrowhead goes by the visible part of the leg, so a long leg with both ends
            // outside the window can still show its direction; without a visible part there is
            // none.
            if (middle) DrawDirectionChevrons(context, 1, RhumbLineInverse(points[n - 1], points[n]).bearing, *middle);
        }
    }
}

void ObjectPainter::DrawObjectThickLine(const PaintContext& context) const {
    // An id that matches no object finds nothing, and nothing is drawn. An object without
    // great-circle legs is drawn as a plain path, so this works for lines as well as routes.
    if (const PictureObject* object = scene_.data.picture.Find(scene_.interaction.HighlightedObjectId))
        DrawRouteLegs(context, StyledPen(context.colours[ColourRole::kMagenta], 4), *object);
}

}  // namespace kestrova
