/*
 * Turns the console's modes into one word of lamp bits, and tells whether the focus is in a typing
 * field, list or grid of given windows. Both work from their arguments and the current focus and
 * keep no state.
 */
#include "mainwindow/keys/keyboard_lamps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kestrova {
namespace {

enum LampBit : int {
    kEventMarkLamp = 0x1,
    kDayLamp = 0x2,
    kSelectionLamp = 0x10,
    kQueryLamp = 0x40,
    kTextEntryLamp = 0x80,
    kTargetsLamp = 0x100,
    kBearingLamp = 0x400,
    kAlarmLamp = 0x40000,
    kAlertsLamp = 0x200000,
};

}  // namespace

int KeyboardLampBits(const KeyboardLampModes& modes) {
    // Each lit row adds its bit: day with query mode gives 0x2 | 0x40 = 0x42. The last two rows
    // exclude each other, so a shown alarm puts the alerts lamp out.
    const std::pair<bool, LampBit> lamps[] = {
        {modes.event_mark_pending, kEventMarkLamp},
        {modes.day, kDayLamp},
        {modes.selection_window_shown, kSelectionLamp},
        {modes.query_mode, kQueryLamp},
        {modes.text_entry, kTextEntryLamp},
        {modes.targets_shown, kTargetsLamp},
        {modes.bearing_mode, kBearingLamp},
        {modes.alarm_shown, kAlarmLamp},
        {!modes.alarm_shown && modes.active_alerts > 0, kAlertsLamp},
    };
    int bits = 0;
    for (const auto& [lit, bit] : lamps) {
        if (lit) bits |= bit;
    }
    return bits;
}

bool TextEntryHasFocus(std::initializer_list<const QWidget*> windows) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (!qobject_cast<const QLineEdit*>(focus) && !qobject_cast<const QPlainTextEdit*>(focus) &&
        !qobject_cast<const QAbstractItemView*>(focus)) {
        return false;
    }
    for (const QWidget* window : windows) {
        // Null and hidden windows are passed over.
        if (window && window->isVisible() && window->isAncestorOf(focus)) return true;
    }
    return false;
}

}  // namespace kestrova
