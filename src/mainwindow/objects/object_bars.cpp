/*
 * Builds the two tool bars for symbols and for lines, and keeps their buttons in step with the
 * commands and the interaction state. Tables describe the buttons, and parallel tables matched by
 * position give their actions, handlers and types. A click calls a command or changes the chosen
 * symbol; Refresh then reads the state back and sets which buttons are down. The symbol bar also
 * remembers the chosen picture button, and the picture on each, in the settings.
 */
#include "mainwindow/objects/object_bars.h"

#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

#include "mainwindow/commands/tool_states.h"
#include "mainwindow/objects/object_commands.h"
#include "overlays/drawing/user_symbols.h"

namespace kestrova {
namespace {

constexpr bool kPush = false;

/// The action buttons of each bar, in the order shown; OK ends the action, or closes the bar.
constexpr BarButton kSymbolActions[] = {
    {"btnSyDel", "delete", "Delete", "Delete the symbols that are clicked"},
    {"btnSyEdit", "move-point", "Edit", "Move a symbol, and give it the chosen picture and colour"},
    {"btnSyDraw", "draw", "New", "Place new symbols"},
    {"btnSyOk", "check", "OK", "Finish; again to close the bar", kPush},
};
// Matched by position with kSymbolActions, so the two must keep one order. kNone tells ShowAction
// to leave a button alone, as it does for OK.
constexpr ObjectAction kSymbolActionOf[] = {ObjectAction::kDelete, ObjectAction::kEdit, ObjectAction::kDraw,
                                            ObjectAction::kNone};
/// "btnLiList" comes first, and is bound by whoever owns the point list.
constexpr BarButton kLineActions[] = {
    {"btnLiList", "table", "Points", "List the points of the line"},
    {"btnLiDel", "delete", "Delete", "Delete the lines and areas that are clicked"},
    {"btnLiEdit", "move-point", "Edit", "Move, insert and delete the points of a line"},
    {"btnLiDraw", "draw", "New", "Draw a new line or area"},
    {"btnLiOk", "check", "OK", "Finish; again to close the bar", kPush},
};
// Two rows are kNone here, the point list and OK; ShowAction leaves both as they are.
constexpr ObjectAction kLineActionOf[] = {ObjectAction::kNone, ObjectAction::kDelete, ObjectAction::kEdit,
                                          ObjectAction::kDraw, ObjectAction::kNone};

using Handler = void (ObjectCommands::*)();
// Matched by position with kSymbolActions: the second button, btnSyEdit, gets the second handler.
constexpr Handler kSymbolCommands[] = {&ObjectCommands::sy_delExecute, &ObjectCommands::sy_editExecute,
                                       &ObjectCommands::sy_drawExecute, &ObjectCommands::SyOkExecute};
// The empty first entry keeps the rest in line with kLineActions; BindHandlers skips it.
constexpr Handler kLineCommands[] = {nullptr, &ObjectCommands::LiDdelExecute, &ObjectCommands::LiEditExecute,
                                     &ObjectCommands::LiDrawExecute, &ObjectCommands::LiOkExecute};
/// In the order of the colour numbers, from red.
constexpr std::array<Handler, 6> kSymbolColours = {&ObjectCommands::SyRedExecute,     &ObjectCommands::SyBlueExecute,
                                                   &ObjectCommands::SyGreenExecute,   &ObjectCommands::SyYellowExecute,
                                                   &ObjectCommands::SyMagentaExecute, &ObjectCommands::SyBlackExecute};
// Colour number 1 is entry 0, so the callers of both colour tables subtract 1.
constexpr std::array<Handler, 6> kLineColours = {&ObjectCommands::LiRedExecute,     &ObjectCommands::LiBlueExecute,
                                                 &ObjectCommands::LiGreenExecute,   &ObjectCommands::LiYellowExecute,
                                                 &ObjectCommands::LiMagentaExecute, &ObjectCommands::LiBlackExecute};

/// Their symbols follow each other from kSymbolEvent.
constexpr BarButton kMarks[] = {
    {"SyBtn1", "mark-event", "", "Event"},
    {"SyBtn2", "mark-fix", "", "Position fix"},
    {"SyBtn3", "mark-caution", "", "Caution"},
    {"SyBtn4", "mark-information", "", "Information"},
};
constexpr int kMarkButtons = std::ssize(kMarks);
// Four marks, buttons 0 to 3, and thirteen picture buttons, 4 to 16. The settings count the
// picture buttons from 0, so button 4 is saved as 0.
constexpr int kSymbolButtons = 17;
constexpr BarButton kMore[] = {{"SymbSelBtn", "more", "", "Another picture for the chosen button"}};
constexpr const char* kSymbolHint = "Symbol to place";
constexpr const char* kSelectionHint = "Put this symbol on the chosen button";
constexpr int kSelectionColumns = 5;

/// The type buttons in the order shown: the navigator's own lines first, then the shapes.
constexpr BarButton kShapes[] = {
    {"btnPosLine", "shape-position", "", "Line of position"},
    {"btnCurrent1", "shape-current-1", "", "Predicted current"},
    {"btnCurrent2", "shape-current-2", "", "Actual current"},
    {"btnLine", "shape-line", "", "Line"},
    {"btnPoly", "shape-polygon", "", "Area"},
    {"btnCircle", "shape-circle", "", "Circle"},
    {"btnRect", "shape-rectangle", "", "Rectangle"},
};
// One entry for each row of kShapes, in its order, as in kShapeCommands. A shape put into one
// table needs the same place in all three, or a button would choose one type and light up for
// another.
constexpr int kTypeOfShape[] = {line_shape::kPositionLine, line_shape::kFirstCurrent, line_shape::kSecondCurrent,
                                line_shape::kLine,         line_shape::kPolygon,      line_shape::kCircle,
                                line_shape::kRectangle};
constexpr Handler kShapeCommands[] = {&ObjectCommands::btnPosLineClick,  &ObjectCommands::btnCurrent1Click,
                                      &ObjectCommands::btnCurrent2Click, &ObjectCommands::LiLineExecute,
                                      &ObjectCommands::LiPolyExecute,    &ObjectCommands::LiCircleExecute,
                                      &ObjectCommands::LiRrectExecute};

// The names count from 1: button 0 is SyBtn1, the first mark, and button 4 is SyBtn5, the first
// picture button.
QString SymbolButtonName(int button) {
    return "SyBtn" + QString::number(button + 1);
}

// The bound click keeps a reference to `commands`, which must therefore outlive the bar's buttons.
// The loop follows `handlers`, so `buttons` needs at least as many rows.
void BindHandlers(EditingBar& bar, std::span<const BarButton> buttons, ObjectCommands& commands,
                  std::span<const Handler> handlers) {
    for (std::size_t n = 0; n < handlers.size(); ++n) {
        if (handlers[n]) bar.Bind(buttons[n].name, [&commands, handler = handlers[n]](bool) { (commands.*handler)(); });
    }
}

void ShowAction(EditingBar& bar, std::span<const BarButton> buttons, std::span<const ObjectAction> actions, bool shown,
                ObjectAction action) {
    // isHidden speaks of the bar itself, even while the window around it is not on screen;
    // isVisible would be false then. The bar is touched only when its state has to change.
    if (bar.isHidden() == shown) bar.setVisible(shown);
    for (std::size_t n = 0; n < actions.size(); ++n) {
        if (actions[n] != ObjectAction::kNone) bar.SetDown(buttons[n].name, action == actions[n]);
    }
}

}  // namespace

// The saved button is held within the thirteen picture buttons: a setting of 20 becomes 12, which
// is button 16.
SymbolBar::SymbolBar(PanelHost& host, ObjectCommands& commands, InteractionState& interaction, Settings& settings)
    : EditingBar(host, "SymbBar"),
      commands_(commands),
      interaction_(interaction),
      settings_(settings),
      selection_(host, "SymbSelection"),
      pressed_(kMarkButtons + std::clamp(settings.symb_btn, 0, kSymbolButtons - kMarkButtons - 1)) {
    AddButtons(kSymbolActions);
    AddRule();
    AddSymbolButtons();
    AddRule();
    AddColourButtons("btnSy", [&commands](int colour) { (commands.*kSymbolColours[colour - 1])(); });
    BindHandlers(*this, kSymbolActions, commands, kSymbolCommands);
    FillSelection();
    // Acts as a press of the restored button: it sets SymbolButtonTag, writes the clamped number
    // back to the settings and tells the commands which symbol to place.
    SyExecute(pressed_);
}

void SymbolBar::AddSymbolButtons() {
    AddButtons(kMarks);
    for (int button = kMarkButtons; button < kSymbolButtons; ++button) {
        AddHalfWide(
            MakePictureButton(SymbolButtonName(button), kSymbolHint, [this, button](QPainter& painter, QPointF centre) {
                // The symbol is looked up at each painting, not when the button is made, so a
                // picture changed in the settings shows at the next repaint.
                DrawSymbolPicture(painter, SymbolOfButton(button), painter.pen().color(), centre);
            }));
    }
    AddButtons(kMore);
    for (int button = 0; button < kSymbolButtons; ++button) {
        // The two kinds of button part here: a picture button is remembered for the selection and
        // the next start, a mark is not.
        Bind(SymbolButtonName(button),
             [this, button](bool) { button < kMarkButtons ? SyBtn1Click(button) : SyExecute(button); });
    }
    Bind("SymbSelBtn", [this](bool down) { SyChange(down); });
}

void SymbolBar::FillSelection() {
    auto* grid = new QGridLayout(&selection_);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(1);
    for (int image = 0; image < std::ssize(SymbolOfImage); ++image) {
        QToolButton* button = MakePictureButton(
            "SymbToolBtn" + QString::number(image + 1), kSelectionHint, [image](QPainter& painter, QPointF centre) {
                DrawSymbolPicture(painter, SymbolOfImage[image], painter.pen().color(), centre);
            });
        // A picture is taken by a single click and holds no state of its own; the choice is shown
        // by the button on the bar.
        button->setCheckable(false);
        connect(button, &QToolButton::clicked, this, [this, image] { SymbToolBtnClick(image); });
        // Five to a row: image 7 goes to row 1, column 2, both counted from 0.
        grid->addWidget(button, image / kSelectionColumns, image % kSelectionColumns);
    }
}

int SymbolBar::SymbolOfButton(int button) const {
    if (button < kMarkButtons) return kSymbolEvent + button;
    // The settings may hold a number outside the picture table, so it is clamped before it is used
    // as an index: -1 gives the first picture, too large a number the last.
    return SymbolOfImage[std::clamp<int>(settings_.symb_imsge[button - kMarkButtons], 0, SymbolOfImage.size() - 1)];
}

// Leaves SymbolButtonTag and the saved button alone, so the picture button pressed before stays
// the one that the selection changes.
void SymbolBar::SyBtn1Click(int button) {
    pressed_ = button;
    commands_.ChooseSymbol(SymbolOfButton(button));
}

// Takes picture buttons only, as the distance from the marks is what is saved: button 6 gives tag
// 7 and setting 2.
void SymbolBar::SyExecute(int button) {
    pressed_ = button;
    interaction_.SymbolButtonTag = button + 1;
    settings_.symb_btn = button - kMarkButtons;
    commands_.ChooseSymbol(SymbolOfButton(button));
}

void SymbolBar::SyChange(bool down) {
    selection_.setVisible(down);
}

void SymbolBar::SymbToolBtnClick(int image) {
    // The selection gives its picture to the picture button pressed last, even after a mark was chosen.
    const int button = interaction_.SymbolButtonTag - 1;
    // The tag is shared state: 0 would give button -1, and a mark's tag an index below the start
    // of the array of pictures.
    if (button < kMarkButtons || button >= kSymbolButtons) return;
    settings_.symb_imsge[button - kMarkButtons] = image;
    // Presses the button again, so the new picture is at once the symbol to place.
    SyExecute(button);
    update();
}

void SymbolBar::Refresh() {
    const bool shown = commands_.Bar() == ObjectBar::kSymbols;
    ShowAction(*this, kSymbolActions, kSymbolActionOf, shown, commands_.Action());
    // The selection goes away with the bar, and also when a mark is pressed, since a mark's
    // picture is fixed.
    if (!shown || pressed_ < kMarkButtons) selection_.hide();
    // Read after the hiding above, so the button comes up again whenever the selection has gone.
    SetDown("SymbSelBtn", !selection_.isHidden());
    for (int button = 0; button < kSymbolButtons; ++button) SetDown(SymbolButtonName(button), button == pressed_);
    ShowColour("btnSy", interaction_.SymbolColour);
    UpdateToolStates(*this, SymbolBarStates(interaction_.ObjectEditActive, interaction_.SymbolNumber));
}

LineBar::LineBar(PanelHost& host, ObjectCommands& commands, const InteractionState& interaction)
    : EditingBar(host, "LineBar"), commands_(commands), interaction_(interaction) {
    AddButtons(kLineActions);
    AddRule();
    AddButtons(kShapes);
    AddRule();
    AddColourButtons("btnLi", [&commands](int colour) { (commands.*kLineColours[colour - 1])(); });
    BindHandlers(*this, kLineActions, commands, kLineCommands);
    BindHandlers(*this, kShapes, commands, kShapeCommands);
}

void LineBar::Refresh() {
    ShowAction(*this, kLineActions, kLineActionOf, commands_.Bar() == ObjectBar::kLines, commands_.Action());
    // At most one shape is down, the one whose type is chosen; a LineType that is not in the table
    // leaves them all up.
    for (int shape = 0; shape < std::ssize(kShapes); ++shape)
        SetDown(kShapes[shape].name, kTypeOfShape[shape] == interaction_.LineType);
    ShowColour("btnLi", interaction_.LineColour);
    // The limits rest on the order of the line types: those below kCircle are drawn point by point
    // and count as editable, and those from kPositionLine on are passed as having a fixed colour.
    UpdateToolStates(*this, LineBarStates({.ObjectEditActive = interaction_.ObjectEditActive,
                                           .line_chosen = interaction_.SelectedObjectId != 0,
                                           .editable_kind = interaction_.LineType < line_shape::kCircle,
                                           .fixed_colour = interaction_.LineType >= line_shape::kPositionLine}));
}

}  // namespace kestrova
