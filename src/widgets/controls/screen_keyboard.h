/// A keyboard for consoles that have only a trackball or a touch screen.
#pragma once

#include <QWidget>

namespace kestrova {

/// Types capitals, digits and a few signs into whichever control of the window has the focus; it never takes that.
class ScreenKeyboard : public QWidget {
    Q_OBJECT

public:
    explicit ScreenKeyboard(const QString& name);

private:
    QWidget* MakeKey(const QString& caption, int key, const QString& text);
};

}  // namespace kestrova
