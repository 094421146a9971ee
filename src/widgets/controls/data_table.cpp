/*
 * Sets up tables that show text without editing, and refills them in place. The constructor fixes
 * the columns; SetRows then adjusts the number of rows and writes into the items that Cell finds
 * or makes, so a selection survives the refill as long as its row does. StyleTable holds the look
 * alone and therefore also serves a view with another model.
 */
#include "widgets/controls/data_table.h"

#include <QHeaderView>

#include "widgets/theme/theme.h"

namespace kestrova {

void StyleTable(QTableView* table) {
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setAlternatingRowColors(true);
    table->setShowGrid(false);
    table->setWordWrap(false);
    // Tab moves on to the next control instead of from cell to cell.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kControlHeight - 4);
    table->horizontalHeader()->setFont(FontOf(TextStyle::kHeading));
    table->horizontalHeader()->setHighlightSections(false);
}

DataTable::DataTable(const QString& name, const QList<TableColumn>& columns) : columns_(columns) {
    setObjectName(name);
    StyleTable(this);
    setColumnCount(static_cast<int>(columns.size()));
    for (int column = 0; column < columnCount(); ++column) {
        auto* title = new QTableWidgetItem(columns[column].title);
        title->setTextAlignment(columns[column].alignment | Qt::AlignVCenter);
        setHorizontalHeaderItem(column, title);
        horizontalHeader()->setSectionResizeMode(
            column, columns[column].stretches ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
    // Measuring only the rows in view keeps a long table quick.
    horizontalHeader()->setResizeContentsPrecision(0);
}

void DataTable::SetRows(const QList<QStringList>& rows) {
    // Must come before the signals are blocked: the view and its headers learn of added and
    // removed rows through them.
    setRowCount(static_cast<int>(rows.size()));
    {
        // Each changed cell would otherwise have its column measured anew.
        const QSignalBlocker quiet(model());
        for (int row = 0; row < rowCount(); ++row) {
            // A row with fewer texts than columns gets empty cells for the rest, and surplus texts
            // are ignored.
            for (int column = 0; column < columnCount(); ++column) Cell(row, column)->setText(rows[row].value(column));
        }
    }
    if (!rows.isEmpty()) {
        // Stands in for all the blocked signals: 3 rows of 4 columns are reported as (0, 0) to (2,
        // 3). With no rows there is no last cell to name.
        Q_EMIT model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
    }
    scheduleDelayedItemsLayout();
}

QTableWidgetItem* DataTable::Cell(int row, int column) {
    if (QTableWidgetItem* cell = item(row, column)) return cell;
    auto* cell = new QTableWidgetItem;
    cell->setTextAlignment(columns_[column].alignment | Qt::AlignVCenter);
    setItem(row, column, cell);
    return cell;
}

int DataTable::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

}  // namespace kestrova
