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

// The first three of each are the actions, in the order of kActions.
constexpr ObjectAction kActions[] = {ObjectAction::kDraw, ObjectAction::kEdit, ObjectAction::kDelete};
constexpr BarButton kSymbolActions[] = {
    {"btnSyDraw", "draw", "New", "Place new symbols"},
    {"btnSyEdit", "move-point", "Edit", "Move a symbol, and give it the chosen picture and colour"},
    {"btnSyDel", "delete", "Delete", "Delete the symbols that are clicked"},
    {"btnSyOk", "check", "OK", "Finish; again to close the bar", kPush},
};
constexpr BarButton kLineActions[] = {
    {"btnLiDraw", "draw", "New", "Draw a new line or area"},
    {"btnLiEdit", "move-point", "Edit", "Move, insert and delete the points of a line"},
    {"btnLiDel", "delete", "Delete", "Delete the lines and areas that are clicked"},
    {"btnLiOk", "check", "OK", "Finish; again to close the bar", kPush},
    {"btnLiList", "table", "Points", "List the points of the line"},
};

/// Their symbols follow each other from kSymbolEvent.
constexpr BarButton kMarks[] = {
    {"SyBtn1", "mark-event", "", "Event"},
    {"SyBtn2", "mark-fix", "", "Position fix"},
    {"SyBtn3", "mark-caution", "", "Caution"},
    {"SyBtn4", "mark-information", "", "Information"},
};
constexpr int kMarkButtons = std::ssize(kMarks);
constexpr int kSymbolButtons = 17;
constexpr BarButton kMore[] = {{"SymbSelBtn", "more", "", "Another picture for the chosen button"}};
constexpr const char* kSymbolHint = "Symbol to place";
constexpr const char* kSelectionHint = "Put this symbol on the chosen button";
constexpr int kSelectionColumns = 5;

/// In the order of line_shape.
constexpr BarButton kShapes[] = {
    {"btnLine", "shape-line", "", "Line"},
    {"btnPoly", "shape-polygon", "", "Area"},
    {"btnCircle", "shape-circle", "", "Circle"},
    {"btnRect", "shape-rectangle", "", "Rectangle"},
    {"btnPosLine", "shape-position", "", "Line of position"},
    {"btnCurrent1", "shape-current-1", "", "Predicted current"},
    {"btnCurrent2", "shape-current-2", "", "Actual current"},
};

QString SymbolButtonName(int button) {
    return "SyBtn" + QString::number(button + 1);
}

/// In the order of the buttons: the three actions, then OK.
using BarCommands = std::array<void (ObjectCommands::*)(), std::size(kActions) + 1>;
constexpr BarCommands kSymbolCommands{&ObjectCommands::sy_drawExecute, &ObjectCommands::sy_editExecute,
                                      &ObjectCommands::sy_delExecute, &ObjectCommands::SyOkExecute};
constexpr BarCommands kLineCommands{&ObjectCommands::LiDrawExecute, &ObjectCommands::LiEditExecute,
                                    &ObjectCommands::LiDdelExecute, &ObjectCommands::LiOkExecute};

void BindActions(EditingBar& bar, std::span<const BarButton> buttons, ObjectCommands& commands,
                 const BarCommands& handlers) {
    for (std::size_t n = 0; n < handlers.size(); ++n) {
        bar.Bind(buttons[n].name, [&commands, handler = handlers[n]](bool) { (commands.*handler)(); });
    }
}

void ShowAction(EditingBar& bar, std::span<const BarButton> buttons, bool shown, ObjectAction action) {
    if (bar.isHidden() == shown) bar.setVisible(shown);
    for (std::size_t n = 0; n < std::size(kActions); ++n) bar.SetDown(buttons[n].name, action == kActions[n]);
}

}  // namespace

SymbolBar::SymbolBar(PanelHost& host, ObjectCommands& commands, const InteractionState& interaction, Settings& settings)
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
    AddColourButtons("btnSy", [&commands](int colour) { commands.ChooseSymbolColour(colour); });
    BindActions(*this, kSymbolActions, commands, kSymbolCommands);
    FillSelection();
    SyExecute(pressed_);
}

void SymbolBar::AddSymbolButtons() {
    AddButtons(kMarks);
    for (int button = kMarkButtons; button < kSymbolButtons; ++button) {
        AddHalfWide(
            MakePictureButton(SymbolButtonName(button), kSymbolHint, [this, button](QPainter& painter, QPointF centre) {
                DrawSymbolPicture(painter, SymbolOfButton(button), painter.pen().color(), centre);
            }));
    }
    AddButtons(kMore);
    for (int button = 0; button < kSymbolButtons; ++button) {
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
        button->setCheckable(false);
        connect(button, &QToolButton::clicked, this, [this, image] { SymbToolBtnClick(image); });
        grid->addWidget(button, image / kSelectionColumns, image % kSelectionColumns);
    }
}

int SymbolBar::SymbolOfButton(int button) const {
    if (button < kMarkButtons) return kSymbolEvent + button;
    return SymbolOfImage[std::clamp<int>(settings_.symb_imsge[button - kMarkButtons], 0, SymbolOfImage.size() - 1)];
}

void SymbolBar::SyBtn1Click(int button) {
    pressed_ = button;
    commands_.ChooseSymbol(SymbolOfButton(button));
}

void SymbolBar::SyExecute(int button) {
    pressed_ = button;
    settings_.symb_btn = button - kMarkButtons;
    commands_.ChooseSymbol(SymbolOfButton(button));
}

void SymbolBar::SyChange(bool down) {
    selection_.setVisible(down);
}

void SymbolBar::SymbToolBtnClick(int image) {
    if (pressed_ < kMarkButtons) return;
    settings_.symb_imsge[pressed_ - kMarkButtons] = image;
    SyExecute(pressed_);
    update();
}

void SymbolBar::Refresh() {
    const bool shown = commands_.Bar() == ObjectBar::kSymbols;
    ShowAction(*this, kSymbolActions, shown, commands_.Action());
    if (!shown || pressed_ < kMarkButtons) selection_.hide();
    SetDown("SymbSelBtn", !selection_.isHidden());
    for (int button = 0; button < kSymbolButtons; ++button) SetDown(SymbolButtonName(button), button == pressed_);
    ShowColour("btnSy", interaction_.SymbolColour);
    UpdateToolStates(*this, SymbolBarStates(interaction_.LineToolOn, interaction_.SymbolCode));
}

LineBar::LineBar(PanelHost& host, ObjectCommands& commands, const InteractionState& interaction)
    : EditingBar(host, "LineBar"), commands_(commands), interaction_(interaction) {
    AddButtons(kLineActions);
    AddRule();
    AddButtons(kShapes);
    AddRule();
    AddColourButtons("btnLi", [&commands](int colour) { commands.ChooseLineColour(colour); });
    BindActions(*this, kLineActions, commands, kLineCommands);
    for (int shape = 0; shape < std::ssize(kShapes); ++shape)
        Bind(kShapes[shape].name, [&commands, shape](bool) { commands.ChooseLineShape(shape); });
}

void LineBar::Refresh() {
    ShowAction(*this, kLineActions, commands_.Bar() == ObjectBar::kLines, commands_.Action());
    for (int shape = 0; shape < std::ssize(kShapes); ++shape)
        SetDown(kShapes[shape].name, shape == interaction_.LineShape);
    ShowColour("btnLi", interaction_.LineColour);
    UpdateToolStates(*this, LineBarStates({.LineToolOn = interaction_.LineToolOn,
                                           .line_chosen = interaction_.EditedLineId != 0,
                                           .editable_kind = interaction_.LineShape < line_shape::kCircle,
                                           .fixed_colour = interaction_.LineShape >= line_shape::kPositionLine}));
}

}  // namespace kestrova
