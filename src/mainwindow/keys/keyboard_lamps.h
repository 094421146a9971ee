/// The lamps of the keyboards with lamps: which of the console's modes each shows.
#pragma once

#include <initializer_list>

class QWidget;

namespace kestrova {

struct KeyboardLampModes {
    bool event_mark_pending = false;
    bool day = false;
    bool selection_window_shown = false;  ///< The route and object selection window.
    bool query_mode = false;
    bool text_entry = false;  ///< A field that the keys type into has the focus.
    bool targets_shown = false;
    bool bearing_mode = false;
    bool alarm_shown = false;  ///< The notice line shows an unacknowledged alarm.
    int active_alerts = 0;
};

/// The lamp bits, as the keyboard library takes them.
int KeyboardLampBits(const KeyboardLampModes& modes);

/// Whether the focus is in a text field, a list or a grid of one of these windows.
bool TextEntryHasFocus(std::initializer_list<const QWidget*> windows);

}  // namespace kestrova
