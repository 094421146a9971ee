/*
 * Reads the display's model and colour profile over a serial line, then starts the calibration
 * program. The first show or activation parses the arguments, opens the port and sends the model
 * query; from then on a single-shot timer drives everything. Each tick advances link_state_, reads
 * the reply to the last request and sends the next one, so one request at a time is dealt with.
 * Profile blocks gather in a work file, which is copied to the profile file at the end. Failures
 * write the error file and show a message with the OK button.
 */
#include "apps/panelreader/panel_reader_window.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QThread>

#include "platform/files.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kSlowStepMs = 500;
constexpr int kProfileStepMs = 250;
constexpr unsigned long kSettleMs = 200;

// Adds the text as Windows-1252 bytes, with its line ends unchanged. The flush is part of the test
// because QFile buffers: a full disk may show only then.
bool Append(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::Append)) return false;
    const QByteArray bytes = ToCp1252(text);
    return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

// The parameters are moved from, so the platform settings are loaded from the member folder_,
// which must be declared ahead of platform_.
PanelReaderWindow::PanelReaderWindow(ProgramFolder folder, QStringList arguments, QString calibration_program)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      folder_(std::move(folder)),
      arguments_(std::move(arguments)),
      calibration_program_(std::move(calibration_program)),
      platform_(PlatformConfig::Load(folder_)),
      model_(MakeLabel("lblTtt", " ", TextStyle::kLargeValue)),
      progress_(Named<QProgressBar>("ProgressBar1")),
      message_(MakeLabel("lblMsg", {}, TextStyle::kStrong)),
      ok_(MakeButton("btnExit", "&OK")) {
    setObjectName("Form1");
    setWindowTitle("panelreader r.1.4  ( Getting monitor information )");
    setAutoFillBackground(true);
    message_->hide();
    message_->setWordWrap(true);
    ok_->hide();
    progress_->setMinimumWidth(360);
    timer_.setObjectName("Timer1");
    // Single shot, so a tick cannot follow until Timer1Timer has finished and started the timer
    // again.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PanelReaderWindow::Timer1Timer);
    connect(ok_, &QPushButton::clicked, this, &PanelReaderWindow::btnExitClick);
    auto* layout = Column({model_, progress_, message_, ButtonRow({ok_})});
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    setLayout(layout);
}

bool PanelReaderWindow::event(QEvent* event) {
    // The download runs once: a later activation must not begin it again halfway.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !started_) {
        // Set before the call, as the work in it can bring this window further events.
        started_ = true;
        FormActivate();
    }
    return QWidget::event(event);
}

void PanelReaderWindow::FormActivate() {
    const std::optional<DisplayToolSettings> settings =
        StartDisplayTool(folder_, DisplayTool::kPanelReader, arguments_);
    if (!settings) {
        // Without arguments, value(0) gives an empty string and the quotes in the message stand
        // empty.
        Q_EMIT StartFailed("'" + arguments_.value(0) + "' is not a valid integer value.");
        return;
    }
    settings_ = *settings;
    btnGetProfileClick();
}

void PanelReaderWindow::btnGetProfileClick() {
    // A line already open means that a reading is under way.
    if (line_.IsOpen()) return;
    if (!line_.Open(platform_.SerialDevice(settings_.port), settings_.baud)) {
        message_->setText("Serialport :" + PortText() + " not available!");
        SetTextColour(message_, ColourRole::kGlyphRed);
        ShowMessage();
        WriteDisplayError(settings_, "Not able to open serial port:" + PortText());
        // The timer has not been started, so the window stays with its message until OK is
        // pressed.
        return;
    }
    line_.Send(display_frame::kModelQuery);
    link_state_ = link_state::kModel;
    timer_.start(kSlowStepMs);
}

// Advances the state, handles the reply that the new state stands for, then either ends or sets
// the next tick. After the model query the state is kModel, so the next tick makes it kModel + 1
// and reads the model. States beyond kProfile + 1 and below kEndNextTick all read blocks.
void PanelReaderWindow::Timer1Timer() {
    timer_.stop();
    if (link_state_ > 0) ++link_state_;
    if (link_state_ == link_state::kModel + 1) {
        ReadModelReply();
    } else if (link_state_ == link_state::kProfile + 1) {
        ReadProfileReply();
    } else if (link_state_ > link_state::kProfile + 1 && link_state_ < link_state::kEndNextTick) {
        ReadBlockReply();
    }
    // Tested after the handlers, so a failure or the last block ends the reading in the same tick.
    // The port is closed before the calibration program starts, and the timer is not started
    // again.
    if (link_state_ >= link_state::kEndNow) {
        QThread::msleep(kSettleMs);
        line_.Close();
        ok_->show();
        if (link_state_ == link_state::kComplete) StartCalibration();
        return;
    }
    // The handlers choose the pace by changing the timer's interval, which is carried over here.
    timer_.start(link_state_ == link_state::kIdle ? settings_.delay : timer_.interval());
}

void PanelReaderWindow::ReadModelReply() {
    const std::optional<QString> name = FindModelName(line_.ReadPass(true));
    if (!name) {
        // Unlike kEndNow, this state leaves the closing of the port to a later tick.
        link_state_ = link_state::kEndNextTick;
        const QString text = "No monitor on COM:" + PortText();
        WriteDisplayError(settings_, text);
        message_->setText(text);
        SetTextColour(message_, ColourRole::kGlyphRed);
        ShowMessage();
        timer_.setInterval(settings_.delay);
        return;
    }
    WriteModelName(settings_, *name);
    model_->setText(*name);
    line_.Send(display_frame::kProfileQuery);
    link_state_ = link_state::kProfile;
    timer_.setInterval(kProfileStepMs);
    failed_checks_ = 0;
    // Blocks are appended to this file, so what an earlier run left must go first.
    QFile::remove(settings_.ProfileWork());
}

void PanelReaderWindow::ReadProfileReply() {
    const std::optional<int> blocks = FindBlockCount(line_.ReadPass(true));
    if (!blocks) {
        link_state_ = link_state::kEndNextTick;
        const QString text = "Monitor on COM:" + PortText() + " identified! Manual calibration needed!";
        WriteDisplayError(settings_, text + " ");
        message_->setText(text);
        ShowMessage();
        timer_.setInterval(settings_.delay);
        return;
    }
    blocks_ = *blocks;
    progress_->setMaximum(blocks_);
    requests_sent_ = 0;
    failed_checks_ = 0;
    line_.Send(BlockRequest(0));
    // Counts the requests sent, so the block awaited is always this number less one.
    requests_sent_ = 1;
    progress_->setValue(1);
    timer_.setInterval(settings_.delay);
}

// Takes the reply to the block asked for last. A short reply ends the reading at once, a failed
// check asks again up to the limit, and an accepted block is stored before the next is requested.
void PanelReaderWindow::ReadBlockReply() {
    last_pass_ = line_.ReadPass(false);
    const BlockReply reply = CheckBlockReply(last_pass_);
    switch (reply.verdict) {
        case BlockReply::Verdict::kShort: {
            const QString text = "Monitor on COM:" + PortText() + " identified! Manual calibration needed!";
            const QString diagnostic = QString("\r\n cix  =%1\r\n bix  =%2\r\n len  =%3\r\n retry=%4\r\n RX   =%5")
                                           .arg(requests_sent_)
                                           .arg(blocks_)
                                           .arg(last_pass_.size())
                                           .arg(failed_checks_)
                                           .arg(DisplayText(last_pass_));
            Fail(text, diagnostic);
            return;
        }
        case BlockReply::Verdict::kBadCheck:
            if (++failed_checks_ > kMostFailedChecks) {
                Fail("Retry>4 in reading profile. Aborting profile read!");
                return;
            }
            // The block is asked for again; without that the next pass would find nothing.
            line_.Send(BlockRequest(requests_sent_ - 1));
            break;
        case BlockReply::Verdict::kAccepted:
            if (!Append(settings_.ProfileWork(), reply.text)) {
                Fail("The profile could not be written to " + settings_.ProfileWork());
                return;
            }
            // The limit on failed checks counts afresh for each block.
            failed_checks_ = 0;
            // With 3 blocks, the count is 1 when block 0 is awaited; accepting blocks 0, 1 and 2
            // takes it to 2, 3 and 4.
            line_.Send(BlockRequest(requests_sent_++));
            // The count ends one above the number of blocks, so the bar is capped.
            progress_->setValue(std::min(requests_sent_, blocks_));
            break;
    }
    // True once the last block has been accepted: with 3 blocks, at a count of 4.
    if (requests_sent_ == blocks_ + 1) Complete();
}

void PanelReaderWindow::Fail(const QString& message, const QString& diagnostic) {
    // Timer1Timer sees this state on return and closes the port in the same tick.
    link_state_ = link_state::kEndNow;
    WriteDisplayError(settings_, diagnostic.isEmpty() ? message : message + " " + diagnostic);
    message_->setText(message);
    // The short reply keeps the colour that the label has; the diagnostic goes to the file alone.
    if (diagnostic.isEmpty()) SetTextColour(message_, ColourRole::kGlyphRed);
    ShowMessage();
}

void PanelReaderWindow::ShowMessage() {
    progress_->hide();
    message_->show();
    ok_->show();
    // The window was sized for the progress bar: it grows to the whole message.
    adjustSize();
}

// Sets the final state and copies the work file to the profile file. The calibration itself starts
// from Timer1Timer, after the port is closed.
void PanelReaderWindow::Complete() {
    link_state_ = link_state::kComplete;
    progress_->setValue(blocks_);
    const QString text = "Monitor on COM:" + PortText() + " identified! Executing calibration!";
    WriteDisplayError(settings_, text);
    message_->setText(text);
    SetTextColour(message_, ColourRole::kGlyphGreen);
    if (!QFile::exists(settings_.ProfileWork())) return;
    // The success text written above goes to the error file too; it is removed once the work file
    // is known to exist.
    QFile::remove(settings_.ErrorFile());
    const std::optional<QByteArray> profile = ReadWholeFile(settings_.ProfileWork());
    if (!profile || !SaveFile(settings_.ProfileFile(), *profile)) {
        qWarning("%s could not be written", qPrintable(settings_.ProfileFile()));
    }
}

void PanelReaderWindow::StartCalibration() {
    // The calibration program is looked for beside this one, and started by that full path.
    const bool present = QFileInfo(calibration_program_).isExecutable();
    const QStringList arguments = settings_.debug == "1" ? QStringList{"TEST"} : QStringList{};
    // While the calibration runs, this window stays open and closes when the child ends. If the
    // program is absent or does not start, the window closes at once.
    if (present && calibration_.Start({.program = calibration_program_, .arguments = arguments},
                                      [this](const ChildResult&) { close(); })) {
        return;
    }
    close();
}

}  // namespace kestrova
