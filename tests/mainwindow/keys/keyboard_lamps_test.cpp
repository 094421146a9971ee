/*
 * Checks the bit pattern that lights the keyboard's lamps for a set of modes, and the test for
 * whether a text field in one of the given windows has the focus, which needs real windows and a
 * window manager that hands out focus.
 */
#include "mainwindow/keys/keyboard_lamps.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(KeyboardLamps, ShowTheModes) {
    EXPECT_EQ(KeyboardLampBits({}), 0);
    // Each mode adds one bit: three modes give 0x400 + 0x2 + 0x1.
    EXPECT_EQ(KeyboardLampBits({.event_mark_pending = true, .day = true, .bearing_mode = true}), 0x403);
    EXPECT_EQ(KeyboardLampBits(
                  {.selection_window_shown = true, .query_mode = true, .text_entry = true, .targets_shown = true}),
              0x1D0);
    // An alarm on the notice line, or else any alert at all.
    EXPECT_EQ(KeyboardLampBits({.alarm_shown = true, .active_alerts = 3}), 0x40000);
    // The two alert lamps exclude each other: with an alarm shown, three active alerts add no
    // 0x200000.
    EXPECT_EQ(KeyboardLampBits({.active_alerts = 1}), 0x200000);
}

TEST(KeyboardLamps, TextEntryIsAFieldOfOneOfTheWindows) {
    QWidget window;
    QWidget other;
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton(&window);
    auto* stranger = new QLineEdit(&other);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    window.show();
    other.show();
    for (const auto& [focus, expected] : {std::pair<QWidget*, bool>{field, true}, {button, false}, {stranger, false}}) {
        focus->activateWindow();
        focus->setFocus();
        // Activation arrives as an event, so the focus widget is not settled until events have
        // been processed.
        QApplication::processEvents();
        if (QApplication::focusWidget() != focus) GTEST_SKIP() << "no window manager gives the focus";
        EXPECT_EQ(TextEntryHasFocus({&window}), expected);
    }
    window.hide();
    EXPECT_FALSE(TextEntryHasFocus({&window}));
}

}  // namespace
}  // namespace kestrova
