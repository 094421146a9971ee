#include "mainwindow/chart/chart_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "core/startup/program_state.h"
#include "core/state/interaction_state.h"
#include "core/state/view_state.h"
#include "mainwindow/chart/chart_pointer.h"
#include "mainwindow/chart/zoom_controller.h"
#include "mainwindow/commands/command_table.h"
#include "widgets/windows/floating_panel.h"

namespace kestrova {
namespace {

struct CommandKey {
    Qt::Key key;
    Command command;
};
constexpr CommandKey kCommandKeys[] = {
    {Qt::Key_PageUp, Command::kZoomOut}, {Qt::Key_PageDown, Command::kZoomIn}, {Qt::Key_0, Command::kSymbol},
    {Qt::Key_1, Command::kShow2D},       {Qt::Key_2, Command::kWeather},       {Qt::Key_3, Command::kRadar},
    {Qt::Key_4, Command::kQuery},        {Qt::Key_5, Command::kBearing},       {Qt::Key_6, Command::kArpa1},
    {Qt::Key_7, Command::kAis},          {Qt::Key_8, Command::kRoute},         {Qt::Key_9, Command::kTrack},
    {Qt::Key_F2, Command::kQuery}};

constexpr Qt::Key kBandKeys[] = {Qt::Key_W, Qt::Key_A, Qt::Key_B, Qt::Key_C,
                                 Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_G};

struct DaylightKey {
    Qt::Key key;
    int darker;
};
constexpr DaylightKey kDaylightKeys[] = {{Qt::Key_Asterisk, -1}, {Qt::Key_Slash, 1}};

/// Characters, whatever key gives them on this keyboard.
struct DaylightCharacter {
    QChar character;
    int darker;
};
constexpr DaylightCharacter kDaylightCharacters[] = {{'>', -1}, {'<', 1}};

/// The arithmetic keys of the numeric keypad. The same characters on the main keyboard are none of the chart's keys:
/// there they lie under digits and letters in many layouts (a Nordic keyboard's Shift+7 is "/").
constexpr Qt::Key kKeypadOnlyKeys[] = {Qt::Key_Asterisk, Qt::Key_Slash, Qt::Key_Plus, Qt::Key_Minus};

bool IsMainKeyboardArithmetic(const QKeyEvent& event) {
    return !(event.modifiers() & Qt::KeypadModifier) &&
           std::ranges::find(kKeypadOnlyKeys, static_cast<Qt::Key>(event.key())) != std::end(kKeypadOnlyKeys);
}

/// Those of a key's modifiers that are keys held; the keypad's own flag only tells where the key lies.
constexpr Qt::KeyboardModifiers kShiftKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

constexpr double kPanStep = 0.7;
struct PanKey {
    Qt::Key key;
    QPointF direction;
};
constexpr PanKey kPanKeys[] = {
    {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};

/// Only into a field that shows: a window that was closed may leave the focus in one of its fields.
bool IsTyping() {
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->isVisible() &&
           (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus));
}

bool IsCrossPanelKey(int key) {
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Backspace;
}

bool IsFocusInFloatingPanel() {
    const QWidget* widget = QApplication::focusWidget();
    while (widget && !qobject_cast<const FloatingPanel*>(widget)) widget = widget->parentWidget();
    return widget != nullptr;
}

}  // namespace

ChartKeys::ChartKeys(QWidget& form, const ProgramState& program, InteractionState& interaction)
    : form_(form), program_(program), interaction_(interaction) {
    form.installEventFilter(this);
    // A window that closed while the main window was not active keeps its field as the focus, which the main window
    // hands back when it is activated: the keys would go into a field that does not show.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && !now->isVisible() && form_.isAncestorOf(now)) form_.setFocus();
    });
}

void ChartKeys::BindCommands(CommandTable& commands) {
    for (const CommandKey& row : kCommandKeys) Bind(row.key, [&commands, &row] { commands.Execute(row.command); });
    for (const DaylightKey& row : kDaylightKeys) {
        Bind(row.key, [&commands, &row] {
            commands.Choose(Command::kDaylight, commands.Choice(Command::kDaylight) + row.darker);
        });
    }
    daylight_step_ = [&commands](int darker) {
        commands.Choose(Command::kDaylight, commands.Choice(Command::kDaylight) + darker);
    };
    Bind(Qt::Key_Home, [&commands] { commands.Execute(Command::kAuto, true); });
}

void ChartKeys::BindChart(ChartPointer& pointer, ZoomController& zoom, const ViewState& view) {
    for (const PanKey& row : kPanKeys) {
        Bind(row.key, [this, &pointer, &row] {
            if (row.direction.x() != 0 && HoldsSidewaysKeys()) return;
            pointer.Pan(row.direction * kPanStep);
        });
    }
    for (int band = 0; band < std::ssize(kBandKeys); ++band)
        Bind(kBandKeys[band], [&zoom, band] { (zoom.*ZoomController::kBandHandlers[band])(); });
    const Qt::KeyboardModifiers& shift = interaction_.LastKeyShift;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        Bind(key, [&pointer, &shift] {
            // An Enter that was meant for a window must not place or delete something on the chart.
            if (!IsFocusInFloatingPanel()) pointer.ChartClickAction(Qt::LeftButton, shift, pointer.Position(), false);
        });
    }
    Bind(Qt::Key_Plus,
         [&pointer, &view, &shift] { pointer.ChartClickAction(Qt::LeftButton, shift, view.ChartCentrePixel, true); });
    Bind(Qt::Key_Minus,
         [&pointer, &view, &shift] { pointer.ChartClickAction(Qt::RightButton, shift, view.ChartCentrePixel, true); });
}

bool ChartKeys::HoldsSidewaysKeys() const {
    const QWidget* offsets = form_.findChild<QWidget*>("OffsetPanel");
    return offsets && !offsets->isHidden();
}

bool ChartKeys::FormKeyDown(const QKeyEvent& event) {
    Q_EMIT OperatorActive();
    const bool is_shortcut = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!program_.DevicesReady || is_shortcut || IsTyping()) return false;
    // While the display shows another video source a key only brings the chart back; Home also follows own ship.
    if (video_return_ && video_return_() && event.key() != Qt::Key_Home) return true;
    if (IsCrossPanelKey(event.key()) && GiveToCrossBearing(event)) return true;
    interaction_.LastKeyShift = event.modifiers() & kShiftKeys;
    const bool sideways = event.key() == Qt::Key_Left || event.key() == Qt::Key_Right;
    if (sideways && HoldsSidewaysKeys()) return false;

    if (!IsMainKeyboardArithmetic(event)) {
        const auto [first, end] = handlers_.equal_range(event.key());
        for (auto row = first; row != end; ++row) row->second();
    }
    FormKeyPress(event.text());
    TakeFocusBack();
    // Every key that gets here is the chart's, whether it means something or not.
    return true;
}

bool ChartKeys::FormKeyPress(const QString& text) {
    if (text.size() != 1 || !daylight_step_) return false;
    for (const DaylightCharacter& row : kDaylightCharacters) {
        if (text.front() != row.character) continue;
        daylight_step_(row.darker);
        return true;
    }
    return false;
}

bool ChartKeys::GiveToCrossBearing(const QKeyEvent& event) {
    auto* field = form_.findChild<QLineEdit*>("edCross");
    if (!field || !field->isVisible()) return false;
    field->setFocus();
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text());
    QCoreApplication::sendEvent(field, &copy);
    return true;
}

void ChartKeys::TakeFocusBack() {
    const QWidget* bar = form_.findChild<QWidget*>("ToolBar1");
    const QWidget* query = form_.findChild<QWidget*>("QueryDlg");
    if (!bar || bar->isHidden() || (query && !query->isHidden())) return;
    // A list or a button that kept the focus would take the next letter or arrow for itself.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != &form_ && focus->objectName() != "MapBox" && form_.isAncestorOf(focus)) form_.setFocus();
}

bool ChartKeys::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    return FormKeyDown(*static_cast<QKeyEvent*>(event));
}

}  // namespace kestrova
