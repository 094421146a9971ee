/// A read-only table of texts whose rows are selected whole.
#pragma once

#include <QTableWidget>

namespace kestrova {

struct TableColumn {
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft;  ///< Figures go at the right.
    bool stretches = false;                   ///< Takes the spare width; the others fit their contents.
};

class DataTable : public QTableWidget {
    Q_OBJECT

public:
    DataTable(const QString& name, const QList<TableColumn>& columns);

    /// Replaces the texts and keeps the selection and the scroll position, so it can be called every second.
    void SetRows(const QList<QStringList>& rows);
    /// The cell's item, made if need be.
    QTableWidgetItem* Cell(int row, int column);
    /// -1 when none is.
    int SelectedRow() const;

private:
    QList<TableColumn> columns_;
};

/// Gives a table with a model of its own the same look.
void StyleTable(QTableView* table);

}  // namespace kestrova
