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
constexpr qreal kRingRadius = 77;
constexpr qreal kArrowRadius = 69;

struct Barb {
    double from_speed;  ///< m/s
    qreal root, tip, radians;
};
constexpr Barb kBarbs[] = {{5, 61, 70, 0.2}, {9.5, 53, 63, 0.235}, {14.5, 45, 56, 0.27}};

/// Clockwise from straight up.
QPointF Polar(qreal radius, qreal radians) {
    return {radius * std::sin(radians), -radius * std::cos(radians)};
}

QPen Stroke(const QColor& colour, qreal width) {
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

/// Also moves the painter's origin to the middle.
void DrawRing(QPainter& painter, const QWidget& dial) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(dial.rect()).center());
    painter.setPen(dial.palette().color(kDimTextRole));
    painter.setBrush(dial.palette().base());
    painter.drawEllipse(QPointF(), kRingRadius, kRingRadius);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        painter.setPen(Stroke(dial.palette().color(kDimTextRole), degrees % 90 == 0 ? 2 : 1));
        painter.drawLine(Polar(kRingRadius - 7, deg2rad(degrees)), Polar(kRingRadius, deg2rad(degrees)));
    }
}

void DrawShipOutline(QPainter& painter, const QPalette& palette, double heading) {
    constexpr qreal kLength = 130;
    constexpr qreal kBeam = 38;
    constexpr qreal kBow = -4 - kLength / 2;
    constexpr qreal kShoulder = kBow + 0.6 * kBeam;
    constexpr qreal kStern = kBow + kLength;
    constexpr qreal kFlare = -kLength / 2 + 0.17 * kBeam;
    QPainterPath hull({kBeam / 2, kShoulder});
    hull.quadTo(0.37 * kBeam, kFlare, 0, kBow);
    hull.quadTo(-0.37 * kBeam, kFlare, -kBeam / 2, kShoulder);
    hull.lineTo(-kBeam / 2, kStern);
    hull.quadTo(0, 0.55 * kLength, kBeam / 2, kStern);
    hull.closeSubpath();
    painter.setPen(Stroke(palette.color(kDimTextRole), 2));
    painter.setBrush(palette.brush(kLineRole));
    painter.drawPath(QTransform().rotate(heading).map(hull));
}

void DrawArrow(QPainter& painter, const QColor& colour, QPointF tail, QPointF head) {
    constexpr qreal kHeadLength = 8;
    const qreal back = std::atan2(tail.x() - head.x(), head.y() - tail.y());
    painter.setPen(Stroke(colour, 4));
    painter.drawLine(tail, head);
    painter.setPen(Stroke(colour, 3));
    for (const qreal side : {-kPi / 4, kPi / 4}) painter.drawLine(head, head + Polar(kHeadLength, back + side));
}

/// A round depth that holds the deepest mean, and whose half is round too.
double DepthRange(const DepthHistory& history) {
    double deepest = 0;
    for (const std::optional<double>& mean : history.Means()) deepest = std::max(deepest, mean.value_or(0));
    for (const double range : {10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000}) {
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
    const QRectF plot = QRectF(rect()).adjusted(0.5, half_line + 0.5, -32.5, -line - 2.5);
    const double range = DepthRange(history_);
    const auto x_of = [&plot](double age) { return plot.right() - plot.width() * age / (DepthHistory::kLength - 1); };
    const auto y_of = [&](double depth) { return plot.top() + plot.height() * std::max(depth, 0.0) / range; };

    painter.fillRect(plot, palette().base());
    const auto& means = history_.Means();
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppliedColours()[ColourRole::kSeabed]);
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
    for (const double depth : {0.0, range / 2, range}) {
        const qreal y = y_of(depth);
        grid_line({plot.left(), y, plot.right(), y}, {plot.right() + 4, y - line / 2.0, 40, qreal(line)}, Qt::AlignLeft,
                  QString::number(depth));
    }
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
    const double speed = metres_per_second * (knots ? kKnotsPerMetrePerSecond : 1);
    return Format(speed >= 20 ? "%.0f" : "%.1f", speed);
}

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
    DrawShipOutline(painter, palette(), relative_ ? 0 : ship_.Heading);
    const Wind wind = WindOf(ship_, relative_);
    const double from = deg2rad(wind.direction);
    DrawArrow(painter, Legible(palette().color(kAccentRole), palette().color(kLineRole)), Polar(kArrowRadius, from),
              {});
    for (const Barb& barb : std::span(kBarbs).first(WindBarbCount(wind.speed))) {
        painter.drawLine(Polar(barb.root, from), Polar(barb.tip, from + barb.radians));
    }
}

DriftCompass::DriftCompass(const OwnShipState& ship) : ship_(ship) {
    setObjectName("sDrift");
    setFixedSize(kDialSize, kDialSize);
}

void DriftCompass::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawRing(painter, *this);
    DrawShipOutline(painter, palette(), ship_.Heading);
    if (ship_.CurrentDrift <= 0) return;
    DrawArrow(painter, Legible(palette().color(kAccentRole), palette().color(kLineRole)), {},
              Polar(kArrowRadius, deg2rad(ship_.CurrentSet)));
}

}  // namespace kestrova
