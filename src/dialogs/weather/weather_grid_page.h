/// The weather graph's parameter grid: a row per parameter that the graph can plot, its tick choosing the curves,
/// its legend samples, and the values under the graph's cursor or at the chart cursor.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "weather/weather_manager.h"

namespace kestrova {

class WeatherGraph;

// Cells keep a 32-bit object value: bits 0..15 the kind (0 plain, else a check box), bits 16..23 the tick. The
// weather-routing window's grid keeps its check boxes the same way.
inline constexpr int kWeatherCellRole = Qt::UserRole + 40;
bool WeatherGridIsChecked(const QAbstractItemModel& grid, int col, int row);
void WeatherGridSetChecked(QAbstractItemModel& grid, int col, int row, int ticked);
bool WeatherGridIsCheckCell(const QAbstractItemModel& grid, int col, int row);
void WeatherGridSetRowChecked(QAbstractItemModel& grid, int col, int row, int kind, int ticked);
/// The cell under a point of the view's viewport; false outside every cell.
bool WeatherGridCellAt(const QTableView& grid, QPoint point, int& col, int& row);
/// Inverts the tick of the row's check box in column 0; its new state, or nothing when the row has none.
std::optional<bool> WeatherGridInvertTick(QAbstractItemModel& grid, int row);
/// For an event filter on the grid and its viewport: a press on a check cell, or Space, ticks a row through
/// `toggle(row)`. A key while `video_return` brings the bridge display back to the chart does only that. True when
/// the event is used up.
bool WeatherGridTickEvent(const QTableView& grid, QObject* watched, QEvent* event,
                          const std::function<void(int row)>& toggle, const std::function<bool()>& video_return);

/// The two option rows, told by their names.
inline constexpr char kRelativeDirectionsRow[] = "(Rel.Dir)";
inline constexpr char kPeriodsRow[] = "(Periods)";
inline constexpr char kAlarmZoneRow[] = "Alarm Zone";
bool IsPseudoRow(const TWGraphParam& row);

/// The rows for a forecast's parameter kinds, in their order; ticks are kept from `old` as the row table says.
std::vector<TWGraphParam> BuildGraphRows(const std::vector<int>& kinds, const std::vector<TWGraphParam>& old,
                                         const std::function<QString(int kind)>& unit_of);

/// What a readout makes of a relative direction under the graph's cursor: " 90\u00B0 P", "120\u00B0 S".
QString RelativeDirectionText(double direction);
/// The texts of an alarm state value.
std::optional<QString> AlarmStateText(double state);

/// Three columns: name with its tick, legend samples, values. Cells are plain text cells set by the page.
class WeatherGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Reset(int rows);
    void SetText(int col, int row, const QString& text);
    QString Text(int col, int row) const;
    /// Column 2's ink: values at the chart cursor are green, an alarm is in the warning colour. The colours are
    /// the scheme's as it is when the cell is drawn.
    enum class Ink : std::uint8_t { kPlain, kCursor, kAlarm };
    void SetValueInk(int row, Ink ink);
    /// The alarm zone's row has its name in the warning colour, on the grid's own ground.
    void SetAlarmRow(int row, bool alarm);

private:
    struct Cell {
        QString text;
        std::uint32_t object = 0;
    };
    struct Row {
        std::array<Cell, 3> cells;
        Ink value_ink = Ink::kPlain;
        bool alarm_row = false;
    };
    std::vector<Row> rows_;
};

/// Draws column 1 as the graph's legend samples of the row's series.
class WeatherLegendDelegate : public QStyledItemDelegate {
public:
    WeatherLegendDelegate(const std::vector<TWGraphParam>& rows, const WeatherGraph& graph, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool periods_shown = false;

private:
    const std::vector<TWGraphParam>& rows_;
    const WeatherGraph& graph_;
};

}  // namespace kestrova
