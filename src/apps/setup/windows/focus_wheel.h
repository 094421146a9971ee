/// Lets the mouse wheel step the control that has the focus, wherever on the pages the pointer is.
#pragma once

#include <QObject>

class QWidget;

namespace kestrova {

class FocusWheel : public QObject {
public:
    /// It belongs to `pages`.
    explicit FocusWheel(QWidget* pages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kestrova
