/*
 * Leads the user from a start page with the installation status to a database page, where a
 * medium, a folder or an installed database is chosen and an operation run on it. SetupManager
 * holds the current database and its state; after each change ShowDatabaseChoices redraws the page
 * from that state and list_mode_. Start goes through btnDBExecuteClick, a confirmation where data
 * or licenses would be lost, and Execute. The outcome comes back to ShowResult, directly or by the
 * manager's Finished signal, and ResetPage then clears the choice.
 */
#include "apps/setup/windows/chart_database_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>

#include "apps/setup/windows/wait_win.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

constexpr int kSignSize = 28;
constexpr int kButtonWidth = 84;
constexpr int kListRows = 5;
/// In list mode the list takes the place of the drive row as well.
constexpr int kListModeRows = 8;
constexpr char kHeading[] = "Copy Chart Database to Harddisk";
/// Of PagesDB.
constexpr int kStartPage = 0;
// Both page numbers follow the order in which the constructor adds the pages.
constexpr int kDatabasePage = 1;

struct ChoiceTexts {
    const char* name;
    const char* caption;
    const char* description;
};

/// By DatabaseOperation.
constexpr ChoiceTexts kChoiceTexts[] = {
    {"rbInstall", "Install", "Copy this Database to the harddrive."},
    {"rbUpdate", "Update", "Update existing Database with new CD."},
    {"rbRemove", "Remove", "Delete this Database from the harddrive."},
    {"rbSetDefault", "Set as Default", "Set this Database as default."},
};

/// A drop-down list that tells when it is opened.
class DropDownBox : public QComboBox {
public:
    explicit DropDownBox(std::function<void()> on_drop_down) : on_drop_down_(std::move(on_drop_down)) {}

    // The callback has to come first: it refills the list, and the popup then opens with the new
    // entries.
    void showPopup() override {
        on_drop_down_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> on_drop_down_;
};

QWidget* Holding(const QString& name, QLayout* layout) {
    auto* widget = Named<QWidget>(name);
    widget->setLayout(layout);
    return widget;
}

QLabel* MakeParagraph(const QString& name, const QString& text = {}) {
    QLabel* label = MakeLabel(name, text);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ChartDatabasePage::ChartDatabasePage(SetupContext& context)
    : context_(context),
      manager_(context.folder, context.platform.weather_system_id),
      wait_(new TWaitWin(context.host)),
      pages_(Named<QStackedWidget>("PagesDB")) {
    pages_->addWidget(MakeStartPage());
    pages_->addWidget(MakeDatabasePage());
    setLayout(Column({MakeSection({}, kHeading, Column({pages_}))}));
    layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);

    // Installing and updating report through these signals, while removing and setting the default
    // hand their result straight to ShowResult.
    connect(&manager_, &SetupManager::Progress, wait_, &TWaitWin::ShowWaitProgress);
    connect(&manager_, &SetupManager::Finished, this, &ChartDatabasePage::ShowResult);
    connect(wait_, &TWaitWin::Cancelled, &manager_, &SetupManager::Cancel);
    connect(pages_, &QStackedWidget::currentChanged, this,
            [this](int page) { page == kDatabasePage ? TabDBDBShow() : TabDBMainShow(); });
    // The start page is already current, so no currentChanged will come to fill it the first time.
    TabDBMainShow();
}

QWidget* ChartDatabasePage::MakeStartPage() {
    done_mark_ = MakeLabel("imgChartsDone");
    done_mark_->setFixedSize(kSignSize, kSignSize);
    status_ = MakeParagraph("txStatus");
    QPushButton* copy = MakeButton("btnInstallMaps", "Copy");
    connect(copy, &QPushButton::clicked, this, &ChartDatabasePage::btnInstallMapsClick);
    // This button is the way to the database page, so without it none of the operations there can
    // be reached.
    if (!SetupManager::CanInstall()) copy->hide();
    QHBoxLayout* offer =
        Row({done_mark_,
             MakeParagraph({}, "Install a new Database, remove a Database, or update an existing base with a new CD."),
             ButtonRow({copy})});
    offer->setStretch(1, 1);
    return Holding("TabDBMain", Column({offer, MakeCaption({}, "Status:"), status_, kStretch}));
}

QWidget* ChartDatabasePage::MakeDatabasePage() {
    title_ = MakeLabel("txDBTitle", {}, TextStyle::kStrong);
    instruction_ = MakeLabel("txDBInstruction");
    source_row_ = MakeSourceRow();
    installed_caption_ = MakeCaption("txInstalledDBs");
    installed_ = Named<QListWidget>("ListInstalledDBs");
    // Sorting means that a row number says nothing about the manager's order. The entries
    // therefore carry the database name as user data, and lookups go by that.
    installed_->setSortingEnabled(true);
    installed_->setFixedHeight(kListRows * kControlHeight);
    found_sign_ = MakeLabel("imgFound");
    found_header_ = MakeLabel("txFoundHeader", {}, TextStyle::kStrong);
    found_text_ = MakeLabel("txFound");
    alternatives_ = MakeAlternatives();
    pick_installed_ = MakeButton("btnDBOverride", "Select an installed DB");
    QPushButton* back = MakeButton("btnReturn", "Back");
    start_ = MakeButton("btnDBExecute", "Start");
    for (QPushButton* button : {back, start_}) button->setMinimumWidth(kButtonWidth);

    // This signal also covers selection by keyboard. A click on another entry raises both this and
    // itemClicked, so the handler must tolerate running twice for one name.
    connect(installed_, &QListWidget::itemSelectionChanged, this, &ChartDatabasePage::ListInstalledDBsClick);
    // After an operation the database stays selected but is no longer current: a click on it picks it again.
    connect(installed_, &QListWidget::itemClicked, this, &ChartDatabasePage::ListInstalledDBsClick);
    connect(pick_installed_, &QPushButton::clicked, this, &ChartDatabasePage::btnDBOverrideClick);
    connect(back, &QPushButton::clicked, this, &ChartDatabasePage::btnReturnClick);
    connect(start_, &QPushButton::clicked, this, &ChartDatabasePage::btnDBExecuteClick);
    return Holding("TabDBDB", Column({title_, instruction_, source_row_, installed_caption_, installed_,
                                      Row({found_sign_, Column({found_header_, found_text_}), kStretch}), alternatives_,
                                      kStretch, Row({kStretch, pick_installed_, back, start_})}));
}

QWidget* ChartDatabasePage::MakeSourceRow() {
    drive_select_ = new DropDownBox([this] { DriveSelectDropDown(); });
    drive_select_->setObjectName("DriveSelect");
    // A mouse click on the box does not move the keyboard focus to it; the Tab key does.
    drive_select_->setFocusPolicy(Qt::TabFocus);
    QPushButton* browse = MakeButton("btnChartFolder", "Folder...", "Read the charts from any folder");
    // The activated signal comes from the user's choice and not from setCurrentIndex, so refilling
    // the box starts no analysis. It also comes when the same drive is chosen again, which lets a
    // drive be read anew after ResetPage.
    connect(drive_select_, &QComboBox::activated, this, &ChartDatabasePage::DriveSelectChange);
    connect(browse, &QPushButton::clicked, this, [this] {
        context_.ChooseFile({.mode = FileRequest::Mode::kFolder, .title = "Select the folder with the charts."},
                            [this](const QString& folder) {
                                drive_select_->setPlaceholderText(folder);
                                // The folder is no entry of the list. With no entry current the
                                // box shows the placeholder, here the folder's path, instead of a
                                // drive that is not the one being read.
                                drive_select_->setCurrentIndex(-1);
                                Analyse(folder);
                            });
    });
    QHBoxLayout* row = Row({drive_select_, browse});
    row->setStretch(0, 1);
    return Holding({}, row);
}

QWidget* ChartDatabasePage::MakeAlternatives() {
    // Radio buttons exclude one another by themselves only among siblings. These sit in separate
    // holder widgets, so the group is what keeps a single one checked.
    auto* group = new QButtonGroup(this);
    QVBoxLayout* column = Column({});
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        choices_[i] = MakeRadioButton(kChoiceTexts[i].name, kChoiceTexts[i].caption);
        choices_[i]->setFixedWidth(140);
        group->addButton(choices_[i]);
        // The holder lets ShowDatabaseChoices hide a button and its description together, through
        // the button's parentWidget.
        column->addWidget(Holding({}, Row({choices_[i], MakeLabel({}, kChoiceTexts[i].description), kStretch})));
    }
    protected_text_ = MakeParagraph(
        "txProtected", "This database is protected. In order to remove this database, you must insert the chart CD.");
    column->addWidget(protected_text_);
    return MakeSection({}, "Alternatives:", column);
}

void ChartDatabasePage::TabDBMainShow() {
    QStringList names;
    for (const TSetupDatabase& database : manager_.Installed()) names << database.name;
    done_mark_->setPixmap(Glyph("check").pixmap(kSignSize));
    // The mark tells that charts were installed once on this console, also after they were all removed again.
    done_mark_->setVisible(manager_.ChartsInstalled());
    // The first condition that holds decides. Missing system files come before missing charts,
    // since nothing can be installed without them. The text stays empty when charts were installed
    // once but none are left.
    status_->setText(
        !SetupManager::CanInstall()
            ? "C-Map system files are not installed. Run Holmvik installation again to install C-Map system files."
        : !manager_.ChartsInstalled()
            ? "At least one chart database must be installed to harddisk before Holmvik can be used."
        : names.isEmpty() ? QString()
                          : "Installed: " + names.join(", "));
}

void ChartDatabasePage::btnInstallMapsClick() {
    pages_->setCurrentIndex(kDatabasePage);
}

void ChartDatabasePage::TabDBDBShow() {
    // This has to precede FillInstalledList, which takes the list's height and whether it is
    // enabled from the mode.
    list_mode_ = false;
    FillInstalledList();
    FillDrives();
    drive_select_->setCurrentIndex(LikeliestDrive(drives_));
    // Setting the index above does not raise activated, so the analysis is started here.
    Analyse(drives_[LikeliestDrive(drives_)].root);
}

void ChartDatabasePage::btnReturnClick() {
    pages_->setCurrentIndex(kStartPage);
}

void ChartDatabasePage::DriveSelectChange(int index) {
    // An index of -1, meaning no entry, is dropped here along with one beyond the list.
    if (index < 0 || index >= std::ssize(drives_)) return;
    Analyse(drives_[index].root);
}

void ChartDatabasePage::DriveSelectDropDown() {
    const int chosen = drive_select_->currentIndex();
    FillDrives();
    // Filling an emptied box can make its first entry current, so the earlier index is put back.
    // After a folder was chosen it is -1, which keeps the folder's path in view. Nothing is
    // analysed again.
    drive_select_->setCurrentIndex(chosen);
}

void ChartDatabasePage::FillDrives() {
    drives_ = ListDrives(context_.platform);
    drive_select_->clear();
    for (const ChartDrive& drive : drives_) drive_select_->addItem(drive.text);
}

void ChartDatabasePage::Analyse(const QString& folder) {
    // The analysis runs to its end within this call and holds up the window meanwhile, hence the
    // wait cursor. Override cursors are stacked, so each set needs its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    manager_.AnalyseFolder(folder);
    QApplication::restoreOverrideCursor();
    ShowDatabaseChoices();
}

void ChartDatabasePage::btnDBOverrideClick() {
    list_mode_ = true;
    // Without this the database read from the medium would stay current, and the page would offer
    // operations on it before an entry of the list has been picked.
    manager_.ForgetCurrent();
    FillInstalledList();
    ShowDatabaseChoices();
}

void ChartDatabasePage::ListInstalledDBsClick() {
    // Outside list mode the list is for information only and must not change the current database.
    if (!list_mode_ || installed_->selectedItems().isEmpty()) return;
    const QString name = installed_->selectedItems().first()->data(Qt::UserRole).toString().trimmed();
    if (!name.isEmpty()) manager_.SelectInstalled(name);
    ShowDatabaseChoices();
}

void ChartDatabasePage::FillInstalledList() {
    // Clearing and filling must not reach ListInstalledDBsClick, which would change the current
    // database through the manager.
    const QSignalBlocker quiet(installed_);
    installed_->clear();
    for (const TSetupDatabase& database : manager_.Installed()) {
        // A default database "North" of edition 7 reads "North (7,Default)"; otherwise it reads
        // "North (7)".
        auto* item = new QListWidgetItem(
            Format("%s (%d%s)", database.name, database.edition, database.is_default ? ",Default" : ""));
        item->setData(Qt::UserRole, database.name);
        installed_->addItem(item);
    }
    const bool any = installed_->count() > 0;
    installed_->setVisible(any);
    installed_->setEnabled(list_mode_);
    installed_->setFixedHeight((list_mode_ ? kListModeRows : kListRows) * kControlHeight);
    installed_caption_->setText(any ? "Installed Databases" : "No chart databases installed.");
    // In list mode the instruction above already says what the list is, so the caption goes. It
    // stays when the list is empty, because it then carries the message that nothing is installed.
    installed_caption_->setVisible(!list_mode_ || !any);
}

void ChartDatabasePage::ReselectInstalled(const QString& name) {
    // With signals blocked the entry is highlighted but SelectInstalled is not called, so the
    // manager still has no current database. If no entry has the name, for instance after its
    // removal, nothing is selected.
    const QSignalBlocker quiet(installed_);
    for (int row = 0; row < installed_->count(); ++row) {
        QListWidgetItem* item = installed_->item(row);
        if (item->data(Qt::UserRole).toString() != name) continue;
        installed_->setCurrentItem(item);
        installed_->setFocus();
    }
}

void ChartDatabasePage::ShowDatabaseChoices() {
    title_->setText(list_mode_ ? "Select a Database" : "Read Chart Database CD");
    instruction_->setText(list_mode_ ? "Select an installed chart database." : "Select the CD-ROM drive.");
    source_row_->setVisible(!list_mode_);

    const DatabaseState state = manager_.State();
    const TSetupDatabase& database = manager_.Current();
    // This relies on the order of DatabaseState: values above kNotAnalysed mean that a database is
    // at hand. A value below it shows the warning sign and the "No Chart Database Found" header;
    // kNotAnalysed itself hides sign, header and text.
    const bool found = state > DatabaseState::kNotAnalysed;
    const DatabaseChoices choices = ChoicesFor(state, database, list_mode_);
    found_sign_->setPixmap(Glyph(found ? "check" : "warning").pixmap(kSignSize));
    found_header_->setText(
        found ? Format("%s: %s(%d)", list_mode_ ? "Selected" : "Found", database.name, database.edition)
              : "No Chart Database Found");
    found_text_->setText(choices.finding);
    for (QLabel* label : {found_sign_, found_header_, found_text_}) {
        label->setVisible(state != DatabaseState::kNotAnalysed);
    }
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const auto operation = static_cast<DatabaseOperation>(i);
        choices_[i]->parentWidget()->setVisible(std::ranges::count(choices.offered, operation) > 0);
        // Checking the proposed choice unchecks the others through the group. Where no operation
        // matches the proposal, the earlier check remains, possibly on a choice that is now
        // hidden.
        if (operation == choices.proposed) choices_[i]->setChecked(true);
    }
    // An empty offer is what marks a protected database here. The text lies inside the
    // alternatives section, so it also stays out of sight while nothing is found.
    protected_text_->setVisible(choices.offered.empty());
    alternatives_->setVisible(found);
    start_->setVisible(found);
    // Offered where the drive holds none to read.
    pick_installed_->setVisible(!list_mode_ && state == DatabaseState::kNoneFound && !manager_.Installed().empty());
}

void ChartDatabasePage::btnDBExecuteClick() {
    // A choice hidden since it was checked (a protected database offers none) is not carried out.
    const auto chosen = std::ranges::find_if(choices_, [](const QRadioButton* choice) {
        // ShowDatabaseChoices hides the holder and not the button, so the button's own hidden flag
        // would not tell. This test takes in the parents up to the window.
        return choice->isChecked() && choice->isVisibleTo(choice->window());
    });
    if (chosen == choices_.end()) return ResetPage();
    // The position in choices_ is the operation's value. It is kept in a member because ShowResult
    // needs it for the result text, which for an install or update comes long after this call.
    operation_ = static_cast<DatabaseOperation>(chosen - choices_.begin());
    const auto execute = [this] { Execute(); };
    if (operation_ == DatabaseOperation::kUpdate) {
        context_.prompts.Confirm("WARNING",
                                 "Updating the chart database will invalidate all purchased chart licenses. \n"
                                 "Subscription licenses will remain valid after the update. Proceed?",
                                 execute);
    } else if (operation_ == DatabaseOperation::kRemove) {
        context_.prompts.Confirm(
            "WARNING", "The chart database and all attached chart licenses will be erased from the harddisk! Proceed?",
            execute);
    } else {
        Execute();
    }
}

// Install and update open the wait window first, so that progress has a place to show, then start
// the work; their result arrives by Finished. The other two operations finish within the call and
// open no wait window.
void ChartDatabasePage::Execute() {
    const TSetupDatabase& database = manager_.Current();
    switch (operation_) {
        case DatabaseOperation::kInstall:
            wait_->ShowWaitWindow(Format("Installing %s(%d)", database.name, database.edition),
                                  "The chart Database is being copied to harddisk and registered. This operation may "
                                  "take a few minutes, please wait.");
            return manager_.InstallDatabase();
        case DatabaseOperation::kUpdate:
            wait_->ShowWaitWindow(Format("Updating %s to %d", database.name, database.edition),
                                  "The chart database is being updated to the new edition. This operation may take a "
                                  "few minutes, please wait.");
            return manager_.UpdateDatabase();
        case DatabaseOperation::kRemove: return ShowResult(manager_.RemoveDatabase());
        case DatabaseOperation::kSetDefault: return ShowResult(manager_.SetDefaultDatabase());
    }
}

void ChartDatabasePage::ShowResult(DatabaseResult result, const QString& details) {
    const bool done = result == DatabaseResult::kSuccess;
    // The wait window stays behind the result until that has been read.
    context_.prompts.Tell(done ? PromptIcon::Information : PromptIcon::Error, done ? "Completed" : "Error Encountered",
                          ResultText(operation_, result) + (details.isEmpty() ? "" : "\n\n" + details), [this] {
                              // This also runs after a removal or a change of default, where the
                              // wait window was not opened.
                              wait_->HideWaitWindow();
                              ResetPage();
                          });
}

void ChartDatabasePage::ResetPage() {
    const QList<QListWidgetItem*> picked = installed_->selectedItems();
    // The name is copied before the list is refilled, because FillInstalledList deletes the items
    // that the picked pointers refer to.
    const QString picked_name = picked.isEmpty() ? QString() : picked.first()->data(Qt::UserRole).toString();
    manager_.ForgetCurrent();
    FillInstalledList();
    if (list_mode_) ReselectInstalled(picked_name);
    ShowDatabaseChoices();
}

}  // namespace kestrova
