/*
 * Turns the keys of the operator keyboards into commands, button clicks and key events for the
 * focused widget. Codes of the function keyboard arrive by signal and pass through
 * HandleOperatorKey and ActOnCode, then through TypeCharacter if they type something; key words of
 * the two lamp keyboards are polled and go to ActOnKeyWord. OperatorKeyMode decides from the
 * windows on screen whether a digit key types or performs its function. The timer tick drives the
 * multi-tap state that presses read: KeyRepeatGuard, MultiTapWindow and TapCount.
 */
#include "mainwindow/keys/operator_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTabWidget>
#include <array>

#include "alerts/alert_acknowledger.h"
#include "core/hardware/hardware_libraries.h"
#include "core/settings/settings.h"
#include "core/state/bearing_state.h"
#include "core/state/device_state.h"
#include "core/state/interaction_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "core/state/view_state.h"
#include "mainwindow/chart/chart_pointer.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/map_box.h"
#include "mainwindow/chart/zoom_controller.h"
#include "mainwindow/commands/command_table.h"
#include "mainwindow/instruments/ap_form.h"
#include "mainwindow/keys/scroll_pad.h"
#include "mainwindow/objects/mark_placer.h"
#include "mainwindow/routes/route_commands.h"
#include "nmea/panel/display_panel.h"
#include "nmea/panel/function_keyboard.h"
#include "userdata/routes/route_texts.h"
#include "widgets/windows/floating_panel.h"

namespace kestrova {
namespace {

// Codes of the function keyboard's keys.
enum Code {
    kEblOff = 10,
    kEblOn = 11,
    kF1 = 12,
    kF2 = 13,
    kAcknowledge = 14,
    kRadarOverlay = 17,
    kDigit1 = 18,
    kDigit2 = 19,
    kDigit3 = 20,
    kDigit4 = 21,
    kDigit5 = 22,
    kDigit6 = 23,
    kDigit7 = 24,
    kDigit8 = 25,
    kDigit9 = 26,
    kBackspace = 27,
    kDigit0 = 28,
    kOk = 29,
    kVrmOff = 30,
    kVrmOn = 31,
    kTools = 32,
    kManOverboard = 33,
    kEventMark = 34,
    kZoomOut = 35,
    kZoomIn = 36,
    kTargets = 37,
};

/// The characters that the digit keys type: 0 to 9, A to I, a filler, J to Z and the space bar.
constexpr int kFiller = 19;
constexpr int kSpace = 37;

int KeyOfCharacter(int index) {
    if (index < 10) return Qt::Key_0 + index;
    if (index == kSpace) return Qt::Key_Space;
    return Qt::Key_A + index - (index < kFiller ? 10 : 11);
}

/// A digit key: what its first press types, and from where its later presses count.
struct DigitKey {
    int code;
    int digit;
    int later;
    int last_tap;  ///< The sequence starts again after this many further presses.
};
// Key 1 has no letters, so it types "1" however often it is pressed.
constexpr DigitKey kDigitKeys[] = {{kDigit1, 1, 1, 0},  {kDigit2, 2, 9, 3},  {kDigit3, 3, 12, 3}, {kDigit4, 4, 15, 3},
                                   {kDigit5, 5, 19, 3}, {kDigit6, 6, 22, 3}, {kDigit7, 7, 25, 4}, {kDigit8, 8, 29, 3},
                                   {kDigit9, 9, 32, 4}, {kDigit0, 0, 36, 1}};

// Null for a code that is not a digit key, which callers use as the test for one.
const DigitKey* DigitKeyOf(int code) {
    for (const DigitKey& key : kDigitKeys) {
        if (key.code == code) return &key;
    }
    return nullptr;
}

// In the waypoint grid a second press adds the hemisphere: 7 counts from 27 to give S, 9 from 31 to give W.
constexpr int kLettersOf7 = 25;
constexpr int kHemisphereOf7 = 27;
constexpr int kLettersOf9 = 32;
constexpr int kHemisphereOf9 = 31;

/// The scroll keys of the function keyboard, which the scroll pad takes while it is shown.
struct ScrollKey {
    int code;
    ScrollStep step;
};
constexpr ScrollKey kScrollKeys[] = {{kDigit1, ScrollStep::kNorthWest}, {kDigit2, ScrollStep::kNorth},
                                     {kDigit3, ScrollStep::kNorthEast}, {kDigit4, ScrollStep::kWest},
                                     {kDigit6, ScrollStep::kEast},      {kDigit7, ScrollStep::kSouthWest},
                                     {kDigit8, ScrollStep::kSouth},     {kDigit9, ScrollStep::kSouthEast}};

// Key words of the key keyboards.
enum KeyWord : std::uint32_t {
    kWordManOverboard = 0x00000001,
    kWordF1 = 0x00000004,
    kWordRoute = 0x00000010,
    kWordF2 = 0x00000020,
    kWordQuery = 0x00000040,
    kWordTargets = 0x00000100,
    kWordZoomIn = 0x00000200,
    kWordBearing = 0x00000400,
    kWordZoomOut = 0x00000800,
    kWordAuto = 0x00010000,
    kWordAcknowledge = 0x00040000,
    kWordAcknowledgeToo = 0x20040000,
    kWordBackspace = 0x40000040,
    kWordTab = 0x40000100,
    kWordDigit0 = 0x40080000,
    kWordReturn = 0x40100000,
    kWordSwapRoutes = 0x80000010,
    kWordPosition = 0x80000040,
    kWordTargetList = 0x80000100,
};
// The place in the array is the digit less one; ActOnKeyWord adds it to Qt::Key_1.
constexpr std::uint32_t kWordDigits[] = {0x40000200, 0x40000400, 0x40000800, 0x40001000, 0x40002000,
                                         0x40004000, 0x40008000, 0x40010000, 0x40020000};  // "1" to "9"

struct ScrollWord {
    std::uint32_t word;
    ScrollStep step;
};
// South-west has no row here because its key also acknowledges alerts; AcknowledgeKey does that
// scroll.
constexpr ScrollWord kScrollWords[] = {{0x00001000, ScrollStep::kNorthWest}, {0x00002000, ScrollStep::kNorth},
                                       {0x00004000, ScrollStep::kNorthEast}, {0x00008000, ScrollStep::kWest},
                                       {0x00020000, ScrollStep::kEast},      {0x00080000, ScrollStep::kSouth},
                                       {0x00100000, ScrollStep::kSouthEast}};

/// The items of `cbF1F2`, in the order of the panel functions.
enum PanelFunction {
    kWholeWorld = 0,
    kFirstBand = 1,
    kLastBand = 8,
    kLegend = 9,
    kChartBase = 10,
    kChartSelection3 = 13,
    kEscape = 14,
    kManualPosition = 15,
    kNextPage = 16,
    kDisplayVideo = 17,
    kDayDuskNight = 18,
    kWaypointList = 19,
    kPositionMark = 20,
};
// Indexed by the function number less kChartBase, so 10 gives "rbBase" and 13 gives "rbFull3".
constexpr const char* kSelectionButtons[] = {"rbBase", "rbFull1", "rbFull2", "rbFull3"};
constexpr int kWholeWorldZoomLevel = 18;
constexpr int kLastToolPageCycled = 5;
constexpr float kLeastMarkSpeed = 0.2F;

// Values of `SelectedEblVrm`.
constexpr int kEbl1 = 1;
// Each pair takes two numbers: 1 and 2 for ebls, 3 and 4 for vrms, with 0 for none selected.
// FloatSelectedMarker works out the pair and the index from this, so the numbers must stay
// adjacent.
constexpr int kVrm1 = 3;

constexpr int kLastDispMode = 3;
constexpr int kSchemes = 3;
constexpr QPoint kIntoOffButton(20, 20);

Command CommandOf(int command) {
    return static_cast<Command>(command);
}

// Asks for the window as well as the name, so a widget of the same name elsewhere does not count.
bool IsFocused(const QWidget& window, const char* name) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->objectName() == QLatin1String(name) && window.isAncestorOf(focus);
}

/// The column of the waypoint table's current cell; none while the table has no rows.
std::optional<RouteColumn> WaypointColumn(const QWidget& table) {
    const auto* grid = table.findChild<const QAbstractItemView*>();
    const QModelIndex cell = grid ? grid->currentIndex() : QModelIndex();
    if (!cell.isValid()) return std::nullopt;
    return RouteColumn{cell.column()};
}

/// In the waypoint table the keys follow the column: a position takes its hemisphere from a second press, the figures
/// take a digit however often its key is pressed, and the note takes letters. The other columns cannot be typed in.
KeypadEntry WaypointTableEntry(const QWidget& table) {
    const std::optional<RouteColumn> column = WaypointColumn(table);
    // A table without a current cell is treated like a position column.
    if (!column || column == RouteColumn::kLatitude || column == RouteColumn::kLongitude) {
        return KeypadEntry::kWaypointGrid;
    }
    if (column == RouteColumn::kNote) return KeypadEntry::kText;
    // Relies on the order of RouteColumn: whatever lies between kSpeed and kDelay takes numbers.
    if (column >= RouteColumn::kSpeed && column <= RouteColumn::kDelay) return KeypadEntry::kNumbers;
    return KeypadEntry::kFunctions;
}

}  // namespace

// Only the function keyboard announces its keys by signal; the other two are asked on each timer
// tick.
OperatorKeys::OperatorKeys(const Context& context, const Windows& windows) : in_(context), windows_(windows) {
    connect(&in_.function_keyboard, &FunctionKeyboard::KeyPressed, this, &OperatorKeys::HandleOperatorKey);
}

void OperatorKeys::iThreadTimers1Timer1() {
    in_.function_keyboard.Poll();
    // While the guard runs, the multi-tap window is kept full, so its countdown really begins when
    // the guard ends. TapCount also moves on only then, which makes the next press of the same key
    // a later one. Text counts up by one per press; the waypoint grid goes straight to 2, the step
    // that turns key 6 into N (22 + 2 = 24).
    if (KeyRepeatGuard > 0) {
        MultiTapWindow = kMultiTapTicks;
        if (--KeyRepeatGuard == 0) {
            const KeypadEntry mode = OperatorKeyMode();
            if (mode == KeypadEntry::kText) ++TapCount;
            if (mode == KeypadEntry::kWaypointGrid) TapCount = 2;
        }
    }
    // Once the window has run out, the same key starts again at its digit.
    if (MultiTapWindow > 0 && --MultiTapWindow == 0) TapCount = 0;
    // A library that never runs dry must not hold the watch.
    constexpr int kKeysPerPoll = 100;
    for (const int keyboard : {1, 2}) {
        for (int taken = 0; taken < kKeysPerPoll && PollOperatorKeyboard(keyboard);) ++taken;
    }
}

// While the count is above zero, AcknowledgeKey does not scroll the chart.
void OperatorKeys::CountDownAckHold() {
    if (AckKeyHoldTicks > 0) --AckKeyHoldTicks;
}

// The first match wins, so the order is the priority: an open position window makes the keys
// numeric even when the waypoint table or a text window is also shown. Offsets count only while
// offset_entry_ is set. The text windows are held by QPointer, so one that has been destroyed
// reads as null and is skipped.
KeypadEntry OperatorKeys::OperatorKeyMode() const {
    if (windows_.position.isVisible()) return KeypadEntry::kNumbers;
    if (offset_entry_ && windows_.offsets.isVisible()) return KeypadEntry::kNumbers;
    if (windows_.waypoints.isVisible()) return WaypointTableEntry(windows_.waypoints);
    if (windows_.object_info.isVisible()) return KeypadEntry::kText;
    for (const QPointer<const QWidget>& window : text_windows_) {
        if (window && window->isVisible()) return KeypadEntry::kText;
    }
    return KeypadEntry::kFunctions;
}

void OperatorKeys::HandleOperatorKey(int code, int /*value*/) {
    // A repeat of the same key inside the guard time is dropped, while a different key gets
    // through at once.
    if (code == LastOperatorKey && KeyRepeatGuard > 0) return;
    // While the display shows video, a key only brings the chart picture back; digit 0 also
    // switches automatic on if there is a position. The return comes before the multi-tap state is
    // touched, so this press does not count as a tap.
    if (in_.display.DisplayVideoShown()) {
        in_.display.ShowEcdisVideoSource();
        if (code == kDigit0 && in_.ship.PositionReceived) in_.commands.SetDown(Command::kAuto, true);
        return;
    }
    // Another key starts its own sequence, so it adds a character instead of replacing the last
    // one.
    if (code != LastOperatorKey) TapCount = 0;
    LastOperatorKey = code;
    KeyRepeatGuard = kRepeatGuardTicks;

    const KeypadEntry mode = OperatorKeyMode();
    const DigitKey* digit = DigitKeyOf(code);
    // In text entry, key 2 gives 2, A, B and C for TapCount 0 to 3; at 4 it is past its last_tap
    // of 3 and goes back to 2.
    if (mode < KeypadEntry::kText) {
        TapCount = 0;
    } else if (digit && TapCount > digit->last_tap) {
        // Past the last letter the key begins again at its digit, in place of the last letter.
        SendKey(Qt::Key_Backspace);
        TapCount = 0;
    }
    std::optional<int> character;
    ActOnCode(code, mode, character);
    if (character) TypeCharacter(*character, mode);
}

// The order of the tests decides what a digit key means: typing for key 5, then the scroll pad,
// then typing for the other digits, and last the functions. Characters are only reported through
// `character`; the caller types them.
void OperatorKeys::ActOnCode(int code, KeypadEntry mode, std::optional<int>& character) {
    const DigitKey* digit = DigitKeyOf(code);
    const bool entry = mode != KeypadEntry::kFunctions;
    // Key 5 comes before the scroll pad because there it would close the pad. In an entry mode it
    // therefore types even while the pad is shown, whereas the eight keys around it scroll.
    if (code == kDigit5 && entry) {
        character = TapCount > 0 ? digit->later : digit->digit;
        return;
    }
    if (in_.scroll_pad.isVisible()) {
        // On the pad the middle key switches scrolling off, the counterpart of ShowScrollPad
        // below.
        if (code == kDigit5) return in_.scroll_pad.btnScrollOffClick();
        for (const ScrollKey& key : kScrollKeys) {
            if (key.code == code) return in_.scroll_pad.Scroll(key.step);
        }
    }
    if (digit && entry) {
        character = TapCount > 0 ? digit->later : digit->digit;
        return;
    }
    switch (code) {
        // MarkerOff changes the markers while the argument is worked out, so they are already up
        // to date when SelectMarker emits its signal.
        case kEblOff: return SelectMarker(MarkerOff(in_.bearings.ebls, in_.bearings.vrms, kEbl1, kVrm1));
        case kEblOn: return SelectMarker(MarkerOn(in_.bearings.ebls, kEbl1));
        // While the autopilot panel is shown these two are its port and starboard keys.
        case kF1: {
            if (windows_.autopilot.isVisible()) return windows_.autopilot.TurnKnob(-1);
            return DoPanelFunction(in_.settings.PanelFunctionF1);
        }
        case kF2: {
            if (windows_.autopilot.isVisible()) return windows_.autopilot.TurnKnob(1);
            return DoPanelFunction(in_.settings.PanelFunctionF2);
        }
        case kAcknowledge: in_.acknowledger.AcknowledgeAlerts(AcknowledgeBy::kKey); return;
        case kRadarOverlay: return Toggle(static_cast<int>(Command::kRadar));
        case kDigit1: {
            const bool editing_bar = in_.form.findChild<QWidget*>("SymbBar")->isVisible() ||
                                     in_.form.findChild<QWidget*>("LineBar")->isVisible();
            return SendKey(editing_bar ? Qt::Key_F8 : Qt::Key_F7);
        }
        case kDigit2: return StepColourScheme();
        case kDigit3: return StepDisplayMode();
        case kDigit4: return FloatSelectedMarker();
        case kDigit5: return ShowScrollPad();
        case kDigit6: return SendKey(Qt::Key_F9);
        case kDigit7: {
            if (!in_.route_commands.IsBarShown()) return Toggle(static_cast<int>(Command::kRoute));
            // A loaded route would be calculated first; this console has no route calculation.
            if (in_.routes.Route(in_.routes.current).EditMode == RouteMode::kDefined) return;
            return in_.route_commands.RtOkExecute();
        }
        case kDigit8: return Toggle(static_cast<int>(Command::kConning));
        // Return goes out only while the pointer is the chart cross; otherwise the key does
        // nothing.
        case kDigit9: {
            if (PointerIsChartCross()) SendKey(Qt::Key_Return);
            return;
        }
        case kBackspace: {
            if (entry) return SendKey(Qt::Key_Backspace);
            return ClickControl(in_.form, "btnNmeaData");
        }
        case kDigit0: {
            if (in_.ship.PositionReceived) in_.commands.SetDown(Command::kAuto, true);
            return;
        }
        case kOk: return OkKey();
        case kVrmOff: return SelectMarker(MarkerOff(in_.bearings.vrms, in_.bearings.ebls, kVrm1, kEbl1));
        case kVrmOn: return SelectMarker(MarkerOn(in_.bearings.vrms, kVrm1));
        case kTools: return Toggle(static_cast<int>(Command::kTools));
        case kManOverboard: return SendKey(Qt::Key_F10);
        case kEventMark: return SendKey(Qt::Key_F12);
        case kZoomOut: return ZoomOut();
        case kZoomIn: return ZoomIn();
        case kTargets: return SwitchTargets();
        default: return;
    }
}

// With TapCount 0 the index is the digit itself. Later presses in text replace the character just
// typed: key 7 sends Backspace and then 25 + 1 = 26, a P. In the waypoint grid nothing is deleted,
// because the hemisphere follows the digit: key 7 then gives 27 + 2 = 29, an S, and key 9 gives 31
// + 2 = 33, a W.
void OperatorKeys::TypeCharacter(int index, KeypadEntry mode) {
    if (TapCount > 0) {
        if (mode == KeypadEntry::kWaypointGrid) {
            if (index == kLettersOf7) index = kHemisphereOf7;
            if (index == kLettersOf9) index = kHemisphereOf9;
        } else {
            SendKey(Qt::Key_Backspace);
        }
    }
    SendKey(KeyOfCharacter(index + TapCount));
}

// True means that a key was taken and there may be more; false ends the caller's loop for this
// tick.
bool OperatorKeys::PollOperatorKeyboard(int keyboard) {
    if (keyboard != 1 && keyboard != 2) return false;
    LedKeyboard& device = keyboard == 1 ? in_.library.kkb : in_.library.kkb2;
    if (!device.present) return false;
    const int status = device.ReadStatus();
    if (!(status & LedKeyboard::kKeyWaiting)) return false;
    // Read before the video check, so that a key which only brings the chart picture back is used
    // up too. The cast keeps words with the top bit set, such as 0x80000010, comparable with the
    // unsigned tables.
    const auto word = static_cast<std::uint32_t>(device.GetKB());
    if (SendPanelStateCommand()) return true;
    in_.devices.SignalOperatorActivity();
    ActOnKeyWord(word);
    return true;
}

// Words are compared whole, not bit by bit: query 0x00000040, backspace 0x40000040 and position
// 0x80000040 share their low bit. Digits from these keyboards are sent directly, without
// multi-tap.
void OperatorKeys::ActOnKeyWord(std::uint32_t word) {
    for (const ScrollWord& row : kScrollWords) {
        if (row.word == word) {
            // Following is stopped before the scroll, so that the chart is no longer held to own
            // ship.
            AutoUp();
            return in_.scroll_pad.Scroll(row.step);
        }
    }
    for (std::size_t digit = 0; digit < std::size(kWordDigits); ++digit) {
        if (kWordDigits[digit] == word) return SendKey(Qt::Key_1 + static_cast<int>(digit));
    }
    switch (word) {
        case kWordManOverboard: return in_.marks.HandleEventMarkKey(MarkKey::kManOverboard);
        case kWordF1: return DoPanelFunction(in_.settings.PanelFunctionF1);
        case kWordF2: return DoPanelFunction(in_.settings.PanelFunctionF2);
        case kWordRoute: return RouteKey();
        case kWordQuery: return QueryKey();
        case kWordTargets: return TargetKey();
        case kWordZoomIn: return ZoomIn();
        case kWordBearing: return Toggle(static_cast<int>(Command::kBearing));
        case kWordZoomOut: return ZoomOut();
        case kWordAuto: return in_.commands.Execute(Command::kAuto, true);
        case kWordAcknowledge:
        case kWordAcknowledgeToo: return AcknowledgeKey();
        case kWordBackspace: return SendKey(Qt::Key_Backspace);
        case kWordTab: return SendKey(Qt::Key_Tab);
        case kWordDigit0: return SendKey(Qt::Key_0);
        case kWordReturn: return SendKey(Qt::Key_Return);
        case kWordSwapRoutes: return ClickControl(in_.form, "btnRx");
        case kWordPosition: return ToggleWindow(windows_.position);
        case kWordTargetList: return ToggleWindow(windows_.target_list);
        default: return;
    }
}

// `function` is the stored list position from the F1/F2 panel. Numbers outside the list do
// nothing.
void OperatorKeys::DoPanelFunction(int function) {
    if (function == kWholeWorld) {
        in_.view.ZoomLevel = in_.view.BandZoomLevel = kWholeWorldZoomLevel;
        in_.view.ScaleBand = 0;
        return in_.zoom.ApplyZoomLevel(false);
    }
    // Functions 1 to 8 are laid over eight consecutive commands that start at kGlobal: 1 gives
    // kGlobal, 8 gives kGlobal + 7. The scale commands must therefore stay together and in this
    // order.
    if (function >= kFirstBand && function <= kLastBand)
        return in_.commands.Execute(CommandOf(static_cast<int>(Command::kGlobal) + function - kFirstBand));
    if (function >= kChartBase && function <= kChartSelection3)
        return ClickControl(in_.form, kSelectionButtons[function - kChartBase]);
    switch (function) {
        case kLegend: return ClickControl(in_.form, "btnLegend");
        case kEscape: return SendKey(Qt::Key_Escape);
        case kManualPosition: return ToggleWindow(windows_.position);
        case kNextPage: {
            // Pages 0 to 5 take turns; from page 5, or one beyond it, the next is page 0.
            auto* pages = in_.form.findChild<QTabWidget*>("ToolDlg");
            if (pages)
                pages->setCurrentIndex(pages->currentIndex() < kLastToolPageCycled ? pages->currentIndex() + 1 : 0);
            return;
        }
        case kDisplayVideo: return in_.display.ShowOtherVideoSource(0);
        case kDayDuskNight: return StepColourScheme();
        case kWaypointList: {
            // With an empty route the key leaves the waypoint window as it is, shown or hidden.
            if (in_.routes.Route(in_.routes.current).Count() > 0) ToggleWindow(windows_.waypoints);
            return;
        }
        case kPositionMark: {
            if (in_.ship.Sog >= kLeastMarkSpeed) in_.marks.HandleEventMarkKey(MarkKey::kFix);
            return;
        }
        default: return;
    }
}

// The events are posted, not sent, so they are handled after this call returns and in the order of
// posting; a Backspace followed by a letter depends on that. Qt takes ownership of each event.
// Without a focused widget the main form gets the key.
void OperatorKeys::SendKey(int key, bool release) const {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = &in_.form;
    // Text fields insert the event's text, not its key code, so digits, letters and the space need
    // one. Other keys go out with empty text.
    QString text;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) text = QChar('0' + key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) text = QChar((capitals_ ? 'A' : 'a') + key - Qt::Key_A);
    if (key == Qt::Key_Space) text = " ";
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    if (release) QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// A command whose action is missing, hidden or disabled cannot be reached by key either.
void OperatorKeys::Toggle(int command) {
    const Command which = CommandOf(command);
    const QAction* action = in_.commands.Action(which);
    if (!action || !action->isVisible() || !action->isEnabled()) return;
    in_.commands.Execute(which, !in_.commands.IsDown(which));
}

// For every step that moves the chart by hand: following ends and the automatic button comes up
// with it, so the button matches what the chart does.
void OperatorKeys::AutoUp() {
    in_.zoom.StopFollowing();
    in_.commands.SetDown(Command::kAuto, false);
}

void OperatorKeys::ZoomOut() {
    in_.zoom.Step(ZoomController::kOut);
    in_.requests.CentrePointerRequest.Set();
}

void OperatorKeys::ZoomIn() {
    in_.zoom.Step(ZoomController::kIn);
    in_.requests.CentrePointerRequest.Set();
}

void OperatorKeys::StepColourScheme() {
    const int scheme = in_.commands.Choice(Command::kDaylight);
    in_.commands.Choose(Command::kDaylight, (scheme + 1) % kSchemes);
}

void OperatorKeys::StepDisplayMode() {
    const int mode = in_.commands.Choice(Command::kDispMode);
    // Runs through 0 to 3 and starts again: 3 is followed by 0.
    in_.commands.Choose(Command::kDispMode, mode >= kLastDispMode ? 0 : mode + 1);
}

/// The key "off" of a pair: hides the one whose lamp is lit and lights the other; without one lit, the other pair's
/// lit marker is chosen. `first` is the number of the pair's first marker, `other_first` that of the other pair.
int OperatorKeys::MarkerOff(std::array<Marker, 2>& pair, const std::array<Marker, 2>& others, int first,
                            int other_first) {
    for (std::size_t one = 0; one < pair.size(); ++one) {
        Marker& marker = pair[one];
        if (!marker.shown || !marker.selected) continue;
        marker.shown = marker.selected = false;
        Marker& other = pair[1 - one];
        if (!other.shown) return SelectedEblVrm;
        // With both shown and the first one lit, the first disappears and the second is lit; for
        // ebls the result is 1 + 1 = 2.
        other.selected = true;
        return first + static_cast<int>(1 - one);
    }
    // Nothing in this pair is lit, so nothing is hidden and the lit marker of the other pair keeps
    // the selection: the second of vrms gives 3 + 1 = 4.
    for (std::size_t one = 0; one < others.size(); ++one) {
        if (others[one].shown && others[one].selected) return other_first + static_cast<int>(one);
    }
    return 0;
}

/// The key "on" of a pair: shows the first, then the second, and then switches between them.
int OperatorKeys::MarkerOn(std::array<Marker, 2>& pair, int first) {
    auto& [one, two] = pair;
    if (!one.shown) {
        // A marker that is shown anew starts at value 0 but keeps its metric flag.
        one = {.shown = true, .selected = true, .value = 0, .metric = one.metric};
    } else if (!two.shown) {
        one.selected = false;
        two = {.shown = true, .selected = false, .value = 0, .metric = two.metric};
    } else {
        one.selected = !one.selected;
    }
    // Set in one place for all three cases, so that exactly one of the pair is lit afterwards.
    // Repeated presses on ebls give 1, 2, 1, 2.
    two.selected = two.shown && !one.selected;
    return one.selected ? first : first + 1;
}

void OperatorKeys::SelectMarker(int marker) {
    SelectedEblVrm = marker;
    Q_EMIT MarkersChanged();
}

void OperatorKeys::FloatSelectedMarker() {
    if (SelectedEblVrm == 0) return CentreOnPointer();
    // Markers 1 and 3 give index 0, markers 2 and 4 give index 1.
    const auto index = static_cast<std::size_t>((SelectedEblVrm - kEbl1) % 2);
    Marker& marker = SelectedEblVrm < kVrm1 ? in_.bearings.ebls[index] : in_.bearings.vrms[index];
    // A marker without an origin of its own is pinned to the pointer's position; pressed again,
    // the key takes the origin away.
    marker.origin = marker.origin ? std::nullopt : std::optional(in_.interaction.CursorGeo);
    Q_EMIT MarkersChanged();
}

// The chart is centred before the pointer is moved, because CursorGeo has to be the place the
// operator pointed at. The pointer then goes to the middle of the form.
void OperatorKeys::CentreOnPointer() {
    AutoUp();
    in_.zoom.CentreOn(in_.interaction.CursorGeo);
    QCursor::setPos(in_.form.mapToGlobal(QPoint((in_.form.width() + 1) / 2, (in_.form.height() + 1) / 2)));
}

void OperatorKeys::ShowScrollPad() {
    in_.scroll_pad.show();
    AutoUp();
    // Puts the pointer 20 pixels into the pad's off button, so that a click without moving the
    // pointer ends scrolling.
    QCursor::setPos(in_.scroll_pad.mapToGlobal(in_.scroll_pad.findChild<QWidget*>("btnScrollOff")->pos()) +
                    kIntoOffButton);
}

// What OK means depends on what is open, tested from the most specific case down: move on through
// an entry window, switch between capitals and small letters in a text, end a query, or start one
// at the pointer.
void OperatorKeys::OkKey() {
    if (windows_.position.isVisible()) {
        // In the last-named field Return is posted ahead of the Tab; in the window's other fields
        // OK only moves on.
        if (IsFocused(windows_.position, "edLon")) SendKey(Qt::Key_Return);
        return SendKey(Qt::Key_Tab);
    }
    if (windows_.offsets.isVisible() || windows_.reckoning.isVisible()) return SendKey(Qt::Key_Tab);
    if (in_.commands.IsDown(Command::kQuery)) {
        if (IsFocused(windows_.object_info, "Text") || IsFocused(windows_.object_info, "ObjInfo")) {
            // Affects the letters that SendKey makes from now on; what has been typed stays.
            capitals_ = !capitals_;
            return;
        }
        return in_.commands.Execute(Command::kQuery, false);
    }
    const QWidget* focus = QApplication::focusWidget();
    const bool route_name = focus && focus->isVisible() && focus->objectName() == u"EditRouteName";
    if (route_name || (windows_.waypoints.isVisible() && WaypointColumn(windows_.waypoints) == RouteColumn::kNote)) {
        capitals_ = !capitals_;
        return;
    }
    if (OperatorKeyMode() == KeypadEntry::kFunctions && PointerIsChartCross()) QueryAtPointer();
}

// The query command is switched on first, so that it is in force when the left click at the
// pointer is carried out.
void OperatorKeys::QueryAtPointer() {
    in_.commands.Execute(Command::kQuery, true);
    in_.pointer.ChartClickAction(Qt::LeftButton, in_.interaction.LastKeyShift, in_.interaction.CursorPos, false);
}

// With just one of the two on, the other joins it; with both on or both off, both are toggled.
// From nothing the key thus switches between both and none.
void OperatorKeys::SwitchTargets() {
    const bool arpa = in_.commands.IsDown(Command::kArpa1);
    const bool ais = in_.commands.IsDown(Command::kAis);
    if (arpa != ais) return Toggle(static_cast<int>(arpa ? Command::kAis : Command::kArpa1));
    Toggle(static_cast<int>(Command::kArpa1));
    Toggle(static_cast<int>(Command::kAis));
}

void OperatorKeys::TargetKey() {
    // A radar's targets can be switched on where the console has that radar.
    const auto can_switch_on = [this](Command command) {
        const QAction* action = in_.commands.Action(command);
        return !in_.commands.IsDown(command) && action && action->isVisible() && action->isEnabled();
    };
    // Each press switches on the next one that can be, AIS first; only when none is left does a
    // press switch all of them off.
    for (const Command command : {Command::kAis, Command::kArpa1, Command::kArpa2}) {
        if (can_switch_on(command)) return in_.commands.Execute(command, true);
    }
    for (const Command command : {Command::kAis, Command::kArpa1, Command::kArpa2}) {
        if (in_.commands.IsDown(command)) in_.commands.Execute(command, false);
    }
}

// A running query is ended first, so over the chart the key starts a fresh one, and elsewhere it
// only ends the old.
void OperatorKeys::QueryKey() {
    if (in_.commands.IsDown(Command::kQuery)) in_.commands.Execute(Command::kQuery, false);
    if (PointerIsChartCross()) QueryAtPointer();
}

// Successive presses lead on: the first switches the route command on, the next presses the pick
// button unless it is already down. An open route point window comes first and is confirmed.
void OperatorKeys::RouteKey() {
    if (windows_.route_point.isVisible()) return ClickControl(windows_.route_point, "btnOK");
    if (!in_.commands.IsDown(Command::kRoute)) return in_.commands.Execute(Command::kRoute, true);
    const auto* pick = in_.form.findChild<QAbstractButton*>("btnPickRt");
    if (pick && !pick->isChecked()) ClickControl(in_.form, "btnPickRt");
}

void OperatorKeys::AcknowledgeKey() {
    // The key also scrolls south-west. After an acknowledgement the hold keeps further presses
    // from moving the chart until CountDownAckHold has run it down; with nothing to acknowledge
    // and no hold, the press scrolls.
    if (in_.acknowledger.AcknowledgeAlerts(AcknowledgeBy::kGesture)) AckKeyHoldTicks = kAckHoldTicks;
    if (AckKeyHoldTicks > 0) return;
    AutoUp();
    in_.scroll_pad.Scroll(ScrollStep::kSouthWest);
}

// An empty shape equals neither value, so it counts as not on the chart.
bool OperatorKeys::PointerIsChartCross() const {
    const std::optional<PointerShape> shape = in_.map_box.Shape();
    return shape == PointerShape::kChart || shape == PointerShape::kChartMoving;
}

// True when the press was used up by bringing the chart picture back, and the key must then do
// nothing else.
bool OperatorKeys::SendPanelStateCommand() {
    if (!in_.display.DisplayVideoShown()) return false;
    in_.display.ShowEcdisVideoSource();
    return true;
}

// Works the control as a mouse click would, handlers included. A name that is not found, or a
// disabled button, is passed over.
void OperatorKeys::ClickControl(const QWidget& parent, const char* name) const {
    auto* button = parent.findChild<QAbstractButton*>(name);
    if (button && button->isEnabled()) button->click();
}

void OperatorKeys::ToggleWindow(FloatingPanel& window) const {
    window.setVisible(!window.isVisible());
}

}  // namespace kestrova
