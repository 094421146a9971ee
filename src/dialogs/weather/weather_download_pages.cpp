/*
 * Runs the download of weather data as a chain of pages in one stacked widget: choose a request,
 * choose a folder for the request file when the protocol is email, follow the request, then load
 * the result. The state of the request lives in the manager (RequestPending, IsSubscriptionRequest
 * and the two status records), and the pages read it afresh instead of keeping a copy. Over a
 * connection the timer polls the manager; by email the operator feeds in reply files, and the
 * timer takes over for the final part. A request has to be made before ShowRequestActive runs,
 * because that method leaves for the file list unless RequestPending is set.
 */
#include "dialogs/weather/weather_download_pages.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeView>
#include <cmath>

#include <fmt/format.h>

#include "dialogs/weather/download_area.h"
#include "dialogs/weather/weather_connection_page.h"
#include "dialogs/weather/weather_request_page.h"
#include "dialogs/weather/weather_subscription_page.h"
#include "widgets/controls/controls.h"

namespace kestrova {

/// Ten dots round a circle, one of them lit: the request is being followed.
class ActivitySpiral : public QWidget {
public:
    static constexpr int kPositions = 10;

    ActivitySpiral() {
        setObjectName("WDAldsTimerActive");
        setFixedSize(36, 36);
    }
    int Position() const { return position_; }
    // Wraps from the last dot to the first: 8 goes to 9, and 9 goes to 0. The position stays a
    // valid dot index for paintEvent.
    void Step() {
        position_ = position_ + 1 >= kPositions ? 0 : position_ + 1;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(width() / 2.0, height() / 2.0);
        // The margin of 4 leaves room for the dots, whose own radius is 3. At the fixed size of 36
        // the circle has radius 18 - 4 = 14, so a dot reaches 17 from the centre and is not cut
        // off at the edge.
        const double radius = std::min(width(), height()) / 2.0 - 4;
        for (int i = 0; i < kPositions; ++i) {
            // Subtracting a quarter turn puts dot 0 at the top. Widget y grows downwards, so
            // rising angles run clockwise: dot 1 lies at -90 + 36 = -54 degrees, up and to the
            // right.
            const double angle = 2 * M_PI * i / kPositions - M_PI / 2;
            const QColor ink = palette().color(i == position_ ? QPalette::Highlight : QPalette::Mid);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * radius, 3, 3);
        }
    }

private:
    int position_ = 0;
};

namespace {

// Each tick moves the spiral by one dot, so a full turn of ten dots takes at least 5 seconds, and
// longer when the poll itself takes time, because the timer is stopped while it runs.
constexpr int kTimerInterval = 500;  // Milliseconds.
// The longest time that SetTreePath keeps bringing a folder back into view.
constexpr int kFollowFolderMs = 5000;
// This and the next constant are compared with the State that StatusState returns, whichever of
// the two status records it comes from.
constexpr int kStateReplyComing = 2;
constexpr int kStateWaitingForReplies = 1;
constexpr int kEnoughReplies = 90;  // Percent: from here the poll takes the request to its end.

// Ends a folder with exactly one added slash when it has none, so that a file name can be appended
// directly. An empty folder would turn into "/", the root, so a caller that can have no folder
// must test for that first.
QString Sep(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

QFileSystemModel* FolderModel(QObject* parent) {
    auto* model = new QFileSystemModel(parent);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model->setRootPath("/");
    return model;
}

QTreeView* FolderTree(const QString& name, QFileSystemModel* model) {
    auto* tree = Named<QTreeView>(name);
    tree->setModel(model);
    // Column 0 holds the folder name. The file system model's other columns are hidden, which
    // leaves a plain tree of names.
    for (int column = 1; column < model->columnCount(); ++column) tree->hideColumn(column);
    tree->header()->hide();
    return tree;
}

// Gives an empty string while no folder is current. The Prepare methods use that to tell whether a
// starting folder still has to be set.
QString TreePath(const QTreeView* tree, const QFileSystemModel* model) {
    return model->filePath(tree->currentIndex());
}

void SetTreePath(QTreeView* tree, QFileSystemModel* model, const QString& path) {
    // The model reports paths without a trailing slash, so "/data/wx/" has to become "/data/wx"
    // here. Otherwise the comparison in the follower would fail at once and the folder would not
    // be kept in view.
    const QString target = QDir::cleanPath(path);
    tree->setCurrentIndex(model->index(target));
    tree->scrollTo(tree->currentIndex(), QAbstractItemView::PositionAtCenter);
    // The folders above it are read and sorted in the background, each moving it down the tree: it is brought into
    // view again after each change, for a while, or until the operator chooses another folder.
    auto* follower = new QObject(tree);
    const auto follow = [tree, model, target, follower] {
        // A different current folder means that the operator, or a later SetTreePath, has moved
        // on. Deleting the follower also drops its connections, because it is their context
        // object, so the tree no longer jumps back.
        if (model->filePath(tree->currentIndex()) != target) return follower->deleteLater();
        tree->scrollTo(tree->currentIndex(), QAbstractItemView::PositionAtCenter);
    };
    // The scroll waits for the next turn of the event loop, so that the model and the tree have
    // finished the change that raised the signal. With the follower as context, a scroll still
    // waiting is dropped once the follower is gone.
    const auto soon = [follower, follow] { QTimer::singleShot(0, follower, follow); };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, follower, soon);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, follower, soon);
    QTimer::singleShot(kFollowFolderMs, follower, &QObject::deleteLater);
}

}  // namespace

WeatherDownloadPages::WeatherDownloadPages(QStackedWidget& data_pages, WeatherDownloadLinks links)
    : QObject(&data_pages), data_pages_(data_pages), links_(std::move(links)) {
    dl_timer_.setObjectName("DLTimer");
    dl_timer_.setInterval(kTimerInterval);
    connect(&dl_timer_, &QTimer::timeout, this, &WeatherDownloadPages::DLTimerTimer);
    request_page_ = new WeatherRequestPage(data_pages_, links_);
    subscription_page_ = new WeatherSubscriptionPage;
    config_page_ = new WeatherConnectionPage(links_.manager, [this] { ShowLastError(); });
    // The list is evaluated from left to right, so the assignments inside it build the last four
    // pages and store their pointers before the loop runs. Adding a page to the stack also hands
    // over its ownership.
    for (QWidget* page :
         std::initializer_list<QWidget*>{request_page_, subscription_page_, config_page_,
                                         save_request_page_ = MakeSaveRequestPage(), active_page_ = MakeActivePage(),
                                         reply_page_ = MakeReplyPage(), complete_page_ = MakeCompletePage()}) {
        data_pages_.addWidget(page);
    }
    connect(request_page_, &WeatherRequestPage::BackClicked, this, &WeatherDownloadPages::WDSbtnBackClick);
    connect(request_page_, &WeatherRequestPage::StartClicked, this, &WeatherDownloadPages::WDSbtnStartClick);
    connect(request_page_, &WeatherRequestPage::ConfigClicked, this, &WeatherDownloadPages::WDSbtnConfigClick);
    connect(request_page_, &WeatherRequestPage::ShowSubscriptionClicked, this,
            &WeatherDownloadPages::WDSbtnShowSubClick);
    connect(subscription_page_, &WeatherSubscriptionPage::BackClicked, this, &WeatherDownloadPages::ShowRequestPage);
    connect(config_page_, &WeatherConnectionPage::Done, this, &WeatherDownloadPages::ShowRequestPage);
    // The manager reaches these pages through this pointer, so the destructor has to take it back.
    if (links_.manager != nullptr) links_.manager->Dialog = this;
}

WeatherDownloadPages::~WeatherDownloadPages() {
    // The pointer is cleared only while it still points here. If another object has registered
    // itself since, its registration is left alone.
    if (links_.manager != nullptr && links_.manager->Dialog == this) links_.manager->Dialog = nullptr;
}

// ---- Building the pages ----

QWidget* WeatherDownloadPages::MakeSaveRequestPage() {
    request_dirs_ = FolderModel(this);
    request_tree_ = FolderTree("WDSVaxdDirectory", request_dirs_);
    auto* instructions =
        MakeLabel("WDSVlblInstructions", "Specify the directory where the request file should be saved.");
    instructions->setWordWrap(true);
    auto* select = MakeButton("WDSVbtnSelect", "Select");
    auto* cancel = MakeButton("WDSVbtnCancel", "Cancel");
    connect(select, &QPushButton::clicked, this, [this] { WDSVbtnSelectClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { ShowRequestPage(); });
    auto* page = Named<QWidget>("TabDataSaveReq");
    page->setLayout(Row({request_tree_, Column({MakeLabel("WDSVlblCaption", "Save Request File", TextStyle::kHeading),
                                                instructions, kStretch, Row({kStretch, select, cancel})})}));
    return page;
}

QWidget* WeatherDownloadPages::MakeActivePage() {
    active_caption_ = MakeLabel("WDAlblCaption");
    active_caption_->setAlignment(Qt::AlignCenter);
    progress_ = Named<QProgressBar>("WDAprbProgress");
    progress_->setRange(0, 100);
    spiral_ = new ActivitySpiral;
    // Hidden until DLTimerTimer first runs with this page showing.
    spiral_->hide();
    request_file_info_ = MakeLabel("WDAlblReqFileInfo");
    instructions_ = MakeLabel("WDAlblInstructions");
    for (QLabel* label : {request_file_info_, instructions_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    load_continue_ = MakeButton("WDAbtnLoadContinue", "Continue Download");
    cancel_ = MakeButton("WDAbtnCancel", "Cancel Download");
    connect(load_continue_, &QPushButton::clicked, this, [this] { WDAbtnLoadContinueClick(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { WDAbtnCancelClick(); });
    auto* page = Named<QWidget>("TabDataReqActive");
    page->setLayout(Column({active_caption_, Row({progress_, spiral_}), request_file_info_, instructions_, kStretch,
                            Row({kStretch, load_continue_, cancel_, kStretch})}));
    return page;
}

QWidget* WeatherDownloadPages::MakeReplyPage() {
    reply_dirs_ = FolderModel(this);
    reply_tree_ = FolderTree("WDLRaxdDirectory", reply_dirs_);
    // The connection goes to the selection model, which setModel replaces. It must therefore come
    // after FolderTree has set the model, or it would listen to an object that the tree no longer
    // uses.
    connect(reply_tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { WDLRaxdDirectoryChange(); });
    reply_files_ = Named<QListWidget>("WDLRlsbFiles");
    reply_files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* select = MakeButton("WDLRbtnSelect", "Select");
    auto* cancel = MakeButton("WDLRbtnCancel", "Cancel");
    connect(select, &QPushButton::clicked, this, [this] { WDLRbtnSelectClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { ShowPage(active_page_); });
    auto* page = Named<QWidget>("TabDataLoadResponse");
    page->setLayout(Row({reply_tree_, Column({MakeLabel("WDLRlblCaption", "Select one or more Response Files"),
                                              reply_files_, Row({kStretch, select, cancel})})}));
    return page;
}

QWidget* WeatherDownloadPages::MakeCompletePage() {
    auto* caption = MakeLabel("WDRClblCaption", "Download Complete", TextStyle::kHeading);
    files_caption_ = MakeLabel("WDRClblFilesCaption");
    file1_ = MakeLabel("WDRClblFile1");
    file2_ = MakeLabel("WDRClblFile2");
    for (QLabel* label : {caption, files_caption_, file1_, file2_}) label->setAlignment(Qt::AlignCenter);
    files_caption_->setWordWrap(true);
    load_return_ = MakeButton("WDRCbtnLoadReturn", "Load and Return");
    auto* back = MakeButton("WDRCbtnReturn", "Return");
    connect(load_return_, &QPushButton::clicked, this, [this] { WDRCbtnLoadReturnClick(); });
    connect(back, &QPushButton::clicked, this, [this] {
        if (links_.show_file_list) links_.show_file_list();
    });
    auto* page = Named<QWidget>("TabDataReqComplete");
    page->setLayout(
        Column({caption, files_caption_, file1_, file2_, kStretch, Row({kStretch, load_return_, back, kStretch})}));
    return page;
}

// ---- Helpers ----

bool WeatherDownloadPages::ManagerReady() const {
    return links_.manager != nullptr && links_.manager->Initialized;
}

void WeatherDownloadPages::ShowPage(QWidget* page) {
    data_pages_.setCurrentWidget(page);
}

void WeatherDownloadPages::ShowLastError() {
    if (links_.manager == nullptr) return;
    if (links_.show_message) links_.show_message(links_.manager->LastError);
    // Cleared once shown, so that a later failure without a text of its own does not repeat this
    // one.
    links_.manager->LastError.clear();
}

bool WeatherDownloadPages::Email() const {
    return links_.manager != nullptr && links_.manager->Config.ProtocolType == kProtocolEmail;
}

// This method, StatusPercentage and StatusError choose between the two status records by
// IsSubscriptionRequest. They use the manager without testing it, so a caller must have made sure
// that there is one.
int WeatherDownloadPages::StatusState() const {
    return links_.manager->IsSubscriptionRequest ? links_.manager->SubRequest.State
                                                 : links_.manager->ResponseState.State;
}

int WeatherDownloadPages::StatusPercentage() const {
    const int percentage = links_.manager->IsSubscriptionRequest ? links_.manager->SubRequest.Percentage
                                                                 : links_.manager->ResponseState.Percentage;
    // A progress bar ignores values outside its range, so the percentage is forced into 0 to 100:
    // -5 becomes 0 and 130 becomes 100.
    return std::clamp(percentage, 0, 100);
}

QString WeatherDownloadPages::StatusError() const {
    return links_.manager->IsSubscriptionRequest ? links_.manager->SubRequest.Error
                                                 : links_.manager->ResponseState.Error;
}

QString WeatherDownloadPages::KindWord() const {
    return links_.manager != nullptr && links_.manager->IsSubscriptionRequest ? "Subscription" : "Weather forecast";
}

QString WeatherDownloadPages::EmailInstructions(bool first) const {
    return QString(first ? "Send the request file by email to  '"
                         : "Send the previously generated request file by email to  '") +
           kDataCentreMailAddress +
           "'.  Complete the download process by importing the reply files received using the 'Load Reply Files' "
           "button.";
}

// ---- Opening and leaving ----

void WeatherDownloadPages::ShowRequestPage() {
    ShowPage(request_page_);
    request_page_->FillRequestPage();
}

void WeatherDownloadPages::WDSbtnBackClick() {
    if (!ManagerReady()) return;
    request_page_->EndSelectionAndFrames();
    if (links_.show_file_list) links_.show_file_list();
}

void WeatherDownloadPages::OpenDownload() {
    if (!ManagerReady()) return;
    // A request still pending from earlier is taken up again instead of a new one being offered.
    // The page is switched first because ShowRequestActive may itself move on to the file list.
    if (links_.manager->RequestPending) {
        ShowPage(active_page_);
        ShowRequestActive(false);
        return;
    }
    ShowRequestPage();
}

void WeatherDownloadPages::LeaveDownload() {
    // Only the polling ends here. RequestPending is not touched, so OpenDownload can return to a
    // request that is still pending.
    dl_timer_.stop();
    request_page_->LeaveRequestPage();
}

void WeatherDownloadPages::WDSbtnStartClick() {
    if (links_.manager == nullptr) {
        if (links_.show_message) links_.show_message("Weather download components not initialized!");
        return;
    }
    WeatherDLManager& manager = *links_.manager;
    // Forgets the file of an earlier request. ShowRequestActive would otherwise announce that file
    // as the one just saved.
    request_file_name_.clear();
    request_folder_.clear();
    subscription_request_ = false;
    const int model = request_page_->SelectedModel();
    const auto fail = [this](const QString& text) {
        if (links_.show_message) links_.show_message(text);
    };
    const auto started = [this] {
        ShowPage(active_page_);
        ShowRequestActive(true);
    };
    if (model == kSubscriptionItem) {
        subscription_request_ = true;
        request_page_->EndSelectionAndFrames();
        // By email nothing is requested yet. The folder page comes first, and WDSVbtnSelectClick
        // makes the request, telling by subscription_request_ which kind it is.
        if (Email()) {
            ShowPage(save_request_page_);
            PrepareRequestDirectory();
            return;
        }
        if (manager.RequestSubscription() < 0) return ShowLastError();
        started();
        dl_timer_.start();
        return;
    }
    WeatherRequest request;
    // BuildRequest answers with the text of the problem, or an empty string when the request is
    // complete. The selection and the frames on the chart are ended only after this check and the
    // save have succeeded.
    if (const QString problem = request_page_->BuildRequest(request); !problem.isEmpty()) return fail(problem);
    if (!request.SaveToFile(manager.WeatherFolder + "/DCAM/PrevRequest.xml"))
        return fail("Could not save selections to file!");
    request_page_->EndSelectionAndFrames();
    if (Email()) {
        ShowPage(save_request_page_);
        // Kept because the local request is gone by the time the operator has picked a folder.
        pending_request_ = request;
        PrepareRequestDirectory();
        return;
    }
    // The request is made before the page is filled, since ShowRequestActive needs RequestPending.
    // After a failure neither the active page nor the timer is started.
    if (manager.RequestData(request) < 0) return ShowLastError();
    started();
    dl_timer_.start();
}

// ---- The subscription and connection pages ----

void WeatherDownloadPages::WDSbtnShowSubClick() {
    request_page_->EndSelectionAndFrames();
    ShowPage(subscription_page_);
    // Without a manager the page is given a null subscription, and without a clock the day count
    // 0.
    subscription_page_->ShowSubscriptionDetails(links_.manager != nullptr ? &links_.manager->Subscription : nullptr,
                                                links_.now ? links_.now() : 0);
}

void WeatherDownloadPages::WDSbtnConfigClick() {
    request_page_->EndSelectionAndFrames();
    ShowPage(config_page_);
    config_page_->LoadConnectionPage();
}

// ---- The request under way ----

void WeatherDownloadPages::PrepareRequestDirectory() {
    // The tree takes the palette of the scheme; it opens where the last request file went.
    if (TreePath(request_tree_, request_dirs_).isEmpty() && links_.manager != nullptr)
        SetTreePath(request_tree_, request_dirs_, links_.manager->WeatherFolder);
}

void WeatherDownloadPages::SetRequestDirectory(const QString& path) {
    SetTreePath(request_tree_, request_dirs_, path);
}

void WeatherDownloadPages::WDSVbtnSelectClick() {
    if (links_.manager == nullptr) return;
    const QString chosen = TreePath(request_tree_, request_dirs_);
    // No chosen folder stays an empty string. Passed through Sep it would become "/", the root of
    // the file system.
    request_folder_ = chosen.isEmpty() ? QString() : Sep(chosen);
    const int result =
        subscription_request_ ? links_.manager->RequestSubscription() : links_.manager->RequestData(pending_request_);
    if (result < 0) {
        ShowLastError();
        ShowRequestPage();
        return;
    }
    // The timer is not started here: by email, progress comes from the reply files that the
    // operator loads.
    ShowPage(active_page_);
    ShowRequestActive(true);
}

void WeatherDownloadPages::RequestFileSaved(const QString& name, const QString& folder) {
    request_file_name_ = name;
    request_folder_ = Sep(folder);
    // The line is added at once only if the active page already shows. If the file is saved while
    // the folder page is still up, the stored name and folder are enough, and ShowRequestActive
    // writes the line when it fills the page.
    if (data_pages_.currentWidget() == active_page_ && request_file_info_->isHidden() &&
        (!links_.data_page_shown || links_.data_page_shown())) {
        request_file_info_->setText(QString("Request file '%1' was saved to '%2'.").arg(name, request_folder_));
        request_file_info_->show();
    }
}

void WeatherDownloadPages::ShowRequestActive(bool just_started) {
    if (!ManagerReady()) return;
    if (!links_.manager->RequestPending) {
        if (links_.show_file_list) links_.show_file_list();
        return;
    }
    // Both texts belong to email requests. They are hidden first so that nothing from an earlier
    // request remains, and the email branch shows them again as needed.
    request_file_info_->hide();
    instructions_->hide();
    progress_->setValue(just_started ? 0 : StatusPercentage());
    const QString kind = KindWord();
    if (Email()) {
        active_caption_->setText(just_started
                                     ? QString("%1 request genererated, waiting for response file(s)...").arg(kind)
                                     : QString("%1 request in progress, waiting for response file(s)...").arg(kind));
        load_continue_->setText("Load Reply Files");
        load_continue_->setEnabled(true);
        instructions_->setText(EmailInstructions(just_started));
        instructions_->show();
        const QString path = request_folder_ + request_file_name_;
        // The saved file is announced only for a fresh request, and only when RequestFileSaved has
        // supplied a name and the file really exists on disk.
        if (just_started && !request_file_name_.isEmpty() && QFileInfo(path).isFile()) {
            request_file_info_->setText(
                QString("Request file '%1' was saved to '%2'.").arg(request_file_name_, request_folder_));
            request_file_info_->show();
        }
    } else {
        active_caption_->setText(just_started
                                     ? QString("%1 request sent to server, waiting for response...").arg(kind)
                                     : QString("%1 request is pending, continue or cancel download...").arg(kind));
        load_continue_->setText("Continue Download");
        // A request just sent is followed by the timer, so there is nothing to continue. One found
        // pending has no timer running and waits for this button.
        load_continue_->setEnabled(!just_started);
    }
}

void WeatherDownloadPages::WDAbtnLoadContinueClick() {
    if (!ManagerReady()) return;
    if (Email()) {
        ShowPage(reply_page_);
        PrepareReplyDirectory();
        return;
    }
    if (links_.manager->ContinueRequest() < 0) return ShowLastError();
    // Disabled while the timer polls; DLTimerTimer enables it again when the data centre cannot be
    // reached.
    load_continue_->setEnabled(false);
    dl_timer_.start();
}

void WeatherDownloadPages::WDAbtnCancelClick() {
    if (!ManagerReady()) return;
    // The timer stops before the request is cancelled, so that no poll is started for a request
    // being given up.
    dl_timer_.stop();
    spiral_->hide();
    if (links_.manager->CancelRequest() < 0) ShowLastError();
    if (links_.show_file_list) links_.show_file_list();
}

void WeatherDownloadPages::DLTimerTimer() {
    if (links_.manager == nullptr) {
        dl_timer_.stop();
        return;
    }
    WeatherDLManager& manager = *links_.manager;
    const bool active_shown = data_pages_.currentWidget() == active_page_;
    if (active_shown) spiral_->show();
    spiral_->Step();
    bool keep = true;
    // Stopped for the length of the poll, so that it cannot fire again if the poll processes
    // events. Each way out below then decides whether polling goes on, and a plain return leaves
    // it stopped.
    dl_timer_.stop();
    const int result = manager.TimerMethod(keep);
    if (result < 0) {
        // The data centre's own reason, when it gave one, says more than what failed after it.
        if (const QString error = StatusError(); !error.isEmpty() && result != download_result::kTransport)
            manager.LastError = error;
        ShowLastError();
        if (result == download_result::kTransport) {
            // The data centre could not be reached: the request stays ordered and waits for "Continue Download".
            spiral_->hide();
            if (!Email()) {
                load_continue_->setText("Continue Download");
                load_continue_->setEnabled(true);
                active_caption_->setText(
                    QString("%1 request is pending, continue or cancel download...").arg(KindWord()));
            }
            // Returning here skips the clearing of RequestPending at the end, which is what allows
            // the request to be continued later.
            return;
        }
    } else {
        progress_->setValue(StatusPercentage());
        if (StatusState() == kStateReplyComing) {
            active_caption_->setText(Email() ? "Response file(s) loaded, wating for more..."
                                             : "Response received from server, downloading...");
        }
        const QString error = StatusError();
        if (!error.isEmpty() && links_.show_message) links_.show_message(error);
        // By email there is nothing to poll until more reply files are loaded, so the timer stays
        // off. At 89 percent this returns; at 90 polling goes on, the same limit at which
        // WDLRbtnSelectClick starts the timer.
        if (StatusState() == kStateWaitingForReplies && Email() && StatusPercentage() < kEnoughReplies) {
            spiral_->hide();
            return;
        }
        // A request that ended with the data centre's error is no success: its message stays, no completion page.
        if (!keep && error.isEmpty()) {
            ShowPage(complete_page_);
            ShowDownloadComplete();
        }
    }
    if (keep) {
        dl_timer_.start();
        return;
    }
    spiral_->hide();
    // Cleared last, because the status methods and KindWord used above depend on
    // IsSubscriptionRequest.
    manager.IsSubscriptionRequest = false;
    manager.RequestPending = false;
}

void WeatherDownloadPages::PrepareReplyDirectory() {
    if (!ManagerReady()) return;
    // A folder chosen earlier is kept; only an empty choice falls back to the weather folder.
    // Setting it changes the current index, which fills the file list as well.
    if (TreePath(reply_tree_, reply_dirs_).isEmpty())
        SetTreePath(reply_tree_, reply_dirs_, links_.manager->WeatherFolder);
}

QString WeatherDownloadPages::ReplyDirectory() const {
    return TreePath(reply_tree_, reply_dirs_);
}

void WeatherDownloadPages::SetReplyDirectory(const QString& path) {
    SetTreePath(reply_tree_, reply_dirs_, path);
    // Called directly because the tree sends no change signal when the folder was already current.
    // After a real change the list is filled twice, which does no harm since it is cleared first.
    WDLRaxdDirectoryChange();
}

void WeatherDownloadPages::WDLRaxdDirectoryChange() {
    reply_files_->clear();
    const QDir folder(ReplyDirectory());
    // One pass for each pattern puts the .jwp files before the .dat files, sorted by name within
    // each group: b.jwp, a.dat and a.jwp are listed as a.jwp, b.jwp, a.dat.
    for (const char* pattern : {"*.jwp", "*.dat"}) {
        reply_files_->addItems(folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
    }
}

void WeatherDownloadPages::WDLRbtnSelectClick() {
    if (!ManagerReady()) return;
    WeatherDLManager& manager = *links_.manager;
    ShowPage(active_page_);
    const QString folder = Sep(ReplyDirectory());
    for (int row = 0; row < reply_files_->count(); ++row) {
        const int result = manager.ContinueRequest(folder + reply_files_->item(row)->text());
        // The first failure ends the import, and the files after it are not handed over.
        if (result < 0) return ShowLastError();
        if (result == download_result::kNothingNew) continue;
        // While the request is still pending, the file was only one part of the reply, so progress
        // is updated and the next file follows.
        if (manager.RequestPending) {
            const QString error = StatusError();
            if (!error.isEmpty()) {
                if (links_.show_message) links_.show_message(error);
                return;
            }
            progress_->setValue(StatusPercentage());
            if (StatusState() == kStateReplyComing)
                active_caption_->setText("Response file(s) loaded, wating for more...");
            // From 90 percent the timer polls the request to its end, while the loop still hands
            // over the remaining files.
            if (StatusPercentage() >= kEnoughReplies) dl_timer_.start();
            continue;
        }
        // The request ended with this file.
        const QString error =
            !manager.SubRequest.Error.isEmpty() ? manager.SubRequest.Error : manager.ResponseState.Error;
        // The error is taken from either record, the subscription's first, instead of through
        // StatusError. It therefore does not depend on IsSubscriptionRequest now that the request
        // has ended.
        if (!error.isEmpty()) {
            if (links_.show_message) links_.show_message(error);
            return;
        }
        // An earlier file in this same loop may have started the timer.
        dl_timer_.stop();
        ShowPage(complete_page_);
        ShowDownloadComplete();
        return;
    }
}

QString WeatherDownloadPages::FileLine(const WeatherFileInfo& file) const {
    return QString("%1  (Start Date %2, %3 %4)")
        .arg(file.Name, QLocale().toString(FromDayCount(file.StartDate).date(), QLocale::ShortFormat))
        .arg(file.Period)
        .arg(file.Period == 1 ? "day" : "days");
}

void WeatherDownloadPages::ShowDownloadComplete() {
    if (!ManagerReady()) return;
    WeatherDLManager& manager = *links_.manager;
    files_caption_->setText(
        "The following weather forecasts have been successfully downloaded. Press 'Load and Return' to load these "
        "forecasts and  return.");
    files_caption_->show();
    const std::vector<WeatherFileInfo>& files = manager.NewWeatherFiles;
    // With no new weather files, the download is taken to be a subscription. It is read from its
    // file into the manager here, and the file lines and the load button are hidden as there is no
    // forecast to load.
    if (files.empty()) {
        const bool imported =
            manager.Subscription.LoadFromFile(manager.WeatherFolder + "/Subscription/Subscription.xml");
        files_caption_->setText(imported ? "The subscription data was successfully downloaded."
                                         : "The subscription data was successfully downloaded, but import of the data "
                                           "failed!");
        file1_->hide();
        file2_->hide();
        load_return_->hide();
        return;
    }
    file1_->setText(FileLine(files[0]));
    file1_->show();
    // The page has room for two files, so a third or later one would not be listed. The visibility
    // is set either way, because the label may still show a file from an earlier download.
    file2_->setVisible(files.size() >= 2);
    if (files.size() >= 2) file2_->setText(FileLine(files[1]));
    // The subscription case hides this button, so it has to be shown again here.
    load_return_->show();
}

void WeatherDownloadPages::WDRCbtnLoadReturnClick() {
    if (!ManagerReady() || !links_.load_file) return;
    const std::vector<WeatherFileInfo>& files = links_.manager->NewWeatherFiles;
    // Cyclones are told by the extension alone, in upper or lower case.
    const auto is_cyclones = [](const QString& path) { return QFileInfo(path).suffix().toUpper() == "XML"; };
    // Every file that is not cyclones counts as a forecast: the load tells a GRIB file by what it holds.
    const auto is_forecast = [&](const QString& path) {
        // Below version 500 only the extension GRB counts as a forecast. From 500 on, anything
        // that is not XML does.
        return !is_cyclones(path) && (ChartSdkVersion >= 500 || QFileInfo(path).suffix().toUpper() == "GRB");
    };
    if (files.empty()) return;
    // Copies: a load may change the manager's lists.
    const QString first = files[0].FileName;
    const QString second = files.size() >= 2 ? files[1].FileName : QString();
    // An empty second name, whether there is no second file or its path is blank, is handled as a
    // single file.
    if (second.isEmpty()) {
        if (first.isEmpty() || (!is_cyclones(first) && !is_forecast(first))) return;
        links_.load_file(first);
        return;
    }
    // With cyclones among the two files, they are loaded first and the forecast after them,
    // whatever their order in the list: for a.grb and b.xml, b.xml goes first. If both are XML,
    // only the first is loaded, since the other is no forecast.
    if (is_cyclones(first) || is_cyclones(second)) {
        const QString& cyclones = is_cyclones(first) ? first : second;
        const QString& other = is_cyclones(first) ? second : first;
        links_.load_file(cyclones);
        if (is_forecast(other)) links_.load_file(other);
        return;
    }
    // Of two files without cyclones only one is loaded, the first that counts as a forecast. Below
    // version 500, a.bin and b.grb lead to b.grb.
    if (is_forecast(first)) {
        links_.load_file(first);
    } else if (is_forecast(second)) {
        links_.load_file(second);
    }
}

}  // namespace kestrova
