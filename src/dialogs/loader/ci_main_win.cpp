/*
 * Lets the operator pick a chart folder, loads it through the shared loader and shows what became
 * of each cell. Start returns control to the window; from then on the loader's CellDone signal
 * adds rows one by one, and Finished replaces them with the sorted report. Which controls are
 * usable is not stored: ShowState works it out from the loader, the source field and the permit
 * store, so it has to run after a change to one of them. The target database is kept between
 * loads, so that an interrupted one can be completed.
 */
#include "dialogs/loader/ci_main_win.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>

#include "platform/prompts.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

constexpr const char* kBoxTitle = "Holmvik Chart Loading";

// The order matters twice: the summary counts and the rows of the final report both follow it, so
// refused cells come first. An outcome needs an entry here, because RowOf uses what its search
// finds without a check, and ShowReport passes over cells whose outcome is not listed.
constexpr std::pair<CellOutcome, const char*> kOutcomeNames[] = {
    {CellOutcome::kRefused, "refused"},     {CellOutcome::kInstalled, "installed"},
    {CellOutcome::kUpdated, "updated"},     {CellOutcome::kWithdrawn, "withdrawn"},
    {CellOutcome::kUpToDate, "up to date"}, {CellOutcome::kCancelled, "not reached"}};

// The texts stand in the order of the results table's columns, and ShowCell relies on that.
QStringList RowOf(const CellResult& cell) {
    const QString outcome =
        std::ranges::find(kOutcomeNames, cell.outcome, &std::pair<CellOutcome, const char*>::first)->second;
    // Edition 0 means that there is no edition to show, and then the update stays blank too.
    // Edition 3 with update 0 does show "3" and "0".
    const bool held = cell.edition > 0;
    return {cell.name, held ? QString::number(cell.edition) : "", held ? QString::number(cell.update) : "",
            cell.reason.isEmpty() ? outcome : outcome + ": " + cell.reason};
}

// An error for the whole load takes the place of the counts. Otherwise outcomes with no cells are
// left out: one refused and two installed cells give "Cells: 1 refused, 2 installed."
QString SummaryOf(const InstallReport& report) {
    if (!report.error.isEmpty()) return report.error;
    QStringList counts;
    for (const auto& [outcome, name] : kOutcomeNames) {
        const auto count = std::ranges::count(report.cells, outcome, &CellResult::outcome);
        if (count > 0) counts << Format("%d %s", count, name);
    }
    return "Cells: " + counts.join(", ") + '.';
}

/// Enter takes what was typed, and goes no further: only the button starts a load of charts.
class SourceField : public QLineEdit {
protected:
    // The event is accepted after the base class has run, because QLineEdit leaves Enter ignored,
    // and it would then travel on to the window and its default button.
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
    }
};

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

}  // namespace

TCIMainWin::TCIMainWin(PanelHost& host, LoaderHome home, ChartLoader& loader, S63Manager& s63,
                       const PlatformConfig& platform, Prompts& prompts)
    : FloatingWindow(host, "CIMainWin",
                     home == LoaderHome::kMainProgram ? "Load Charts" : Format("%s v%s", kLoaderName, kLoaderVersion)),
      loader_(loader),
      s63_(s63),
      platform_(platform),
      prompts_(prompts),
      server_query_(host),
      about_(host, home),
      readme_(host),
      source_(Named<SourceField>("EditSource")),
      browse_(MakeButton("ButtonBrowse", "Choose...")),
      readme_button_(MakeButton("ButtonReadme", "Show README.TXT")),
      results_(new DataTable(
          "ListResults",
          {{"Cell"}, {"Edition", Qt::AlignRight}, {"Update", Qt::AlignRight}, {"Result", Qt::AlignLeft, true}})),
      progress_(Named<QProgressBar>("ProgressLoad")),
      status_(MakeLabel("LabelStatus")),
      permit_count_(MakeCaption("LabelPermits")),
      load_(MakeButton("ButtonLoadCharts", "Load Charts")),
      cancel_(MakeButton("ButtonCancel", "Cancel")),
      close_(MakeButton("ButtonClose", "Close")) {
    // ShowState comes last because it needs the finished controls. No text has changed yet, so
    // nothing else would have disabled the load button for the empty source.
    BuildControls(home);
    ConnectLoader();
    ShowState();
}

void TCIMainWin::BuildControls(LoaderHome home) {
    QPushButton* permits = MakeButton("ButtonLoadPermits", "Load Permits...");
    QPushButton* about =
        MakeButton("ButtonSaveUserPermit", home == LoaderHome::kMainProgram ? "Show User Permit" : "About");
    source_->setPlaceholderText("A folder of S-57 cells, or an exchange set");
    results_->setMinimumSize(780, 300);
    progress_->setTextVisible(false);
    status_->setWordWrap(true);
    Body()->addLayout(Column({
        MakeSection("GroupSource", "Source", Row({source_, browse_, readme_button_})),
        MakeSection("GroupResults", "Cells", Column({results_, progress_, status_})),
        MakeSection("GroupPermits", "S-63 permits", Row({permit_count_, kStretch, permits, about})),
        ButtonRow({load_, cancel_, close_}),
    }));
    SetDefaultButton(load_);

    // This signal also fires when code sets a different text, so choosing a folder or restoring
    // one updates the buttons without a further call.
    connect(source_, &QLineEdit::textChanged, this, &TCIMainWin::ShowState);
    connect(browse_, &QPushButton::clicked, this, [this] {
        Choose({FileRequest::Mode::kFolder, "Choose the chart folder"},
               [this](const QString& folder) { source_->setText(folder); });
    });
    connect(permits, &QPushButton::clicked, this, [this] {
        Choose({.title = "Choose the permit file", .patterns = {"*.txt", "*.pmt"}},
               [this](const QString& path) { ImportPermits(path); });
    });
    connect(readme_button_, &QPushButton::clicked, this, &TCIMainWin::ButtonReadmeClick);
    connect(about, &QPushButton::clicked, this, &TCIMainWin::ButtonSaveUserPermitClick);
    connect(&about_, &TAboutWin::SaveWanted, this, &TCIMainWin::SaveUserPermit);
    connect(load_, &QPushButton::clicked, this, &TCIMainWin::ButtonLoadChartsClick);
    // Cancelling changes nothing in the window itself. The controls are set afresh when Finished
    // arrives and ShowReport calls ShowState.
    connect(cancel_, &QPushButton::clicked, &loader_, &ChartLoader::Cancel);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
}

void TCIMainWin::ConnectLoader() {
    connect(&loader_, &ChartLoader::CellDone, this, &TCIMainWin::ShowCell);
    connect(&loader_, &ChartLoader::Finished, this, &TCIMainWin::ShowReport);
    // The folder, its readme and the permit count may have changed while the window was hidden.
    connect(this, &FloatingPanel::Shown, this, &TCIMainWin::ShowState);
}

// The request is a copy, and its start folder is set here for all callers: the source folder if it
// exists, else the home folder. A drive with the letter D is offered as "D:".
void TCIMainWin::Choose(FileRequest request, std::function<void(const QString&)> chosen) {
    request.folder = IsFolder(source_->text()) ? source_->text() : QDir::homePath();
    for (const auto& [letter, path] : platform_.drives) request.places.append({Format("%c:", letter), path});
    FileChooser::Choose(Host(), request, std::move(chosen));
}

void TCIMainWin::InitChartLoader(const QString& latest_folder) {
    Q_EMIT StepStarted(Format("%d cell permits", s63_.Permits().size()));
    Q_EMIT StepStarted("Checking for unfinished chart databases");
    source_->setText(latest_folder);
    // The unfinished database becomes the target of the next load. If the interrupted load names
    // no source folder, the latest folder set above stays in the field.
    if (const std::optional<ChartLoad> load = loader_.InterruptedLoad()) {
        database_ = load->database;
        if (!load->source_folder.isEmpty()) source_->setText(load->source_folder);
        status_->setText(Format("Loading into %s was interrupted. Load the charts again to complete it.", database_));
        SetNoticeColours(status_, NoticeColour::kWarning);
    }
    Q_EMIT StepStarted("Ready");
}

void TCIMainWin::LoadChartsFrom(const QString& primary, const QString& secondary) {
    // A running load is left alone, since a second start would clear its rows and change the
    // source under it.
    if (loader_.IsBusy() || (!IsFolder(primary) && !IsFolder(secondary))) return;
    source_->setText(IsFolder(primary) ? primary : secondary);
    show();
    ButtonLoadChartsClick();
}

// The old results are cleared before Start, so that nothing the loader reports is wiped. ShowState
// follows Start, because only then can the loader say that it is busy.
void TCIMainWin::ButtonLoadChartsClick() {
    results_->SetRows({});
    progress_->reset();
    ResetColours(status_);
    status_->setText("Reading the medium...");
    loader_.Start({database_, source_->text()});
    ShowState();
}

// Rows appear in the order in which the cells are done. The progress range is set each time
// because the total arrives only with a cell.
void TCIMainWin::ShowCell(const CellResult& result, int done, int total) {
    const int row = results_->rowCount();
    results_->insertRow(row);
    for (int column = 0; const QString& text : RowOf(result)) results_->Cell(row, column++)->setText(text);
    results_->scrollToBottom();
    progress_->setRange(0, total);
    progress_->setValue(done);
    status_->setText(Format("%d of %d cells done", done, total));
}

void TCIMainWin::ShowReport(const InstallReport& report) {
    QList<QStringList> rows;
    // One pass over the cells for each outcome groups them while keeping the report's order within
    // a group: installed A, refused B, installed C become B, A, C.
    for (const auto& outcome : kOutcomeNames) {
        for (const CellResult& cell : report.cells) {
            if (cell.outcome == outcome.first) rows << RowOf(cell);
        }
    }
    results_->SetRows(rows);
    results_->scrollToTop();
    status_->setText(SummaryOf(report));
    if (!report.Succeeded()) SetNoticeColours(status_, NoticeColour::kWarning);
    // After an error the target stays as it was, so a new try goes into the same database. A
    // report without one returns to the default.
    if (report.error.isEmpty()) database_ = kEncDatabase;
    // The folder counts as used once cells were found in it, even if some were refused.
    if (!report.cells.empty()) Q_EMIT FolderUsed(source_->text());
    ShowState();
}

void TCIMainWin::ShowState() {
    const bool idle = !loader_.IsBusy();
    for (QWidget* control : std::initializer_list<QWidget*>{source_, browse_, close_}) control->setEnabled(idle);
    // The window's own closing follows the Close button, so that it stays open while a load runs.
    SetClosable(idle);
    cancel_->setEnabled(!idle);
    load_->setEnabled(idle && IsFolder(source_->text()));
    readme_button_->setEnabled(ReadMediumReadme(source_->text()).has_value());
    permit_count_->setText(Format("Cell permits held: %d. Encrypted cells cannot be loaded.", s63_.Permits().size()));
}

void TCIMainWin::ButtonReadmeClick() {
    // The text is read again here, as the medium may have gone since ShowState enabled the button.
    if (const std::optional<QString> text = ReadMediumReadme(source_->text())) readme_.ShowText(*text);
}

void TCIMainWin::ButtonSaveUserPermitClick() {
    about_.ShowPermit(s63_.UserPermit());
}

void TCIMainWin::SaveUserPermit() {
    const FileRequest request = {.mode = FileRequest::Mode::kSave,
                                 .title = "Specify location for User Permit",
                                 .patterns = {"*.txt"},
                                 .name = "UserPermit.txt"};
    // The export runs only after a path has been chosen, when this function has long returned, so
    // the callback holds the window and not the local request.
    Choose(request, [this](const QString& path) {
        const S63ResultCode code = s63_.ExportUserPermit(path);
        if (code == S63ResultCode::kOk) {
            prompts_.Tell(PromptIcon::Information, kBoxTitle,
                          Format("User Permit generated successfully. File:\n\n %s", path));
        } else {
            prompts_.Tell(PromptIcon::Error, kBoxTitle,
                          Format("Failed to generate user permit!\nReason: %s", ReasonText(code)));
        }
    });
}

void TCIMainWin::ImportPermits(const QString& path) {
    // This lets the permit store ask for a data server code in the middle of an import. The answer
    // is empty if the operator cancels.
    const auto ask = [this](auto answer) { server_query_.Ask(std::move(answer)); };
    s63_.ImportPermitFile(path, ask, [this](S63Manager::ImportResult result) {
        // The count is refreshed before the result is looked at; a cancelled import then ends
        // without a message.
        ShowState();
        if (result.code == S63ResultCode::kCancelled) return;
        const bool read = result.code == S63ResultCode::kOk;
        QString text = read ? Format("Cell permits loaded: %d.", result.added) : ReasonText(result.code);
        if (read && result.unreadable > 0) text += Format("\nLines that are no permit: %d.", result.unreadable);
        // A file read only in part gets a warning too: 12 permits and 2 unreadable lines show both
        // numbers under the warning icon.
        prompts_.Tell(read && result.unreadable == 0 ? PromptIcon::Information : PromptIcon::Warning, kBoxTitle, text);
    });
}

}  // namespace kestrova
