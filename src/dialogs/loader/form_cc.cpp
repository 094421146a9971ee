/*
 * Lists the installed cells and lets the operator pick one to show or outline on the chart. The
 * catalogue is shared: the window writes the outline switch and the selected cell into it, then
 * emits OutlinesChanged so that listeners can read them there. A table row's number is also the
 * index of its catalogue entry, so both must keep the same order. The status export works apart
 * from the window, on a catalogue of its own.
 */
#include "dialogs/loader/form_cc.h"

#include "platform/prompts.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

QList<TableColumn> CatalogueColumns() {
    constexpr int kTextColumns = 3;
    QList<TableColumn> columns;
    for (const QString& title : ChartCatalogue::ColumnTitles()) {
        // The list holds only the earlier columns at this point, so its size is the new column's
        // index: 0 to 2 are aligned left, from 3 on right. The last flag is true for the first
        // column alone.
        columns.append({title, columns.size() < kTextColumns ? Qt::AlignLeft : Qt::AlignRight, columns.isEmpty()});
    }
    return columns;
}

}  // namespace

TFormCC::TFormCC(PanelHost& host, ChartCatalogue& catalogue, const ChartLibrary& library)
    : FloatingWindow(host, "FormCC", "Chart Library"),
      catalogue_(catalogue),
      library_(library),
      cells_(new DataTable("ListCells", CatalogueColumns())),
      count_(MakeCaption("LabelCount")),
      show_(MakeButton("ButtonShowChart", "Show on chart")) {
    QCheckBox* outlines = MakeCheckBox("CheckOutlines", "Show outlines on the chart");
    QPushButton* load = MakeButton("ButtonLoadCharts", "Load Charts");
    QPushButton* close = MakeButton("ButtonClose", "Close");
    cells_->setMinimumSize(700, 280);
    show_->setEnabled(false);
    show_->setToolTip("Centres the chart on the chosen cell at its own scale");
    Body()->addLayout(Column({cells_, Row({outlines, kStretch, count_}), ButtonRow({show_, load, close})}));

    connect(outlines, &QCheckBox::clicked, this, [this](bool shown) {
        catalogue_.outlines_shown = shown;
        Q_EMIT OutlinesChanged();
    });
    connect(cells_, &DataTable::itemSelectionChanged, this, [this] {
        const int row = cells_->SelectedRow();
        const bool valid = row >= 0 && row < std::ssize(catalogue_.Entries());
        // With no valid row the name is emptied, so the catalogue does not keep a cell that is no
        // longer selected.
        catalogue_.selected_cell = valid ? catalogue_.Entries()[row].cell.name : QString();
        show_->setEnabled(valid);
        Q_EMIT OutlinesChanged();
    });
    connect(show_, &QPushButton::clicked, this, &TFormCC::ShowSelected);
    connect(cells_, &DataTable::cellActivated, this, &TFormCC::ShowSelected);
    connect(load, &QPushButton::clicked, this, &TFormCC::LoadChartsWanted);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(this, &FloatingPanel::Shown, this, &TFormCC::Refresh);
}

// The row is checked here as well, because activating a table cell comes this way without passing
// the button and its enabled state.
void TFormCC::ShowSelected() {
    const int row = cells_->SelectedRow();
    if (row < 0 || row >= std::ssize(catalogue_.Entries())) return;
    const CatalogueEntry& entry = catalogue_.Entries()[row];
    Q_EMIT ChartWanted(entry.database, entry.cell.name);
}

void TFormCC::Refresh() {
    // The catalogue is read before the rows are set, as they are made from it and the selection
    // handler looks up its entries.
    catalogue_.Read(library_);
    cells_->SetRows(catalogue_.Rows());
    count_->setText(Format("Cells: %d", catalogue_.Entries().size()));
}

void TdlgDBexport::StartExport(const QString& first_folder) {
    const FileRequest request = {
        FileRequest::Mode::kSave, "Export DB Status", first_folder, {"*.csv"}, "ChartStatus.csv"};
    // The title is copied into the callback because the request is local. Reading a fresh
    // catalogue there exports the state at the time of saving and leaves the window's selection
    // untouched.
    FileChooser::Choose(host_, request, [this, title = request.title](const QString& path) {
        ChartCatalogue catalogue;
        catalogue.Read(library_);
        if (catalogue.ExportStatus(path)) return prompts_.Tell(PromptIcon::Information, title, "Saved: " + path);
        prompts_.Tell(PromptIcon::Error, title, "Cannot write " + path);
    });
}

}  // namespace kestrova
