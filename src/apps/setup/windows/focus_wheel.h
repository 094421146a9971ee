/// Lets the mouse wheel step the control that has the focus, wherever on the pages the pointer is.
#pragma once

#include <QObject>

class QWheelEvent;
class QWidget;

namespace kestrova {

class FocusWheel : public QObject {
public:
    /// It belongs to `pages`.
    explicit FocusWheel(QWidget* pages);

protected:
    /// Takes every turn of the wheel over the pages, but leaves the list of installed databases its own scrolling.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Steps the focused control by one, up or down.
    void FormMouseWheel(const QWheelEvent& wheel);
};

}  // namespace kestrova
