/*
 * Draws a ring of six dots in a small frameless window, one of them in the accent colour, and
 * moves that accent on by one dot per StepSpinner call. No timer drives it, so it turns only as
 * often as the caller steps it.
 */
#include "apps/scrubworker/worker_window.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kSide = 53;
constexpr double kDotRadius = 4.5;
constexpr double kRingRadius = 16;

}  // namespace

WorkerWindow::WorkerWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("MainWin");
    setWindowTitle("scrubworker");
    setFixedSize(kSide, kSide);
    setAutoFillBackground(true);
}

void WorkerWindow::StepSpinner() {
    position_ = (position_ + 1) % kSpinnerPositions;
    if (isVisible()) repaint();
}

void WorkerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(kLineRole), 1));
    // A one-pixel outline falls one pixel beyond the rectangle's right and bottom, so the
    // rectangle is shrunk to stay inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    for (int dot = 0; dot < kSpinnerPositions; ++dot) {
        const double angle = 2 * std::numbers::pi * dot / kSpinnerPositions;
        // Screen y grows downwards: dot 0 is at the top, and the rest follow clockwise.
        const QPointF at = centre + QPointF(std::sin(angle), -std::cos(angle)) * kRingRadius;
        painter.setBrush(palette().color(dot == position_ ? kAccentRole : kLineRole));
        painter.drawEllipse(at, kDotRadius, kDotRadius);
    }
}

}  // namespace kestrova
