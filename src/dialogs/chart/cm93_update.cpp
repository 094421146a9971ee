/*
 * Installs a folder of updates into a chosen chart database and puts refused cells before the
 * operator. StartUpdate checks the input and hands it to the installer, which reports back by
 * signals: finished cells become lines in the results, a refusal becomes a modal question whose
 * answer goes straight to the installer, and the end arrives in Finished. There the database is
 * reloaded only if some cell has changed. The target is kept in last_database_, which outlives
 * each refilling of the combo box.
 */
#include "dialogs/chart/cm93_update.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "chartview/map_manager.h"
#include "widgets/controls/controls.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

QString Line(const CellResult& result) {
    // A cancelled cell leaves the switch and reads "not reached". There is no default case, so a
    // compiler can warn when an outcome is added and not handled here.
    switch (result.outcome) {
        case CellOutcome::kUpdated: return QString("%1: updated to update %2").arg(result.name).arg(result.update);
        case CellOutcome::kInstalled:
            return QString("%1: installed, edition %2 update %3")
                .arg(result.name)
                .arg(result.edition)
                .arg(result.update);
        case CellOutcome::kUpToDate: return QString("%1: up to date").arg(result.name);
        case CellOutcome::kWithdrawn: return QString("%1: withdrawn by its producer").arg(result.name);
        // Both texts go in by a single call, so a "%1" that happens to stand in the reason stays
        // as it is.
        case CellOutcome::kRefused: return QString("%1: refused. %2").arg(result.name, result.reason);
        case CellOutcome::kCancelled: break;
    }
    return QString("%1: not reached").arg(result.name);
}

}  // namespace

TUpdateMsgDlg::TUpdateMsgDlg(PanelHost& host)
    : FloatingWindow(host, "UpdateMsgDlg", "Update Message"), info_(MakeLabel("txInfo")) {
    info_->setWordWrap(true);
    info_->setMinimumWidth(360);
    QPushButton* go_on = MakeButton("Button1", "Continue");
    QPushButton* skip = MakeButton("Button2", "Skip");
    QPushButton* stop = MakeButton("Button3", "Stop");
    for (QPushButton* button : {go_on, skip, stop}) button->setCursor(Qt::PointingHandCursor);
    Body()->addWidget(info_);
    Body()->addLayout(ButtonRow({go_on, skip, stop}));
    SetDefaultButton(go_on);
    // Only Give emits Answered, so a close that went round it would leave the question without an
    // answer.
    SetClosable(false);
    connect(go_on, &QPushButton::clicked, this, [this] { Give(UpdateAnswer::kContinue); });
    connect(skip, &QPushButton::clicked, this, [this] { Give(UpdateAnswer::kSkip); });
    connect(stop, &QPushButton::clicked, this, [this] { Give(UpdateAnswer::kStop); });
}

void TUpdateMsgDlg::Ask(const QString& text) {
    info_->setText(text);
    // The text wraps, so a longer reason needs more height than the last one; the size is set
    // before the window appears.
    adjustSize();
    ShowModal();
}

void TUpdateMsgDlg::keyPressEvent(QKeyEvent* event) {
    // Taken before the base class sees the key, so that Escape too ends in an Answered.
    if (event->key() == Qt::Key_Escape) return Give(UpdateAnswer::kSkip);
    FloatingWindow::keyPressEvent(event);
}

void TUpdateMsgDlg::Give(UpdateAnswer answer) {
    // Hidden before the signal goes out: a receiver may ask the next question from within it, and
    // hiding afterwards would close that one.
    hide();
    Q_EMIT Answered(answer);
}

TCm93Update::TCm93Update(PanelHost& host, MapManager& manager)
    : FloatingWindow(host, "Cm93Update", "Chart update orders"),
      manager_(manager),
      installer_(manager.Library()),
      question_(host),
      databases_(MakeComboBox("cmbDatabase", {}, "The database that the updates go into")),
      folder_(Named<QLineEdit>("edFolder")),
      browse_(MakeButton("btnBrowse", "Browse...")),
      start_(MakeButton("btnUpdate", "Install updates")),
      results_(Named<QListWidget>("lbResults")),
      status_(MakeLabel("txStatus")) {
    folder_->setPlaceholderText("Folder of S-57 update files (.001, .002, ...)");
    folder_->setMinimumWidth(380);
    results_->setMinimumHeight(160);
    QPushButton* close = MakeButton("btnClose", "Close");
    Body()->addLayout(
        Form({{MakeCaption({}, "Database"), databases_}, {MakeCaption({}, "Updates"), Row({folder_, browse_})}}));
    Body()->addWidget(results_);
    Body()->addWidget(status_);
    Body()->addLayout(ButtonRow({start_, close}));

    // Closing only hides the window. An installation under way goes on, and its results still
    // arrive in the list.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(start_, &QPushButton::clicked, this, &TCm93Update::StartUpdate);
    // `activated` comes only from the operator's own choice. A signal for every change of index
    // would also fire while FillDatabases adds the first item, and would overwrite the remembered
    // database before it is looked up.
    connect(databases_, &QComboBox::activated, this,
            [this](int index) { UpdatesPanelAX1DatabaseChanged(databases_->itemText(index)); });
    // The handler keeps a reference to the host, which therefore has to outlive this window.
    connect(browse_, &QPushButton::clicked, this, [this, &host] {
        FileChooser::Choose(host, {.mode = FileRequest::Mode::kFolder, .title = "Updates", .folder = folder_->text()},
                            [this](const QString& path) { folder_->setText(path); });
    });
    connect(this, &FloatingPanel::Shown, this, &TCm93Update::FillDatabases);
    connect(&installer_, &UpdateInstaller::CellDone, this,
            [this](const CellResult& result, int, int) { results_->addItem(Line(result)); });
    connect(&installer_, &UpdateInstaller::RefusalAsked, this, [this](const CellResult& result) {
        question_.Ask(QString("The update of %1 was refused: %2\nContinue with the other cells?")
                          .arg(result.name, result.reason));
    });
    connect(&question_, &TUpdateMsgDlg::Answered, &installer_, &UpdateInstaller::Answer);
    connect(&installer_, &UpdateInstaller::Finished, this, &TCm93Update::Finished);
}

void TCm93Update::FillDatabases() {
    databases_->clear();
    // The loaded databases, sorted by name.
    databases_->addItems(manager_.GetDatabaseNameList().split(u';', Qt::SkipEmptyParts));
    // The last choice is kept while it is still loaded. With A, B and C in the box, "B" gives
    // index 1; "D" gives -1, which becomes 0 and so "A". When the box is empty last_database_
    // stays as it was, and StartUpdate checks it against the loaded databases.
    const int index = databases_->findText(last_database_);
    databases_->setCurrentIndex(std::max(index, 0));
    if (databases_->count() > 0) last_database_ = databases_->currentText();
}

void TCm93Update::UpdatesPanelAX1DatabaseChanged(const QString& name) {
    // An unknown name leaves the former target in force.
    if (!manager_.HasDatabase(name)) return;
    last_database_ = name;
}

void TCm93Update::StartUpdate() {
    // Tested first, so that a second call cannot clear the results or the status of the run in
    // progress. The disabled button does not cover this, as the method is public.
    if (installer_.IsBusy()) return;
    // Asked again here because the database may have been unloaded since the box was filled.
    if (!manager_.HasDatabase(last_database_)) return status_->setText("No chart database is loaded.");
    if (folder_->text().isEmpty()) return status_->setText("Choose the folder that holds the updates.");
    results_->clear();
    status_->setText("Installing...");
    start_->setEnabled(false);
    // Comes last, so that whatever the installer reports from within Start is not wiped out by the
    // preparations above.
    installer_.Start(last_database_, folder_->text());
}

void TCm93Update::Finished(const InstallReport& report, const QString& database) {
    // Done before the early returns, so that a failed run can be tried again.
    start_->setEnabled(true);
    if (!report.error.isEmpty()) {
        status_->setText(report.error);
        return;
    }
    // A withdrawn cell counts as a change as well. A run with one cell up to date and another
    // refused changes nothing, so it ends without a reload and without UpdateApplied.
    const bool applied = std::ranges::any_of(report.cells, [](const CellResult& cell) {
        return cell.outcome == CellOutcome::kUpdated || cell.outcome == CellOutcome::kInstalled ||
               cell.outcome == CellOutcome::kWithdrawn;
    });
    if (!applied) {
        status_->setText("No update was applied.");
        return;
    }
    // The views take up the new cells without a restart.
    manager_.ReloadDatabase(database);
    status_->setText(report.Succeeded() ? "The chart update has been applied."
                                        : "The chart update has been applied, except where refused.");
    // Sent after the reload, so that receivers find the new cells. The name comes from the
    // installer and not from last_database_, which the operator may have changed during the run.
    Q_EMIT UpdateApplied(database);
}

}  // namespace kestrova
