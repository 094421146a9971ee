/// The list of every installed cell.
#pragma once

#include <QStringList>
#include <vector>

#include "chartengine/store/chart_library.h"

namespace kestrova {

struct CatalogueEntry {
    QString database;
    CellInfo cell;
};

class ChartCatalogue {
public:
    /// By database, then by name.
    void Read(const ChartLibrary& library);
    const std::vector<CatalogueEntry>& Entries() const { return entries_; }

    static QStringList ColumnTitles();
    QList<QStringList> Rows() const;
    /// The same table as a file of values parted by semicolons.
    [[nodiscard]] bool ExportStatus(const QString& path) const;

    bool outlines_shown = false;
    QString selected_cell;

private:
    std::vector<CatalogueEntry> entries_;
};

}  // namespace kestrova
