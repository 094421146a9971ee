/*
 * Runs one short exchange with the display for each button click, paced by a single-shot timer. A
 * click opens the serial line, sends a frame, sets link_state_ and arms the timer; Timer1Timer
 * then moves the state on until EndExchange closes the line. An open line marks an exchange in
 * progress, and OpenPort refuses a second one meanwhile. FormActivate resets all this and loads
 * the settings, so it has to run before a click can use the port. FormDestroy puts back day
 * brightness on the way out.
 */
#include "apps/paneltest/panel_test_window.h"

#include <QEvent>
#include <QThread>

#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// Serves two waits: how long the buzzer sounds before it is switched off, and how long the display
// has to answer the model query before the reply is read.
constexpr int kSlowStepMs = 500;
constexpr unsigned long kSettleMs = 200;

}  // namespace

PanelTestWindow::PanelTestWindow(ProgramFolder folder, QStringList arguments)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      folder_(std::move(folder)),
      arguments_(std::move(arguments)),
      platform_(PlatformConfig::Load(folder_)),
      com_open_(MakeLabel("lblComOpen", {}, TextStyle::kStrong)),
      model_(MakeLabel("lblOK", {}, TextStyle::kValue)) {
    setObjectName("Form1");
    setWindowTitle("paneltest ");
    setAutoFillBackground(true);
    model_->hide();
    timer_.setObjectName("Timer1");
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PanelTestWindow::Timer1Timer);

    QPushButton* buzz = MakeButton("btnBuzz", "&Buzzer test");
    QPushButton* day = MakeButton("btnDayLight", "&Daylight test");
    QPushButton* dusk = MakeButton("btnDusk", "D&usk test");
    QPushButton* night = MakeButton("btnNight", "&Night test");
    QPushButton* model = MakeButton("btnMModName", "&Monitor model");
    QPushButton* exit = MakeButton("btnExit", "&Close");
    auto* layout = Column({Row({MakeLabel("Image1", "Bridge display", TextStyle::kHeading), kStretch, com_open_}),
                           Form({{buzz, day}, {dusk, night}, {model, model_}}), ButtonRow({exit})});
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // Fixed, but as large as what it shows: the model name comes later.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);

    connect(buzz, &QPushButton::clicked, this, &PanelTestWindow::btnBuzzClick);
    connect(day, &QPushButton::clicked, this, &PanelTestWindow::btnDayLightClick);
    connect(dusk, &QPushButton::clicked, this, &PanelTestWindow::btnDuskClick);
    connect(night, &QPushButton::clicked, this, &PanelTestWindow::btnNightClick);
    connect(model, &QPushButton::clicked, this, &PanelTestWindow::btnMModNameClick);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

PanelTestWindow::~PanelTestWindow() {
    FormDestroy();
}

// WindowActivate counts every time, not just once: coming back to the window stops the timer,
// closes the line and reads the settings again. Show counts only until the first activation.
bool PanelTestWindow::event(QEvent* event) {
    // A platform without a window manager may never make the window active: the first showing counts as that.
    if (event->type() == QEvent::WindowActivate || (event->type() == QEvent::Show && !activated_)) {
        activated_ = true;
        FormActivate();
    }
    if (event->type() == QEvent::Close) FormDestroy();
    return QWidget::event(event);
}

void PanelTestWindow::FormActivate() {
    timer_.stop();
    link_state_ = link_state::kIdle;
    line_.Close();
    // An empty result is reported as a port number that cannot be read, with the first argument
    // quoted in the text; settings_ then keeps its earlier value.
    const std::optional<DisplayToolSettings> settings = StartDisplayTool(folder_, DisplayTool::kPanelTest, arguments_);
    if (!settings) {
        Q_EMIT StartFailed("'" + arguments_.value(0) + "' is not a valid integer value.");
        return;
    }
    settings_ = *settings;
    brightness_mode_ = 1;
    com_open_->clear();
}

// False also when the line is already open, so a click during a running exchange does nothing. The
// callers return before touching link_state_ or the timer, which leaves the running exchange
// undisturbed.
bool PanelTestWindow::OpenPort() {
    if (line_.IsOpen()) return false;
    if (!line_.Open(platform_.SerialDevice(settings_.port), settings_.baud)) return false;
    com_open_->setText("open");
    return true;
}

void PanelTestWindow::Arm(int interval_ms) {
    timer_.start(interval_ms);
}

void PanelTestWindow::btnBuzzClick() {
    if (!OpenPort()) return;
    link_state_ = link_state::kBuzzer;
    Arm(kSlowStepMs);
    line_.Send(display_frame::kBuzzerOn);
}

// Modes are 1 for day, 2 for dusk and 3 for night. The mode is remembered only once the port is
// open, since FormDestroy uses it to decide whether the display needs resetting.
void PanelTestWindow::Brightness(int mode) {
    if (!OpenPort()) return;
    brightness_mode_ = mode;
    line_.Send(BrightnessFrame(mode, settings_.baud));
    link_state_ = link_state::kEndNextTick;
    Arm(settings_.delay);
}

void PanelTestWindow::btnMModNameClick() {
    if (!OpenPort()) return;
    model_->clear();
    line_.Send(display_frame::kModelQuery);
    link_state_ = link_state::kModel;
    Arm(kSlowStepMs);
}

void PanelTestWindow::Timer1Timer() {
    timer_.stop();
    // The step comes before the switch, so a state set by a click arrives as its value plus one:
    // kBuzzer is handled under kBuzzer + 1. A state of zero or below stays put.
    if (link_state_ > 0) ++link_state_;
    switch (link_state_) {
        case link_state::kBuzzer + 1:
            line_.Send(display_frame::kBuzzerOff);
            link_state_ = link_state::kEndNextTick;
            break;
        case link_state::kModel + 1:
            if (const auto name = FindModelName(line_.ReadPass(true))) {
                model_->setText(*name);
                model_->show();
                WriteModelName(settings_, *name);
            }
            // The exchange ends on this same tick whether or not a name was found. Without one,
            // the label stays empty from the click and no name is written.
            link_state_ = link_state::kEndNow;
            break;
        default: break;
    }
    if (link_state_ >= link_state::kEndNow) EndExchange();
    // Idle ticks go on at the settings' pace, as the tool has always done.
    Arm(settings_.delay);
}

void PanelTestWindow::EndExchange() {
    QThread::msleep(kSettleMs);
    line_.Close();
    link_state_ = link_state::kIdle;
    com_open_->clear();
}

// Runs on the Close event and again from the destructor; once the mode is back at 1, the second
// run returns at once.
void PanelTestWindow::FormDestroy() {
    if (brightness_mode_ == 1) return;
    // The display is left at day brightness after a dusk or night test.
    Brightness(1);
    // Set here as well because Brightness leaves the mode alone when it cannot open the port. The
    // tick it armed is not waited for: the timer is stopped and the line closed by hand, as the
    // event loop may be ending.
    brightness_mode_ = 1;
    timer_.stop();
    QThread::msleep(kSettleMs);
    line_.Close();
}

}  // namespace kestrova
