#include "dialogs/weather/weather_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr double kHoursPerDay = 24;
constexpr double kLabelStepHours = 6;
constexpr int kAxisWidth = 46;
constexpr int kTimeAxisHeight = 34;
constexpr int kDirectionRow = 18;
constexpr int kValueTicks = 4;
constexpr double kArrowSpacing = 26;                  // Pixels between direction arrows.
constexpr double kShortestSpan = 1.0 / kHoursPerDay;  // Days: what a lone time stands in the middle of.
constexpr double kFitMargin = 0.04;                   // Of a short span, on each side.
constexpr double kMarkRadius = 3.5;                   // Pixels: a value that has no neighbour to join.
constexpr double kLoneBand = 8;                       // Pixels: the alarm state of a lone time.
/// Label steps of an axis shorter than a day, in minutes.
constexpr std::array<double, 11> kShortSteps{1, 2, 5, 10, 15, 30, 60, 120, 180, 360, 720};

struct SeriesInk {
    std::int32_t parameter;
    std::int32_t quantity;
    QRgb colour;
};
constexpr std::array<SeriesInk, 17> kInks{{
    {1, 5, 0xff2f6fd0},
    {3, 11, 0xffd04a2f},
    {4, 15, 0xff1f9a5a},
    {4, 14, 0xff1f9a5a},
    {5, 15, 0xff8a4fc0},
    {5, 14, 0xff8a4fc0},
    {6, 18, 0xff2fa8c0},
    {10, 25, 0xffc07a1f},
    {10, 24, 0xffc07a1f},
    {10, 28, 0xffa09030},
    {8, 25, 0xff3080a0},
    {8, 24, 0xff3080a0},
    {8, 28, 0xff60a0b0},
    {11, 11, 0xffb05080},
    {12, 32, 0xff808080},
    {14, 35, 0xff4060c0},
    {15, 38, 0xffd02020},
}};

bool IsMissing(double value) {
    return !std::isfinite(value);
}

/// A flow's arrow points where it goes: wind and waves are given "from", currents "towards".
double ArrowBearing(std::int32_t parameter, double direction) {
    constexpr std::int32_t kCurrent = 5;
    return parameter == kCurrent ? direction : direction + 180;
}

void DrawArrow(QPainter& painter, QPointF centre, double bearing, double length) {
    const double radians = bearing * M_PI / 180;
    const QPointF along(std::sin(radians) * length / 2, -std::cos(radians) * length / 2);
    const QPointF tip = centre + along;
    const QPointF tail = centre - along;
    painter.drawLine(tail, tip);
    const QPointF back = (tail - tip) * 0.45;
    const double spread = 0.5;
    const QPointF left(back.x() * std::cos(spread) - back.y() * std::sin(spread),
                       back.x() * std::sin(spread) + back.y() * std::cos(spread));
    const QPointF right(back.x() * std::cos(-spread) - back.y() * std::sin(-spread),
                        back.x() * std::sin(-spread) + back.y() * std::cos(-spread));
    painter.drawLine(tip, tip + left);
    painter.drawLine(tip, tip + right);
}

/// A tick distance of 1, 2 or 5 times a power of ten that gives about `ticks` steps.
double NiceStep(double span, int ticks) {
    const double raw = span / ticks;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power) return factor * power;
    }
    return 10 * power;
}

/// The ticks from `first` on, `step` apart, up to `last`. Each is counted from the first rather than added to the one
/// before: a step too small to move figures as large as the forecast's would otherwise never reach the end.
std::vector<double> Ticks(double first, double last, double step) {
    constexpr double kMostTicks = 1000;
    const double count = std::floor((last - first) / step);
    std::vector<double> ticks;
    if (!(step > 0) || !(count >= 0 && count <= kMostTicks)) return ticks;
    for (int n = 0; n <= static_cast<int>(count); ++n) ticks.push_back(first + n * step);
    return ticks;
}

/// A strftime-style date format in Qt's terms; only the fields the graph uses.
QString QtDateFormat(QString format) {
    return format.replace("%a", "ddd").replace("%d", "dd").replace("%m", "MM");
}

QString TimeLabel(DayCount time, bool midnight, const QString& date_format) {
    const QDateTime moment = FromDayCount(time);
    return midnight ? QLocale::c().toString(moment, QtDateFormat(date_format)) : moment.toString("HH:mm");
}

}  // namespace

struct WeatherGraph::Layout {
    struct Axis {
        QString unit;
        double low = 0;
        double high = 1;
        double x = 0;  ///< Where its line stands.
        bool left = true;
    };
    QRectF plot;
    DayCount start = 0;
    DayCount end = 1;
    std::vector<Axis> axes;
    std::vector<const WeatherGraphSeries*> curves;
    std::vector<const WeatherGraphSeries*> directions;
    std::vector<const WeatherGraphSeries*> alarms;

    double X(DayCount time) const { return plot.left() + (time - start) / (end - start) * plot.width(); }
    DayCount Time(double x) const { return start + (x - plot.left()) / plot.width() * (end - start); }
    const Axis* AxisOf(const QString& unit) const {
        for (const Axis& axis : axes) {
            if (axis.unit == unit) return &axis;
        }
        return nullptr;
    }
    double Y(const Axis& axis, double value) const {
        return plot.bottom() - (value - axis.low) / (axis.high - axis.low) * plot.height();
    }
};

WeatherGraph::WeatherGraph(QWidget* parent) : QWidget(parent) {
    setObjectName("CMWGraph");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WeatherGraph::SetData(WeatherGraphData data) {
    data_ = std::move(data);
    update();
}

void WeatherGraph::SetSeriesShown(std::int32_t parameter, std::int32_t quantity, bool shown) {
    const std::pair key{parameter, quantity};
    const auto found = std::ranges::find(shown_, key);
    if (shown && found == shown_.end()) shown_.push_back(key);
    if (!shown && found != shown_.end()) shown_.erase(found);
    update();
}

bool WeatherGraph::IsSeriesShown(std::int32_t parameter, std::int32_t quantity) const {
    return std::ranges::find(shown_, std::pair{parameter, quantity}) != shown_.end();
}

void WeatherGraph::SetDays(int days, int spacing) {
    days_ = std::clamp(days, 1, 15);
    spacing_ = std::max(spacing, 1);
    update();
}

void WeatherGraph::SetTimeOrigin(std::optional<DayCount> origin) {
    origin_ = origin;
    update();
}

void WeatherGraph::SetDateFormat(const QString& format) {
    date_format_ = format;
    update();
}

void WeatherGraph::SetCurrentTime(std::optional<DayCount> time) {
    current_ = time;
    update();
}

void WeatherGraph::SetCursorTime(std::optional<DayCount> time) {
    cursor_ = time;
    update();
}

const WeatherGraphSeries* WeatherGraph::Series(std::int32_t parameter, std::int32_t quantity) const {
    for (const WeatherGraphSeries& series : data_.series) {
        if (series.parameter == parameter && series.quantity == quantity) return &series;
    }
    return nullptr;
}

std::optional<double> WeatherGraph::ValueUnderCursor(std::int32_t parameter, std::int32_t quantity) const {
    if (!cursor_) return std::nullopt;
    return ValueAt(parameter, quantity, *cursor_);
}

std::optional<double> WeatherGraph::ValueAt(std::int32_t parameter, std::int32_t quantity, DayCount time) const {
    const WeatherGraphSeries* series = Series(parameter, quantity);
    const auto& times = data_.times;
    if (series == nullptr || times.empty() || series->values.size() != times.size()) return std::nullopt;
    // A lone time stands for the whole of the short axis that is fitted round it.
    if (times.size() == 1) return IsMissing(series->values[0]) ? std::nullopt : std::optional(series->values[0]);
    if (time < times.front() || time > times.back()) return std::nullopt;
    const auto after = std::ranges::lower_bound(times, time);
    const auto i = static_cast<std::size_t>(after - times.begin());
    const double here = series->values[i];
    if (*after == time || i == 0) return IsMissing(here) ? std::nullopt : std::optional(here);
    const double before = series->values[i - 1];
    if (series->kind == WeatherGraphSeries::Kind::kAlarmState) {
        return IsMissing(before) ? std::nullopt : std::optional(before);
    }
    // Between a value and no value there is none: nothing is made up.
    if (IsMissing(before) || IsMissing(here)) return std::nullopt;
    const double share = (time - times[i - 1]) / (times[i] - times[i - 1]);
    if (series->kind == WeatherGraphSeries::Kind::kDirection) {
        const double turn = std::remainder(here - before, 360.0);
        double direction = std::fmod(before + turn * share, 360.0);
        if (direction < 0) direction += 360;
        return direction;
    }
    return before + (here - before) * share;
}

QColor WeatherGraph::SeriesColour(std::int32_t parameter, std::int32_t quantity) {
    for (const SeriesInk& ink : kInks) {
        if (ink.parameter == parameter && ink.quantity == quantity)
            return NoBrighterThanScheme(QColor::fromRgba(ink.colour));
    }
    return NoBrighterThanScheme(QColor(Qt::gray));
}

DayCount WeatherGraph::ViewStart() const {
    if (data_.times.empty()) return current_.value_or(origin_.value_or(0));
    const DayCount first = origin_.value_or(data_.times.front());
    // The time cursor stays in sight: past the span the axis moves on so that it stands a quarter in.
    if (current_ && *current_ > first + days_) return *current_ - days_ / 4.0;
    return first;
}

WeatherGraph::Layout WeatherGraph::MakeLayout() const {
    Layout layout;
    layout.start = ViewStart();
    layout.end = layout.start + days_;
    // Times that take less than a day (a short route, a forecast of one time) fill the axis themselves: on a day's
    // axis they would be a few pixels wide.
    if (!data_.times.empty() && data_.times.back() - data_.times.front() < 1) {
        const double span = data_.times.back() - data_.times.front();
        const double margin = span > 0 ? span * kFitMargin : kShortestSpan / 2;
        layout.start = data_.times.front() - margin;
        layout.end = data_.times.back() + margin;
    }
    for (const WeatherGraphSeries& series : data_.series) {
        if (!IsSeriesShown(series.parameter, series.quantity)) continue;
        switch (series.kind) {
            case WeatherGraphSeries::Kind::kValue: layout.curves.push_back(&series); break;
            case WeatherGraphSeries::Kind::kDirection: layout.directions.push_back(&series); break;
            case WeatherGraphSeries::Kind::kAlarmState: layout.alarms.push_back(&series); break;
        }
    }
    // One axis per unit, their ranges over what is in sight.
    std::map<QString, std::pair<double, double>> ranges;
    std::vector<QString> units;
    for (const WeatherGraphSeries* series : layout.curves) {
        auto [range, fresh] = ranges.try_emplace(series->unit, HUGE_VAL, -HUGE_VAL);
        if (fresh) units.push_back(series->unit);
        for (std::size_t i = 0; i < data_.times.size() && i < series->values.size(); ++i) {
            const double value = series->values[i];
            if (IsMissing(value) || data_.times[i] < layout.start - 1 || data_.times[i] > layout.end + 1) continue;
            range->second.first = std::min(range->second.first, value);
            range->second.second = std::max(range->second.second, value);
        }
    }
    const int left_axes = static_cast<int>((units.size() + 1) / 2);
    const int right_axes = static_cast<int>(units.size() / 2);
    const int strip = static_cast<int>(layout.directions.size()) * kDirectionRow;
    // Room over the plot for the units, above the half of the top tick's figures that stands out of it.
    const QFontMetricsF metrics(font());
    const int top_margin = static_cast<int>(std::ceil(metrics.height() + metrics.ascent() / 2)) + 2;
    layout.plot = QRectF(std::max(left_axes, 1) * kAxisWidth, top_margin,
                         width() - std::max(left_axes, 1) * kAxisWidth - std::max(right_axes, 1) * kAxisWidth,
                         height() - top_margin - kTimeAxisHeight - strip);
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto [low, high] = ranges[units[i]];
        if (low > high) {
            low = 0;
            high = 1;
        }
        // A curve that hardly moves spans one unit, so that its ticks read apart with a decimal.
        if (high - low < 1) {
            const double middle = (low + high) / 2;
            low = middle - 0.5;
            high = middle + 0.5;
        }
        const double step = NiceStep(high - low, kValueTicks);
        Layout::Axis axis{.unit = units[i],
                          .low = std::floor(low / step) * step,
                          .high = std::ceil(high / step) * step,
                          .left = i % 2 == 0};
        const int place = static_cast<int>(i / 2);
        axis.x = axis.left ? layout.plot.left() - place * kAxisWidth : layout.plot.right() + place * kAxisWidth;
        layout.axes.push_back(axis);
    }
    return layout;
}

void WeatherGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Window));
    const Layout layout = MakeLayout();
    if (layout.plot.width() <= 0 || layout.plot.height() <= 0) return;
    painter.fillRect(layout.plot, colours.color(QPalette::Base));
    const QColor text = colours.color(QPalette::Text);
    const QColor dim = colours.color(kDimTextRole);
    const QColor line = colours.color(kLineRole);
    const QFontMetricsF metrics(font());

    // Alarm bands, behind everything: each stretch takes the state of its start; a lone time is a narrow band.
    const auto band = [&](double state, double left, double right) {
        if (IsMissing(state) || state < 2) return;
        QColor ink = state >= 3 ? NoBrighterThanScheme(QColor(200, 0, 0)) : NoBrighterThanScheme(QColor(230, 160, 0));
        ink.setAlpha(state >= 3 ? 110 : 80);
        left = std::max(left, layout.plot.left());
        right = std::min(right, layout.plot.right());
        if (right > left) painter.fillRect(QRectF(left, layout.plot.top(), right - left, layout.plot.height()), ink);
    };
    for (const WeatherGraphSeries* series : layout.alarms) {
        for (std::size_t i = 0; i + 1 < data_.times.size() && i < series->values.size(); ++i) {
            band(series->values[i], layout.X(data_.times[i]), layout.X(data_.times[i + 1]));
        }
        if (data_.times.size() == 1 && !series->values.empty()) {
            const double x = layout.X(data_.times[0]);
            band(series->values[0], x - kLoneBand / 2, x + kLoneBand / 2);
        }
    }

    // The time axis, labelled every `spacing_` six hours, from midnight; on a narrow graph as often as the labels fit.
    double step = spacing_ * kLabelStepHours / kHoursPerDay;
    const double widest = metrics.horizontalAdvance(TimeLabel(layout.start, true, date_format_)) + 8;
    const double span = layout.end - layout.start;
    if (span < 1) {
        // A short axis is labelled in minutes, as often as the labels fit.
        for (const double minutes : kShortSteps) {
            step = minutes / (kHoursPerDay * 60);
            if (step / span * layout.plot.width() >= widest) break;
        }
    }
    while (step < days_ && step / span * layout.plot.width() < widest) step *= 2;
    painter.setFont(font());
    for (const DayCount tick : Ticks(std::ceil(layout.start / step - 1e-9) * step, layout.end + 1e-9, step)) {
        const double x = layout.X(tick);
        painter.setPen(QPen(line, 1, Qt::DotLine));
        painter.drawLine(QPointF(x, layout.plot.top()), QPointF(x, layout.plot.bottom()));
        const bool midnight = std::abs(tick - std::round(tick)) < 1e-6;
        const QString label = TimeLabel(tick, midnight, date_format_);
        painter.setPen(midnight ? text : dim);
        const double width = metrics.horizontalAdvance(label);
        // Under the arrows' strips, which the plot already leaves room for.
        const double y = height() - kTimeAxisHeight + metrics.ascent() + 4;
        painter.drawText(QPointF(std::clamp(x - width / 2, 0.0, this->width() - width), y), label);
    }

    // The value axes, each in the colour of its first curve.
    for (const Layout::Axis& axis : layout.axes) {
        QColor ink = dim;
        for (const WeatherGraphSeries* series : layout.curves) {
            if (series->unit == axis.unit) {
                ink = SeriesColour(series->parameter, series->quantity);
                break;
            }
        }
        painter.setPen(QPen(ink, 1));
        painter.drawLine(QPointF(axis.x, layout.plot.top()), QPointF(axis.x, layout.plot.bottom()));
        const double value_step = NiceStep(axis.high - axis.low, kValueTicks);
        for (const double value : Ticks(axis.low, axis.high + value_step / 2, value_step)) {
            const double y = layout.Y(axis, value);
            const QString label = QString::number(value, 'f', value_step < 1 ? 1 : 0);
            const double width = metrics.horizontalAdvance(label);
            painter.drawLine(QPointF(axis.x + (axis.left ? -3 : 3), y), QPointF(axis.x, y));
            painter.drawText(QPointF(axis.left ? axis.x - width - 5 : axis.x + 5, y + metrics.ascent() / 2 - 1), label);
        }
        const double width = metrics.horizontalAdvance(axis.unit);
        painter.drawText(QPointF(axis.left ? axis.x - width - 5 : axis.x + 5,
                                 layout.plot.top() - metrics.ascent() / 2 - metrics.descent() - 1),
                         axis.unit);
    }

    // The curves, broken where there is no value.
    painter.save();
    painter.setClipRect(layout.plot);
    std::vector<QPointF> run;
    for (const WeatherGraphSeries* series : layout.curves) {
        const Layout::Axis* axis = layout.AxisOf(series->unit);
        if (axis == nullptr) continue;
        const QColor ink = SeriesColour(series->parameter, series->quantity);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        const auto flush = [&] {
            // Each stretch on its own: one long outline of a ragged curve is slow to fill with smooth edges.
            for (std::size_t k = 1; k < run.size(); ++k) painter.drawLine(run[k - 1], run[k]);
            // A value with no neighbour (a route of one leg, a gap on either side) has no line: it is a mark.
            if (run.size() == 1) {
                painter.save();
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink);
                painter.drawEllipse(run.front(), kMarkRadius, kMarkRadius);
                painter.restore();
            }
            run.clear();
        };
        for (std::size_t i = 0; i < data_.times.size() && i < series->values.size(); ++i) {
            const double value = series->values[i];
            if (IsMissing(value)) {
                flush();
                continue;
            }
            run.emplace_back(layout.X(data_.times[i]), layout.Y(*axis, value));
        }
        flush();
    }
    painter.restore();

    // Direction arrows, a strip each under the curves.
    double strip_top = layout.plot.bottom() + 2;
    for (const WeatherGraphSeries* series : layout.directions) {
        painter.setPen(QPen(SeriesColour(series->parameter, series->quantity), 1.5));
        double last_x = -HUGE_VAL;
        for (std::size_t i = 0; i < data_.times.size() && i < series->values.size(); ++i) {
            const double x = layout.X(data_.times[i]);
            if (x < layout.plot.left() || x > layout.plot.right() || x - last_x < kArrowSpacing) continue;
            if (IsMissing(series->values[i])) continue;
            DrawArrow(painter, QPointF(x, strip_top + kDirectionRow / 2.0),
                      ArrowBearing(series->parameter, series->values[i]), kDirectionRow - 4);
            last_x = x;
        }
        strip_top += kDirectionRow;
    }

    painter.setPen(QPen(line, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.plot);

    // The time shown on the chart, and the pointer's time.
    if (current_ && *current_ >= layout.start && *current_ <= layout.end) {
        const double x = layout.X(*current_);
        painter.setPen(QPen(colours.color(kAccentRole), 2));
        painter.drawLine(QPointF(x, layout.plot.top()), QPointF(x, layout.plot.bottom()));
        // Beside the line, clear of the units over the axes.
        const QString label = FromDayCount(*current_).toString("dd/MM HH:mm");
        const double width = metrics.horizontalAdvance(label);
        const double left = x + 4 + width <= layout.plot.right() ? x + 4 : x - 4 - width;
        painter.drawText(QPointF(left, layout.plot.top() + metrics.ascent() + 2), label);
    }
    if (cursor_ && *cursor_ >= layout.start && *cursor_ <= layout.end) {
        const double x = layout.X(*cursor_);
        painter.setPen(QPen(text, 1, Qt::DashLine));
        painter.drawLine(QPointF(x, layout.plot.top()), QPointF(x, layout.plot.bottom()));
    }
}

void WeatherGraph::DrawLegend(std::int32_t parameter, std::int32_t quantity, QPainter& painter,
                              const QRectF& rect) const {
    const WeatherGraphSeries* series = Series(parameter, quantity);
    const QColor ink = SeriesColour(parameter, quantity);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const WeatherGraphSeries::Kind kind = series != nullptr                  ? series->kind
                                          : quantity == 14 || quantity == 24 ? WeatherGraphSeries::Kind::kDirection
                                          : parameter == 15                  ? WeatherGraphSeries::Kind::kAlarmState
                                                                             : WeatherGraphSeries::Kind::kValue;
    switch (kind) {
        case WeatherGraphSeries::Kind::kValue:
            painter.setPen(QPen(ink, 2));
            painter.drawLine(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y()));
            break;
        case WeatherGraphSeries::Kind::kDirection:
            painter.setPen(QPen(ink, 1.5));
            DrawArrow(painter, rect.center(), 90, std::min(rect.width(), rect.height()));
            break;
        case WeatherGraphSeries::Kind::kAlarmState: {
            QColor band = NoBrighterThanScheme(QColor(230, 160, 0));
            band.setAlpha(160);
            painter.fillRect(rect, band);
            break;
        }
    }
    painter.restore();
}

QImage WeatherGraph::Picture() {
    return grab().toImage();
}

void WeatherGraph::mouseMoveEvent(QMouseEvent* event) {
    const Layout layout = MakeLayout();
    const QPointF point = event->position();
    if (data_.times.empty() || !layout.plot.contains(point)) {
        if (cursor_) {
            cursor_.reset();
            update();
            Q_EMIT CursorMoved(false);
        }
        return;
    }
    cursor_ = layout.Time(point.x());
    update();
    Q_EMIT CursorMoved(true);
}

void WeatherGraph::leaveEvent(QEvent*) {
    cursor_.reset();
    update();
    Q_EMIT CursorMoved(false);
}

}  // namespace kestrova
