#include "dialogs/routeplan/stop_grid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <cmath>

#include "core/colours/chart_colours.h"

namespace kestrova {
namespace {

constexpr int kRowHeight = 26;
constexpr int kRowsShown = 5;
constexpr double kRowTint = 0.3;
constexpr double kChosenTint = 0.65;

/// `share` of the way from `ground` to `colour`.
QColor Tint(QColor ground, QColor colour, double share) {
    const auto mix = [&](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * share)); };
    return QColor(mix(ground.red(), colour.red()), mix(ground.green(), colour.green()),
                  mix(ground.blue(), colour.blue()));
}

QColor Darker(QColor colour, int by) {
    return QColor(std::max(colour.red() - by, 0), std::max(colour.green() - by, 0), std::max(colour.blue() - by, 0));
}

int LightnessGap(QColor a, QColor b) {
    return std::abs(a.lightness() - b.lightness());
}

/// As much of the row's colour as the window's text stays readable on: at least this share of the gap in lightness
/// between the window's text and its ground.
constexpr int kKeptGapPercent = 70;

QColor StopGround(const ColourPair& window, QColor colour, double share) {
    constexpr double kStep = 0.05;
    const int least = LightnessGap(window.text, window.background) * kKeptGapPercent / 100;
    for (; share > 0; share -= kStep) {
        const QColor ground = Tint(window.background, colour, share);
        if (LightnessGap(window.text, ground) >= least) return ground;
    }
    return window.background;
}

/// The stop grid paints a chosen row in its own colours, not in the style's selection colour.
class StopCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
};

}  // namespace

StopGrid::StopGrid(const ChartColours* colours) : QTableWidget(0, 2), colours_(colours) {
    setObjectName("StringGridStops");
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 28);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setMinimumHeight(kRowsShown * kRowHeight + 4);
    setItemDelegate(new StopCellDelegate(this));
}

void StopGrid::Fill(const std::vector<TCRoutesStop>& stops, const std::function<int(const TCRoutesStop&)>& marker) {
    setRowCount(static_cast<int>(stops.size()));
    for (int row = 0; row < static_cast<int>(stops.size()); ++row) {
        const TCRoutesStop& stop = stops[static_cast<std::size_t>(row)];
        const int mark = marker(stop);
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(column == 0 ? QString::number(row + 1) : stop.display_text);
            cell->setData(Qt::UserRole, mark);
            setItem(row, column, cell);
        }
    }
    PaintRows();
}

void StopGrid::PaintRows() {
    const ChartColours colours = colours_ ? *colours_ : ChartColours();
    const int current = currentRow();
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* cell = item(row, column);
            if (!cell) continue;
            const int marker = cell->data(Qt::UserRole).toInt();
            // Green: deep enough; yellow: no depth known; red: too shallow for the ship.
            const QColor base = colours[marker == 2   ? ColourRole::kRed
                                        : marker == 1 ? ColourRole::kYellow
                                                      : ColourRole::kGreen];
            // The window's own text on a ground tinted with the row's colour, deeper and in bold for the chosen row:
            // readable in every scheme, where the colour itself may be as light or as dark as the text.
            const ColourPair& window = colours.Windows().window;
            const QColor ground = StopGround(window, base, row == current ? kChosenTint : kRowTint);
            cell->setForeground(window.text);
            cell->setBackground(row % 2 && row != current ? Darker(ground, 13) : ground);
            QFont bold = font();
            bold.setBold(row == current);
            cell->setFont(bold);
        }
    }
}

int StopGrid::CurrentStop(std::size_t count) const {
    const int row = currentRow();
    return row >= 0 && row < static_cast<int>(count) ? row : -1;
}

void StopGrid::SelectStop(int row) {
    if (row >= 0 && row < rowCount()) selectRow(row);
}

}  // namespace kestrova
