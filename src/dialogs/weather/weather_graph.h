/// The weather graph: forecast quantities as curves over time, with direction arrows, alarm bands and the time
/// cursor. It draws what a series source hands it and knows nothing of where the values come from.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/date_time.h"

namespace kestrova {

/// One curve of the graph, named by its parameter and quantity.
struct WeatherGraphSeries {
    enum class Kind : std::uint8_t {
        kValue,       ///< A curve against the value axis of its unit.
        kDirection,   ///< Arrows along a strip under the curves; degrees true, or from the course.
        kAlarmState,  ///< Bands behind the curves: 0 unknown, 1 no alarm, 2 alarm, 3 cyclone.
    };
    std::int32_t parameter = 0;
    std::int32_t quantity = 0;
    Kind kind = Kind::kValue;
    QString unit;      ///< Short name of the unit the values are in; curves of one unit share an axis.
    int decimals = 0;  ///< Of the value texts.
    /// One per time of the data; not a number where there is no value.
    std::vector<double> values;
};

/// What the series source gives the graph.
struct WeatherGraphData {
    std::vector<DayCount> times;  ///< Ascending, in ship time.
    std::vector<WeatherGraphSeries> series;
};

class WeatherGraph : public QWidget {
    Q_OBJECT

public:
    explicit WeatherGraph(QWidget* parent = nullptr);

    /// Replaces the curves; which series are shown is kept.
    void SetData(WeatherGraphData data);
    const WeatherGraphData& Data() const { return data_; }
    void SetSeriesShown(std::int32_t parameter, std::int32_t quantity, bool shown);
    bool IsSeriesShown(std::int32_t parameter, std::int32_t quantity) const;
    void HideAllSeries() { shown_.clear(); }
    /// The days the time axis spans (1 to 15), and the spacing of its labels in steps of six hours.
    void SetDays(int days, int spacing);
    int Days() const { return days_; }
    int Spacing() const { return spacing_; }
    /// Where the time axis starts while no time cursor moves it on; without one, at the data's first time.
    void SetTimeOrigin(std::optional<DayCount> origin);
    /// The date of a midnight label, strftime style ("%a %d/%m", "%d/%m", "%d.").
    void SetDateFormat(const QString& format);
    /// The forecast time shown on the chart, drawn as the time cursor.
    void SetCurrentTime(std::optional<DayCount> time);
    std::optional<DayCount> CurrentTime() const { return current_; }

    /// The time under the pointer while it is over the curves.
    std::optional<DayCount> CursorTime() const { return cursor_; }
    /// Puts the pointer's time as if it were over the graph; for callers that drive the readout themselves.
    void SetCursorTime(std::optional<DayCount> time);
    std::optional<double> ValueUnderCursor(std::int32_t parameter, std::int32_t quantity) const;
    /// Linear between the data's times; a direction round the circle, an alarm state from the earlier time.
    std::optional<double> ValueAt(std::int32_t parameter, std::int32_t quantity, DayCount time) const;
    const WeatherGraphSeries* Series(std::int32_t parameter, std::int32_t quantity) const;

    /// The sample of a series as the graph draws it, for legends beside the graph.
    void DrawLegend(std::int32_t parameter, std::int32_t quantity, QPainter& painter, const QRectF& rect) const;
    static QColor SeriesColour(std::int32_t parameter, std::int32_t quantity);
    /// The graph as it is drawn now.
    QImage Picture();

    QSize sizeHint() const override { return {600, 240}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

Q_SIGNALS:
    /// The pointer moved over the graph, or left it (`over` false).
    void CursorMoved(bool over);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Layout;
    Layout MakeLayout() const;
    /// The first time the axis shows.
    DayCount ViewStart() const;

    WeatherGraphData data_;
    std::vector<std::pair<std::int32_t, std::int32_t>> shown_;
    int days_ = 3;
    int spacing_ = 2;
    std::optional<DayCount> origin_;
    QString date_format_ = "%a %d/%m";
    std::optional<DayCount> current_;
    std::optional<DayCount> cursor_;
};

}  // namespace kestrova
