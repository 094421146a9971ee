/*
 * Shows a small spinner while one job runs on the GUI thread. The constructor starts a timer that
 * can fire only once the event loop runs; TimerTimer then calls RunJob, stores the outcome and
 * closes the window. Meanwhile RunJob's progress calls come back to RebuildProgress, which steps
 * and paints the ring.
 */
#include "apps/scrubworker/main_win.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "apps/scrubworker/object_rebuild.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kSide = 53;
constexpr double kDotRadius = 4.5;
constexpr double kRingRadius = 16;
constexpr int kJobDelayMs = 10;

}  // namespace

LedSpiral::LedSpiral() {
    setObjectName("iLedSpiral");
}

void LedSpiral::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(kLineRole), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    for (int dot = 0; dot < kPositions; ++dot) {
        // Dot 0 is at the top and the numbers run clockwise: dot 1, at 60 degrees, lies about 13.9
        // to the right of the centre and 8 above it.
        const double angle = 2 * std::numbers::pi * dot / kPositions;
        const QPointF at = centre + QPointF(std::sin(angle), -std::cos(angle)) * kRingRadius;
        painter.setBrush(palette().color(dot == position_ ? kAccentRole : kLineRole));
        painter.drawEllipse(at, kDotRadius, kDotRadius);
    }
}

TMainWin::TMainWin(int index, QString root, RepairLog& log)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      index_(index),
      root_(std::move(root)),
      log_(log),
      PanelMain(new QWidget(this)),
      iLedSpiral(new LedSpiral) {
    setObjectName("MainWin");
    setWindowTitle("scrubworker");
    setFixedSize(kSide, kSide);
    setAutoFillBackground(true);
    PanelMain->setObjectName("PanelMain");
    auto* panel = new QVBoxLayout(PanelMain);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(iLedSpiral);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(PanelMain);

    Timer.setObjectName("Timer");
    Timer.setInterval(kJobDelayMs);
    connect(&Timer, &QTimer::timeout, this, &TMainWin::TimerTimer);
    Timer.start();
}

void TMainWin::StepSpinner() {
    iLedSpiral->Step();
}

void TMainWin::RebuildProgress() {
    StepSpinner();
    if (isVisible()) repaint();
}

void TMainWin::TimerTimer() {
    // A QTimer repeats until stopped, and the job must run only once.
    Timer.stop();
    // The code has to be set before close(), which can end the event loop after which it is read.
    exit_code_ = RunJob(index_, root_, log_, [this] { RebuildProgress(); }) ? 0 : 1;
    close();
}

}  // namespace kestrova
