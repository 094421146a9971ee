/*
 * Takes pictures of the screen and lists, shows and exports them, with the file name as the sole
 * record of when each was taken. ListScreenshots turns names back into times, FillList puts them
 * into entries_ and the list widget row for row, and a selection is resolved through entries_
 * again before it is shown or exported. One button takes a picture while the list is closed and
 * exports while it is open, so listed_ governs captions and actions alike. After entries_ or
 * listed_ changes Update has to run, as it derives visibility, captions and size from them.
 */
#include "dialogs/system/screen_dlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/language/language_file.h"
#include "core/screen/screenshot.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "widgets/controls/controls.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

constexpr int kMostListed = 100;
// Twelve digits plus the four characters of ".jpg".
constexpr qsizetype kNameLength = 16;
constexpr int kRowHeight = 22;
constexpr int kTallestList = 500;
constexpr int kCenturyBase = 2000;

/// A two-digit field; -1 when it is none.
int Field(const QString& name, int at) {
    bool ok = false;
    const int value = name.mid(at, 2).toInt(&ok);
    return ok ? value : -1;
}

}  // namespace

// Two digits per field, largest unit first, make name order the same as time order, which
// ListScreenshots relies on. 28 September 2015, 23:45:35 gives 150928234535.jpg. The year must lie
// in 2000 to 2099: 2100 would print as 100, and the name would then be skipped for its length. Two
// pictures within one second get the same name.
QString ScreenshotName(const QDateTime& time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    return QString::asprintf("%02d%02d%02d%02d%02d%02d.jpg", date.year() - kCenturyBase, date.month(), date.day(),
                             clock.hour(), clock.minute(), clock.second());
}

std::vector<ScreenshotEntry> ListScreenshots(const QString& folder) {
    std::vector<ScreenshotEntry> entries;
    const QStringList names = QDir(folder).entryList({"*.jpg"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        bool date_ok = false;
        bool time_ok = false;
        if (name.size() != kNameLength) continue;
        name.mid(0, 6).toInt(&date_ok);
        name.mid(6, 6).toInt(&time_ok);
        if (!date_ok || !time_ok) continue;
        int fields[6];
        bool all = true;
        for (int i = 0; i < 6; ++i) all = all && (fields[i] = Field(name, 2 * i)) != -1;
        // A name that gives no date is dropped here, so that every row shows its own file.
        const QDateTime time(QDate(fields[0] + kCenturyBase, fields[1], fields[2]),
                             QTime(fields[3], fields[4], fields[5]));
        if (!all || !time.isValid()) continue;
        entries.push_back({name, time});
    }
    // The entries run oldest first, so the surplus comes off the front: of 103 pictures the first
    // 3 go and the newest 100 stay.
    if (entries.size() > kMostListed) entries.erase(entries.begin(), entries.end() - kMostListed);
    return entries;
}

// The month comes from the C locale, so it does not change with the computer's language. The tab
// parts date from time; FillList puts blanks in its place.
QString ScreenshotLabel(const QDateTime& time) {
    const QLocale c = QLocale::c();
    return QString::asprintf("%02d.", time.date().day()) + c.monthName(time.date().month(), QLocale::ShortFormat) +
           QString::asprintf(" %02d\t", time.date().year() % 100) + time.time().toString("hh:mm:ss");
}

// With a single name the full path in `chosen` is used, so that picture can be renamed; with
// several only its folder counts. `copied` keeps the number finished before a failure, and the
// files already written stay.
ExportOutcome ExportScreenshots(const QString& folder, const QStringList& names, const QString& chosen) {
    ExportOutcome outcome;
    const QString target_folder = QFileInfo(chosen).absolutePath();
    for (const QString& name : names) {
        const QString target = names.size() < 2 ? chosen : target_folder + '/' + name;
        QFile source(folder + '/' + name);
        // QFile::copy never overwrites, so an older file at the target has to go first. A target
        // that is the source itself is left alone, because removing it would destroy the picture;
        // the copy then fails and ends the export.
        if (QFile::exists(target) && QFileInfo(target) != QFileInfo(source) && !QFile::remove(target)) {
            outcome.error = QFile(target).errorString();
            break;
        }
        if (!source.copy(target)) {
            outcome.error = source.errorString();
            break;
        }
        ++outcome.copied;
    }
    return outcome;
}

QString SaveScreenshot(const ProgramFolder& folder, const QDateTime& now) {
    // Without a primary screen the pixmap stays null and takes the same way out as a grab that
    // failed.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    if (picture.isNull()) return "The screen cannot be read";
    if (!SaveScreenshot(folder, picture.toImage(), now)) return "The picture cannot be written";
    return {};
}

// Two buttons take their first captions from captions_, which must stay declared before them in
// the class, because members are initialised in the order of declaration.
TScreenDlg::TScreenDlg(PanelHost& host, const ProgramFolder& folder, Prompts& prompts, PictureViewer viewer,
                       TakeScreenshot take)
    : FloatingWindow(host, "ScreenDlg", "Screenshots"),
      folder_(folder),
      prompts_(prompts),
      viewer_(std::move(viewer)),
      take_(std::move(take)),
      list_(new QListWidget),
      list_button_(MakeButton("ButtonList", captions_.show_list)),
      show_button_(MakeButton("ButtonShowScreen", "Show")),
      screenshot_button_(MakeButton("ButtonScreenshot", captions_.take)),
      close_button_(MakeButton("ButtonClose", "Close")) {
    list_->setObjectName("ListBoxScreens");
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* panel = new QWidget;
    panel->setObjectName("PanelBottom");
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {list_button_, show_button_, screenshot_button_, close_button_})
        buttons->addWidget(button);
    Body()->addWidget(list_, 1);
    Body()->addWidget(panel);
    SetDefaultButton(close_button_);

    connect(list_button_, &QPushButton::clicked, this, &TScreenDlg::ButtonListClick);
    connect(show_button_, &QPushButton::clicked, this, &TScreenDlg::ButtonShowScreenClick);
    connect(screenshot_button_, &QPushButton::clicked, this, &TScreenDlg::ButtonScreenshotClick);
    connect(close_button_, &QPushButton::clicked, this, &QWidget::hide);
    connect(list_, &QListWidget::itemSelectionChanged, this, &TScreenDlg::ListBoxScreensClick);
    // With entries_ still empty this leaves only the screenshot and Close buttons visible.
    Update();
    // Each showing starts with a closed list and a fresh look at the folder. FillList goes before
    // Update, which decides by entries_ whether there is anything to list.
    connect(this, &FloatingPanel::Shown, this, [this] {
        listed_ = false;
        FillList();
        Update();
    });
    connect(this, &FloatingPanel::Hidden, this, [this] {
        if (viewer_.hide) viewer_.hide();
    });
}

QString TScreenDlg::ScreensFolder() const {
    return folder_.Path("Screens");
}

bool TScreenDlg::ListShown() const {
    return listed_;
}

void TScreenDlg::Translate(const LanguageFile& file) {
    for (const auto& [key, caption] : {std::pair{"2", &captions_.show_list}, std::pair{"3", &captions_.hide_list},
                                       std::pair{"4", &captions_.take}, std::pair{"5", &captions_.export_}})
        *caption = file.Text("ScreenDlg", key, *caption);
    Update();
}

void TScreenDlg::FillList() {
    entries_ = ListScreenshots(ScreensFolder());
    // Clearing and selecting would otherwise run ListBoxScreensClick through itemSelectionChanged
    // in the middle of the refill. It is called once at the end instead, when the list and
    // entries_ agree again.
    const QSignalBlocker quiet(list_);
    list_->clear();
    int widest = 0;
    for (const ScreenshotEntry& entry : entries_) {
        auto* item = new QListWidgetItem(ScreenshotLabel(entry.time).replace('\t', "   "));
        item->setSizeHint(QSize(0, kRowHeight));
        list_->addItem(item);
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(item->text()));
    }
    // Every row's time shows whole, with room for the scroll bar.
    constexpr int kTextMargins = 12;
    list_->setMinimumWidth(widest + kTextMargins + 2 * list_->frameWidth() +
                           list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (!entries_.empty()) {
        list_->setCurrentRow(list_->count() - 1);
        list_->scrollToBottom();
    }
    ListBoxScreensClick();
}

void TScreenDlg::Update() {
    const bool any = !entries_.empty();
    // With no pictures the list button is hidden too, so an open list could not be closed by hand.
    if (!any) listed_ = false;
    list_button_->setVisible(any);
    const bool listed = ListShown();
    list_button_->setText(listed ? captions_.hide_list : captions_.show_list);
    list_->setVisible(listed);
    show_button_->setVisible(listed);
    screenshot_button_->setText(listed ? captions_.export_ : captions_.take);
    if (listed) {
        // Grows with the rows up to the limit: 22 rows need 488 pixels, while 23 would need 510
        // and get 500 with a scroll bar.
        list_->setFixedHeight(std::min(kRowHeight * static_cast<int>(entries_.size()) + 4, kTallestList));
    } else {
        // ListBoxScreensClick may have disabled the button for want of a selection, which does not
        // matter for taking a picture.
        screenshot_button_->setEnabled(true);
    }
    // The width only grows, while the height follows the list as it opens and closes.
    resize(std::max(width(), minimumSizeHint().width()), minimumSizeHint().height());
}

void TScreenDlg::ButtonListClick() {
    listed_ = !listed_;
    Update();
    // The selection may not have been judged while the list was closed, so the buttons are brought
    // up to date now.
    if (ListShown()) ListBoxScreensClick();
}

QStringList TScreenDlg::SelectedNames() const {
    QStringList names;
    // Walking the rows from the top gives the names oldest first, whatever order they were clicked
    // in.
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected() && row < static_cast<int>(entries_.size())) names << entries_[row].name;
    }
    return names;
}

// Export needs at least one picture and Show exactly one. While the viewer is open it follows each
// single selection without a press of Show.
void TScreenDlg::ListBoxScreensClick() {
    if (!ListShown()) return;
    const int selected = static_cast<int>(list_->selectedItems().size());
    screenshot_button_->setEnabled(selected > 0);
    show_button_->setEnabled(selected == 1);
    if (selected == 1 && viewer_.shown && viewer_.shown()) ShowInViewer(list_->row(list_->selectedItems().front()));
}

void TScreenDlg::ShowInViewer(int row) {
    // The row is -1 when the list has no current item.
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    const QString& name = entries_[row].name;
    // A picture that cannot be read leaves the viewer as it was.
    if (viewer_.show) viewer_.show(ScreensFolder() + '/' + name, name);
}

void TScreenDlg::ButtonShowScreenClick() {
    if (list_->selectedItems().size() > 1) return;
    ShowInViewer(list_->currentRow());
}

void TScreenDlg::ButtonScreenshotClick() {
    if (!ListShown()) {
        const QString error = take_ ? take_() : QString();
        if (!error.isEmpty()) prompts_.Tell(PromptIcon::Warning, "Screenshots", error);
        // The folder is read again even after a failure. After the first picture Update also
        // brings out the list button.
        FillList();
        Update();
        return;
    }
    const QStringList names = SelectedNames();
    if (names.isEmpty()) return;
    FileRequest request{.mode = FileRequest::Mode::kSave,
                        .title = "Export",
                        .folder = ScreensFolder(),
                        .patterns = {"*.jpg"},
                        .name = names.back(),
                        .types = {{"Jpg Image (*.jpg)", "*.jpg"}}};
    FileChooser::Choose(Host(), request, [this](const QString& chosen) { ExportTo(chosen); });
}

// Reads the selection anew, so it exports what is selected when the chooser answers, not what was
// selected when it opened.
void TScreenDlg::ExportTo(const QString& chosen) {
    const ExportOutcome outcome = ExportScreenshots(ScreensFolder(), SelectedNames(), chosen);
    // `copied` is captured by value because the warning prompt is handed this function, and
    // `outcome` ends with ExportTo. If the third of five copies fails, the reason is told and the
    // report speaks of 2 screenshots; with none copied it says nothing.
    const auto report = [this, copied = outcome.copied] {
        if (copied == 1) prompts_.Tell(PromptIcon::Information, "Holmvik", "Screenshot successfully exported.");
        if (copied > 1)
            prompts_.Tell(PromptIcon::Information, "Holmvik",
                          QString::asprintf("%d screenshots successfully exported.", copied));
    };
    if (outcome.error.isEmpty()) {
        report();
        return;
    }
    prompts_.Tell(PromptIcon::Warning, "Screenshot Export Error",
                  QString("Could not export screenshots\n Reason: %1").arg(outcome.error), report);
}

}  // namespace kestrova
