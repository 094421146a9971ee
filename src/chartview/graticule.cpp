/*
 * Draws a scale bar at the left of the chart area and, on an unrotated chart, labelled parallels
 * and meridians inside a frame. DrawGraticule sets up the painter and runs the steps of one
 * GraticulePainter: the bar first, then the lines, and last the frame, which covers their ends.
 * Latitudes and longitudes are handled as fractional grid units and become pixels only when
 * something is drawn. The spacing chosen for the visible span also decides the format of the
 * labels.
 */
#include "chartview/graticule.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/colours/chart_colours.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kDegree = kGridUnitsPerDegree;
constexpr int kMinute = kDegree / 60;
constexpr int kTicksPerLine = 5;
constexpr int kTickLength = 10;
// One unit short of 82 degrees, so a parallel at 82 or beyond is drawn without a label.
constexpr int kHighestLatitudeLabel = 82 * kDegree - 1;

constexpr int kBarLeft = 7;
constexpr int kBarWidth = 6;
constexpr int kRotatedBarFoot = 30;
// Where a label's line of text starts: right of the bar and above its parallel, or right of its meridian and below
// the top edge.
constexpr int kLatitudeLabelLeft = 16;
constexpr int kLatitudeLabelRise = 23;
constexpr QPoint kLongitudeLabelOffset{3, 4};

struct BarStyle {
    int from_zoom_level;
    int segment;  ///< Grid units of latitude.
    ColourRole colour;
};
// Searched from the top for the first row whose level is reached, so the levels must fall and the
// last must be 0. Zoom level 12 misses 16 and 15 and takes the row of 11: black segments of ten
// minutes.
constexpr BarStyle kBarStyles[] = {
    {16, 10 * kDegree, ColourRole::kBlue},  {15, kDegree, ColourRole::kBlue},
    {11, 10 * kMinute, ColourRole::kBlack}, {4, kMinute, ColourRole::kRed},
    {0, kMinute / 10, ColourRole::kYellow},
};

// The result keeps its fraction; rounding is left to the drawing and the labels.
double ToGridUnits(double chart_units) {
    return chart_units / kChartUnitsPerDegree * kDegree;
}

// Holds the painter, viewport and colours by reference, so it must not outlive the call that
// supplies them.
class GraticulePainter {
public:
    GraticulePainter(QPainter& painter, const Viewport& viewport, const QRect& area, const ChartColours& colours)
        : painter_(painter),
          viewport_(viewport),
          projection_(viewport),
          area_(area),
          box_(viewport.BoxOf(area)),
          colours_(colours),
          line_colour_(colours[ColourRole::kDeepSounding]),
          ground_colour_(colours.Windows().window.background) {}

    void DrawScaleBar(int zoom_level) {
        // A negative zoom level counts as 0, so the last row matches at the latest and the search
        // cannot run off the table.
        const BarStyle& style = *std::ranges::find_if(kBarStyles, [&](const BarStyle& candidate) {
            return std::max(zoom_level, 0) >= candidate.from_zoom_level;
        });
        const bool north_up = viewport_.rotation == 0;
        const int foot = area_.bottom() - (north_up ? 0 : kRotatedBarFoot);
        const int left = area_.left() + kBarLeft;
        // Has to come before the segments: only every other one is coloured, and this ground shows
        // through as the ones between. The outlines follow last, over the segments' edges.
        painter_.fillRect(QRect(QPoint(left, area_.top()), QPoint(left + kBarWidth, foot)), ground_colour_);
        north_up ? DrawLatitudeSegments(style) : DrawMeasuredSegments(style, foot);

        painter_.setPen(line_colour_);
        painter_.drawLine(left, area_.top(), left, foot);
        painter_.drawLine(left + kBarWidth, area_.top(), left + kBarWidth, foot);
        painter_.drawLine(area_.left(), foot, left + kBarWidth, foot);
    }

    void DrawParallels() {
        const double south = ToGridUnits(box_.south);
        const double north = ToGridUnits(box_.north);
        // Parallels are never further apart than 45 degrees.
        const int spacing = std::min(GraticuleSpacing(north - south, 3), GraticuleSpacingTable[24]);
        ForEachTick(south, north, spacing, [&](double latitude, bool is_line) {
            const int y = YOf(latitude);
            // A parallel runs across the whole area, while a tick between two parallels is a short
            // mark at the right edge.
            painter_.drawLine(is_line ? area_.left() : area_.right() - kTickLength, y, area_.right(), y);
            if (!is_line || std::abs(latitude) > kHighestLatitudeLabel) return;
            DrawLabel({area_.left() + kLatitudeLabelLeft, y - kLatitudeLabelRise},
                      FormatGraticuleLabel(Round(latitude), GraticuleLabelFormat(spacing)));
        });
    }

    void DrawMeridians() {
        // Reckoned from the centre without wrapping: the window may be wider than the world.
        const double centre = ToGridUnits(viewport_.centre.La);
        const double units_per_pixel = ToGridUnits(1 / projection_.PixelsPerUnit());
        const int centre_x = viewport_.CentrePixel().x();
        const double west = centre + (area_.left() - centre_x) * units_per_pixel;
        const double east = centre + (area_.right() - centre_x) * units_per_pixel;
        const int spacing = GraticuleSpacing(east - west, 4);
        ForEachTick(west, east, spacing, [&](double longitude, bool is_line) {
            // Works from the offset to the centre, so x keeps growing across the date line instead
            // of jumping back.
            const int x = centre_x + Round((longitude - centre) / units_per_pixel);
            painter_.drawLine(x, area_.top(), x, is_line ? area_.bottom() : area_.top() + kTickLength);
            // Drawn for lines and ticks alike, so a tick is marked at both the top and the bottom
            // edge.
            painter_.drawLine(x, area_.bottom() - kTickLength, x, area_.bottom());
            if (!is_line) return;
            // The unwrapped longitude is brought back to within 180 degrees for its label only:
            // 190 becomes -170 and reads 170, as labels carry no sign.
            DrawLabel(
                {x + kLongitudeLabelOffset.x(), area_.top() + kLongitudeLabelOffset.y()},
                FormatGraticuleLabel(Round(std::remainder(longitude, 360 * kDegree)), GraticuleLabelFormat(spacing)));
        });
    }

    void DrawFrame() {
        constexpr int kFrameWidth = 4;
        // Four nested outlines: the first and last in the line colour, the two between in the
        // ground colour. The extra 1 is there because drawRect with a thin pen reaches one pixel
        // past the rectangle's width and height.
        for (int inset = 0; inset < kFrameWidth; ++inset) {
            painter_.setPen(inset == 0 || inset == kFrameWidth - 1 ? line_colour_ : ground_colour_);
            painter_.drawRect(area_.adjusted(inset, inset, -inset - 1, -inset - 1));
        }
    }

private:
    int YOf(double latitude) const {
        // A tick or segment may lie beyond a pole, hence the clamp before the conversion. The
        // centre's longitude serves for any latitude because the callers run only on an unrotated
        // chart.
        const std::int32_t within_poles = deg2nrm(std::clamp(latitude / kDegree, -90.0, 90.0));
        return projection_.ToWholePixel({.La = viewport_.centre.La, .Fi = within_poles}).y();
    }

    void FillSegment(const BarStyle& style, int top, int bottom) {
        painter_.fillRect(area_.left() + kBarLeft, top, kBarWidth, bottom - top, colours_[style.colour]);
    }

    /// On a north-up chart the bar is the latitude scale itself.
    void DrawLatitudeSegments(const BarStyle& style) {
        const double pair = 2.0 * style.segment;
        const double north = ToGridUnits(box_.north);
        // Starts at a whole number of pairs from the equator, so the colours stay with their
        // latitudes when the chart is moved. With one-minute segments a pair is 600 units: a south
        // edge at 18450 starts at 18000, and the upper half, 18300 to 18600, is coloured.
        const double first = std::floor(ToGridUnits(box_.south) / pair) * pair;
        // Each latitude is reckoned from `first` by its number, so no rounding error builds up
        // along the bar.
        for (int n = 0, count = Truncate(std::ceil((north - first) / pair)); n < count; ++n) {
            const double latitude = first + n * pair;
            FillSegment(style, YOf(latitude + pair), YOf(latitude + style.segment));
        }
    }

    void DrawMeasuredSegments(const BarStyle& style, int foot) {
        // A minute of latitude is taken as one nautical mile: a segment of 3000 units is 10 miles.
        const double miles = static_cast<double>(style.segment) / kMinute;
        bool coloured = true;
        // Measured at the bar itself; in a window wider than the world, where the bar's longitude wraps, up its
        // middle.
        const QPointF at_bar(area_.left() + kBarLeft, foot);
        // A pixel that does not come back to within one pixel of itself after the trip through a
        // position has had its longitude wrapped.
        const bool wraps = QLineF(projection_.ToPixel(projection_.ToGeo(at_bar)), at_bar).length() > 1;
        const double x = wraps ? viewport_.CentrePixel().x() : at_bar.x();
        // Each segment is a whole number of pixels, and the next starts where it ends.
        for (int bottom = foot; bottom > area_.top(); coloured = !coloured) {
            const QPointF start(x, bottom);
            const GeoPoint end = RL_DirPosComputation(projection_.ToGeo(start), miles, viewport_.rotation);
            const double length = QLineF(start, projection_.ToPixel(end)).length();
            // Written as a negation so that NaN stops the loop too. A length under 1 would be cut
            // to 0, and `bottom` would never move.
            if (!(length >= 1)) return;
            // The last segment is cut off at the top edge; `bottom` then lies above it, which ends
            // the loop.
            const int whole = Truncate(std::min<double>(length, bottom - area_.top() + 1));
            if (coloured) FillSegment(style, bottom - whole, bottom);
            bottom -= whole;
        }
    }

    // Calls `draw` for the multiples of a fifth of the spacing from `from` to `to`, and says which
    // are full lines. With a spacing of 18000 the step is 3600: from 20000 the first tick is
    // number 6 at 21600, and the first line is number 10 at 36000.
    template <typename Draw>
    void ForEachTick(double from, double to, int spacing, Draw draw) {
        painter_.setPen(line_colour_);
        // Not an integer division: the smallest spacing, 3, has a step of 0.6.
        const double step = static_cast<double>(spacing) / kTicksPerLine;
        for (auto tick = Truncate<std::int64_t>(std::ceil(from / step)); static_cast<double>(tick) * step <= to;
             ++tick) {
            draw(static_cast<double>(tick) * step, tick % kTicksPerLine == 0);
        }
    }

    /// With a rim of the window colour, so that it can be read over soundings and land alike. `top_left` is the
    /// corner of the text's line.
    void DrawLabel(QPoint top_left, const QString& text) {
        // Text is placed by its baseline, so the font's ascent is added to the top of the line.
        const QPoint baseline = top_left + QPoint(0, painter_.fontMetrics().ascent());
        QPainterPath letters;
        letters.addText(baseline, painter_.font(), text);
        // Smoothing and the text's pen must not leak out: the next line that ForEachTick draws
        // relies on the pen set there.
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.strokePath(letters, QPen(ground_colour_, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.setPen(colours_[ColourRole::kBlack]);
        painter_.drawText(baseline, text);
        painter_.restore();
    }

    QPainter& painter_;
    const Viewport& viewport_;
    Projection projection_;
    QRect area_;
    GeoRect box_;
    const ChartColours& colours_;
    QColor line_colour_;
    QColor ground_colour_;
};

}  // namespace

// The search leaves out the last entry, so a span too wide for the table gets 60 degrees rather
// than the end iterator. Two degrees over 3 lines is 12000 units, and the first spacing not below
// it is 18000, one degree.
int GraticuleSpacing(double span, int lines) {
    return *std::lower_bound(GraticuleSpacingTable.begin(), GraticuleSpacingTable.end() - 1, span / lines);
}

// The numbers are indices into the formats of FormatGraticuleLabel.
int GraticuleLabelFormat(int spacing) {
    if (spacing >= kDegree) return 2;
    return spacing >= kMinute ? 1 : 0;
}

QString FormatGraticuleLabel(int value, int format) {
    constexpr const char* kFormats[] = {"%d %04.1f'", "%d %02.0f'", "%d"};
    if (format < 0 || format >= std::ssize(kFormats)) return {};
    constexpr int kUnitsPerSecond = kDegree / 3600;
    constexpr int kSecondsPerMinute = 60;
    // Reckoned in whole seconds of arc, so that a label never shows a fraction that its spacing does not have.
    const int seconds = std::min(std::abs(value / kUnitsPerSecond), 180 * 3600);
    // A value of 1071150 is 214230 seconds: 59 degrees with 1830 seconds left, which make 30.5
    // minutes.
    const int degrees = seconds / 3600;
    const float minutes = static_cast<float>(seconds - 3600 * degrees) / kSecondsPerMinute;
    return Format(kFormats[format], degrees, minutes);
}

void DrawGraticule(QPainter& painter, const Viewport& viewport, const GraticuleOptions& options,
                   const ChartColours& colours) {
    if (options.chart_area.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Intersecting keeps a clip that the caller has already set.
    painter.setClipRect(options.chart_area, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    GraticulePainter graticule(painter, viewport, options.chart_area, colours);
    graticule.DrawScaleBar(options.zoom_level);
    if (options.grid && viewport.rotation == 0) {
        graticule.DrawParallels();
        graticule.DrawMeridians();
        graticule.DrawFrame();
    }
    painter.restore();
}

}  // namespace kestrova
