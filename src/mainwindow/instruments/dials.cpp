/*
 * Paints the depth graph, the wind rose and the drift compass, and supplies the wind figures that
 * go with them. The widgets hold references to the ship's state or the depth history and read them
 * anew at each paint, so a repaint is all it takes to show new data, and those objects must
 * outlive the widgets. The two round dials share one order of drawing: ring, hull, then arrow on
 * top. Their geometry works in whole pixels with y growing downward and angles clockwise from the
 * top.
 */
#include "mainwindow/instruments/dials.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <span>

#include "core/state/own_ship_state.h"
#include "geo/units.h"
#include "mainwindow/instruments/depth_history.h"
#include "platform/text.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr double kKnotsPerMetrePerSecond = 1.9438;
constexpr int kRingRadius = 77;
constexpr int kTickLength = 7;
constexpr int kArrowRadius = 69;
constexpr int kHullLength = 130;
constexpr int kHullBeam = 38;
constexpr QPoint kDialCentre(kDialSize / 2, kDialSize / 2);

// One barb of the wind arrow: it starts on the arrow's line at `root` pixels from the centre and
// ends at `tip` pixels, turned clockwise from that line by `radians`.
struct Barb {
    double from_speed;  ///< m/s
    int root, tip;
    double radians;
};
// Speeds must ascend, because WindBarbCount yields only a number and the rose then draws that many
// barbs from the front.
constexpr Barb kBarbs[] = {{5, 61, 70, 0.2}, {9.5, 53, 63, 0.235}, {14.5, 45, 56, 0.27}};

/// The dials are drawn on whole pixels, every point cut toward zero, so that their thin lines stay sharp.
QPoint Whole(double x, double y) {
    // Cutting is toward zero, not down: 82.9 becomes 82 and -0.5 becomes 0.
    return {static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y))};
}

/// The point at a compass direction (degrees, clockwise from north) from the centre.
QPoint Polar(QPoint centre, double radius, double radians) {
    // The angle is taken in radians. The cosine is subtracted because y grows downward: angle 0 at
    // radius 77 from (82, 82) gives (82, 5), the top of the ring.
    return Whole(centre.x() + radius * std::sin(radians), centre.y() - radius * std::cos(radians));
}

QPen Stroke(const QColor& colour, int width) {
    return {colour, static_cast<qreal>(width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

void DrawRing(QPainter& painter, const QWidget& dial) {
    // This stays off for everything the same painter draws afterwards, hull and arrow included.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Stroke(dial.palette().color(kDimTextRole), 1));
    painter.setBrush(dial.palette().base());
    // The rectangle reaches 77 pixels from the centre pixel (82, 82) to either side, 5 to 159, and
    // so agrees with kRingRadius, where the ticks end.
    painter.drawEllipse(QRect(QPoint(5, 5), QPoint(159, 159)));
    for (int degrees = 0; degrees < 360; degrees += 30) {
        painter.drawLine(Polar(kDialCentre, kRingRadius - kTickLength, deg2rad(degrees)),
                         Polar(kDialCentre, kRingRadius, deg2rad(degrees)));
    }
}

/// The head's two strokes open back towards the tail.
void DrawArrow(QPainter& painter, const QColor& colour, QPoint tail, QPoint head) {
    constexpr int kHeadLength = 8;
    constexpr double kHeadSpread = 0.785;
    // The compass direction from the head back to the tail. With the tail at (82, 13) and the head
    // at (82, 82) it is atan2(0, 69) = 0, straight up, and the two strokes leave the head about 45
    // degrees to each side of that.
    const double back = std::atan2(tail.x() - head.x(), head.y() - tail.y());
    painter.setPen(Stroke(colour, 4));
    painter.drawLine(tail, head);
    // This pen is still set on return, and the wind rose draws its barbs with it.
    painter.setPen(Stroke(colour, 3));
    for (const double side : {-kHeadSpread, kHeadSpread}) painter.drawLine(head, Polar(head, kHeadLength, back + side));
}

void DrawHull(QPainter& painter, const QPalette& palette, double heading) {
    painter.setPen(Stroke(palette.color(kDimTextRole), 2));
    painter.setBrush(palette.brush(kLineRole));
    DrawShipOutline(painter, kDialCentre, kHullLength, deg2rad(heading), kHullBeam);
}

}  // namespace

QPolygon ShipOutlinePoints(QPoint centre, int length, double angle, int beam) {
    const double cx = centre.x();
    const double cy = centre.y();
    const double l = length;
    // The shoulders lie 0.6 of the beam behind the stem, so this limit keeps them from falling
    // behind the stern. Length 30 with beam 60 gives 36 > 30, and the beam becomes 50, which puts
    // the shoulders exactly at the stern corners.
    const double b = beam * 0.6 > length ? std::trunc(length * 1.6666666666666667) : beam;
    // The hull sits 4 pixels ahead of the centre about which it turns. For length 130 at centre 82
    // the stem is at 13 and the stern corners at 143.
    const double bow = cy - 4 - l / 2;
    const QPoint shoulder_starboard = Whole(cx + b / 2, bow + 0.6 * b);
    const QPoint stem = Whole(cx, bow);
    const QPoint shoulder_port = Whole(cx - b / 2, bow + 0.6 * b);
    const QPoint stern_port = Whole(cx - b / 2, cy - 4 + l / 2);
    const QPoint stern_starboard = Whole(cx + b / 2, cy - 4 + l / 2);

    // Four points of a quadratic curve from `start` to `end`, pulled towards `control`.
    QPolygon points;
    const auto curve = [&points](QPoint start, QPointF control, QPoint end) {
        // At t = 1 the formula yields `start`, so t has to fall for the points to run towards
        // `end`. Neither end is produced here; the caller adds both.
        for (const double t : {0.8, 0.6, 0.4, 0.2}) {
            const QPointF at = t * t * QPointF(start) + 2 * t * (1 - t) * control + (1 - t) * (1 - t) * QPointF(end);
            points << Whole(at.x(), at.y());
        }
    };
    points << shoulder_starboard;
    curve(shoulder_starboard, {cx + 0.37 * b, cy - l / 2 + 0.17 * b}, stem);
    points << stem;
    curve(stem, {cx - 0.37 * b, cy - l / 2 + 0.17 * b}, shoulder_port);
    points << shoulder_port << stern_port;
    curve(stern_port, {cx, cy + 0.55 * l}, stern_starboard);
    points << stern_starboard;

    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // A clockwise turn on the screen. The points were already cut to whole pixels and are cut once
    // more after the turn, so the outline can vary by a pixel from one heading to the next.
    for (QPoint& point : points) {
        const double dx = point.x() - cx;
        const double dy = point.y() - cy;
        point = Whole(dx * cosine - dy * sine + cx, dy * cosine + dx * sine + cy);
    }
    return points;
}

void DrawShipOutline(QPainter& painter, QPoint centre, int length, double angle, int beam) {
    painter.drawPolygon(ShipOutlinePoints(centre, length, angle, beam));
}

namespace {

/// A round depth that holds the deepest mean, and whose half is round too.
double DepthRange(const DepthHistory& history) {
    // Gaps count as 0, so a history that is empty or all gaps gets the smallest range, 10.
    double deepest = 0;
    for (const std::optional<double>& mean : history.Means()) deepest = std::max(deepest, mean.value_or(0));
    for (const double range : {10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000}) {
        // The limit itself moves on to the next step: a deepest mean of 19.9 gets 20, but 20 gets
        // 30. From 5000 on the range is 12000.
        if (deepest < range) return range;
    }
    return 12000;
}

}  // namespace

DepthGraph::DepthGraph(const DepthHistory& history) : history_(history) {
    setObjectName("SeriesDepth");
    setFixedHeight(kDialSize - 24);
    setFont(FontOf(TextStyle::kCaption));
}

void DepthGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int line = fontMetrics().height();
    const int half_line = line / 2;
    // The margins hold the labels: half a line above for the zero depth, 32 pixels at the right
    // for the depths, and a line below for the minutes.
    const QRectF plot = QRectF(rect()).adjusted(0.5, half_line + 0.5, -32.5, -line - 2.5);
    const double range = DepthRange(history_);
    // Age 0 lies at the right edge and age 72, six minutes back, at the left. The axis has this
    // fixed length even while the history is still filling.
    const auto x_of = [&plot](double age) { return plot.right() - plot.width() * age / (DepthHistory::kLength - 1); };
    // Depth grows downward from the top edge, and a negative depth is drawn at the surface.
    const auto y_of = [&](double depth) { return plot.top() + plot.height() * std::max(depth, 0.0) / range; };

    painter.fillRect(plot, palette().base());
    const auto& means = history_.Means();
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppliedColours()[ColourRole::kSeabed]);
    // Each strip joins a mean to the next newer one and is filled down to the lower edge. A gap at
    // either end drops the strip, so one missing mean blanks two strips, and a single mean draws
    // nothing.
    for (int age = 1; age < static_cast<int>(means.size()); ++age) {
        if (!means[age] || !means[age - 1]) continue;
        painter.drawPolygon(QPolygonF({{x_of(age), y_of(*means[age])},
                                       {x_of(age - 1), y_of(*means[age - 1])},
                                       {x_of(age - 1), plot.bottom()},
                                       {x_of(age), plot.bottom()}}));
    }

    const auto grid_line = [&](const QLineF& rule, const QRectF& label, int alignment, const QString& text) {
        painter.setPen(palette().color(kLineRole));
        painter.drawLine(rule);
        painter.setPen(palette().color(kDimTextRole));
        painter.drawText(label, alignment, text);
    };
    // The rules come after the seabed, so that they remain visible across it.
    for (const double depth : {0.0, range / 2, range}) {
        const qreal y = y_of(depth);
        grid_line({plot.left(), y, plot.right(), y}, {plot.right() + 4, y - line / 2.0, 40, qreal(line)}, Qt::AlignLeft,
                  QString::number(depth));
    }
    // At twelve means a minute these are the ages 0, 24, 48 and 72. The rule for now has no text.
    for (const int minutes : {0, 2, 4, 6}) {
        const qreal x = x_of(minutes * DepthHistory::kMeansPerMinute);
        grid_line({x, plot.top(), x, plot.bottom()}, {x, plot.bottom() + 2, 60, qreal(line)}, Qt::AlignLeft,
                  minutes > 0 ? Format("%d min", minutes) : QString());
    }
}

Wind WindOf(const OwnShipState& ship, bool relative) {
    return relative ? Wind{ship.RelativeWindAngle, ship.RelativeWindSpeed}
                    : Wind{ship.TrueWindDirection, ship.TrueWindSpeed};
}

QString WindSpeedText(double metres_per_second, bool knots) {
    if (metres_per_second < 0) return "---";
    // The number of decimals is chosen after the conversion: 12 m/s reads "12.0", but in knots it
    // is 23.3 and reads "23". A negative speed stands for no reading.
    const double speed = metres_per_second * (knots ? kKnotsPerMetrePerSecond : 1);
    return Format(speed >= 20 ? "%.0f" : "%.1f", speed);
}

// A speed equal to a step counts: 9.5 m/s gives two barbs, 4.9 m/s none.
int WindBarbCount(double metres_per_second) {
    return static_cast<int>(
        std::ranges::count_if(kBarbs, [=](const Barb& barb) { return metres_per_second >= barb.from_speed; }));
}

WindRose::WindRose(const OwnShipState& ship) : ship_(ship) {
    setObjectName("pbWind");
    setFixedSize(kDialSize, kDialSize);
}

void WindRose::DrawWindRose(bool relative) {
    relative_ = relative;
    update();
}

void WindRose::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawRing(painter, *this);
    // Relative angles count from the bow, so the hull then points up whatever the heading.
    DrawHull(painter, palette(), relative_ ? 0 : ship_.Heading);
    const Wind wind = WindOf(ship_, relative_);
    const double from = deg2rad(wind.direction);
    // The tail lies on the side the wind comes from, and the head at the centre.
    DrawArrow(painter, Legible(palette().color(kAccentRole), palette().color(kLineRole)),
              Polar(kDialCentre, kArrowRadius, from), kDialCentre);
    for (const Barb& barb : std::span(kBarbs).first(WindBarbCount(wind.speed))) {
        painter.drawLine(Polar(kDialCentre, barb.root, from), Polar(kDialCentre, barb.tip, from + barb.radians));
    }
}

DriftCompass::DriftCompass(const OwnShipState& ship) : ship_(ship) {
    setObjectName("sDrift");
    setFixedSize(kDialSize, kDialSize);
}

void DriftCompass::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawRing(painter, *this);
    DrawHull(painter, palette(), ship_.Heading);
    // Without a current the dial keeps its ring and hull but gets no arrow.
    if (ship_.CurrentDrift <= 0) return;
    // Unlike the wind, a current is named for where it goes, so this arrow runs outward from the
    // centre.
    DrawArrow(painter, Legible(palette().color(kAccentRole), palette().color(kLineRole)), kDialCentre,
              Polar(kDialCentre, kArrowRadius, deg2rad(ship_.CurrentSet)));
}

}  // namespace kestrova
