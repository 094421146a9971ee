/*
 * Turns a forecast at one time into an overlay for the chart, and draws the legend pictures that
 * explain it. The constructor does the costly work once: it takes the frame for the time, gathers
 * the requested items into layers, traces isolines, judges the alarm zones and finds pressure
 * centres. Paint then only projects and draws those results, in a fixed order from fills up to
 * cyclones, and changes nothing in the picture. Layers point at fields of frame_, so the frame has
 * to stay in place once they exist. Legend reuses the same ramps, symbols and value texts through
 * a picture without a forecast.
 */
#include "weather/weather_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "weather/alarm_condition.h"
#include "weather/alarm_evaluator.h"
#include "weather/cyclone_set.h"
#include "weather/weather_manager.h"
#include "weather/weather_parameters.h"

namespace kestrova {
namespace {

// These ids are matched against the drawing items, the forecast's fields and the parameter table
// alike, so a number can't be changed here alone.
constexpr int kPressure = 1;
constexpr int kPressureCentres = 2;
constexpr int kTemperature = 3;
constexpr int kWind = 4;
constexpr int kCurrent = 5;
constexpr int kRain = 6;
constexpr int kIce = 7;
constexpr int kSwell = 8;
constexpr int kTotalWaves = 10;
constexpr int kDewPoint = 11;
constexpr int kClouds = 12;
constexpr int kSeaTemperature = 13;
constexpr int kWaterLevel = 14;
constexpr int kAlarmZone = 15;
constexpr int kCycloneTrack = 16;
constexpr int kCyclone = 17;

/// How a parameter looks: its main quantity, its base unit, the step between its isolines, and its colour ramp.
struct Look {
    int parameter;
    int quantity;
    std::uint32_t base_unit;
    double line_step;  ///< In the base unit.
    ColourToken line_colour;
    double ramp_low;  ///< The ramp's ends, in the base unit.
    double ramp_high;
    std::array<QRgb, 4> ramp;  ///< Evenly spread from low to high; alpha is the fill's opacity.
};

// The ramps are quiet, so that the chart stays readable through them.
// clang-format off
constexpr std::array<QRgb, 4> kPressureRamp{qRgba(70, 90, 200, 90), qRgba(120, 180, 220, 80), qRgba(230, 210, 140, 80), qRgba(220, 120, 80, 90)};
constexpr std::array<QRgb, 4> kTemperatureRamp{qRgba(80, 80, 220, 100), qRgba(90, 190, 220, 90), qRgba(230, 220, 110, 90), qRgba(220, 70, 50, 100)};
constexpr std::array<QRgb, 4> kWindRamp{qRgba(120, 200, 160, 40), qRgba(190, 220, 110, 90), qRgba(230, 160, 70, 110), qRgba(200, 60, 120, 130)};
constexpr std::array<QRgb, 4> kCurrentRamp{qRgba(120, 180, 220, 40), qRgba(90, 150, 220, 80), qRgba(70, 100, 210, 110), qRgba(120, 60, 200, 130)};
// The first stop has opacity 0, so that places without rain leave the chart untouched; ice and
// clouds begin the same way.
constexpr std::array<QRgb, 4> kRainRamp{qRgba(90, 200, 120, 0), qRgba(90, 200, 120, 90), qRgba(60, 140, 210, 120), qRgba(150, 60, 200, 140)};
constexpr std::array<QRgb, 4> kIceRamp{qRgba(230, 240, 255, 0), qRgba(220, 235, 255, 80), qRgba(200, 220, 250, 130), qRgba(180, 200, 245, 170)};
constexpr std::array<QRgb, 4> kWaveRamp{qRgba(120, 200, 220, 30), qRgba(120, 200, 160, 80), qRgba(230, 170, 70, 110), qRgba(200, 60, 80, 130)};
constexpr std::array<QRgb, 4> kCloudRamp{qRgba(160, 160, 170, 0), qRgba(160, 160, 170, 50), qRgba(140, 140, 150, 100), qRgba(110, 110, 120, 150)};
// The range runs from -1 to 1, so normal level falls midway between the two middle stops, where
// the fill is faintest, and both ends grow stronger.
constexpr std::array<QRgb, 4> kLevelRamp{qRgba(70, 90, 200, 110), qRgba(120, 180, 220, 60), qRgba(230, 200, 120, 60), qRgba(220, 90, 70, 110)};

// A line_step of 0 means that no isolines are traced; pressure's 400 Pa gives an isobar every 4
// hPa. Parameters without a row, such as pressure centres and alarm zones, get no layer. The
// cyclone track's row has no quantity and an empty ramp, and must not be passed to Ramp.
constexpr std::array<Look, 13> kLooks{{
    {kPressure,       quantity::kPressure,          kUnitPascal,          400, ColourToken::CHBLK, 97000,  104000, kPressureRamp},
    {kTemperature,    quantity::kTemperature,       kUnitKelvin,          2,   ColourToken::CHRED, 253.15, 308.15, kTemperatureRamp},
    {kWind,           quantity::kSpeed,             kUnitMetresPerSecond, 0,   ColourToken::CHBLK, 0,      30,     kWindRamp},
    {kCurrent,        quantity::kSpeed,             kUnitMetresPerSecond, 0,   ColourToken::CHBLK, 0,      2,      kCurrentRamp},
    {kRain,           quantity::kPrecipitation,     kUnitMillimetres,     0,   ColourToken::CHBLK, 0,      20,     kRainRamp},
    {kIce,            quantity::kConcentration,     kUnitPercent,         10,  ColourToken::CHBLK, 0,      100,    kIceRamp},
    {kSwell,          quantity::kWaveHeight,        kUnitMetres,          1,   ColourToken::CHGRD, 0,      8,      kWaveRamp},
    {kTotalWaves,     quantity::kWaveHeight,        kUnitMetres,          1,   ColourToken::CHGRD, 0,      8,      kWaveRamp},
    {kDewPoint,       quantity::kTemperature,       kUnitKelvin,          2,   ColourToken::CHRED, 253.15, 303.15, kTemperatureRamp},
    {kClouds,         quantity::kCover,             kUnitPercent,         0,   ColourToken::CHBLK, 0,      100,    kCloudRamp},
    {kSeaTemperature, quantity::kTemperature,       kUnitKelvin,          1,   ColourToken::CHRED, 271.15, 303.15, kTemperatureRamp},
    {kWaterLevel,     quantity::kSeaLevelDeviation, kUnitMetres,          0,   ColourToken::CHBLK, -1,     1,      kLevelRamp},
    {kCycloneTrack,   0,                            kUnitNone,            0,   ColourToken::CHRED, 0,      0,      {}},
}};
// clang-format on

const Look* LookOf(int parameter) {
    // The pointer refers to the static table and stays valid. The paint methods dereference it
    // without a test, which holds because the constructor makes no layer for a parameter without a
    // look.
    const auto found = std::ranges::find(kLooks, parameter, &Look::parameter);
    return found == kLooks.end() ? nullptr : &*found;
}

// Symbols stand this far apart at least, in pixels, whatever the grid.
constexpr double kSymbolSpacing = 60;
// The ramps' opacities are raised by this much over the chart's own colours, which are of a like lightness, and held
// below the last so that the chart is read through the fill.
constexpr double kFillOpacity = 1.3;
// The cap applies after the raise: an alpha of 100 becomes 130, while the strongest ice stop, 170
// * 1.3 = 221, is held at 170.
constexpr double kMostFillAlpha = 170;
// The fill is sampled every so many pixels and smoothed in between.
constexpr int kFillStep = 5;
constexpr double kKnotsPerMetrePerSecond = 1.94254;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double Wrap(double longitude) {
    // Gives a longitude from -180 to 180, so 350 becomes -10.
    return std::remainder(longitude, 360.0);
}

// The overlay draws from the forecast at the time shown, whose fields hold that one time.
constexpr std::size_t kShownTime = 0;

/// Degrees of the direction that a flow goes towards, or of a direction field.
double DegreesOf(const FieldSample& sample) {
    // The arguments are east first, then north, which yields degrees clockwise from north: due
    // east is 90. Westward directions come out negative, -90 for due west.
    return std::atan2(sample.east, sample.north) * 180 / std::numbers::pi;
}

/// A field's scalar at a place: a flow's speed, a direction's degrees, else its value.
std::optional<double> ScalarAt(const ForecastField& field, double latitude, double longitude) {
    const auto sample = SampleField(field, kShownTime, latitude, longitude);
    if (!sample) return std::nullopt;
    // Tested before the component count, since for a direction the angle of the sample is what
    // counts, not its length or its east part.
    if (field.kind == FieldKind::kDirection) return DegreesOf(*sample);
    return field.Components() == 1 ? sample->east : std::hypot(sample->east, sample->north);
}

bool RoundTheWorld(const ForecastGrid& grid) {
    // A grid closes only if its columns times the step make 360: 720 columns of 0.5 do, 361
    // columns of 1 do not. A negative step doesn't qualify either.
    return std::abs(grid.columns * grid.longitude_step - 360.0) < 1e-6;
}

// Values lie row by row, and a flow stores its second component as a whole block after the first.
// On a grid of 3 rows and 4 columns, row 1, column 2 is at 6 and its second component at 12 + 6 =
// 18. The indices are 64 bits wide so that the products can't overflow.
float NodeValue(const ForecastField& field, int row, int column) {
    const float* block = field.values.data();
    if (field.Components() == 1) return block[std::int64_t{row} * field.grid.columns + column];
    const std::int64_t nodes = std::int64_t{field.grid.rows} * field.grid.columns;
    const std::int64_t node = std::int64_t{row} * field.grid.columns + column;
    return std::hypot(block[node], block[nodes + node]);
}

QRgb Ramp(const Look& look, double value, double dim) {
    // Values beyond the ramp's ends take the end colours. Wind of 15 m/s on the ramp from 0 to 30
    // has share 0.5 and place 1.5, which is halfway between the second and third stops; the alpha
    // is then (90 + 110) / 2 * 1.3 = 130.
    const double share = std::clamp((value - look.ramp_low) / (look.ramp_high - look.ramp_low), 0.0, 1.0);
    const auto last = static_cast<double>(look.ramp.size() - 1);
    const double place = share * last;
    // Held at the last but one stop so that low + 1 stays in the array: at the top end place is 3,
    // low is 2 and t is 1.
    const auto low = static_cast<std::size_t>(std::min(place, last - 1));
    const double t = place - static_cast<double>(low);
    const QRgb a = look.ramp[low];
    const QRgb b = look.ramp[low + 1];
    const auto mix = [&](int x, int y) { return x + t * (y - x); };
    const double alpha = std::min(mix(qAlpha(a), qAlpha(b)) * kFillOpacity, kMostFillAlpha) / 255.0;
    // Premultiplied, and darkened by the scheme.
    const auto channel = [&](int x, int y) { return static_cast<int>(mix(x, y) * dim * alpha); };
    // A premultiplied pixel may not have a channel above its alpha. That holds here as long as dim
    // is at most 1, which Brightness ensures.
    return qRgba(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)),
                 static_cast<int>(alpha * 255));
}

/// How bright the scheme is: 1 by day, much less at night, so that nothing on the overlay glares.
double Brightness(const Palette& palette) {
    // The lower bound keeps the fills visible where the deep-water colour is black.
    return std::clamp(qGray(palette[ColourToken::DEPDW]) / 235.0, 0.2, 1.0);
}

QColor Token(const Palette& palette, ColourToken token) {
    return QColor::fromRgb(palette[token]);
}

/// The ground of the labels: the deep water's colour, light by day and black at night, so that the dim figures of
/// the night scheme still stand out from it.
QColor Halo(const Palette& palette) {
    return Token(palette, ColourToken::DEPDW);
}

/// The isolines of a field by marching squares, in degrees; levels are multiples of `step`.
std::vector<std::pair<double, std::vector<QLineF>>> Contour(const ForecastField& field, double step) {
    const ForecastGrid& grid = field.grid;
    std::vector<std::pair<double, std::vector<QLineF>>> levels;
    // A cell needs two rows and two columns, and the step divides below, so a step of 0 has to be
    // turned away first.
    if (grid.rows < 2 || grid.columns < 2 || step <= 0) return levels;
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const float value = NodeValue(field, r, c);
            if (std::isnan(value)) continue;
            low = std::min<double>(low, value);
            high = std::max<double>(high, value);
        }
    }
    // True only when every node was missing and the starting extremes are still in place.
    if (low > high) return levels;
    // Levels are counted as whole multiples of the step. Pressures from 98730 to 103250 with step
    // 400 give numbers 247 to 258, that is twelve isobars from 98800 to 103200.
    const double first_level = std::ceil(low / step);
    const double last_level = std::floor(high / step);
    // Not a field to draw lines of: too many levels, or figures far beyond any weather (an infinite one among them).
    constexpr double kFarthestLevel = 1e12;
    // The comparisons are negated so that NaN fails them as well. They must come before the casts,
    // since converting a figure that doesn't fit into a long is undefined.
    if (!(last_level - first_level <= 200) || !(std::abs(first_level) < kFarthestLevel) ||
        !(std::abs(last_level) < kFarthestLevel)) {
        return levels;
    }
    const auto first = static_cast<long>(first_level);
    const auto last = static_cast<long>(last_level);
    const auto latitude = [&](double row) { return grid.first_latitude + row * grid.latitude_step; };
    const auto longitude = [&](double column) { return grid.first_longitude + column * grid.longitude_step; };
    // A grid round the world has a last cell too, between its last column and its first.
    const int cells = RoundTheWorld(grid) ? grid.columns : grid.columns - 1;
    for (long n = first; n <= last; ++n) {
        const double level = static_cast<double>(n) * step;
        std::vector<QLineF> segments;
        for (int r = 0; r + 1 < grid.rows; ++r) {
            for (int c = 0; c < cells; ++c) {
                // The remainder matters only on a grid round the world, whose last cell joins the
                // last column to column 0; elsewhere c + 1 stays within the columns.
                const int next = (c + 1) % grid.columns;
                const std::array<double, 4> v{NodeValue(field, r, c), NodeValue(field, r, next),
                                              NodeValue(field, r + 1, next), NodeValue(field, r + 1, c)};
                // A cell with a missing corner draws nothing, so isolines break off at gaps in the
                // forecast instead of crossing them on made-up values.
                if (std::ranges::any_of(v, [](double x) { return std::isnan(x); })) continue;
                // Corners 0..3 go round the cell; an edge is crossed where its ends lie either side of the level.
                static constexpr std::array<std::array<double, 2>, 4> kCorner{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
                std::array<QPointF, 4> crossings;
                int count = 0;
                for (int e = 0; e < 4; ++e) {
                    const double a = v[e] - level;
                    const double b = v[(e + 1) % 4] - level;
                    // A corner exactly on the level counts as above it, for both edges that meet
                    // there. As the signs differ past this point, a - b can't be 0.
                    if ((a < 0) == (b < 0)) continue;
                    // The crossing by linear interpolation: with 101500 and 101700 at the ends and
                    // level 101600, a is -100, b is 100 and t is 0.5.
                    const double t = a / (a - b);
                    const auto& p = kCorner[e];
                    const auto& q = kCorner[(e + 1) % 4];
                    // The longitude is left unwrapped, so a segment in the closing cell runs on
                    // past the last column and stays short; Pixel wraps it when it is drawn.
                    crossings[count++] =
                        QPointF(longitude(c + p[1] + t * (q[1] - p[1])), latitude(r + p[0] + t * (q[0] - p[0])));
                }
                // Going round the cell, the sign changes 0, 2 or 4 times. Four is a saddle, where
                // the crossings are paired in edge order into two separate segments.
                if (count >= 2) segments.emplace_back(crossings[0], crossings[1]);
                if (count == 4) segments.emplace_back(crossings[2], crossings[3]);
            }
        }
        if (!segments.empty()) levels.emplace_back(level, std::move(segments));
    }
    return levels;
}

/// Highs and lows: nodes that are the extreme of the nodes within some four degrees round them.
std::vector<WeatherPicture::Centre> FindCentres(const ForecastField& field) {
    const ForecastGrid& grid = field.grid;
    std::vector<WeatherPicture::Centre> centres;
    const double step = std::max(std::abs(grid.latitude_step), std::abs(grid.longitude_step));
    if (grid.rows < 3 || grid.columns < 3 || step <= 0) return centres;
    // The search radius in nodes: a step of 0.5 degrees gives 8 and a step of 5 gives 1. The limit
    // of 40 bounds the work on fine grids, where the radius then covers less than four degrees.
    const int reach = std::clamp(static_cast<int>(std::lround(4.0 / step)), 1, 40);
    // Round the world the columns have no edge: a low on the meridian where the grid closes is a low.
    const bool round = RoundTheWorld(grid) && grid.columns > 2 * reach;
    // Columns wrap only if the grid is wider than the whole search window, so that one column is
    // not met twice from both sides. The first and last rows are left out either way.
    for (int r = 1; r + 1 < grid.rows; ++r) {
        for (int c = round ? 0 : 1; c + (round ? 0 : 1) < grid.columns; ++c) {
            const float value = NodeValue(field, r, c);
            if (std::isnan(value)) continue;
            bool highest = true;
            bool lowest = true;
            // Stops as soon as the node can be neither a high nor a low, which for most slopes
            // comes early and spares the rest of the window.
            for (int dr = -reach; dr <= reach && (highest || lowest); ++dr) {
                for (int dc = -reach; dc <= reach; ++dc) {
                    const int rr = r + dr;
                    // The column count is added before the remainder because c + dc may be
                    // negative, and the remainder of a negative number is negative in C++.
                    const int cc = round ? (c + dc + grid.columns) % grid.columns : c + dc;
                    if ((dr == 0 && dc == 0) || rr < 0 || cc < 0 || rr >= grid.rows || cc >= grid.columns) continue;
                    const float other = NodeValue(field, rr, cc);
                    // Missing neighbours are passed over; they neither confirm nor rule out a
                    // centre.
                    if (std::isnan(other)) continue;
                    // Of a flat top only the first node counts.
                    const bool before = dr < 0 || (dr == 0 && dc < 0);
                    if (other > value || (before && other == value)) highest = false;
                    if (other < value || (before && other == value)) lowest = false;
                }
            }
            // A centre on the grid's edge may be a slope that goes on beyond it.
            const bool inside =
                r >= reach && r + reach < grid.rows && (round || (c >= reach && c + reach < grid.columns));
            if ((highest || lowest) && inside) {
                centres.push_back({.latitude = grid.first_latitude + r * grid.latitude_step,
                                   .longitude = grid.first_longitude + c * grid.longitude_step,
                                   .pressure = value,
                                   .high = highest});
            }
        }
    }
    return centres;
}

// Places from a grid may have longitudes beyond 180, or beyond 360 past its closing column, so
// they are wrapped here, in one spot, for all drawing.
QPointF Pixel(const Projection& projection, double latitude, double longitude) {
    return projection.ToPixel(ToGeoPoint(LatLon{.lat = latitude, .lon = Wrap(longitude)}));
}

/// A wind barb at `at`: its staff points to where the wind comes from; pennants 50 kn, feathers 10, half 5.
void DrawBarb(QPainter& painter, QPointF at, double from_degrees, double knots, double screen_rotation, bool south) {
    // Uses the painter's pen and brush as they are: the caller sets the pen for the staff and
    // feathers, and a filled brush for the pennants and the calm ring's surroundings.
    constexpr double kStaff = 26;
    constexpr double kFeather = 10;
    // Directions are clockwise from north, so the view's rotation is taken off. Screen y grows
    // downwards, hence the minus sign on the cosine: 0 degrees points up, and 90 points right.
    const double angle = Radians(from_degrees - screen_rotation);
    const QPointF along(std::sin(angle), -std::cos(angle));
    // Looking out along the staff, the feathers lie on its right north of the equator and on its left south of it.
    const QPointF across = south ? QPointF(along.y(), -along.x()) : QPointF(-along.y(), along.x());
    const QPointF tip = at + along * kStaff;
    // The limit agrees with the rounding below: 2.5 knots is the least speed that rounds to 5 and
    // so has something to draw on the staff.
    if (knots < 2.5) {
        // Calm: a ring.
        const QBrush brush = painter.brush();
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 4, 4);
        // The ring is drawn hollow, and the filled brush put back for the barbs that follow with
        // the same painter.
        painter.setBrush(brush);
        return;
    }
    painter.drawLine(at, tip);
    // No wind blows past 200 knots, and four pennants fill the staff: a damaged forecast's wind of millions of knots
    // draws no more than the staff holds.
    constexpr double kMostKnots = 200;
    // Rounded to the nearest 5 knots: 68 becomes 70, drawn as one pennant and two feathers. At the
    // cap of 200 the pennants start 0, 6, 12 and 18 pixels from the tip and end at 23, within the
    // staff of 26.
    auto rest = static_cast<int>(std::lround(std::min(knots, kMostKnots) / 5) * 5);
    double place = 0;
    const auto foot = [&](double from_tip) { return tip - along * from_tip; };
    while (rest >= 50) {
        const QPointF base = foot(place);
        const std::array<QPointF, 3> pennant{base, base + across * kFeather - along * 2.5, foot(place + 5)};
        painter.drawPolygon(pennant.data(), 3);
        place += 6;
        rest -= 50;
    }
    while (rest >= 10) {
        const QPointF base = foot(place);
        painter.drawLine(base, base + across * kFeather + along * 3);
        place += 4;
        rest -= 10;
    }
    if (rest >= 5) {
        // A lone half feather is set in from the tip, as is usual for wind barbs, so that it can
        // be told from a full one at the end of the staff.
        if (place == 0) place = 4;
        const QPointF base = foot(place);
        painter.drawLine(base, base + across * (kFeather / 2) + along * 1.5);
    }
}

/// An arrow at `at` pointing towards `towards_degrees`, as long as the strength asks, from 0 to 1.
void DrawArrow(QPainter& painter, QPointF at, double towards_degrees, double strength, double screen_rotation) {
    // Between 10 and 28 pixels: strength 0.5 gives 19. The arrow is centred on its place, unlike
    // the barb, whose staff starts there.
    const double length = 10 + 18 * std::clamp(strength, 0.0, 1.0);
    const double angle = Radians(towards_degrees - screen_rotation);
    const QPointF along(std::sin(angle), -std::cos(angle));
    const QPointF across(-along.y(), along.x());
    const QPointF tail = at - along * (length / 2);
    const QPointF head = at + along * (length / 2);
    painter.drawLine(tail, head);
    const std::array<QPointF, 3> point{head, head - along * 6 + across * 3.5, head - along * 6 - across * 3.5};
    painter.drawPolygon(point.data(), 3);
}

QFont OverlayFont(int pixels, bool bold = false) {
    QFont font("Liberation Sans Narrow");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

/// Text with a halo of the ground colour, so that it reads over any chart; centred on a point. The pen stays.
void DrawLabel(QPainter& painter, QPointF centre, const QString& text, const QColor& colour, const QColor& halo) {
    // Measures with the painter's current font, so the caller has to set the font before the call.
    const QFontMetricsF metrics(painter.font());
    const QPointF baseline =
        centre + QPointF(-metrics.horizontalAdvance(text) / 2, (metrics.ascent() - metrics.descent()) / 2);
    const QPen pen = painter.pen();
    painter.setPen(halo);
    // The text is drawn four times in the ground colour, shifted by one pixel to each side, and
    // then once in its own colour on top; the reverse order would cover the letters.
    for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
        painter.drawText(baseline + offset, text);
    }
    painter.setPen(colour);
    painter.drawText(baseline, text);
    // PaintValues and PaintLines set their pen once and go on drawing after a label, so the pen
    // has to come back unchanged.
    painter.setPen(pen);
}

/// The storm's own sign: a ring with two arms turning round it, the other way south of the equator.
void DrawCycloneSign(QPainter& painter, QPointF at, const QColor& colour, bool south) {
    // Leaves its own pen and an empty brush in the painter; callers that draw on afterwards set
    // what they need.
    painter.setPen(QPen(colour, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 7, 7);
    // Changes the sign of the horizontal offsets alone, which mirrors the arms and so reverses
    // their sense of rotation.
    const double turn = south ? -1 : 1;
    QPainterPath arms;
    arms.moveTo(at + QPointF(0, -7));
    arms.quadTo(at + QPointF(-10 * turn, -12), at + QPointF(-14 * turn, -4));
    arms.moveTo(at + QPointF(0, 7));
    arms.quadTo(at + QPointF(10 * turn, 12), at + QPointF(14 * turn, 4));
    painter.drawPath(arms);
}

}  // namespace

// Items may come in any order, several for one parameter; the flags of a parameter's layer gather
// what its items ask for.
WeatherPicture::WeatherPicture(const WeatherPictureInput& input)
    : cyclones_(input.cyclones), table_(input.table), wind_in_knots_(input.wind_in_knots), time_(input.time) {
    // Without grids the frame stays as it was made, no layer finds a field, and what is left are
    // cyclones and value texts. Legend relies on this.
    if (input.grids) frame_ = input.grids->At(input.time);
    QString alarm_condition;
    bool alarm_zones = false;
    for (const WeatherDrawingItem& item : input.items) {
        using enum WeatherDrawingItem::Kind;
        // Taken before the filter on kinds below, which would drop it. The text may come before or
        // after the item that asks for the zones, so both are noted here and judged after the
        // loop.
        if (item.kind == kAlarmText) alarm_condition = item.alarm_text;
        if (item.parameter == kAlarmZone) {
            alarm_zones = alarm_zones || item.kind == kArea || item.kind == kValues;
            continue;
        }
        // From here on only figures, lines and fills matter; other kinds of items add nothing to a
        // layer.
        if (item.kind != kValues && item.kind != kLines && item.kind != kArea) continue;
        // Pressure centres, tracks and cyclones have no layer of their own, just a flag. Each
        // answers to one kind: values for centres and cyclones, lines for tracks.
        if (item.parameter == kPressureCentres) {
            show_centres_ = show_centres_ || item.kind == kValues;
            continue;
        }
        if (item.parameter == kCycloneTrack) {
            show_tracks_ = show_tracks_ || item.kind == kLines;
            continue;
        }
        if (item.parameter == kCyclone) {
            show_cyclones_ = show_cyclones_ || item.kind == kValues;
            continue;
        }
        const Look* look = LookOf(item.parameter);
        if (look == nullptr) continue;
        auto layer = std::ranges::find(layers_, item.parameter, &Layer::parameter);
        if (layer == layers_.end()) {
            Layer added{.parameter = item.parameter};
            // Collects the fields a layer draws from. A field with two components serves as both
            // value and direction; waves instead have height, direction and period in separate
            // fields. Where several fields match, the last one is kept.
            for (const ForecastField& field : frame_.Fields()) {
                if (field.parameter != item.parameter) continue;
                const bool flow = field.Components() == 2;
                if (flow || field.quantity == look->quantity) added.field = &field;
                if (flow || field.quantity == quantity::kWaveDirection) added.direction = &field;
                if (field.quantity == quantity::kWavePeriod) added.period = &field;
            }
            // The forecast doesn't hold the main quantity, so no layer is added. The paint methods
            // may therefore dereference field without a test.
            if (added.field == nullptr) continue;
            layers_.push_back(std::move(added));
            layer = layers_.end() - 1;
        }
        layer->area = layer->area || item.kind == kArea;
        layer->values = layer->values || item.kind == kValues;
        // Isolines are traced once per layer, even if the item is repeated, and kept in degrees,
        // so that moving the chart costs no new tracing.
        if (item.kind == kLines && !layer->lines && look->line_step > 0) {
            layer->lines = true;
            for (auto& [level, segments] : Contour(*layer->field, look->line_step)) {
                // The label is worded now, in the unit of table_ at this time; another display
                // unit needs a new picture.
                layer->isolines.push_back(
                    {.segments = std::move(segments), .label = ValueText(layer->parameter, level)});
            }
        }
    }
    // JudgeAlarmZones evaluates at every node of a grid, so it runs only if zones were asked for
    // and there is a condition to judge.
    if (alarm_zones && !alarm_condition.isEmpty()) JudgeAlarmZones(alarm_condition);
    if (show_centres_) {
        const auto pressure = std::ranges::find_if(frame_.Fields(), [](const ForecastField& field) {
            return field.parameter == kPressure && field.quantity == quantity::kPressure;
        });
        if (pressure != frame_.Fields().end()) centres_ = FindCentres(*pressure);
    }
    // Areas lie beneath everything else.
    std::ranges::stable_sort(layers_, {}, [](const Layer& layer) { return !layer.area; });
}

// Takes a value in the base unit of the parameter's look and gives the figure alone, without a
// unit name. Empty for a parameter that lacks a look or an entry.
QString WeatherPicture::ValueText(int parameter, double value) const {
    const Look* look = LookOf(parameter);
    const WeatherParamEntry* entry = table_.Find(parameter);
    if (look == nullptr || entry == nullptr) return {};
    std::uint32_t unit = entry->Units;
    // Wind in knots overrides the entry's unit, as it does for the chart view in
    // WeatherParameters::PassUnits, so that the two agree.
    if (parameter == kWind && wind_in_knots_) unit = kUnitKnots;
    if (unit == kUnitBeaufort) {
        return QString::number(static_cast<int>(TWAlarmCondition::SpeedToBeaufort(value)));
    }
    // Ice and clouds are percentages whatever their entry says, and a unit of 0 means none was
    // chosen; these are shown as they are, without conversion.
    const double shown = unit == 0 || unit == look->base_unit || parameter == kIce || parameter == kClouds
                             ? value
                             : TWAlarmCondition::ConvertValue(look->base_unit, value, unit, 0);
    if (parameter == kPressure && unit == kUnitHectoPascal) return QString::number(std::lround(shown));
    // One decimal below 10, none from 10 on: 3.26 reads "3.3" and 12.4 reads "12". The choice is
    // made before rounding, so 9.96 reads "10.0".
    const double magnitude = std::abs(shown);
    return QString::fromStdString(magnitude >= 10 ? fmt::format("{:.0f}", shown) : fmt::format("{:.1f}", shown));
}

void WeatherPicture::Paint(QPainter& painter, const Viewport& viewport, const Palette& palette) const {
    if (viewport.scale < kLargestScale) return;
    // Saved and restored so that the pens, brushes, fonts and render hints set by the methods
    // below don't leak into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double dim = Brightness(palette);
    // Three passes over the layers, so that the lines of one parameter are not buried under the
    // fill of another, nor figures under lines. What follows is drawn over all layers.
    for (const Layer& layer : layers_) {
        if (layer.area) PaintArea(painter, viewport, layer, dim);
    }
    for (const Layer& layer : layers_) {
        if (layer.lines) PaintLines(painter, viewport, layer, palette);
    }
    for (const Layer& layer : layers_) {
        if (layer.values) PaintValues(painter, viewport, layer, palette);
    }
    // Empty when no zones were asked for, when the condition was refused, or when the forecast has
    // no fields.
    if (!zone_states_.empty()) PaintAlarmZones(painter, viewport, palette);
    if (show_centres_) PaintCentres(painter, viewport, palette);
    if (show_tracks_ || show_cyclones_) PaintCyclones(painter, viewport, palette);
    painter.restore();
}

void WeatherPicture::JudgeAlarmZones(const QString& condition) {
    WeatherAlarmEvaluator evaluator;
    // Returns before zone_states_ is filled, and Paint takes the empty vector to mean that there
    // are no zones.
    if (!evaluator.SetCondition(condition)) return;
    // The finest grid of the forecast carries the zones.
    const ForecastField* finest = nullptr;
    for (const ForecastField& field : frame_.Fields()) {
        // Compared without sign, because the rows may run from north to south. Of equal steps the
        // first field stays.
        if (finest == nullptr || std::abs(field.grid.latitude_step) < std::abs(finest->grid.latitude_step)) {
            finest = &field;
        }
    }
    if (finest == nullptr) return;
    zone_grid_ = finest->grid;
    // One state for each node, row by row, unknown until judged.
    zone_states_.assign(static_cast<std::size_t>(zone_grid_.rows) * static_cast<std::size_t>(zone_grid_.columns),
                        static_cast<std::uint8_t>(WeatherAlarmState::kUnknown));
    // Each pair of parameter and quantity is listed once. Swell may come as separate fields for
    // direction, height and period, and each of them would otherwise add all three quantities
    // again.
    std::vector<std::pair<int, int>> quantities;
    for (const ForecastField& field : frame_.Fields()) {
        for (const int quantity : ValueQuantities(field.parameter)) {
            const std::pair named{field.parameter, quantity};
            if (std::ranges::find(quantities, named) == quantities.end()) quantities.push_back(named);
        }
    }
    for (int row = 0; row < zone_grid_.rows; ++row) {
        const double latitude = zone_grid_.first_latitude + row * zone_grid_.latitude_step;
        for (int column = 0; column < zone_grid_.columns; ++column) {
            const double longitude = zone_grid_.first_longitude + column * zone_grid_.longitude_step;
            // The evaluator gathers values across calls, so it has to forget those of the node
            // before.
            evaluator.Reset();
            WeatherAlarmState state = WeatherAlarmState::kUnknown;
            for (const auto& [parameter, quantity] : quantities) {
                // Fields on coarser grids are asked for their value at this node's place. A
                // quantity that is missing here is left out, and a node without values stays
                // unknown.
                if (const auto value = frame_.Value(parameter, quantity, time_, latitude, longitude)) {
                    // The state after the last value counts, since by then the evaluator has seen
                    // all the values of this node.
                    state = evaluator.Evaluate(parameter, quantity, *value);
                }
            }
            // PaintAlarmZones reads the states with the same row and column formula; the two must
            // change together.
            zone_states_[static_cast<std::size_t>(row) * static_cast<std::size_t>(zone_grid_.columns) +
                         static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(state);
        }
    }
}

void WeatherPicture::PaintAlarmZones(QPainter& painter, const Viewport& viewport, const Palette& palette) const {
    // Two samples more than the whole steps, so that the stretched image reaches past the window's
    // far edges: a width of 1003 gives 202 samples covering 1010 pixels.
    const int columns = viewport.size.width() / kFillStep + 2;
    const int rows = viewport.size.height() / kFillStep + 2;
    if (columns < 2 || rows < 2) return;
    const double dim = Brightness(palette);
    // Premultiplied by the opacity of 0.45, which as alpha is 0.45 * 255, about 115. Changing one
    // of them means changing the others.
    const QRgb alarm = qRgba(static_cast<int>(230 * dim * 0.45), static_cast<int>(120 * dim * 0.45), 0, 115);
    QImage image(columns, rows, QImage::Format_ARGB32_Premultiplied);
    const Projection projection(viewport);
    for (int y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < columns; ++x) {
            const LatLon place = ToLatLon(projection.ToGeo(QPointF(x * kFillStep, y * kFillStep)));
            // Each node's state holds half a grid step round it: a zone is where the forecast says so, no more.
            const long row = std::lround((place.lat - zone_grid_.first_latitude) / zone_grid_.latitude_step);
            double east = place.lon - zone_grid_.first_longitude;
            // Brings the offset into 0 to 360 for a grid that runs east. A place at -10 on a grid
            // starting at 0 lies 350 degrees east of its first column; the second fmod is needed
            // as the first keeps a negative sign.
            if (zone_grid_.longitude_step > 0) east = std::fmod(std::fmod(east, 360.0) + 360.0, 360.0);
            long column = std::lround(east / zone_grid_.longitude_step);
            // Within half a step of closing the circle, rounding leads past the last column: with
            // a step of 1, an offset of 359.7 gives 360, which is column 0 again.
            if (RoundTheWorld(zone_grid_) && column == zone_grid_.columns) column = 0;
            const bool inside = row >= 0 && row < zone_grid_.rows && column >= 0 && column < zone_grid_.columns;
            const auto state = inside ? zone_states_[static_cast<std::size_t>(row) * zone_grid_.columns +
                                                     static_cast<std::size_t>(column)]
                                      : 0;
            // Relies on the order of WeatherAlarmState: kAlarm and whatever ranks above it are
            // painted, and the 0 used for places outside the grid has to rank below it.
            line[x] = state >= static_cast<std::uint8_t>(WeatherAlarmState::kAlarm) ? alarm : qRgba(0, 0, 0, 0);
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each sample is spread over kFillStep pixels in both directions, and the smooth transform
    // blends between them, which softens the zones' edges by about one step.
    painter.drawImage(QRectF(0, 0, columns * kFillStep, rows * kFillStep), image, QRectF(0, 0, columns, rows));
    painter.restore();
}

void WeatherPicture::PaintArea(QPainter& painter, const Viewport& viewport, const Layer& layer, double dim) const {
    const Look& look = *LookOf(layer.parameter);
    const int columns = viewport.size.width() / kFillStep + 2;
    const int rows = viewport.size.height() / kFillStep + 2;
    if (columns < 2 || rows < 2) return;
    QImage image(columns, rows, QImage::Format_ARGB32_Premultiplied);
    const Projection projection(viewport);
    // Without rotation, each row of samples has one latitude and each column one longitude.
    const bool upright = viewport.rotation == 0;
    std::vector<double> latitudes(static_cast<std::size_t>(rows));
    std::vector<double> longitudes(static_cast<std::size_t>(columns));
    if (upright) {
        // Projects once per row and once per column instead of once per sample. With a rotated
        // view these two lists stay at zero and each sample is projected by itself below.
        for (int y = 0; y < rows; ++y) latitudes[y] = ToLatLon(projection.ToGeo(QPointF(0, y * kFillStep))).lat;
        for (int x = 0; x < columns; ++x) longitudes[x] = ToLatLon(projection.ToGeo(QPointF(x * kFillStep, 0))).lon;
    }
    for (int y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < columns; ++x) {
            LatLon place{.lat = latitudes[y], .lon = longitudes[x]};
            if (!upright) place = ToLatLon(projection.ToGeo(QPointF(x * kFillStep, y * kFillStep)));
            const auto value = ScalarAt(*layer.field, place.lat, place.lon);
            // No value, whether outside the grid or missing in the forecast, leaves the chart
            // showing through.
            line[x] = value ? Ramp(look, *value, dim) : qRgba(0, 0, 0, 0);
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, columns * kFillStep, rows * kFillStep), image, QRectF(0, 0, columns, rows));
    painter.restore();
}

void WeatherPicture::PaintLines(QPainter& painter, const Viewport& viewport, const Layer& layer,
                                const Palette& palette) const {
    const Look& look = *LookOf(layer.parameter);
    const Projection projection(viewport);
    const QRectF window(QPointF(0, 0), viewport.size);
    const QColor colour = Token(palette, look.line_colour);
    const QColor halo = Halo(palette);
    painter.setPen(QPen(colour, layer.parameter == kPressure ? 1.4 : 1.1));
    painter.setFont(OverlayFont(12));
    std::vector<QLineF> lines;
    for (const Isoline& isoline : layer.isolines) {
        lines.clear();
        for (const QLineF& segment : isoline.segments) {
            // Contour stores longitude as x and latitude as y, while Pixel takes latitude first,
            // so the coordinates change places here.
            const QLineF on_screen(Pixel(projection, segment.y1(), segment.x1()),
                                   Pixel(projection, segment.y2(), segment.x2()));
            // A segment across the far side of the world is not one to draw.
            if (on_screen.length() > window.width() + window.height()) continue;
            // Normalised because a segment may run leftwards or upwards, and widened by a pixel
            // because an exactly horizontal or vertical one has an empty rectangle, which QRectF
            // reports as intersecting nothing.
            if (!window.intersects(QRectF(on_screen.p1(), on_screen.p2()).normalized().adjusted(-1, -1, 1, 1))) {
                continue;
            }
            lines.push_back(on_screen);
        }
        // The whole level lies outside the window, so there is nothing to draw or label.
        if (lines.empty()) continue;
        painter.setPen(QPen(colour, layer.parameter == kPressure ? 1.4 : 1.1));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        // A label every so often along the level, where the line is.
        constexpr double kLabelSpacing = 260;
        std::vector<QPointF> labelled;
        // Tries the middle of every seventh visible segment, which is enough to find places for
        // labels and keeps the distance checks few. Distances are compared within one level;
        // labels of different levels are not kept apart.
        for (std::size_t i = 0; i < lines.size(); i += 7) {
            const QPointF middle = lines[i].center();
            if (!window.adjusted(20, 20, -20, -20).contains(middle)) continue;
            const bool crowded = std::ranges::any_of(labelled, [&](QPointF other) {
                return std::hypot(other.x() - middle.x(), other.y() - middle.y()) < kLabelSpacing;
            });
            if (crowded) continue;
            labelled.push_back(middle);
            DrawLabel(painter, middle, isoline.label, colour, halo);
        }
    }
}

void WeatherPicture::PaintValues(QPainter& painter, const Viewport& viewport, const Layer& layer,
                                 const Palette& palette) const {
    const ForecastField& field = *layer.field;
    const ForecastGrid& grid = field.grid;
    const Projection projection(viewport);
    // Wider than the view, so that a symbol whose place lies just outside still shows the part
    // that reaches in.
    const QRectF window = QRectF(QPointF(0, 0), viewport.size).adjusted(-20, -20, 20, 20);
    const WeatherParamEntry* entry = table_.Find(layer.parameter);
    // Besides the entry's style, barbs and arrows need a field that gives the direction; a layer
    // without one is drawn as figures.
    const bool arrows = entry != nullptr && entry->PointSymbol == kOtherSymbols && layer.direction != nullptr;
    // Thin the rows and the columns each by a power of two, so that the symbols keep to the grid as the view moves;
    // measured at the middle of the view, where the scale is true.
    const LatLon middle = ToLatLon(viewport.centre);
    const QPointF here = Pixel(projection, middle.lat, middle.lon);
    const auto spacing = [&](double north, double east) {
        const QPointF there = Pixel(projection, middle.lat + north, middle.lon + east);
        // Kept above 0 so that nodes falling on the same pixel still give a spacing that doubling
        // can raise.
        return std::max(std::hypot(there.x() - here.x(), there.y() - here.y()), 0.01);
    };
    const auto stride_for = [](double node_spacing) {
        int stride = 1;
        while (node_spacing * stride < kSymbolSpacing && stride < (1 << 20)) stride *= 2;
        // With nodes 18 pixels apart the doubling goes 18, 36, 72 and gives a stride of 4. The
        // loop's upper bound ends it for grids whose nodes all but coincide.
        return stride;
    };
    // Rows and columns are thinned separately, because a step in latitude and one in longitude
    // differ on screen and may differ in the grid.
    const int row_stride = stride_for(spacing(std::abs(grid.latitude_step), 0));
    const int column_stride = stride_for(spacing(0, grid.longitude_step));
    const GeoRect box = viewport.VisibleBox();
    const LatLon south_west = ToLatLon(GeoPoint{box.west, box.south});
    const LatLon north_east = ToLatLon(GeoPoint{box.east, box.north});
    // The latitude step may be negative, in which case the northern edge has the lower row. That
    // is why the rows below are ordered with min and max.
    const auto row_of = [&](double latitude) { return (latitude - grid.first_latitude) / grid.latitude_step; };
    // Rows and columns are counted in reals and kept to the grid: a grid of tiny steps or far-off corners would
    // give counts beyond any whole number.
    const auto within = [](double index, int count) { return static_cast<int>(std::clamp(index, -1.0, count + 1.0)); };
    const double low_row = std::floor(std::min(row_of(south_west.lat), row_of(north_east.lat)));
    const double high_row = std::ceil(std::max(row_of(south_west.lat), row_of(north_east.lat)));
    // Written so that NaN, as from a latitude step of 0, fails the test and ends the method before
    // the casts.
    if (!(low_row <= high_row)) return;
    const int row_a = within(low_row, grid.rows);
    const int row_b = within(high_row, grid.rows);
    const QColor colour = Token(palette, layer.parameter == kCurrent ? ColourToken::CHMGD : ColourToken::CHBLK);
    const QColor halo = Halo(palette);
    painter.setPen(QPen(colour, 1.3));
    painter.setBrush(colour);
    painter.setFont(OverlayFont(12));
    // Moved down to a multiple of the stride, so that the same nodes carry symbols however the
    // view is shifted: row 13 with stride 4 starts at 12. An index of -1 ends up at 0.
    const int first_row = std::max(0, row_a - row_a % row_stride);
    const int last_row = std::min(grid.rows - 1, row_b);
    // The box's width is in units of which 4294967296 make the full circle; here it becomes
    // degrees.
    const double width = box.Width() / 4294967296.0 * 360;
    // On a grid round the world the columns go on past its last one, eastwards from the window's west edge.
    const bool round = RoundTheWorld(grid);
    for (int r = first_row; r <= last_row; r += row_stride) {
        const double latitude = grid.first_latitude + r * grid.latitude_step;
        // Columns from the west edge of the window eastwards.
        const double offset = south_west.lon - grid.first_longitude;
        // Round the world the offset is put in 0 to 360, so that counting starts at a real column.
        // Otherwise it lies between -180 and 180 and is negative where the window begins west of
        // the grid.
        const double west = round ? std::fmod(std::fmod(offset, 360.0) + 360.0, 360.0) : std::remainder(offset, 360.0);
        int c = within(std::floor(west / grid.longitude_step), grid.columns);
        // The same alignment as for rows, but it also works for negative numbers: 13 with stride 4
        // becomes 12, and -1 becomes -4, from where the next step reaches column 0.
        c -= ((c % column_stride) + column_stride) % column_stride;
        // One stride is added because the start was moved west by up to a stride, which would
        // otherwise leave a gap at the east edge.
        const int columns = within(std::ceil(width / grid.longitude_step), grid.columns) + column_stride;
        for (int n = 0; n <= columns && (round || c < grid.columns); n += column_stride, c += column_stride) {
            if (c < 0) continue;
            // On a closed grid c may exceed the last column. The longitude simply runs on, Pixel
            // wraps it, and SampleField has to accept it as well.
            const double longitude = grid.first_longitude + c * grid.longitude_step;
            const QPointF at = Pixel(projection, latitude, longitude);
            if (!window.contains(at)) continue;
            const auto value = ScalarAt(field, latitude, longitude);
            if (!value) continue;
            if (!arrows) {
                DrawLabel(painter, at, ValueText(layer.parameter, *value), colour, halo);
                continue;
            }
            const auto flow = SampleField(*layer.direction, kShownTime, latitude, longitude);
            if (!flow) continue;
            const double direction = DegreesOf(*flow);
            if (layer.parameter == kWind) {
                // The flow goes towards the direction found; the barb points to where it comes from.
                DrawBarb(painter, at, direction + 180, *value * kKnotsPerMetrePerSecond, viewport.rotation,
                         latitude < 0);
            } else if (layer.parameter == kCurrent) {
                // The arrow is longest at 2 m/s: a current of 1 m/s has strength 0.5 and a length
                // of 19 pixels. Waves, below, reach full length at 6 m.
                DrawArrow(painter, at, direction, *value / 2, viewport.rotation);
            } else {
                // Waves are given where they come from; they run the other way.
                DrawArrow(painter, at, direction + 180, *value / 6, viewport.rotation);
                // Waves get their height as a figure under the arrow, since the length alone stops
                // growing at 6 m.
                DrawLabel(painter, at + QPointF(0, 14), ValueText(layer.parameter, *value), colour, halo);
            }
        }
    }
    // PaintCyclones draws the points of a track with the brush it finds; a filled one would turn
    // the rings into discs.
    painter.setBrush(Qt::NoBrush);
}

void WeatherPicture::PaintCentres(QPainter& painter, const Viewport& viewport, const Palette& palette) const {
    const Projection projection(viewport);
    const QRectF window(QPointF(0, 0), viewport.size);
    const QColor halo = Halo(palette);
    for (const Centre& centre : centres_) {
        const QPointF at = Pixel(projection, centre.latitude, centre.longitude);
        if (!window.contains(at)) continue;
        const QColor colour = Token(palette, centre.high ? ColourToken::CHBLK : ColourToken::CHRED);
        // The letter and the figure differ in size, and DrawLabel measures with the current font,
        // so the font is set anew before each of them.
        painter.setFont(OverlayFont(24, true));
        DrawLabel(painter, at, centre.high ? "H" : "L", colour, halo);
        painter.setFont(OverlayFont(12));
        DrawLabel(painter, at + QPointF(0, 20), ValueText(kPressure, centre.pressure), colour, halo);
    }
}

void WeatherPicture::PaintCyclones(QPainter& painter, const Viewport& viewport, const Palette& palette) const {
    // A picture may be made without cyclone data, even when tracks or cyclones are asked for.
    if (!cyclones_) return;
    const Projection projection(viewport);
    const QColor colour = Token(palette, ColourToken::CHRED);
    const QColor halo = Halo(palette);
    for (const CycloneTrack& track : cyclones_->Tracks()) {
        if (show_tracks_) {
            // Split in two because observed and forecast parts differ in line style; both go
            // through the points in the order of the track.
            QPolygonF observed;
            QPolygonF forecast;
            for (const CyclonePoint& point : track.points) {
                const QPointF at = Pixel(projection, point.latitude, point.longitude);
                const bool ahead = point.kind == static_cast<std::int16_t>(CyclonePointKind::kForecast);
                (ahead ? forecast : observed) << at;
                // Starts the dashed line at the last observed point, so that no gap is left
                // between the two. For observed A, B and forecast C, D the dashes run B, C, D. The
                // test for size 1 makes this happen at the first forecast point alone.
                if (ahead && forecast.size() == 1 && !observed.isEmpty()) forecast.prepend(observed.back());
            }
            painter.setPen(QPen(colour, 2));
            painter.drawPolyline(observed);
            painter.setPen(QPen(colour, 2, Qt::DashLine));
            painter.drawPolyline(forecast);
            painter.setPen(QPen(colour, 1.5));
            // Drawn after both lines, so that the rings lie on top of them, and with a solid pen
            // again after the dashed one.
            for (const CyclonePoint& point : track.points) {
                painter.drawEllipse(Pixel(projection, point.latitude, point.longitude), 2.5, 2.5);
            }
        }
        if (!show_cyclones_) continue;
        // The place at the picture's time, which need not be a point of the track. Without one the
        // storm gets no sign and no name, though its track may still be drawn.
        const auto now = CycloneSet::PositionAt(track, time_);
        if (!now) continue;
        const QPointF at = Pixel(projection, now->latitude, now->longitude);
        DrawCycloneSign(painter, at, colour, now->latitude < 0);
        painter.setFont(OverlayFont(13, true));
        DrawLabel(painter, at + QPointF(0, 22), track.name, colour, halo);
    }
}

namespace {

/// One legend picture: which layer it explains, its heading, and for wind the unit it is drawn in.
struct LegendRow {
    const char* name;
    int parameter;
    const char* heading;
    std::uint32_t unit;  ///< 0: the layer's display unit.
};
// The name is the key that Legend looks up. Wind has four pictures, one for each unit, because the
// unit is fixed by the name there; the others follow the table's display unit.
constexpr std::array<LegendRow, 15> kLegends{{
    {"pressure.png", kPressure, "Pressure", 0},
    {"temp.png", kTemperature, "Temperature", 0},
    {"wind_kn.png", kWind, "Wind", kUnitKnots},
    {"wind_mph.png", kWind, "Wind", kUnitMph},
    {"wind_ms.png", kWind, "Wind", kUnitMetresPerSecond},
    {"wind_bft.png", kWind, "Wind", kUnitBeaufort},
    {"current.png", kCurrent, "Current", 0},
    {"rain.png", kRain, "Rain/Snow", 0},
    {"ice.png", kIce, "Ice Concentration", 0},
    {"swell.png", kSwell, "Swell Waves", 0},
    {"waves.png", kTotalWaves, "Total Waves", 0},
    {"clouds.png", kClouds, "Cloud Cover", 0},
    {"seatemp.png", kSeaTemperature, "Sea Temperature", 0},
    {"waterlevel.png", kWaterLevel, "Water Level", 0},
    {"cyclones.png", kCyclone, "Cyclones", 0},
}};

/// Text with its halo, its left end at `left` and centred on its height.
void DrawLabelFrom(QPainter& painter, QPointF left, const QString& text, const QColor& colour, const QColor& halo) {
    // DrawLabel centres its text, so half the width is added to bring the left end to the given
    // point. The font must be set beforehand here too.
    const QFontMetricsF metrics(painter.font());
    DrawLabel(painter, left + QPointF(metrics.horizontalAdvance(text) / 2, 0), text, colour, halo);
}

/// A gentle wave from `from` to `to`, as an isoline runs across the chart.
QPainterPath SampleIsoline(QPointF from, QPointF to) {
    QPainterPath path(from);
    const QPointF step = (to - from) / 3;
    // The control points lie at the thirds, 12 pixels above and below, so the two bends cancel out
    // at the middle. The curve passes through the midpoint of its ends, where Legend sets the
    // label.
    path.cubicTo(from + step + QPointF(0, -12), from + 2 * step + QPointF(0, 12), to);
    return path;
}

}  // namespace

QImage WeatherPicture::Legend(const QString& name, const cWeatherObjects& table, const Palette& palette) {
    // A name that is not listed gives a null image.
    const auto row = std::ranges::find_if(kLegends, [&](const LegendRow& legend) { return name == legend.name; });
    if (row == kLegends.end()) return {};
    const int parameter = row->parameter;
    const Look* look = LookOf(parameter);
    // A picture without forecast or items, made for its ValueText, so that the legend's figures
    // are worded just like those on the chart.
    WeatherPicture picture(WeatherPictureInput{.table = table});
    WeatherParamEntry* entry = picture.table_.Find(parameter);
    // This alters the table of the temporary picture; the caller's table is const and stays as it
    // is.
    if (entry != nullptr && row->unit != 0) entry->Units = row->unit;
    std::uint32_t unit = entry != nullptr ? entry->Units : 0;
    // Mirrors ValueText, which shows these values unconverted: the heading must then name the base
    // unit and not the one in the entry.
    if (look != nullptr && (unit == 0 || parameter == kIce || parameter == kClouds)) unit = look->base_unit;
    // The cyclone legend shows no value: its heading has no unit.
    const QString unit_text =
        unit == kUnitNone || parameter == kCyclone ? QString() : TWAlarmCondition::GetUnitName(unit, true);
    const auto value_text = [&](double value) { return picture.ValueText(parameter, value); };

    QImage image(kLegendSize, QImage::Format_ARGB32_Premultiplied);
    const QColor ground = Halo(palette);
    const QColor ink = Token(palette, ColourToken::CHBLK);
    const QColor frame = Token(palette, ColourToken::CHGRD);
    // A new QImage has undefined contents, so it is filled before anything is drawn on it.
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(frame);
    // Shifted by half a pixel so that a line one pixel wide covers whole pixels and stays sharp
    // under antialiasing.
    painter.drawRect(QRectF(0.5, 0.5, kLegendSize.width() - 1, kLegendSize.height() - 1));
    painter.setFont(OverlayFont(14, true));
    DrawLabelFrom(painter, QPointF(10, 14),
                  unit_text.isEmpty() ? row->heading : QString("%1 (%2)").arg(row->heading, unit_text), ink, ground);

    // The area fill: the ramp from its low end to its high end, over open water as on the chart.
    const bool fills = parameter != kSeaTemperature && parameter != kCyclone;
    // Parameters without lines or symbols have a taller band, 60 pixels in place of 24, and are
    // finished after the ramp. Sea temperature and cyclones have symbols but no band.
    const bool symbols = parameter != kRain && parameter != kIce && parameter != kClouds && parameter != kWaterLevel;
    if (fills && look != nullptr) {
        const QRectF band(10, 30, kLegendSize.width() - 20, symbols ? 24 : 60);
        // A single row of pixels is enough, as the colour changes from left to right only;
        // drawImage stretches it to the band's height.
        QImage ramp(static_cast<int>(band.width()), 1, QImage::Format_ARGB32_Premultiplied);
        auto* line = reinterpret_cast<QRgb*>(ramp.scanLine(0));
        for (int x = 0; x < ramp.width(); ++x) {
            // Divides by the width less one so that the last pixel lands exactly on the ramp's
            // high end.
            const double share = x / (ramp.width() - 1.0);
            line[x] = Ramp(*look, look->ramp_low + share * (look->ramp_high - look->ramp_low), Brightness(palette));
        }
        painter.drawImage(band, ramp);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band);
        painter.setFont(OverlayFont(12));
        constexpr int kTicks = 5;
        for (int tick = 0; tick < kTicks; ++tick) {
            // Five ticks, both ends included: for pressure they fall at 97000, 98750, 100500,
            // 102250 and 104000 Pa, each worded in the display unit.
            const double share = tick / (kTicks - 1.0);
            const double x = band.left() + share * band.width();
            painter.setPen(ink);
            painter.drawLine(QPointF(x, band.bottom()), QPointF(x, band.bottom() + 4));
            const QString text = value_text(look->ramp_low + share * (look->ramp_high - look->ramp_low));
            const double half = QFontMetricsF(painter.font()).horizontalAdvance(text) / 2;
            // The text at either end is moved inwards to stay within the band, while its tick
            // keeps its true place.
            const double centre = std::clamp(x, band.left() + half, band.right() - half);
            DrawLabel(painter, QPointF(centre, band.bottom() + 13), text, ink, ground);
        }
    }
    if (!symbols) return image;

    // The lines and symbols, below the ramp; each with what it means beneath it.
    constexpr double kSymbols = 110;
    constexpr double kCaption = 146;
    // Leaves the small caption font set in the painter, so that other text drawn after a caption
    // has to set its own font first.
    const auto caption = [&](double x, const QString& text) {
        painter.setFont(OverlayFont(11));
        DrawLabel(painter, QPointF(x, kCaption), text, ink, ground);
    };
    const auto isoline = [&](ColourToken token, double width, double level, const QString& meaning) {
        const QColor colour = Token(palette, token);
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        // The ends at 20 and 200 put the middle at 110, which is where the label and the caption
        // are centred.
        painter.drawPath(SampleIsoline(QPointF(20, kSymbols), QPointF(200, kSymbols)));
        painter.setFont(OverlayFont(12));
        DrawLabel(painter, QPointF(110, kSymbols), value_text(level), colour, ground);
        caption(110, meaning);
    };
    switch (parameter) {
        case kPressure: {
            // The level is in pascals, the base unit, and is one the chart would draw: 101600 is
            // 254 times the step of 400.
            isoline(look->line_colour, 1.4, 101600, "Isobar");
            struct Centre {
                double x;
                bool high;
                double pressure;
            };
            for (const auto& [x, high, pressure] : {Centre{280, true, 103200}, Centre{380, false, 98400}}) {
                const QColor colour = Token(palette, high ? ColourToken::CHBLK : ColourToken::CHRED);
                painter.setFont(OverlayFont(24, true));
                DrawLabel(painter, QPointF(x, kSymbols - 8), high ? "H" : "L", colour, ground);
                painter.setFont(OverlayFont(12));
                DrawLabel(painter, QPointF(x, kSymbols + 12), value_text(pressure), colour, ground);
                caption(x, high ? "High" : "Low");
            }
            break;
        }
        case kTemperature: isoline(look->line_colour, 1.1, 288.15, "Isotherm"); break;
        case kSeaTemperature: {
            isoline(look->line_colour, 1.1, 291.15, "Isotherm");
            painter.setFont(OverlayFont(12));
            DrawLabel(painter, QPointF(320, kSymbols), value_text(292.15), ink, ground);
            caption(320, "Value");
            break;
        }
        case kWind: {
            painter.setPen(QPen(ink, 1.3));
            painter.setBrush(ink);
            // Chosen to show each part of a barb: the calm ring, a half feather, a feather, two
            // feathers and a half, a pennant, and for 65 knots all three together, 50 + 10 + 5.
            constexpr std::array<double, 6> kKnots{0, 5, 10, 25, 50, 65};
            for (std::size_t i = 0; i < kKnots.size(); ++i) {
                const double x = 45 + 74 * static_cast<double>(i);
                // From the north: the staff stands up from the place it belongs to.
                DrawBarb(painter, QPointF(x, kSymbols + 16), 0, kKnots[i], 0, false);
                QString text = "Calm";
                if (kKnots[i] > 0) {
                    // value_text expects metres per second, so the knots are converted back first.
                    // Knots themselves are written directly, which gives "5" where ValueText would
                    // give "5.0".
                    const double speed = kKnots[i] / kKnotsPerMetrePerSecond;
                    text = (unit == kUnitKnots ? QString::number(kKnots[i]) : value_text(speed)) + " " + unit_text;
                }
                caption(x, text);
            }
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case kCurrent: {
            const QColor colour = Token(palette, ColourToken::CHMGD);
            constexpr std::array<double, 4> kSpeeds{0.5, 1, 1.5, 2};
            for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
                const double x = 60 + 110 * static_cast<double>(i);
                painter.setPen(QPen(colour, 1.3));
                painter.setBrush(colour);
                // The strength is the speed over 2, as in PaintValues, so that the legend's arrows
                // have the lengths seen on the chart. 90 degrees makes them point right.
                DrawArrow(painter, QPointF(x, kSymbols), 90, kSpeeds[i] / 2, 0);
                caption(x, value_text(kSpeeds[i]) + " " + unit_text);
            }
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case kSwell:
        case kTotalWaves: {
            isoline(look->line_colour, 1.1, 2, "Height");
            constexpr std::array<double, 3> kHeights{1, 3, 6};
            // Heights of 1, 3 and 6 m give strengths of 1/6, 1/2 and 1, so the last one shows the
            // longest arrow there is. They stand at 260, 335 and 410, and the shared caption sits
            // under the middle one.
            for (std::size_t i = 0; i < kHeights.size(); ++i) {
                const double x = 260 + 75 * static_cast<double>(i);
                painter.setPen(QPen(ink, 1.3));
                painter.setBrush(ink);
                // Waves from the west run east.
                DrawArrow(painter, QPointF(x, kSymbols - 6), 90, kHeights[i] / 6, 0);
                painter.setFont(OverlayFont(12));
                DrawLabel(painter, QPointF(x, kSymbols + 8), value_text(kHeights[i]), ink, ground);
            }
            painter.setBrush(Qt::NoBrush);
            caption(335, "Direction and height");
            break;
        }
        case kCyclone: {
            const QColor colour = Token(palette, ColourToken::CHRED);
            // The last observed point and the first forecast point are the same, just as
            // PaintCyclones joins the two lines.
            const std::array<QPointF, 3> observed{QPointF(25, 125), QPointF(75, 112), QPointF(125, 96)};
            const std::array<QPointF, 3> forecast{QPointF(125, 96), QPointF(180, 78), QPointF(235, 66)};
            painter.setPen(QPen(colour, 2));
            painter.drawPolyline(observed.data(), static_cast<int>(observed.size()));
            painter.setPen(QPen(colour, 2, Qt::DashLine));
            painter.drawPolyline(forecast.data(), static_cast<int>(forecast.size()));
            painter.setPen(QPen(colour, 1.5));
            for (const QPointF point : observed) painter.drawEllipse(point, 2.5, 2.5);
            for (const QPointF point : forecast) painter.drawEllipse(point, 2.5, 2.5);
            caption(75, "Track");
            caption(190, "Forecast track");
            const QPointF at(350, 90);
            // Drawn with the northern sense of rotation. The call replaces the painter's pen, and
            // the label after it brings its own colour.
            DrawCycloneSign(painter, at, colour, false);
            painter.setFont(OverlayFont(13, true));
            DrawLabel(painter, at + QPointF(0, 22), "NAME", colour, ground);
            caption(350, "Cyclone now");
            break;
        }
        default: break;
    }
    return image;
}

}  // namespace kestrova
