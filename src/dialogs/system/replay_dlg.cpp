/*
 * Lets the operator choose a recorded day and minute, show it, and run the replay from there. The
 * player reads the file, while speed, running state and dead reckoning are written to the shared
 * pace. Signals from the player come back to move the time field and to reset the controls. Start
 * is enabled only by Show positions, and a new time typed in disables it again.
 */
#include "dialogs/system/replay_dlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/language/message_texts.h"
#include "navigation/replay/replay_player.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kMinutesPerHour = 60;

// Stands in where the language has no text of its own.
QString TextOr(const QString& text, const char* fallback) {
    return text.isEmpty() ? QString(fallback) : text;
}

}  // namespace

TReplayDlg::TReplayDlg(PanelHost& host, const ProgramFolder& folder, ReplayPlayer& player, ReplayPace& pace,
                       const MessageTexts& texts, QDate today, std::function<void()> empty_targets)
    : FloatingWindow(host, "ReplayDlg", "Replay"),
      folder_(folder),
      player_(player),
      pace_(pace),
      texts_(texts),
      empty_targets_(std::move(empty_targets)),
      date_(Named<QDateEdit>("dtDate", today)),
      time_(Named<QTimeEdit>("dtTime", QTime(0, 0))),
      start_(MakeButton("btnStart", "Show positions")),
      dead_reckoning_(MakeCheckBox("ckDR", "Use DR", "Own ship and the targets sail on between the recorded minutes")),
      speed_button_(MakeToggle("btnSpd", "Start")),
      speed_text_(Named<QLineEdit>("edSpd", " x 1")),
      speed_(MakeSlider("tbSpd", 0, static_cast<int>(kReplaySpeeds.size()) - 1, "Speed of the replay")) {
    date_->setToolTip("The day to replay");
    time_->setToolTip("The minute that Show positions shows first");
    date_->setDisplayFormat("dddd d MMMM yyyy");
    date_->setCalendarPopup(true);
    time_->setDisplayFormat("HH:mm");
    dead_reckoning_->setChecked(true);
    speed_text_->setReadOnly(true);
    speed_text_->setFocusPolicy(Qt::NoFocus);
    speed_->setPageStep(1);
    speed_->setTickPosition(QSlider::TicksBelow);
    Body()->addLayout(
        Column({Row({date_, time_}), Row({start_, dead_reckoning_}), Row({speed_button_, speed_text_}), speed_}));
    // Every control gets the filter, so the keys work whichever of them has the focus.
    for (QWidget* control :
         std::initializer_list<QWidget*>{date_, time_, start_, dead_reckoning_, speed_button_, speed_text_, speed_})
        control->installEventFilter(this);

    connect(start_, &QPushButton::clicked, this, &TReplayDlg::btnStartClick);
    connect(speed_button_, &QPushButton::clicked, this, &TReplayDlg::btnSpdClick);
    connect(speed_, &QSlider::valueChanged, this, &TReplayDlg::tbSpdChange);
    connect(time_, &QTimeEdit::timeChanged, this, &TReplayDlg::dtTimeChange);
    connect(dead_reckoning_, &QCheckBox::toggled, this, [this](bool on) { pace_.use_dr = on; });
    connect(this, &FloatingPanel::Shown, this, &TReplayDlg::FormShow);
    connect(&player_, &ReplayPlayer::MinuteShown, this, [this](QDate, int minute) { ShowMinute(minute); });
    connect(&player_, &ReplayPlayer::Stopped, this, &TReplayDlg::StopReplayReset);
    connect(&player_, &ReplayPlayer::ClockAdvanced, this, [this](int seconds) {
        // Without the blocker this change would count as a new time, and dtTimeChange would
        // disable the button in the middle of a replay. The time wraps at midnight: 23:59:50 and
        // 20 seconds give 00:00:10.
        const QSignalBlocker quiet(time_);
        time_->setTime(time_->time().addSecs(seconds));
    });

    // The shared pace is brought into line with the controls by hand. The check box was set before
    // its handler was connected, and the slider already stands at 0, so neither sends a signal.
    pace_.interval = kReplaySpeeds.front().interval;
    pace_.running = false;
    pace_.use_dr = true;
    tbSpdChange(0);
    speed_button_->setEnabled(false);
}

void TReplayDlg::tbSpdChange(int position) {
    // The slider position is the index into kReplaySpeeds. A negative one would turn into a huge
    // number in the cast, hence the max.
    pace_.SetSpeed(static_cast<std::size_t>(std::max(position, 0)));
    speed_text_->setText(QString::asprintf(" x %d", pace_.factor));
    // Dead reckoning can be switched at the first speed only; at others the box is greyed but
    // keeps its tick.
    dead_reckoning_->setEnabled(position == 0);
}

// Acts on the state the button already has. Code that changes the state must call this afterwards,
// because setChecked() and toggle() do not send clicked.
void TReplayDlg::btnSpdClick() {
    const bool running = speed_button_->isChecked();
    pace_.running = running;
    speed_button_->setText(running ? TextOr(texts_[MessageText::kStop], "Stop")
                                   : TextOr(texts_[MessageText::kStart], "Start"));
    // Day and time are locked while the replay runs; speed stays adjustable.
    for (QWidget* control : std::initializer_list<QWidget*>{start_, date_, time_}) control->setEnabled(!running);
    Q_EMIT RunningChanged(running);
}

void TReplayDlg::btnStartClick() {
    // Old targets go first, even if the file then cannot be opened.
    if (empty_targets_) empty_targets_();
    const QDate date = date_->date();
    const QTime time = time_->time();
    const QString path = ReplayFilePath(folder_, date);
    // The player takes the start as a minute of the day: 13:45 is 825.
    if (!player_.OpenReplayFile(path, date, time.hour() * kMinutesPerHour + time.minute())) {
        player_.StopReplay();
        return;
    }
    // Brings the controls and the pace to the stopped state before Start is offered.
    speed_button_->setChecked(false);
    btnSpdClick();
    speed_button_->setEnabled(true);
    // Shows the first minute at once. This comes after the button is enabled, since a reset
    // through Stopped must have the last word and leave it disabled.
    if (!player_.StepReplay()) player_.StopReplay();
}

void TReplayDlg::SetMoment(const QDateTime& moment) {
    date_->setDate(moment.date());
    const QSignalBlocker quiet(time_);
    // Seconds are dropped, as a replay starts on a whole minute: 14:07:52 becomes 14:07. With the
    // signal blocked, the Start button keeps its state.
    time_->setTime(QTime(moment.time().hour(), moment.time().minute()));
}

// A new time must be shown with "Show positions" before the replay can run from it.
void TReplayDlg::dtTimeChange() {
    speed_button_->setEnabled(false);
}

void TReplayDlg::ShowMinute(int minute) {
    const QSignalBlocker quiet(time_);
    // The reverse of the sum in btnStartClick: 825 becomes 13:45.
    time_->setTime(QTime(minute / kMinutesPerHour, minute % kMinutesPerHour));
}

void TReplayDlg::StopReplayReset() {
    // The button is released first because btnSpdClick reads its state; that call also frees the
    // day and time fields.
    speed_button_->setChecked(false);
    btnSpdClick();
    speed_button_->setEnabled(false);
}

void TReplayDlg::FormShow() {
    move(x(), Host().ChartArea().bottom() + 1 - height());
    for (QWidget* control : std::initializer_list<QWidget*>{date_, time_, start_}) control->setEnabled(true);
    // After each showing, Show positions has to be pressed again before the replay can run.
    speed_button_->setEnabled(false);
    // The day is what is chosen first.
    date_->setFocus();
}

bool TReplayDlg::FormKeyDown(int key) {
    // While the replay runs this button is disabled, so Enter is not used here and goes on to the
    // control.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && start_->isEnabled()) {
        btnStartClick();
        return true;
    }
    if (key == Qt::Key_Space && speed_button_->isEnabled()) {
        // toggle() changes the state without sending clicked, so the handler is called by hand.
        speed_button_->toggle();
        btnSpdClick();
        return true;
    }
    return false;
}

// The window sees each key before its controls do; one that it uses goes no further, so that a focused button does
// not act on it a second time.
bool TReplayDlg::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first, because the cast holds only for key events.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
    return FloatingWindow::eventFilter(watched, event);
}

}  // namespace kestrova
