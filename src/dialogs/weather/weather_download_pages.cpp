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
    void Step() {
        position_ = position_ + 1 >= kPositions ? 0 : position_ + 1;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(width() / 2.0, height() / 2.0);
        const double radius = std::min(width(), height()) / 2.0 - 4;
        for (int i = 0; i < kPositions; ++i) {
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

constexpr int kTimerInterval = 500;  // Milliseconds.
constexpr int kFollowFolderMs = 5000;
constexpr int kDroppedLines = 12;
constexpr int kStateReplyComing = 2;
constexpr int kStateWaitingForReplies = 1;
constexpr int kEnoughReplies = 90;  // Percent: from here the poll takes the request to its end.
constexpr int kDefaultTimeout = 30;
constexpr int kDefaultAttachment = 1000;
constexpr int kDefaultProxyPort = 3128;
constexpr int kProxyManual = 3;
constexpr char kSubscriptionSize[] = "Estimated Size: 27 kb";
constexpr char kSubscriptionDescription[] = "Download weather subscription data";
constexpr char kZoomOut[] = "Zoom out to a minimum of 1:500 000 to download weather data";

QString Sep(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

/// A whole decimal integer, or the fallback.
int WholeNumber(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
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
    for (int column = 1; column < model->columnCount(); ++column) tree->hideColumn(column);
    tree->header()->hide();
    return tree;
}

QString TreePath(const QTreeView* tree, const QFileSystemModel* model) {
    return model->filePath(tree->currentIndex());
}

void SetTreePath(QTreeView* tree, QFileSystemModel* model, const QString& path) {
    const QString target = QDir::cleanPath(path);
    tree->setCurrentIndex(model->index(target));
    tree->scrollTo(tree->currentIndex(), QAbstractItemView::PositionAtCenter);
    // The folders above it are read and sorted in the background, each moving it down the tree: it is brought into
    // view again after each change, for a while, or until the operator chooses another folder.
    auto* follower = new QObject(tree);
    const auto follow = [tree, model, target, follower] {
        if (model->filePath(tree->currentIndex()) != target) return follower->deleteLater();
        tree->scrollTo(tree->currentIndex(), QAbstractItemView::PositionAtCenter);
    };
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
    for (QWidget* page :
         {request_page_ = MakeRequestPage(), subscription_page_ = MakeSubscriptionPage(),
         config_page_ = MakeConfigPage(), save_request_page_ = MakeSaveRequestPage(), active_page_ = MakeActivePage(),
         reply_page_ = MakeReplyPage(), complete_page_ = MakeCompletePage()}) {
        data_pages_.addWidget(page);
    }
    if (links_.manager != nullptr) links_.manager->Dialog = this;
}

WeatherDownloadPages::~WeatherDownloadPages() {
    if (links_.manager != nullptr && links_.manager->Dialog == this) links_.manager->Dialog = nullptr;
}

// ---- Building the pages ----

QWidget* WeatherDownloadPages::MakeRequestPage() {
    model_ = MakeComboBox("WDScmbModel", {});
    model_desc_ = MakeLabel("WDSlblModelDesc");
    model_desc_->setWordWrap(true);
    period_ = MakeComboBox("WDScmbPeriod", {});
    time_step_ = MakeComboBox("WDScmbTimeStep", {});
    period_->setMaxVisibleItems(kDroppedLines);
    time_step_->setMaxVisibleItems(kDroppedLines);
    params_ = Named<QListWidget>("WDSclbParams");
    cyclones_ = MakeCheckBox("WDSchbCyclones", "Include Cyclones");
    params_caption_ = MakeLabel("WDSlblParams", "Select Parameters");
    period_caption_ = MakeLabel("WDSlblPeriod", "Period:");
    resolution_caption_ = MakeLabel("WDSlblResolution", "Resolution:");
    area_caption_ = MakeLabel("WDSlblAreaCaption", "Area (Screen)");
    area_degrees_ = MakeLabel("WDSlblAreaDegrees");
    edges_ = {MakeLabel("WDSlblCovNorth"), MakeLabel("WDSlblCovSouth"), MakeLabel("WDSlblCovWest"),
              MakeLabel("WDSlblCovEast")};
    for (QLabel* edge : edges_) edge->setAlignment(Qt::AlignCenter);
    map_coverage_ = MakeButton("WDSbtnMapCoverage", "Select on Map");
    estimated_size_ = MakeLabel("WDSlblEstimatedSize");
    start_ = MakeButton("WDSbtnStart", "Start Download");
    auto* back = MakeButton("WDSbtnBack", "Back");
    config_ = MakeButton("WDSbtnConfig", "Configure Connection");
    show_sub_ = MakeButton("WDSbtnShowSub", "Show Subscription");

    area_panel_ = Named<QWidget>("WDSpnlArea");
    auto* edge_grid =
        Form({{kStretch, edges_[0], kStretch}, {edges_[2], kStretch, edges_[3]}, {kStretch, edges_[1], kStretch}});
    area_panel_->setLayout(Column({Row({area_caption_, kStretch, map_coverage_}), edge_grid, area_degrees_}));

    connect(model_, &QComboBox::activated, this, [this] { WDScmbModelClick(); });
    connect(period_, &QComboBox::activated, this, [this] { WDScmbPeriodChange(); });
    connect(time_step_, &QComboBox::activated, this, [this] { WDScmbTimeStepChange(); });
    connect(params_, &QListWidget::itemChanged, this, [this] { WDSclbParamsClickCheck(); });
    connect(cyclones_, &QCheckBox::clicked, this, [this] { WDSchbCyclonesClick(); });
    connect(map_coverage_, &QPushButton::clicked, this, [this] { WDSbtnMapCoverageClick(); });
    connect(start_, &QPushButton::clicked, this, [this] { WDSbtnStartClick(); });
    connect(back, &QPushButton::clicked, this, [this] { WDSbtnBackClick(); });
    connect(config_, &QPushButton::clicked, this, [this] { WDSbtnConfigClick(); });
    connect(show_sub_, &QPushButton::clicked, this, [this] { WDSbtnShowSubClick(); });

    auto* page = Named<QWidget>("TabDataSetupReq");
    auto* left =
        Column({MakeLabel("WDSlblDownload", "Download"), Row({MakeLabel("WDSlblModel", "Model:"), model_}), model_desc_,
                Form({{period_caption_, period_}, {resolution_caption_, time_step_}}), cyclones_, kStretch});
    auto* middle = Column({params_caption_, params_});
    auto* right = Column({area_panel_, estimated_size_, kStretch});
    page->setLayout(Column({Row({left, middle, right}), Row({back, kStretch, show_sub_, config_, start_})}));
    return page;
}

QWidget* WeatherDownloadPages::MakeSubscriptionPage() {
    sub_memo_ = Named<QPlainTextEdit>("WDSSmemSub");
    sub_memo_->setReadOnly(true);
    sub_memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* back = MakeButton("WDSSbtnBack", "Back");
    connect(back, &QPushButton::clicked, this, [this] {
        ShowPage(request_page_);
        FillRequestPage();
    });
    auto* page = Named<QWidget>("TabDataSubscription");
    page->setLayout(Column({sub_memo_, Row({MakeLabel("WDSSlblSubCap", "Subscription Details"), kStretch, back})}));
    return page;
}

QWidget* WeatherDownloadPages::MakeConfigPage() {
    internet_ = MakeRadioButton("WDCrgpProtocol0", "Internet");
    email_ = MakeRadioButton("WDCrgpProtocol1", "E-Mail");
    auto* protocol = MakeSection("WDCrgpProtocol", "Communication Type", Row({internet_, email_, kStretch}));
    hosts_ = {MakeRadioButton("WDCrgpHost0", "Europe"), MakeRadioButton("WDCrgpHost1", "Americas"),
              MakeRadioButton("WDCrgpHost2", "Asia")};
    auto* host = MakeSection("WDCrgpHost", "Connect To Server", Row({hosts_[0], hosts_[1], hosts_[2]}));
    timeout_ = Named<QLineEdit>("WDCledTimeout");
    attachment_size_ = Named<QLineEdit>("WDCledAttSize");
    common_panel_ = Named<QWidget>("WDCpnlCommon");
    common_panel_->setLayout(Column({protocol, host,
                                     Form({{MakeLabel("WDClblTimeout", "Connection Timeout  (s)"), timeout_},
                                           {MakeLabel("WDClblAttSize", "Max Attachment Size (kb)"), attachment_size_}}),
                                     kStretch}));

    proxy_types_ = {MakeRadioButton("WDCrgpProxyType0", "Auto"), MakeRadioButton("WDCrgpProxyType1", "Direct"),
                    MakeRadioButton("WDCrgpProxyType2", "Manual")};
    auto* proxy_type =
        MakeSection("WDCrgpProxyType", "HTTP Proxy Server", Row({proxy_types_[0], proxy_types_[1], proxy_types_[2]}));
    proxy_server_ = Named<QLineEdit>("WDCledProxyServer");
    proxy_port_ = Named<QLineEdit>("WDCledProxyPort");
    proxy_manual_ = MakeCheckBox("WDCchbProxyManual", "Manual Login");
    proxy_user_ = Named<QLineEdit>("WDCledProxyUser");
    proxy_password_ = Named<QLineEdit>("WDCledProxyPassword");
    proxy_password_->setEchoMode(QLineEdit::Password);
    http_basic_panel_ = Named<QWidget>("WDCpnlHTTPManualBasic");
    http_basic_panel_->setLayout(Form({{MakeLabel("WDClblProxyUser", "Proxy User"), proxy_user_},
                                       {MakeLabel("WDClblProxyPassword", "Password"), proxy_password_}}));
    http_manual_panel_ = Named<QWidget>("WDCpnlHTTPManual");
    http_manual_panel_->setLayout(Column({Form({{MakeLabel("WDClblProxyServer", "Proxy Server"), proxy_server_},
                                                {MakeLabel("WDClblProxyPort", "Proxy Port"), proxy_port_}}),
                                          proxy_manual_, http_basic_panel_}));
    http_panel_ = Named<QWidget>("WDCpnlHTTP");
    http_panel_->setLayout(Column({proxy_type, http_manual_panel_, kStretch}));

    edit_manually_ =
        MakeLabel("WDClblEditManually",
                  "Current Configuration is not supported by this interface. Edit Configuration.xml manually.");
    edit_manually_->setWordWrap(true);
    save_config_ = MakeButton("WDCbtnSave", "Save Config");
    auto* back = MakeButton("WDCbtnBack", "Back");

    connect(internet_, &QRadioButton::clicked, this, [this] { http_panel_->setVisible(internet_->isChecked()); });
    connect(email_, &QRadioButton::clicked, this, [this] { http_panel_->setVisible(internet_->isChecked()); });
    for (QRadioButton* type : proxy_types_) {
        connect(type, &QRadioButton::clicked, this,
                [this] { http_manual_panel_->setVisible(proxy_types_[2]->isChecked()); });
    }
    connect(proxy_manual_, &QCheckBox::clicked, this,
            [this] { http_basic_panel_->setVisible(proxy_manual_->isChecked()); });
    connect(save_config_, &QPushButton::clicked, this, [this] { WDCbtnSaveClick(); });
    connect(back, &QPushButton::clicked, this, [this] {
        ShowPage(request_page_);
        FillRequestPage();
    });

    // The explanation lies under the common panel and shows only while that panel is hidden.
    auto* left = new QStackedWidget;
    left->addWidget(common_panel_);
    left->addWidget(edit_manually_);
    auto* page = Named<QWidget>("TabDataConfig");
    page->setLayout(Column({Row({left, http_panel_}), Row({back, kStretch, save_config_})}));
    return page;
}

QWidget* WeatherDownloadPages::MakeSaveRequestPage() {
    request_dirs_ = FolderModel(this);
    request_tree_ = FolderTree("WDSVaxdDirectory", request_dirs_);
    auto* instructions =
        MakeLabel("WDSVlblInstructions", "Specify the directory where the request file should be saved.");
    instructions->setWordWrap(true);
    auto* select = MakeButton("WDSVbtnSelect", "Select");
    auto* cancel = MakeButton("WDSVbtnCancel", "Cancel");
    connect(select, &QPushButton::clicked, this, [this] { WDSVbtnSelectClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        ShowPage(request_page_);
        FillRequestPage();
    });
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
    links_.manager->LastError.clear();
}

void WeatherDownloadPages::Redraw() {
    if (links_.chart_redraw) links_.chart_redraw();
}

void WeatherDownloadPages::EndSelectionAndFrames() {
    if (links_.frames == nullptr) return;
    if (selecting_) SetMapAreaSelection(false);
    links_.frames->SwitchOff();
    Redraw();
}

int WeatherDownloadPages::SelectedModel() const {
    return model_->currentIndex() < 0 ? -1 : model_->currentData().toInt();
}

const WeatherSub_Product* WeatherDownloadPages::SelectedProduct() const {
    if (links_.manager == nullptr) return nullptr;
    const auto found = links_.manager->Subscription.Products.find(SelectedModel());
    return found == links_.manager->Subscription.Products.end() ? nullptr : &found->second;
}

std::vector<int> WeatherDownloadPages::TickedParameters() const {
    std::vector<int> ticked;
    for (int row = 0; row < params_->count(); ++row) {
        const QListWidgetItem* item = params_->item(row);
        if (item->checkState() == Qt::Checked) ticked.push_back(item->data(Qt::UserRole).toInt());
    }
    return ticked;
}

bool WeatherDownloadPages::ScaleTooLarge() const {
    const int scale = links_.chart_scale ? links_.chart_scale() : 0;
    return scale > 0 && scale < kLargestDownloadScale;
}

bool WeatherDownloadPages::RequestPageShown() const {
    return data_pages_.currentWidget() == request_page_ && (!links_.data_page_shown || links_.data_page_shown());
}

bool WeatherDownloadPages::Email() const {
    return links_.manager != nullptr && links_.manager->Config.ProtocolType == kProtocolEmail;
}

int WeatherDownloadPages::StatusState() const {
    return links_.manager->IsSubscriptionRequest ? links_.manager->SubRequest.State
                                                 : links_.manager->ResponseState.State;
}

int WeatherDownloadPages::StatusPercentage() const {
    const int percentage = links_.manager->IsSubscriptionRequest ? links_.manager->SubRequest.Percentage
                                                                 : links_.manager->ResponseState.Percentage;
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

void WeatherDownloadPages::OpenDownload() {
    if (!ManagerReady()) return;
    if (links_.manager->RequestPending) {
        ShowPage(active_page_);
        ShowRequestActive(false);
        return;
    }
    ShowPage(request_page_);
    FillRequestPage();
}

void WeatherDownloadPages::LeaveDownload() {
    dl_timer_.stop();
    if (selecting_) SetMapAreaSelection(false);
}

// ---- The request page ----

void WeatherDownloadPages::FillRequestPage() {
    if (!ManagerReady()) return;
    const WeatherSub& subscription = links_.manager->Subscription;
    model_->clear();
    period_->clear();
    time_step_->clear();
    {
        const QSignalBlocker blocker(params_);
        params_->clear();
    }
    model_desc_->clear();
    area_caption_->setText("Area (Screen)");
    map_coverage_->setText("Select on Map");
    map_coverage_->setVisible(static_cast<bool>(links_.start_area_selection));
    map_area_ = false;
    cyclones_->setChecked(false);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{estimated_size_, params_caption_, period_caption_, resolution_caption_,
                                         area_panel_, cyclones_, period_, time_step_, params_})
        hidden->hide();
    start_->setText(Email() ? "Save Request File" : "Start Download");

    if (!subscription.Loaded) {
        show_sub_->setEnabled(false);
        model_->addItem("Subscription", kSubscriptionItem);
        model_->setCurrentIndex(0);
        model_desc_->setText(kSubscriptionDescription);
        estimated_size_->setText(kSubscriptionSize);
        estimated_size_->show();
        UpdateStartButton();
        return;
    }
    show_sub_->setEnabled(true);
    const DayCount now = links_.now ? links_.now() : 0;
    for (const int id : subscription.ProductOrder) {
        const auto found = subscription.Products.find(id);
        if (found == subscription.Products.end() || found->second.Valid < now) continue;
        model_->addItem(found->second.Name, id);
    }
    model_->addItem("Subscription", kSubscriptionItem);
    model_->setCurrentIndex(-1);

    // The selections of the last request are offered again.
    WeatherRequest previous;
    previous.Clear();
    if (!previous.LoadFromFile(links_.manager->WeatherFolder + "/DCAM/PrevRequest.xml")) return;
    bool cyclones_wanted = false;
    for (const WeatherRequestProduct& product : previous.Products) {
        const auto found = subscription.Products.find(product.ProductId);
        if (found == subscription.Products.end()) continue;
        if (product.ProductId == kCycloneProduct && previous.Products.size() > 1) {
            cyclones_wanted = true;
            continue;
        }
        const int item = model_->findData(product.ProductId);
        if (item < 0) continue;
        model_->setCurrentIndex(item);
        WDScmbModelClick();
        const auto& periods = found->second.Periods;
        if (const auto at = std::ranges::find(periods, product.Period); at != periods.end()) {
            period_->setCurrentIndex(static_cast<int>(at - periods.begin()));
            WDScmbPeriodChange();
        }
        const auto& steps = found->second.TimeSteps;
        if (const auto at = std::ranges::find(steps, product.TimeStep); at != steps.end()) {
            time_step_->setCurrentIndex(static_cast<int>(at - steps.begin()));
            WDScmbTimeStepChange();
        }
        bool ticked = false;
        {
            const QSignalBlocker blocker(params_);
            for (const int id : product.ObjectIds) {
                for (int row = 0; row < params_->count(); ++row) {
                    QListWidgetItem* param = params_->item(row);
                    if (param->data(Qt::UserRole).toInt() != id) continue;
                    param->setCheckState(Qt::Checked);
                    ticked = true;
                    break;
                }
            }
        }
        if (ticked) WDSclbParamsClickCheck();
    }
    if (cyclones_wanted) {
        cyclones_->setChecked(true);
        WDSchbCyclonesClick();
    }
}

void WeatherDownloadPages::WDScmbModelClick() {
    period_->clear();
    time_step_->clear();
    {
        const QSignalBlocker blocker(params_);
        params_->clear();
    }
    const int model = SelectedModel();
    if (model_->currentIndex() < 0) {
        if (links_.frames != nullptr) {
            links_.frames->model_coverage.shown = false;
            Redraw();
        }
        return;
    }
    const std::initializer_list<QWidget*> choices{params_caption_, period_caption_, resolution_caption_,
                                                  period_,         time_step_,      params_};
    if (model == kSubscriptionItem) {
        for (QWidget* hidden : choices) hidden->hide();
        area_panel_->hide();
        cyclones_->hide();
        model_desc_->setText(kSubscriptionDescription);
        estimated_size_->setText(kSubscriptionSize);
        ResetColours(estimated_size_);
        estimated_size_->show();
        if (links_.frames != nullptr) {
            links_.frames->SwitchOff();
            Redraw();
        }
        UpdateStartButton();
        return;
    }
    if (!links_.manager->Subscription.Loaded) {
        model_desc_->clear();
        return;
    }
    const bool cyclone_model = model == kCycloneProduct;
    cyclones_->setVisible(!cyclone_model);
    area_panel_->setVisible(!cyclone_model);
    if (cyclone_model && links_.frames != nullptr) {
        links_.frames->download_area.shown = false;
        Redraw();
    }
    for (QWidget* shown : choices) shown->show();

    const WeatherSub_Product* product = SelectedProduct();
    if (product == nullptr) {
        model_desc_->clear();
        start_->setEnabled(false);
        return;
    }
    model_desc_->setText(product->Description);
    max_area_ = product->CoverageArea;
    model_coverage_ = ModelCoverage(*product);
    if (links_.frames != nullptr) {
        links_.frames->model_coverage = {.area = model_coverage_, .shown = true};
        Redraw();
    }
    for (const int days : product->Periods) period_->addItem(Days(days));
    for (const int hours : product->TimeSteps) time_step_->addItem(Hours(hours));
    {
        const QSignalBlocker blocker(params_);
        for (const auto& [id, object] : product->Objects) {
            auto* item = new QListWidgetItem(object.Name, params_);
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(std::ranges::find(remembered_params_, id) != remembered_params_.end() ? Qt::Checked
                                                                                                      : Qt::Unchecked);
        }
        // Every parameter's name shows whole, beside the scroll bar.
        params_->setMinimumWidth(params_->sizeHintForColumn(0) + 2 * params_->frameWidth() +
                                 params_->verticalScrollBar()->sizeHint().width());
        if (params_->count() == 1) {
            params_->item(0)->setCheckState(Qt::Checked);
            params_caption_->hide();
            params_->hide();
        }
    }
    period_->setCurrentIndex(period_->count() - 1);
    time_step_->setCurrentIndex(time_step_->count() > 0 ? 0 : -1);
    UpdateDownloadAreaFromView(links_.visible_area ? links_.visible_area() : screen_area_);
}

void WeatherDownloadPages::WDSclbParamsClickCheck() {
    UpdateStartButton();
}
void WeatherDownloadPages::WDScmbPeriodChange() {
    UpdateSizeEstimate();
}
void WeatherDownloadPages::WDScmbTimeStepChange() {
    UpdateSizeEstimate();
}
void WeatherDownloadPages::WDSchbCyclonesClick() {
    UpdateSizeEstimate();
}

void WeatherDownloadPages::AreaProblem(const QString& text) {
    area_degrees_->setText(text);
    SetNoticeInk(area_degrees_, NoticeColour::kWarning);
    for (QLabel* edge : edges_) edge->hide();
    download_area_ = {};
    if (links_.frames != nullptr) {
        links_.frames->download_area.shown = false;
        Redraw();
    }
    area_ = 0;
}

void WeatherDownloadPages::ShowEdges() {
    edges_[0]->setText(EdgeText(download_area_.north, true));
    edges_[1]->setText(EdgeText(download_area_.south, true));
    edges_[2]->setText(EdgeText(download_area_.west, false));
    edges_[3]->setText(EdgeText(download_area_.east, false));
    for (QLabel* edge : edges_) edge->show();
    ResetColours(area_degrees_);
    area_ = RectAreaSquareDegrees(download_area_);
    area_degrees_->setText(QString::fromStdString(fmt::format("{:.0f} sq.deg (Max {:.0f})", area_, max_area_)));
}

void WeatherDownloadPages::UpdateDownloadAreaFromView(const GeoRect& visible) {
    screen_area_ = visible;
    const bool work = (!links_.data_page_shown || links_.data_page_shown()) &&
                      data_pages_.currentWidget() == request_page_ && !area_panel_->isHidden() &&
                      links_.frames != nullptr && !selecting_;
    if (work) {
        const std::optional<GeoRect> cut = CutToCoverage(map_area_ ? download_area_ : screen_area_, model_coverage_);
        if (!cut) {
            AreaProblem("The Model has no data here!!");
        } else if (cut->south == cut->north || cut->west == cut->east) {
            AreaProblem("Could not use Screen Area!");
        } else {
            download_area_ = LimitDownloadArea(*cut, model_coverage_, max_area_,
                                               links_.chart_centre ? links_.chart_centre() : std::nullopt);
            if (map_area_) {
                SetDownloadArea(download_area_);
                links_.frames->download_area = {.area = download_area_, .shown = true};
                Redraw();
            } else {
                ShowEdges();
                if (model_->currentIndex() >= 0) {
                    links_.frames->download_area = {.area = download_area_,
                                                    .shown = SelectedModel() != kCycloneProduct};
                    Redraw();
                }
            }
        }
    }
    UpdateStartButton();
}

void WeatherDownloadPages::SetDownloadArea(const GeoRect& area) {
    if (!map_area_) return;
    download_area_ = area;
    ShowEdges();
    UpdateStartButton();
}

void WeatherDownloadPages::SetMapAreaSelection(bool drawn) {
    request_page_->setEnabled(true);
    if (links_.frames == nullptr) return;
    if (drawn) {
        selecting_ = false;
        map_coverage_->setText("Select Screen");
        links_.frames->download_area = {.area = download_area_, .shown = true};
    } else {
        map_area_ = false;
        area_caption_->setText("Area (Screen)");
        map_coverage_->setText("Select on Map");
        const bool was_selecting = selecting_;
        UpdateDownloadAreaFromView(links_.visible_area ? links_.visible_area() : screen_area_);
        selecting_ = false;
        links_.frames->download_area.shown = true;
        if (was_selecting && links_.end_area_selection) links_.end_area_selection();
    }
    Redraw();
}

void WeatherDownloadPages::UpdateStartButton() {
    const int model = SelectedModel();
    if (model == kSubscriptionItem || model == kCycloneProduct) {
        start_->setEnabled(true);
    } else if (download_area_ != GeoRect{}) {
        remembered_params_ = TickedParameters();
        start_->setEnabled(!remembered_params_.empty() && !ScaleTooLarge());
    } else {
        start_->setEnabled(false);
    }
    UpdateSizeEstimate();
}

void WeatherDownloadPages::UpdateSizeEstimate() {
    if (model_->currentIndex() < 0 || period_->currentIndex() < 0 || time_step_->currentIndex() < 0) {
        if (SelectedModel() != kSubscriptionItem) return;
    }
    ResetColours(estimated_size_);
    const int model = SelectedModel();
    if (model == kSubscriptionItem) {
        model_desc_->setText(kSubscriptionDescription);
        estimated_size_->setText(kSubscriptionSize);
        estimated_size_->show();
        return;
    }
    if (ScaleTooLarge()) {
        estimated_size_->setText(kZoomOut);
        SetNoticeInk(estimated_size_, NoticeColour::kWarning);
        estimated_size_->show();
        return;
    }
    if (model == kCycloneProduct) {
        area_ = kCycloneArea;
    } else if (area_ == 0) {
        estimated_size_->hide();
        return;
    }
    const WeatherSub_Product* product = SelectedProduct();
    if (product == nullptr) {
        estimated_size_->hide();
        return;
    }
    const double size = EstimateDownloadKilobytes(
        *product, area_, product->Periods.at(static_cast<std::size_t>(period_->currentIndex())),
        product->TimeSteps.at(static_cast<std::size_t>(time_step_->currentIndex())), TickedParameters(),
        cyclones_->isChecked());
    estimated_size_->setVisible(size != 0);
    estimated_size_->setText(QString::fromStdString(fmt::format("Estimated Size: {:.0f} kb", size)));
}

void WeatherDownloadPages::WDSbtnBackClick() {
    if (!ManagerReady()) return;
    EndSelectionAndFrames();
    if (links_.show_file_list) links_.show_file_list();
}

void WeatherDownloadPages::WDSbtnStartClick() {
    if (links_.manager == nullptr) {
        if (links_.show_message) links_.show_message("Weather download components not initialized!");
        return;
    }
    WeatherDLManager& manager = *links_.manager;
    request_file_name_.clear();
    request_folder_.clear();
    subscription_request_ = false;
    const int model = SelectedModel();
    const auto fail = [this](const char* text) {
        if (links_.show_message) links_.show_message(text);
    };
    if (model != kSubscriptionItem &&
        (model_->currentIndex() < 0 || time_step_->currentIndex() < 0 || period_->currentIndex() < 0)) {
        return fail("Invalid values selected for model, period or timestep!");
    }
    if (model != kSubscriptionItem && model != kCycloneProduct && download_area_ == GeoRect{})
        return fail("No area is selected for download!");

    const auto started = [this] {
        ShowPage(active_page_);
        ShowRequestActive(true);
    };
    if (model == kSubscriptionItem) {
        subscription_request_ = true;
        EndSelectionAndFrames();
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
    const WeatherSub_Product* product = SelectedProduct();
    if (product == nullptr) return fail("The selected model was not found!");

    WeatherRequest request;
    request.Clear();
    WeatherRequestProduct ordered{
        .Period = product->Periods.at(static_cast<std::size_t>(period_->currentIndex())),
        .TimeStep = product->TimeSteps.at(static_cast<std::size_t>(time_step_->currentIndex())),
        .ProductId = model,
        .North = nrm2deg(download_area_.north),
        .South = nrm2deg(download_area_.south),
        .West = nrm2deg(download_area_.west),
        .East = nrm2deg(download_area_.east),
        .ObjectIds = TickedParameters()};
    if (model == kCycloneProduct) {
        ordered.North = 80;
        ordered.South = -80;
        ordered.West = -180;
        ordered.East = 180;
    }
    if (ordered.ObjectIds.empty()) return fail("No parameters were selected!");
    request.Products.push_back(ordered);
    // The cyclone model orders the cyclones itself.
    if (cyclones_->isChecked() && model != kCycloneProduct) {
        request.Products.push_back({.Period = 3,
                                    .TimeStep = 1,
                                    .ProductId = kCycloneProduct,
                                    .North = 80,
                                    .South = -80,
                                    .West = -180,
                                    .East = 180,
                                    .ObjectIds = {kCycloneObject}});
    }
    if (!request.SaveToFile(manager.WeatherFolder + "/DCAM/PrevRequest.xml"))
        return fail("Could not save selections to file!");
    EndSelectionAndFrames();
    if (Email()) {
        ShowPage(save_request_page_);
        pending_request_ = request;
        PrepareRequestDirectory();
        return;
    }
    if (manager.RequestData(request) < 0) return ShowLastError();
    started();
    dl_timer_.start();
}

// ---- The subscription and connection pages ----

void WeatherDownloadPages::WDSbtnShowSubClick() {
    EndSelectionAndFrames();
    ShowPage(subscription_page_);
    ShowSubscriptionDetails();
}

void WeatherDownloadPages::WDSbtnConfigClick() {
    EndSelectionAndFrames();
    ShowPage(config_page_);
    LoadConnectionPage();
}

void WeatherDownloadPages::ShowSubscriptionDetails() {
    const DayCount now = links_.now ? links_.now() : 0;
    sub_memo_->setPlainText(
        SubscriptionDetails(links_.manager != nullptr ? &links_.manager->Subscription : nullptr, now).join('\n'));
}

void WeatherDownloadPages::WDSbtnMapCoverageClick() {
    if (links_.frames == nullptr || !links_.start_area_selection) return;
    if (!map_area_) {
        map_area_ = true;
        selecting_ = true;
        area_caption_->setText("Area");
        map_coverage_->setText("Selecting...");
        request_page_->setEnabled(false);
        links_.frames->download_area.shown = false;
        Redraw();
        links_.start_area_selection(max_area_);
        return;
    }
    map_coverage_->setText("Select on Map");
    area_caption_->setText("Area (Screen)");
    map_area_ = false;
    UpdateDownloadAreaFromView(links_.visible_area ? links_.visible_area() : screen_area_);
}

void WeatherDownloadPages::LoadConnectionPage() {
    if (!ManagerReady()) return;
    const WeatherDLConfig& config = links_.manager->Config;
    auto* left = static_cast<QStackedWidget*>(common_panel_->parentWidget());
    const auto supported = [&](bool yes) {
        common_panel_->setVisible(yes);
        left->setCurrentWidget(yes ? common_panel_ : static_cast<QWidget*>(edit_manually_));
        save_config_->setEnabled(yes);
        if (!yes) http_panel_->hide();
    };
    for (QWidget* panel : {http_panel_, http_manual_panel_, http_basic_panel_}) panel->hide();
    supported(false);
    if (!config.Loaded || (config.ProtocolType != kProtocolInternet && config.ProtocolType != kProtocolEmail)) return;
    supported(true);
    if (!config.SecondLayout()) {
        hosts_[1]->show();
        hosts_[2]->show();
        if (config.Host < 1 || config.Host > 3) return supported(false);
        hosts_[static_cast<std::size_t>(config.Host - 1)]->setChecked(true);
    } else {
        hosts_[1]->hide();
        hosts_[2]->hide();
        hosts_[0]->setChecked(true);
    }
    timeout_->setText(QString::number(config.Timeout));
    attachment_size_->setText(
        QString::number(config.SecondLayout() ? config.FileAttachmentSize : config.AttachmentSize));
    (config.ProtocolType == kProtocolEmail ? email_ : internet_)->setChecked(true);
    http_panel_->setVisible(config.ProtocolType == kProtocolInternet);
    switch (config.HTTPProxyType) {
        case 0: proxy_types_[0]->setChecked(true); break;
        case 1: proxy_types_[1]->setChecked(true); break;
        case kProxyManual:
            proxy_types_[2]->setChecked(true);
            http_manual_panel_->show();
            break;
        default: return supported(false);
    }
    proxy_server_->setText(config.HTTPProxyServer);
    proxy_port_->setText(QString::number(config.HTTPProxyPort));
    switch (config.HTTPProxyAuthType) {
        case 1:
            proxy_manual_->setChecked(true);
            http_basic_panel_->show();
            break;
        case 2: proxy_manual_->setChecked(false); break;
        default: return supported(false);
    }
    proxy_user_->setText(config.HTTPProxyUser);
    proxy_password_->setText(config.HTTPProxyPassword);
}

void WeatherDownloadPages::WDCbtnSaveClick() {
    if (!ManagerReady()) return;
    WeatherDLConfig& config = links_.manager->Config;
    if (internet_->isChecked()) config.ProtocolType = kProtocolInternet;
    if (email_->isChecked()) config.ProtocolType = kProtocolEmail;
    for (std::size_t i = 0; i < hosts_.size(); ++i) {
        if (hosts_[i]->isChecked() && !hosts_[i]->isHidden()) config.Host = static_cast<int>(i) + 1;
    }
    config.Timeout = WholeNumber(timeout_->text(), kDefaultTimeout);
    config.SmtpTimeout = config.Timeout;
    config.AttachmentSize = WholeNumber(attachment_size_->text(), kDefaultAttachment);
    config.SmtpAttachmentSize = config.MapiAttachmentSize = config.FolderAttachmentSize = config.FileAttachmentSize =
        config.AttachmentSize;
    if (!http_panel_->isHidden()) {
        constexpr int kCodes[] = {0, 1, kProxyManual};
        for (std::size_t i = 0; i < proxy_types_.size(); ++i) {
            if (proxy_types_[i]->isChecked()) config.HTTPProxyType = kCodes[i];
        }
        if (!http_manual_panel_->isHidden()) {
            config.HTTPProxyServer = proxy_server_->text();
            config.HTTPProxyPort = WholeNumber(proxy_port_->text(), kDefaultProxyPort);
            config.HTTPProxyAuthType = proxy_manual_->isChecked() ? 1 : 2;
            if (!http_basic_panel_->isHidden()) {
                config.HTTPProxyUser = proxy_user_->text();
                config.HTTPProxyPassword = proxy_password_->text();
            }
        }
    }
    if (links_.manager->SetConfig() < 0) return ShowLastError();
    ShowPage(request_page_);
    FillRequestPage();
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
    request_folder_ = chosen.isEmpty() ? QString() : Sep(chosen);
    const int result =
        subscription_request_ ? links_.manager->RequestSubscription() : links_.manager->RequestData(pending_request_);
    if (result < 0) {
        ShowLastError();
        ShowPage(request_page_);
        FillRequestPage();
        return;
    }
    ShowPage(active_page_);
    ShowRequestActive(true);
}

void WeatherDownloadPages::RequestFileSaved(const QString& name, const QString& folder) {
    request_file_name_ = name;
    request_folder_ = Sep(folder);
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
    load_continue_->setEnabled(false);
    dl_timer_.start();
}

void WeatherDownloadPages::WDAbtnCancelClick() {
    if (!ManagerReady()) return;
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
    manager.IsSubscriptionRequest = false;
    manager.RequestPending = false;
}

void WeatherDownloadPages::PrepareReplyDirectory() {
    if (!ManagerReady()) return;
    if (TreePath(reply_tree_, reply_dirs_).isEmpty())
        SetTreePath(reply_tree_, reply_dirs_, links_.manager->WeatherFolder);
}

QString WeatherDownloadPages::ReplyDirectory() const {
    return TreePath(reply_tree_, reply_dirs_);
}

void WeatherDownloadPages::SetReplyDirectory(const QString& path) {
    SetTreePath(reply_tree_, reply_dirs_, path);
    WDLRaxdDirectoryChange();
}

void WeatherDownloadPages::WDLRaxdDirectoryChange() {
    reply_files_->clear();
    const QDir folder(ReplyDirectory());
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
        if (result < 0) return ShowLastError();
        if (result == download_result::kNothingNew) continue;
        if (manager.RequestPending) {
            const QString error = StatusError();
            if (!error.isEmpty()) {
                if (links_.show_message) links_.show_message(error);
                return;
            }
            progress_->setValue(StatusPercentage());
            if (StatusState() == kStateReplyComing)
                active_caption_->setText("Response file(s) loaded, wating for more...");
            if (StatusPercentage() >= kEnoughReplies) dl_timer_.start();
            continue;
        }
        // The request ended with this file.
        const QString error =
            !manager.SubRequest.Error.isEmpty() ? manager.SubRequest.Error : manager.ResponseState.Error;
        if (!error.isEmpty()) {
            if (links_.show_message) links_.show_message(error);
            return;
        }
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
    file2_->setVisible(files.size() >= 2);
    if (files.size() >= 2) file2_->setText(FileLine(files[1]));
    load_return_->show();
}

void WeatherDownloadPages::WDRCbtnLoadReturnClick() {
    if (!ManagerReady() || !links_.load_file) return;
    const std::vector<WeatherFileInfo>& files = links_.manager->NewWeatherFiles;
    const auto is_cyclones = [](const QString& path) { return QFileInfo(path).suffix().toUpper() == "XML"; };
    // Every file that is not cyclones counts as a forecast: the load tells a GRIB file by what it holds.
    const auto is_forecast = [&](const QString& path) {
        return !is_cyclones(path) && (ChartSdkVersion >= 500 || QFileInfo(path).suffix().toUpper() == "GRB");
    };
    if (files.empty()) return;
    // Copies: a load may change the manager's lists.
    const QString first = files[0].FileName;
    const QString second = files.size() >= 2 ? files[1].FileName : QString();
    if (second.isEmpty()) {
        if (first.isEmpty() || (!is_cyclones(first) && !is_forecast(first))) return;
        links_.load_file(first);
        return;
    }
    if (is_cyclones(first) || is_cyclones(second)) {
        const QString& cyclones = is_cyclones(first) ? first : second;
        const QString& other = is_cyclones(first) ? second : first;
        links_.load_file(cyclones);
        if (is_forecast(other)) links_.load_file(other);
        return;
    }
    if (is_forecast(first)) {
        links_.load_file(first);
    } else if (is_forecast(second)) {
        links_.load_file(second);
    }
}

}  // namespace kestrova
