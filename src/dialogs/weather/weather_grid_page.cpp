/*
 * Builds, ticks and draws the grid that goes with the weather graph. BuildGraphRows turns the
 * forecast's parameter kinds into row descriptions, carrying over earlier ticks. A cell of
 * WeatherGridModel holds a text and one packed number with its kind and tick, which the
 * WeatherGrid functions read and change through the model's custom role. WeatherGridTickEvent
 * hands mouse presses and the space bar to a `toggle` callback. WeatherLegendDelegate paints the
 * middle column from the row descriptions, so these and the model's rows have to stay in the same
 * order.
 */
#include "dialogs/weather/weather_grid_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

#include <fmt/format.h>

#include "dialogs/weather/weather_graph.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

// A cell's packed number has the kind in the low 16 bits and the tick in the high 16: kind 4 is
// 0x00010004 when ticked and 0x00000004 when not.
constexpr std::uint32_t kKindBits = 0xFFFF;
constexpr std::uint32_t kTickBits = 0xFFFF0000;
constexpr int kTickShift = 16;

// `kAlways` rows come out ticked whenever the rows are built; `kKept` rows only if the earlier row
// of the same kind was ticked.
enum class Tick { kKept, kAlways };
struct RowKind {
    int kind;
    const char* name;
    // Parameter and quantity of each curve. The order counts: the legend draws the first large,
    // the second in a narrow strip at the left, and the third only while periods are shown.
    std::vector<std::pair<int, int>> series;
    Tick tick;
};

const std::vector<RowKind>& RowTable() {
    static const std::vector<RowKind> table{
        {1, "Pressure", {{1, 5}}, Tick::kKept},
        {3, "Temp.", {{3, 11}}, Tick::kKept},
        {4, "Wind", {{4, 15}, {4, 14}}, Tick::kAlways},
        {5, "Current", {{5, 15}, {5, 14}}, Tick::kKept},
        {6, "Rain/Snow", {{6, 18}}, Tick::kKept},
        {8, "Swell Waves", {{8, 25}, {8, 24}, {8, 28}}, Tick::kKept},
        {10, "Total Waves", {{10, 25}, {10, 24}, {10, 28}}, Tick::kAlways},
        {11, "Dew Point", {{11, 11}}, Tick::kKept},
        {12, "Cloud Cover", {{12, 32}}, Tick::kKept},
        {14, "Water Level", {{14, 35}}, Tick::kKept},
        {15, kAlarmZoneRow, {{15, 38}}, Tick::kAlways},
    };
    return table;
}

QColor AlarmInk() {
    return Legible(AppliedColours()[NoticeColour::kWarning].background, QApplication::palette().color(QPalette::Base));
}

QColor CursorInk() {
    return NoBrighterThanScheme(QColor(0, 128, 0));
}

std::uint32_t CellObject(const QAbstractItemModel& grid, int col, int row) {
    return grid.data(grid.index(row, col), kWeatherCellRole).toUInt();
}

}  // namespace

bool WeatherGridIsChecked(const QAbstractItemModel& grid, int col, int row) {
    return (CellObject(grid, col, row) & kTickBits) != 0;
}

// Only the low byte of `ticked` is kept. The kind survives, so an unticked cell remains a check
// cell.
void WeatherGridSetChecked(QAbstractItemModel& grid, int col, int row, int ticked) {
    const std::uint32_t value =
        (CellObject(grid, col, row) & kKindBits) | ((static_cast<std::uint32_t>(ticked) & 0xFF) << kTickShift);
    grid.setData(grid.index(row, col), value, kWeatherCellRole);
}

bool WeatherGridIsCheckCell(const QAbstractItemModel& grid, int col, int row) {
    return (CellObject(grid, col, row) & kKindBits) != 0;
}

// The first write clears any earlier tick, the second sets the new one. `kind` has to lie in 1 to
// 255: it is cut to 8 bits, and 0 marks a cell without a check box.
void WeatherGridSetRowChecked(QAbstractItemModel& grid, int col, int row, int kind, int ticked) {
    grid.setData(grid.index(row, col), static_cast<std::uint32_t>(kind) & 0xFF, kWeatherCellRole);
    WeatherGridSetChecked(grid, col, row, ticked);
}

bool WeatherGridCellAt(const QTableView& grid, QPoint point, int& col, int& row) {
    const QModelIndex index = grid.indexAt(point);
    col = index.isValid() ? index.column() : -1;
    row = index.isValid() ? index.row() : -1;
    return index.isValid() && grid.visualRect(index).contains(point);
}

// Returns the new state, or none when nothing was changed. Row -1, as an invalid index gives it,
// is refused too.
std::optional<bool> WeatherGridInvertTick(QAbstractItemModel& grid, int row) {
    if (row < 0 || row >= grid.rowCount() || !WeatherGridIsCheckCell(grid, 0, row)) return std::nullopt;
    const bool ticked = !WeatherGridIsChecked(grid, 0, row);
    WeatherGridSetChecked(grid, 0, row, ticked ? 1 : 0);
    return ticked;
}

bool WeatherGridTickEvent(const QTableView& grid, QObject* watched, QEvent* event,
                          const std::function<void(int row)>& toggle, const std::function<bool()>& video_return) {
    if (watched == grid.viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        int col = -1;
        int row = -1;
        if (WeatherGridCellAt(grid, press->position().toPoint(), col, row) &&
            WeatherGridIsCheckCell(*grid.model(), col, row)) {
            toggle(row);
        }
        // Not consumed, so the view still handles the press itself, such as for its selection.
        return false;
    }
    if (watched != &grid || event->type() != QEvent::KeyPress) return false;
    // Comes before the key is looked at: when the callback returns true, the key is swallowed, the
    // space bar included.
    if (video_return && video_return()) return true;
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // The row is -1 while the grid has no current cell, so `toggle` must cope with that.
        toggle(grid.currentIndex().row());
        return true;
    }
    return false;
}

bool IsPseudoRow(const TWGraphParam& row) {
    return row.name == kRelativeDirectionsRow || row.name == kPeriodsRow;
}

// Rows follow the order of `kinds`, and kinds absent from RowTable are dropped. Kinds 4, 8 and 99
// give Wind (ticked), Swell Waves (ticked if it was before), then the relative directions row and
// the periods row.
std::vector<TWGraphParam> BuildGraphRows(const std::vector<int>& kinds, const std::vector<TWGraphParam>& old,
                                         const std::function<QString(int kind)>& unit_of) {
    std::vector<const TWGraphParam*> remembered;
    for (const TWGraphParam& row : old) {
        if (row.shown && !IsPseudoRow(row)) remembered.push_back(&row);
    }
    std::vector<TWGraphParam> rows;
    bool wind = false;
    bool waves = false;
    for (const int kind : kinds) {
        const auto entry = std::ranges::find(RowTable(), kind, &RowKind::kind);
        if (entry == RowTable().end()) continue;
        TWGraphParam row;
        row.shown = std::ranges::any_of(remembered, [kind](const TWGraphParam* before) {
            // A row is recognised by its first curve's parameter, which equals the kind throughout
            // RowTable.
            return before->count > 0 && before->attributes[0].parameter == kind;
        });
        row.unit_text = unit_of ? unit_of(kind) : QString();
        row.name = entry->name;
        row.count = static_cast<std::int32_t>(entry->series.size());
        for (std::size_t i = 0; i < entry->series.size(); ++i) {
            row.attributes[i] = {.parameter = entry->series[i].first, .quantity = entry->series[i].second};
        }
        if (entry->tick == Tick::kAlways) row.shown = true;
        wind = wind || kind == 4;
        waves = waves || kind == 8 || kind == 10;
        rows.push_back(std::move(row));
    }
    if (wind) rows.push_back({.name = kRelativeDirectionsRow});
    if (waves) rows.push_back({.name = kPeriodsRow});
    return rows;
}

// Turns the direction round by 180, folds it into one circle and counts up to 180 on either side:
// 90 becomes 270 and reads 90° P, while 200 becomes 20 and reads 20° S. Exactly 180 goes to S.
QString RelativeDirectionText(double direction) {
    double d = direction + 180;
    while (d >= 360) d -= 360;
    while (d < 0) d += 360;
    if (d > 180) return QString::fromStdString(fmt::sprintf("%3.0f\u00B0 P", 360 - d));
    return QString::fromStdString(fmt::sprintf("%3.0f\u00B0 S", d));
}

// The empty text, for 1 up to 2, differs from none, which is returned from 4 upwards and for NaN,
// as each comparison with it fails.
std::optional<QString> AlarmStateText(double state) {
    if (state < 1) return QString("Unknown");
    if (state < 2) return QString();
    if (state < 3) return QString("Alarm");
    if (state < 4) return QString("Cyclone!");
    return std::nullopt;
}

// The model.

int WeatherGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant WeatherGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= std::ssize(rows_)) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const Cell& cell = row.cells[static_cast<std::size_t>(index.column())];
    switch (role) {
        // Column 1 gives no text, as the legend is painted there; Text() is therefore empty for it
        // too.
        case Qt::DisplayRole: return index.column() == 1 ? QVariant() : QVariant(cell.text);
        case kWeatherCellRole: return cell.object;
        case Qt::CheckStateRole:
            if ((cell.object & kKindBits) == 0) return {};
            return (cell.object & kTickBits) != 0 ? Qt::Checked : Qt::Unchecked;
        case Qt::ForegroundRole:
            if (index.column() == 0 && row.alarm_row) return AlarmInk();
            if (index.column() != 2) return {};
            switch (row.value_ink) {
                case Ink::kPlain: return {};
                case Ink::kCursor: return CursorInk();
                case Ink::kAlarm: return AlarmInk();
            }
            return {};
        default: return {};
    }
}

// The change is announced without a role list, which tells views that any role may be affected:
// the packed number also decides the check box.
bool WeatherGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= std::ssize(rows_)) return false;
    Cell& cell = rows_[static_cast<std::size_t>(index.row())].cells[static_cast<std::size_t>(index.column())];
    if (role == kWeatherCellRole) {
        cell.object = value.toUInt();
    } else if (role == Qt::DisplayRole || role == Qt::EditRole) {
        cell.text = value.toString();
    } else {
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags WeatherGridModel::flags(const QModelIndex& index) const {
    // Ticks are changed by the page's own mouse and key handling, so that every button ticks alike.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void WeatherGridModel::Reset(int rows) {
    beginResetModel();
    rows_.assign(static_cast<std::size_t>(std::max(rows, 0)), {});
    endResetModel();
}

// Takes the column first, unlike index(), which takes the row first.
void WeatherGridModel::SetText(int col, int row, const QString& text) {
    setData(index(row, col), text, Qt::DisplayRole);
}

QString WeatherGridModel::Text(int col, int row) const {
    return data(index(row, col), Qt::DisplayRole).toString();
}

void WeatherGridModel::SetValueInk(int row, Ink ink) {
    if (row < 0 || row >= std::ssize(rows_)) return;
    rows_[static_cast<std::size_t>(row)].value_ink = ink;
    Q_EMIT dataChanged(index(row, 0), index(row, 2));
}

void WeatherGridModel::SetAlarmRow(int row, bool alarm) {
    if (row < 0 || row >= std::ssize(rows_)) return;
    rows_[static_cast<std::size_t>(row)].alarm_row = alarm;
    Q_EMIT dataChanged(index(row, 0), index(row, 2));
}

// The legend samples.

WeatherLegendDelegate::WeatherLegendDelegate(const std::vector<TWGraphParam>& rows, const WeatherGraph& graph,
                                             QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows), graph_(graph) {}

void WeatherLegendDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The row descriptions and the model are separate lists, so the length is checked before
    // indexing. Rows without curves get the ordinary painting.
    if (index.column() != 1 || index.row() >= std::ssize(rows_) ||
        rows_[static_cast<std::size_t>(index.row())].count == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TWGraphParam& row = rows_[static_cast<std::size_t>(index.row())];
    const QRectF b = QRectF(option.rect).adjusted(5, 2, -5, -2);
    const auto draw = [&](int slot, const QRectF& into) {
        const TWAttribute& series = row.attributes[static_cast<std::size_t>(slot)];
        graph_.DrawLegend(series.parameter, series.quantity, *painter, into);
    };
    if (row.count == 1) {
        const int kind = row.attributes[0].parameter;
        if (kind == 6) {
            // `b` stops 2 above the cell's lower edge, so adding 2 takes the sample right down to
            // it. In a cell 60 wide, `b` is 50 wide and this sample 24.
            draw(0, QRectF(QPointF(b.left() + 13, b.top() + 4), QPointF(b.right() - 13, b.bottom() + 2)));
        } else if (kind == 12) {
            draw(0, QRectF(QPointF(b.left() + 9, b.top() + 3), QPointF(b.right() - 9, b.bottom() - 3)));
        } else {
            draw(0, b);
        }
        return;
    }
    // Splits the cell: `d` is the left 10 of `b` and `a` starts at 15, which leaves a gap of 5
    // between the samples.
    const QRectF a(QPointF(b.left() + 15, b.top()), b.bottomRight());
    const QRectF d(b.topLeft(), QPointF(b.left() + 10, b.bottom()));
    if (row.count == 3 && periods_shown) {
        // Truncated so that the lower half has a whole height: 17 gives 8 below and 9 above.
        const double middle = a.bottom() - std::trunc((a.bottom() - a.top()) / 2);
        draw(0, QRectF(a.topLeft(), QPointF(a.right(), middle)));
        draw(1, d);
        draw(2, QRectF(QPointF(a.left(), middle), a.bottomRight()));
        return;
    }
    draw(0, a);
    draw(1, d);
}

}  // namespace kestrova
