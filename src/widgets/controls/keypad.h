/// On-screen keys, for a console that is worked with the trackball alone.
#pragma once

#include <QPointer>
#include <QWidget>

namespace kestrova {

enum class KeypadLayout {
    kNumbers,
    kPosition,  ///< With Tab, and "NSEW", which is the Up key.
    kEnglish,
    kNorwegian,
    kCapitals,  ///< What an AIS message can hold.
};

/// Its keys never take the focus, and type into whatever has it.
class Keypad : public QWidget {
public:
    Keypad(const QString& name, KeypadLayout layout);

private:
    void Press(const QString& caption);
    QWidget* OwnWindow();

    bool shifted_ = false;
    QPointer<QWidget> field_;  ///< What had the focus last in the keys' own window.
};

}  // namespace kestrova
