#include "apps/setup/setup_window.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTabWidget>

#include "apps/setup/windows/chart_database_page.h"
#include "apps/setup/windows/focus_wheel.h"
#include "apps/setup/windows/monitor_page.h"
#include "apps/setup/windows/nmea_page.h"
#include "apps/setup/windows/specification_page.h"
#include "apps/setup/windows/track_control_page.h"
#include "core/startup/console_identity.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr QSize kWindowSize(1140, 760);
constexpr int kTickMs = 100;

QString Caption() {
    QStringList addresses = LocalAddresses();
    if (addresses.isEmpty()) addresses << "No network connection!";
    return "Holmvik / Kestrova ECS Setup,     local Ip: [" + addresses.join("] [") + ']';
}

}  // namespace

SetupWindow::SetupWindow(const ProgramFolder& folder)
    : context_(folder, host_, boxes_), pages_(MakePageControl("PageControl1")) {
    setObjectName("SetupWindow");
    setWindowTitle(Caption());
    setFixedSize(kWindowSize);
    move(screen()->geometry().center() - rect().center());

    // A console may have no window manager, and then no title bar to read or to close by.
    QPushButton* close = MakeButton("btnClose", "Close", "Save the settings and end Setup");
    QHBoxLayout* foot =
        Row({MakeCaption("txCaption", windowTitle()), MakeCaption("txVersion", kSetupVersion), ButtonRow({close})});
    foot->setStretch(0, 1);
    foot->setContentsMargins(kMargin, 0, kMargin, 0);
    QLabel* const login = MakeLabel("txFtpLogin", kBuiltInFtpLoginNotice);
    login->setWordWrap(true);
    login->setVisible(context_.platform.network.ftp_login_built_in);
    SetNoticeColours(login, NoticeColour::kWarning);
    setLayout(Column({pages_, login, foot}));
    layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    AddPages();
    new FocusWheel(pages_);

    connect(close, &QPushButton::clicked, this, &SetupWindow::FormClose);
    connect(pages_, &QTabWidget::currentChanged, this, &SetupWindow::PageControl1Change);
    connect(&timer_, &QTimer::timeout, this, &SetupWindow::Timer1Timer);
    FormShow();
    timer_.start(kTickMs);
}

SetupWindow::~SetupWindow() {
    // Also when the program is ended while a box of the close is still unread.
    ReleasePorts();
    // The pages use the context, which would otherwise go first.
    pages_->disconnect(this);
    delete pages_;
}

void SetupWindow::AddPages() {
    nmea_page_ = new NmeaPage(context_);
    chart_page_ = Named<QWidget>("TabSheet3");
    QHBoxLayout* halves = Row({new ChartDatabasePage(context_), new MonitorPage(context_)});
    halves->setStretch(0, 3);
    halves->setStretch(1, 2);
    chart_page_->setLayout(halves);

    pages_->addTab(nmea_page_, "Nmea Data");
    pages_->addTab(new SpecificationPage(context_, [this] { btnReadDefaultsClick(); }), "Specification");
    pages_->addTab(chart_page_, "Chart Installation / Misc");
    pages_->addTab(new TrackControlPage(context_), "Track Control");
}

void SetupWindow::FormShow() {
    context_.model.Load();
    const auto scheme = static_cast<ColourScheme>(std::min(context_.settings.daylight, 2));
    ApplyColourScheme(ChartColours({.scheme = scheme}));
    context_.ports.OpenAll();
    pages_->setCurrentWidget(nmea_page_);
    nmea_page_->Reset();
}

void SetupWindow::Timer1Timer() {
    // A row's data lamp counts down only while the sensor table is in view.
    if (pages_->currentWidget() == nmea_page_) context_.parser.AgeLamps();
    context_.ports.Tick();
    context_.network.FeedNetworkInput();
    nmea_page_->ShowActivity();
}

void SetupWindow::PageControl1Change() {
    if (pages_->currentWidget() == nmea_page_) TabSheet1Show();
    if (context_.model.IsModified()) context_.model.WriteSettings(windowTitle());
}

void SetupWindow::TabSheet1Show() {
    // A display tool had the monitor's port; the test takes it back.
    context_.ports.TakeBackReleasedPort(context_.settings.PortOf(SensorSlot::kMonitorControl));
}

void SetupWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    FormClose();
}

void SetupWindow::FormClose() {
    // A number may still be in the typing.
    if (auto* number = qobject_cast<QAbstractSpinBox*>(focusWidget())) number->interpretText();
    timer_.stop();
    context_.network.Close();
    context_.model.WriteSettings(windowTitle(), [this] { WriteBackup(); });
}

void SetupWindow::ReleasePorts() {
    // Once all is saved: the ports go, and the keyboard library takes its own back.
    if (std::exchange(ports_released_, true)) return;
    context_.ports.CloseAll();
    context_.ports.HandOverControlUnitPort();
}

void SetupWindow::WriteBackup() {
    const auto finish = [this] {
        ReleasePorts();
        Q_EMIT Finished();
    };
    // A write-protected marker is how an installer turns the backup off on a console: that is no failure.
    if (backup_.Write() != BackupResult::kFailed) return finish();
    boxes_.Tell(PromptIcon::Warning, "Error Encountered",
                Format("The backup %s could not be written.", backup_.ArchivePath()), finish);
}

void SetupWindow::btnReadDefaultsClick() {
    context_.ChooseFile(
        {.title = Format("Restore to %s: Locate setup-file to restore from, and click OPEN.", backup_.SystemId()),
         .folder = backup_.BackupDrive(),
         .types = {{"Setup backup Zip-File (*.tsz)", "*tsz"}}},
        [this](const QString& archive) { Restore(archive); });
}

void SetupWindow::Restore(const QString& archive) {
    if (!QFileInfo(archive).fileName().contains(".tsz", Qt::CaseInsensitive)) {
        return boxes_.Tell(PromptIcon::Warning, "Wrong file type!", "File must have .tsz extention");
    }
    if (!backup_.Restore(archive)) {
        return boxes_.Tell(PromptIcon::Error, "Error Encountered",
                           "The settings could not be restored from " + archive);
    }
    FormShow();
}

}  // namespace kestrova
