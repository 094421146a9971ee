/*
 * Lists the cells of every chart database in the library and turns them into text rows and a
 * semicolon file. Read replaces the entries, Rows formats them in their sorted order, and
 * ExportStatus writes the titles and those same rows, so table and file agree. Until Read has run
 * there are no rows.
 */
#include "catalogue/chart_catalogue.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"

namespace kestrova {
namespace {

QString UsageName(UsageBand usage) {
    const QStringList names = {"", "Overview", "General", "Coastal", "Approach", "Harbour", "Berthing"};
    // A value past the end of the list gives an empty name.
    return names.value(static_cast<int>(usage));
}

QString CsvLine(QStringList fields) {
    for (QString& field : fields) {
        // A quote inside is doubled before the field is wrapped: a"b becomes "a""b".
        if (field.contains(';') || field.contains('"')) field = '"' + field.replace('"', "\"\"") + '"';
    }
    return fields.join(';');
}

}  // namespace

void ChartCatalogue::Read(const ChartLibrary& library) {
    entries_.clear();
    for (const DatabaseInfo& info : library.List()) {
        const ChartDatabasePtr database = library.Open(info.name);
        // A database that does not open is left out, and the others are still listed.
        if (!database) continue;
        for (const CellInfo& cell : database->Cells()) entries_.push_back({info.name, cell});
    }
    std::ranges::sort(entries_, {},
                      [](const CatalogueEntry& entry) { return std::tie(entry.database, entry.cell.name); });
}

QStringList ChartCatalogue::ColumnTitles() {
    return {"Database", "Cell", "Usage", "Scale", "Edition", "Update", "Issued", "Updated"};
}

QList<QStringList> ChartCatalogue::Rows() const {
    QList<QStringList> rows;
    for (const auto& [database, cell] : entries_) {
        rows.append({database, cell.name, UsageName(cell.usage), Format("1:%d", cell.scale),
                     QString::number(cell.edition), QString::number(cell.update), cell.issue_date.toString(Qt::ISODate),
                     cell.update_date.toString(Qt::ISODate)});
    }
    return rows;
}

bool ChartCatalogue::ExportStatus(const QString& path) const {
    QStringList lines = {CsvLine(ColumnTitles())};
    for (const QStringList& row : Rows()) lines << CsvLine(row);
    return SaveTextLines(path, lines);
}

}  // namespace kestrova
