/*
 * Lays out buttons from rows of captions and turns each click into a key press for a field in the
 * keypad's own window. The constructor connects the keys to Press and follows the application's
 * focus, so that field_ remembers where typing last took place. Press aims at the window's focus
 * widget or, failing that, at field_, and OwnWindow sets the bounds for both.
 */
#include "widgets/controls/keypad.h"

#include <QApplication>
#include <QKeyEvent>

#include "widgets/controls/controls.h"
#include "widgets/windows/floating_panel.h"

namespace kestrova {
namespace {

constexpr int kKeyGap = 2;

// Keys that are sent without text. Shift and Space are dealt with in Press; any other long caption
// missing here would be typed out as a word.
const QHash<QString, Qt::Key> kNamedKeys{{"Left", Qt::Key_Left},      {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
                                         {"Down", Qt::Key_Down},      {"NSEW", Qt::Key_Up},     {"Tab", Qt::Key_Tab},
                                         {"Bksp", Qt::Key_Backspace}, {"Enter", Qt::Key_Return}};

/// A text for each row, with blanks between its keys.
QStringList RowsOf(KeypadLayout layout) {
    switch (layout) {
        case KeypadLayout::kNumbers: return {"Left Up Down Right", "7 8 9 Bksp", "4 5 6 .", "1 2 3 0", "Enter"};
        case KeypadLayout::kPosition: return {"Tab NSEW Left Right", "7 8 9 Bksp", "4 5 6 .", "1 2 3 0", "Enter"};
        case KeypadLayout::kEnglish:
            return {"1 2 3 4 5 6 7 8 9 0 Bksp", "q w e r t y u i o p @", "a s d f g h j k l : '",
                    "z x c v b n m , . - /", "Shift Space Left Right Enter"};
        case KeypadLayout::kNorwegian:
            return {"1 2 3 4 5 6 7 8 9 0 Bksp", "q w e r t y u i o p å", "a s d f g h j k l ø æ",
                    "z x c v b n m , . - : @", "Shift Space Left Right Enter"};
        case KeypadLayout::kCapitals:
            return {"1 2 3 4 5 6 7 8 9 0", "Q W E R T Y U I O P", "A S D F G H J K L -", "Z X C V B N M , . /",
                    "Left Right ? Space Bksp"};
    }
    return {};
}

}  // namespace

Keypad::Keypad(const QString& name, KeypadLayout layout) {
    setObjectName(name);
    // Relies on the order of the enum: a new layout without letters has to stand before kEnglish.
    const bool letters = layout >= KeypadLayout::kEnglish;
    QVBoxLayout* rows = Column({});
    rows->setSpacing(kKeyGap);
    for (const QString& captions : RowsOf(layout)) {
        QHBoxLayout* row = Row({});
        row->setSpacing(kKeyGap);
        for (const QString& caption : captions.split(' ')) {
            auto* key = MakeButton("key" + caption, caption);
            // A held key clicks again and again, which suits Bksp, but would flip Shift back and
            // forth and repeat Enter.
            key->setAutoRepeat(caption != "Enter" && caption != "Shift");
            key->setFocusPolicy(Qt::NoFocus);
            // With the caption's width ignored, the stretch factors alone share out the row:
            // beside ten digits, Bksp gets 2 parts of 12.
            key->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            connect(key, &QPushButton::clicked, this, [this, caption] { Press(caption); });
            row->addWidget(key, letters && caption.size() > 1 ? 2 : 1);
        }
        rows->addLayout(row);
    }
    setLayout(rows);
    setMinimumWidth(letters ? 320 : 230);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && OwnWindow()->isAncestorOf(now)) field_ = now;
    });
}

/// The floating window that holds the keys, though they sit beside the field in some row of its own.
QWidget* Keypad::OwnWindow() {
    QWidget* own = this;
    // Stops at the nearest FloatingPanel or, if there is none, at the widget just below the
    // top-level window.
    while (own->parentWidget() && !own->parentWidget()->isWindow() && !qobject_cast<FloatingPanel*>(own)) {
        own = own->parentWidget();
    }
    return own;
}

void Keypad::Press(const QString& caption) {
    if (caption == "Shift") {
        shifted_ = !shifted_;
        return;
    }
    // Only into our own window: the chart takes digits for commands. A click on a key has given the chart the focus
    // meanwhile, so the field gets it back.
    QWidget* target = window()->focusWidget();
    if (!target || !OwnWindow()->isAncestorOf(target)) target = field_;
    if (!target || !target->isVisible() || !OwnWindow()->isAncestorOf(target)) return;
    field_ = target;
    target->setFocus();
    QString text;
    if (!kNamedKeys.contains(caption)) text = caption == "Space" ? " " : caption;
    // Any key that gets this far uses up Shift, even an arrow. A click that found no field has
    // returned above and leaves it on.
    if (std::exchange(shifted_, false)) text = text.toUpper();
    // Qt's key codes for letters are those of the capitals: "a" goes out as code 65 with the text
    // "a".
    const int key = text.isEmpty() ? int{kNamedKeys[caption]} : int{text[0].toUpper().unicode()};
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

}  // namespace kestrova
