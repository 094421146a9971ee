/*
 * Draws one day's predicted curve for a harmonic station, with an hour grid, the turning points
 * and a dashed line for the present time. SetDay does the predicting and keeps the samples and
 * events; paintEvent only scales and draws them, so a repaint predicts nothing. Moving the mouse
 * over the plot runs the horizontal scale backwards and emits the moment under the pointer. Times
 * are held in UTC, and the shift serves only to label the turning points.
 */
#include "dialogs/chart/tide_diagram.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

// One sample every ten minutes, which makes 145 for a day with both ends counted.
constexpr int kSamplesPerHour = 6;
constexpr double kHoursPerDay = 24;
constexpr int kLeftRoom = 44;
constexpr int kBottomRoom = 20;
/// Above the curve, room for the time of a high water at its top.
constexpr int kTopRoom = 20;
constexpr int kEdge = 8;

}  // namespace

TideDiagram::TideDiagram(const QString& name) {
    setObjectName(name);
    setMouseTracking(true);
    setMinimumSize(555, 192);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// A null station leaves both lists empty, and paintEvent then draws just the background.
void TideDiagram::SetDay(HarmonicStationPtr station, const QDateTime& day_start, double shift_hours) {
    station_ = std::move(station);
    day_start_ = day_start;
    shift_hours_ = shift_hours;
    samples_.clear();
    events_.clear();
    if (station_) {
        // The upper limit is included so that the curve reaches the right edge at hour 24.
        for (int i = 0; i <= kHoursPerDay * kSamplesPerHour; ++i) {
            const double hours = static_cast<double>(i) / kSamplesPerHour;
            samples_.emplace_back(hours, ValueAt(day_start_.addSecs(static_cast<qint64>(hours * 3600))));
        }
        events_ = PredictEvents(*station_, day_start_, day_start_.addDays(1));
    }
    update();
}

void TideDiagram::SetNow(const QDateTime& now) {
    now_ = now;
    update();
}

void TideDiagram::SetSignedRate(bool signed_rate) {
    if (signed_rate_ == signed_rate) return;
    signed_rate_ = signed_rate;
    // The stored samples already hold either signed or absolute values, so a change of mode must
    // compute them again.
    SetDay(station_, day_start_, shift_hours_);
}

// Needs a station: SetDay checks that before it calls here. Only a stream loses its sign, as a
// tide height below zero has a meaning of its own.
double TideDiagram::ValueAt(const QDateTime& time) const {
    const double value = PredictValue(*station_, time);
    return station_->kind == StationKind::kStream && !signed_rate_ ? std::abs(value) : value;
}

QRectF TideDiagram::PlotArea() const {
    return QRectF(rect()).adjusted(kLeftRoom, kTopRoom, -kEdge, -kBottomRoom);
}

void TideDiagram::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (samples_.empty()) return;

    const auto [least, most] = std::ranges::minmax_element(samples_, {}, &QPointF::y);
    // The scale ends on whole numbers and its lower end is never above zero. Heights from 0.6 to
    // 2.3 give 0 to 3; rates from -1.4 to 1.8 give -2 to 2.
    double bottom = std::floor(std::min(least->y(), 0.0));
    double top = std::ceil(most->y());
    // A flat curve at zero would leave no range and make y_of divide by zero.
    if (top - bottom < 1) top = bottom + 1;
    const QRectF area = PlotArea();
    const auto x_of = [&](double hours) { return area.left() + hours / kHoursPerDay * area.width(); };
    // Screen coordinates grow downwards, so the value is measured up from the bottom edge.
    const auto y_of = [&](double value) { return area.bottom() - (value - bottom) / (top - bottom) * area.height(); };

    painter.setFont(FontOf(TextStyle::kCaption));
    const QColor rule = palette().color(kLineRole);
    const QColor caption = palette().color(kDimTextRole);
    for (int hour = 0; hour <= kHoursPerDay; hour += 3) {
        painter.setPen(rule);
        painter.drawLine(QPointF(x_of(hour), area.top()), QPointF(x_of(hour), area.bottom()));
        painter.setPen(caption);
        // Hour 24 is labelled 00. The labels need no shift, because the day is expected to begin
        // at midnight of the shown clock.
        painter.drawText(QRectF(x_of(hour) - 20, area.bottom() + 2, 40, kBottomRoom - 2), Qt::AlignCenter,
                         QStringLiteral("%1").arg(hour % 24, 2, 10, QLatin1Char('0')));
    }
    // A range of more than 6 gets every second line: 0 to 8 is ruled at 0, 2, 4, 6 and 8.
    const int step = top - bottom > 6 ? 2 : 1;
    for (int value = static_cast<int>(bottom); value <= top; value += step) {
        painter.setPen(value == 0 ? caption : rule);
        painter.drawLine(QPointF(area.left(), y_of(value)), QPointF(area.right(), y_of(value)));
        painter.setPen(caption);
        painter.drawText(QRectF(0, y_of(value) - 10, kLeftRoom - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(value));
    }

    QPainterPath curve;
    QPainterPath fill;
    // The fill starts and ends on the bottom edge, so that it closes into the area under the
    // curve, while the curve itself stays an open line.
    fill.moveTo(x_of(0), area.bottom());
    for (const QPointF& sample : samples_) {
        const QPointF point(x_of(sample.x()), y_of(sample.y()));
        if (curve.isEmpty()) {
            curve.moveTo(point);
        } else {
            curve.lineTo(point);
        }
        fill.lineTo(point);
    }
    fill.lineTo(x_of(kHoursPerDay), area.bottom());
    QColor water = palette().color(kAccentRole);
    water.setAlpha(50);
    painter.fillPath(fill, water);
    painter.setPen(QPen(palette().color(kAccentRole), 2));
    painter.drawPath(curve);

    painter.setPen(palette().color(QPalette::Text));
    for (const TideEvent& event : events_) {
        // With the speed alone, no turning points are marked.
        if (station_->kind == StationKind::kStream && !signed_rate_) break;
        const double hours = static_cast<double>(day_start_.secsTo(event.time)) / 3600.0;
        const QPointF point(x_of(hours), y_of(event.value));
        painter.setBrush(palette().color(QPalette::Text));
        painter.drawEllipse(point, 3, 3);
        // The shift counts hours behind UTC, so it is subtracted: with -1, an event at 12:00 UTC
        // is labelled 13:00.
        const QString time = event.time.addSecs(static_cast<qint64>(-shift_hours_ * 3600)).toString("HH:mm");
        // Above a high water and below a low one, unless that would leave the curve's area.
        const bool above = event.high ? point.y() - 18 >= 0 : point.y() + 18 > area.bottom();
        const QRectF label(point.x() - 24, above ? point.y() - 18 : point.y() + 4, 48, 14);
        // Near the sides the label box is cut to the widget, and the text is centred in what
        // remains.
        painter.drawText(label.intersected(QRectF(rect())), Qt::AlignCenter, time);
    }

    if (now_.isValid()) {
        const double hours = static_cast<double>(day_start_.secsTo(now_)) / 3600.0;
        // A present time outside the shown day gets no line.
        if (hours >= 0 && hours <= kHoursPerDay) {
            painter.setPen(QPen(palette().color(kAccentRole), 1, Qt::DashLine));
            painter.drawLine(QPointF(x_of(hours), area.top()), QPointF(x_of(hours), area.bottom()));
        }
    }
}

void TideDiagram::mouseMoveEvent(QMouseEvent* event) {
    const QRectF area = PlotArea();
    if (!station_ || !area.contains(event->position())) return;
    const double hours = (event->position().x() - area.left()) / area.width() * kHoursPerDay;
    // Rounded to the whole minute: a pointer at 6.258 hours is 375.48 minutes, which gives 375, or
    // 06:15 into the day.
    Q_EMIT PointedAt(day_start_.addSecs(static_cast<qint64>(std::round(hours * 60)) * 60));
}

// Sent on leaving the whole widget; moving into the margins around the plot emits nothing.
void TideDiagram::leaveEvent(QEvent* /*event*/) {
    Q_EMIT PointerLeft();
}

}  // namespace kestrova
