/*
 * Leads the user through a repair on a stack of pages above a log. Start looks for user data and
 * turns to the backup page or the error page; from the backup page, both copying and skipping
 * reach Begin after a confirmation, and Begin hands over to repair_. The repair reports back
 * through the RepairView overrides, which move the bar, set its text or switch to the error page.
 * destination_ and overwrite_confirmed_ carry the backup choice from one prompt to the next, since
 * the answers arrive in callbacks.
 */
#include "apps/scrubber/scrubber_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>

#include "userdata/repair/repair_folders.h"
#include "widgets/controls/controls.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

constexpr int kWidth = 608;
constexpr int kHeight = 457;
// The pages take a fixed 145 of this height, which leaves 75 for the margins, the spacing and the
// log.
constexpr int kLeastHeight = 220;

}  // namespace

// Members are built in the order the header declares them, so root_, log_ and detailed_ are ready
// when repair_ receives them. repair_ also gets *this before the page pointers are set, so nothing
// may call the view until this constructor has ended.
ScrubberWindow::ScrubberWindow(QString root, QString worker)
    : root_(std::move(root)),
      log_(root_, ": "),
      repair_(root_, std::move(worker), log_, *this, detailed_),
      pages_(Named<QStackedWidget>("PageControl")),
      error_text_(MakeLabel("LabelError")),
      progress_text_(MakeLabel("LabelProgress", "Ready to begin")),
      progress_(Named<QProgressBar>("ProgressBar")),
      detailed_box_(MakeCheckBox("CheckBoxDetailedLog", "Detailed log")),
      memo_(Named<QPlainTextEdit>("Memo")) {
    setObjectName("MainWin");
    setWindowTitle("scrubber - Holmvik / Kestrova data repair utility v1.04");
    setAutoFillBackground(true);
    // The width is the pages'; only the log grows downwards.
    setFixedWidth(kWidth);
    setMinimumHeight(kLeastHeight);
    resize(kWidth, kHeight);

    QLabel* welcome = MakeLabel("LabelWelcome",
                                "This utility will inspect your Holmvik / Kestrova user data files for "
                                "errors, and repair any problems found.");
    QPushButton* start = MakeButton("ButtonStart", "&Start");
    start->setDefault(true);
    QPushButton* quit = MakeButton("ButtonQuit", "&Exit");
    welcome_ = MakePage("TabSheetWelcome", welcome, {detailed_box_, start, quit});
    QLabel* advice = MakeLabel(
        "LabelBackup", "We strongly recommend that you make a backup copy of your user data before continuing.");
    QPushButton* do_backup = MakeButton("ButtonDoBackup", "&Backup");
    QPushButton* skip = MakeButton("ButtonSkipBackup", "&Skip");
    backup_ = MakePage("TabSheetBackup", advice, {do_backup, skip});
    QPushButton* exit = MakeButton("ButtonExit2", "&Exit");
    error_page_ = MakePage("TabSheetError", error_text_, {exit});
    progress_page_ = MakePage("TabSheetProgress", progress_text_, {});
    // MakePage has already placed the text and an empty button row, so the bar lands at the bottom
    // of the page.
    progress_page_->layout()->addWidget(progress_);
    progress_->setMinimum(0);
    for (QWidget* page : {welcome_, backup_, error_page_, progress_page_}) pages_->addWidget(page);
    pages_->setFixedHeight(145);

    memo_->setReadOnly(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = Column({pages_, memo_});
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    setLayout(layout);

    connect(start, &QPushButton::clicked, this, &ScrubberWindow::ButtonStartClick);
    connect(quit, &QPushButton::clicked, this, &ScrubberWindow::ButtonQuitClick);
    connect(exit, &QPushButton::clicked, this, &ScrubberWindow::ButtonQuitClick);
    connect(do_backup, &QPushButton::clicked, this, &ScrubberWindow::ButtonDoBackupClick);
    connect(skip, &QPushButton::clicked, this, &ScrubberWindow::ButtonSkipBackupClick);
    connect(detailed_box_, &QCheckBox::toggled, this, [this](bool on) { detailed_ = on; });
    log_.changed = [this] { ShowLog(); };
    pages_->setCurrentWidget(welcome_);
}

// The layout is installed on the page, so the text and controls become the page's children and are
// deleted with it. The first stretch holds the text at the top and the buttons at the bottom; the
// second pushes the buttons to the right.
QWidget* ScrubberWindow::MakePage(const char* name, QLabel* text, std::initializer_list<QWidget*> controls) {
    auto* page = Named<QWidget>(name);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* control : controls) row->addWidget(control);
    layout->addLayout(row);
    return page;
}

// Rewrites the whole memo at each change of the log. Setting the text resets the view, so the
// scroll to the end has to come after it.
void ScrubberWindow::ShowLog() {
    memo_->setPlainText(log_.Lines().join('\n'));
    memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
}

void ScrubberWindow::ButtonStartClick() {
    log_.AddLogLine("Searching for user data in '" + root_ + "/'");
    if (!HasUserData(root_)) {
        log_.AddLogLine("Holmvik / Kestrova user data not found.");
        ShowErrorPage(
            "Could not find any user data. Please check that you are running this utility from the correct "
            "directory");
        return;
    }
    pages_->setCurrentWidget(backup_);
}

// Begin runs only after both boxes are agreed to. The second box matches the one in AskToBegin,
// but its callback must also log the skipped backup before the repair adds its own lines.
void ScrubberWindow::ButtonSkipBackupClick() {
    boxes_.Confirm("Skip backup", "Are you sure you want to continue without\nbacking up your user data?", [this] {
        boxes_.Confirm(
            "Ready to begin", "The user data will now be inspected and repaired.",
            [this] {
                log_.AddLogLine("Backup of user data skipped.");
                Begin();
            },
            PromptButtons::OkCancel);
    });
}

// Serves both the button and BackUpTo. With a destination that is set but not confirmed it asks
// about overwriting; otherwise it opens the folder chooser.
void ScrubberWindow::ButtonDoBackupClick() {
    if (destination_ && !overwrite_confirmed_) {
        boxes_.Show({"Overwrite existing user data?", "The selected folder already contains user data. Overwrite?",
                     PromptIcon::Question, PromptButtons::YesNo},
                    [this](PromptAnswer answer) {
                        if (answer == PromptAnswer::Yes) {
                            overwrite_confirmed_ = true;
                            // BackUpTo receives a reference to the string inside destination_
                            // itself, so it must not reset destination_ while it still reads its
                            // argument.
                            BackUpTo(*destination_);
                            return;
                        }
                        // With the destination cleared, the call below skips the question and goes
                        // straight to the chooser.
                        destination_.reset();
                        ButtonDoBackupClick();
                    });
        return;
    }
    FileChooser::Choose(host_, {.mode = FileRequest::Mode::kFolder, .title = "Select backup destination"},
                        [this](const QString& folder) { BackUpTo(folder); });
}

void ScrubberWindow::BackUpTo(const QString& chosen) {
    if (!QFileInfo(chosen).isDir()) return;
    // A copy into the folders that the repair is about to rewrite would be none.
    if (IsInsideProgramFolder(chosen, root_)) {
        boxes_.Tell(PromptIcon::Warning, "Select backup destination",
                    "The backup cannot be kept inside the program folder or its data folders.\nPlease select a "
                    "different directory.");
        return;
    }
    // A confirmation holds for one folder only: a Yes for /a is dropped when /b is chosen, but
    // survives when /a comes back from the prompt. The comparison has to precede the assignment
    // below, or it would never see a difference.
    if (destination_ != chosen) overwrite_confirmed_ = false;
    destination_ = chosen;
    if (HasUserData(chosen) && !overwrite_confirmed_) {
        ButtonDoBackupClick();
        return;
    }
    const QString shown = chosen.endsWith('/') ? chosen : chosen + '/';
    QString error;
    if (!BackupUserData(root_, chosen, error)) {
        // The page stays on the backup, so another folder can be chosen or the backup skipped.
        log_.AddLogLine("Backup of user data to '" + shown + "' failed (" + error + ").");
        boxes_.Tell(PromptIcon::Warning, "",
                    "Backup of user data to the specified directory failed.\nPlease select a different directory.");
        return;
    }
    log_.AddLogLine("User data backup to '" + shown + "' succeeded.");
    AskToBegin();
}

void ScrubberWindow::AskToBegin() {
    boxes_.Confirm(
        "Ready to begin", "The user data will now be inspected and repaired.", [this] { Begin(); },
        PromptButtons::OkCancel);
}

void ScrubberWindow::Begin() {
    pages_->setCurrentWidget(progress_page_);
    // Starting at 1 keeps the maximum above zero even if no folder adds weight; a QProgressBar
    // whose minimum and maximum are both 0 shows a busy indicator instead of progress.
    int total = 1;
    for (int index = kReplayFolder; index <= kLastDataFolder; ++index) total += AddProgressWeight(index, root_);
    progress_->setMaximum(total);
    progress_->setValue(0);
    running_ = true;
    // Blocks the page's buttons, so that Begin cannot be entered again during the repair; the
    // callback undoes this and running_ together.
    setEnabled(false);
    repair_.RepairAllFolders([this] {
        running_ = false;
        setEnabled(true);
    });
}

void ScrubberWindow::SetProgressText(const QString& text) {
    progress_text_->setText(text);
}

void ScrubberWindow::AdvanceProgress(int steps) {
    // QProgressBar ignores a value outside its range, so the sum is capped: at 95 of 100, a step
    // of 10 gives 100, where an uncapped 105 would leave the bar at 95.
    progress_->setValue(std::min(progress_->value() + steps, progress_->maximum()));
}

void ScrubberWindow::ShowErrorPage(const QString& text) {
    error_text_->setText(text);
    pages_->setCurrentWidget(error_page_);
}

bool ScrubberWindow::IsErrorPageShown() const {
    return pages_->currentWidget() == error_page_;
}

void ScrubberWindow::Repaint() {
    // Paints at once, then lets waiting events run. User input is left in the queue, so no click
    // is handled in the middle of the caller's work.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kestrova
