/*
 * Sends the mouse wheel to the control with the keyboard focus instead of the one under the
 * pointer. An application-wide event filter catches wheel events over the pages, and Step moves
 * the focused table, list or number by one. The pages widget is the filter's parent, so the filter
 * is deleted with it.
 */
#include "apps/setup/windows/focus_wheel.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QWheelEvent>
#include <QWidget>

namespace kestrova {
namespace {

// Matched by object name; the wheel leaves other drop-down lists unchanged.
const QStringList kSteppedLists{"cbInputType", "cbSentence", "cbPort", "cbBaud", "cbWpWarning", "cbLaneDelta"};

void Step(QWidget* control, int step) {
    if (auto* grid = qobject_cast<QTableWidget*>(control)) {
        grid->setCurrentCell(std::clamp(grid->currentRow() + step, 0, grid->rowCount() - 1), 0);
    } else if (auto* list = qobject_cast<QComboBox*>(control); list && kSteppedLists.contains(list->objectName())) {
        const int index = list->currentIndex() + step;
        // Stepping past either end selects entry 0: the last entry wraps to the first, and the
        // first stays.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
        // Setting the index in code does not raise activated, so it is sent here for the handlers
        // that wait for a user's choice.
        Q_EMIT list->activated(list->currentIndex());
    } else if (auto* number = qobject_cast<QAbstractSpinBox*>(control)) {
        number->stepBy(step);
    }
}

}  // namespace

FocusWheel::FocusWheel(QWidget* pages) : QObject(pages) {
    qApp->installEventFilter(this);
}

bool FocusWheel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    const auto* pages = static_cast<QWidget*>(parent());
    if (!pages->isAncestorOf(qobject_cast<QWidget*>(watched))) return false;
    QWidget* focused = pages->window()->focusWidget();
    // A focused list widget keeps Qt's own wheel handling.
    if (qobject_cast<QListWidget*>(focused)) return false;
    FormMouseWheel(*static_cast<QWheelEvent*>(event));
    // Consuming the event keeps the control under the pointer from scrolling as well.
    return true;
}

void FocusWheel::FormMouseWheel(const QWheelEvent& wheel) {
    const auto* pages = static_cast<QWidget*>(parent());
    QWidget* focused = pages->window()->focusWidget();
    if (pages->isAncestorOf(focused)) Step(focused, wheel.angleDelta().y() > 0 ? 1 : -1);
}

}  // namespace kestrova
