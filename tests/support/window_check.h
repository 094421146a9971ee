/// What an officer would frown at in a window, as a list of faults that a test can print.
#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

namespace kestrova {

struct WindowCheck {
    QRect room;            ///< Where the whole window must lie, in its parent's coordinates or the screen's.
    bool night = false;    ///< Nothing may then be brighter than the night palette lets text be.
    QStringList greyed{};  ///< Buttons that are rightly disabled as the window first opens.
};

/// A control cut off by its window or by a neighbour's room, a text that does not fit its control, tabs out of sight, a
/// control that shows a value or acts but is named nowhere, a button that is disabled or connected to nothing, and
/// light at night.
QStringList FaultsOf(QWidget& window, const WindowCheck& check);

}  // namespace kestrova
