/*
 * Lays out a grid of buttons, each of which sends a key press and a release to the control that
 * has the window's focus. MakeKey ties caption, key code and text together; the buttons take no
 * focus themselves, so the receiver stays the same while one types.
 */
#include "widgets/controls/screen_keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr const char* kKeyRows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL-", "ZXCVBNM,./"};
constexpr int kKeyGap = 2;

}  // namespace

ScreenKeyboard::ScreenKeyboard(const QString& name) {
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(kKeyGap);
    int row = 0;
    for (const QString keys : kKeyRows) {
        for (int column = 0; column < keys.size(); ++column) {
            // The character code serves as the key code too. In Qt that holds for digits, capitals
            // and these signs, but not for small letters.
            grid->addWidget(MakeKey(keys[column], keys[column].unicode(), keys[column]), row, column);
        }
        ++row;
    }
    grid->addWidget(MakeKey("←", Qt::Key_Left, {}), row, 0);
    grid->addWidget(MakeKey("→", Qt::Key_Right, {}), row, 1);
    grid->addWidget(MakeKey("?", Qt::Key_Question, "?"), row, 2);
    // Space spans columns 3 to 6 and Back 7 to 9, which fills the ten columns of the rows above.
    grid->addWidget(MakeKey("Space", Qt::Key_Space, " "), row, 3, 1, 4);
    grid->addWidget(MakeKey("Back", Qt::Key_Backspace, {}), row, 7, 1, 3);
}

QWidget* ScreenKeyboard::MakeKey(const QString& caption, int key, const QString& text) {
    QPushButton* button = MakeButton("key" + caption, caption);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setMinimumWidth(kControlHeight);
    connect(button, &QPushButton::clicked, this, [this, key, text] {
        // Only into our own window: the chart takes digits for commands.
        QWidget* receiver = window()->focusWidget();
        // The keyboard must have a parent by now: only controls inside that parent are typed into.
        if (!receiver || !parentWidget()->isAncestorOf(receiver)) return;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(receiver, &event);
        }
    });
    return button;
}

}  // namespace kestrova
