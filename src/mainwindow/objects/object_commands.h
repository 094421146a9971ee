/// What the buttons of the symbol bar and the line bar do. It has no window: it sets the modes that the tools read.
#pragma once

#include <QObject>

#include "mainwindow/objects/editing_context.h"
#include "userdata/store/user_records.h"

namespace kestrova {

/// The symbol of each picture that a button can show.
inline constexpr std::array<int, 50> SymbolOfImage = {
    30, 1,  3,  18, 8,  19, 20, 9,  27, 28, 0,  2,  21, 4,  29, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35,
    11, 36, 37, 10, 14, 15, 16, 38, 39, 40, 13, 41, 42, 12, 17, 7,  5,  6,  43, 44, 45, 46, 47, 48, 49};

/// The values of `InteractionState::LineType`. From the circle on, two clicks make the shape.
namespace line_shape {
inline constexpr int kLine = 0;
inline constexpr int kPolygon = 1;
inline constexpr int kCircle = 2;
inline constexpr int kRectangle = 3;
inline constexpr int kPositionLine = 4;
inline constexpr int kFirstCurrent = 5;
inline constexpr int kSecondCurrent = 6;
}  // namespace line_shape

enum class ObjectBar { kNone, kSymbols, kLines };
enum class ObjectAction { kNone, kDelete, kEdit, kDraw };

/// What the data sets drawn beside the one in use show. They are only looked at: while the operator queries, picks,
/// edits or deletes objects of a kind, theirs are not drawn, so that every object on the chart is one a click reaches.
struct ExtraSetLayers {
    bool tracks = false;
    bool lines = false;  ///< And areas.
    bool symbols = false;

    bool Any() const { return tracks || lines || symbols; }
    bool operator==(const ExtraSetLayers&) const = default;
};

class ObjectCommands : public QObject {
    Q_OBJECT

public:
    explicit ObjectCommands(const EditingContext& context);

    /// The symbol button: shows the objects, and offers the window that leads to the bars.
    void SymbolExecute();
    void ShowSymbolBar() { ShowBar(ObjectBar::kSymbols); }
    void ShowLineBar() { ShowBar(ObjectBar::kLines); }
    /// Ends the action under way and hides the bar.
    void CloseBars();
    /// Puts the symbol button down, or up.
    void SetObjectsShown(bool shown);
    /// A date filter that would hide what is made now lets it through from now on.
    void OpenDateFilter();

    /// On the bar that is shown. The same action again ends it.
    void BeginAction(ObjectAction action);
    /// The OK button of either bar: ends an action that holds the chart's clicks; without one, hides the bar. So a
    /// symbol delete, which leaves the clicks to the chart tools, is ended with the bar.
    void OkExecute();
    /// The buttons of the symbol bar and of the line bar.
    void sy_drawExecute() { BeginAction(ObjectAction::kDraw); }
    void sy_editExecute() { BeginAction(ObjectAction::kEdit); }
    void sy_delExecute() { BeginAction(ObjectAction::kDelete); }
    void SyOkExecute() { OkExecute(); }
    void LiDrawExecute() { BeginAction(ObjectAction::kDraw); }
    void LiEditExecute() { BeginAction(ObjectAction::kEdit); }
    void LiDdelExecute() { BeginAction(ObjectAction::kDelete); }
    void LiOkExecute() { OkExecute(); }

    /// A drawn mark, as opposed to a picture, is yellow.
    void ChooseSymbol(int code);
    void ChooseSymbolColour(int colour);
    /// A position line or a current is yellow.
    void ChooseLineType(int type);
    void ChooseLineColour(int colour);

    /// The colour buttons of the symbol bar.
    void SyRedExecute() { ChooseSymbolColour(user_colour::kRed); }
    void SyBlueExecute() { ChooseSymbolColour(user_colour::kBlue); }
    void SyGreenExecute() { ChooseSymbolColour(user_colour::kGreen); }
    void SyYellowExecute() { ChooseSymbolColour(user_colour::kYellow); }
    void SyMagentaExecute() { ChooseSymbolColour(user_colour::kMagenta); }
    void SyBlackExecute() { ChooseSymbolColour(user_colour::kBlack); }
    /// The type and colour buttons of the line bar.
    void LiLineExecute() { ChooseLineType(line_shape::kLine); }
    void LiPolyExecute() { ChooseLineType(line_shape::kPolygon); }
    void LiCircleExecute() { ChooseLineType(line_shape::kCircle); }
    void LiRrectExecute() { ChooseLineType(line_shape::kRectangle); }
    void btnPosLineClick() { ChooseLineType(line_shape::kPositionLine); }
    void btnCurrent1Click() { ChooseLineType(line_shape::kFirstCurrent); }
    void btnCurrent2Click() { ChooseLineType(line_shape::kSecondCurrent); }
    void LiRedExecute() { ChooseLineColour(user_colour::kRed); }
    void LiBlueExecute() { ChooseLineColour(user_colour::kBlue); }
    void LiGreenExecute() { ChooseLineColour(user_colour::kGreen); }
    void LiYellowExecute() { ChooseLineColour(user_colour::kYellow); }
    void LiMagentaExecute() { ChooseLineColour(user_colour::kMagenta); }
    void LiBlackExecute() { ChooseLineColour(user_colour::kBlack); }

    /// The line picked on the chart or in the selection window: it is edited if that was asked for, else it becomes the
    /// important line.
    void TakeLine(std::int32_t id);

    ObjectBar Bar() const { return bar_; }
    ObjectAction Action() const { return action_; }
    ExtraSetLayers ExtraSetsShow() const;

Q_SIGNALS:
    /// What a bar or the symbol button shows may have changed.
    void StateChanged();
    /// The route bar must go.
    void BarOpening();
    void ChooserWanted();
    /// A line was taken up, or its points have changed; 0 when the work on it has ended.
    void LineChanged(std::int32_t id);
    /// A line was picked on the chart, or the pick given up: the selection window can go.
    void LinePickEnded();
    void ObjectInfoWanted(std::int32_t id, int point_number);
    void ObjectInfoDismissed();

private:
    void ShowBar(ObjectBar bar);
    void SetAction(ObjectAction action);
    void FinishLine();

    EditingContext context_;
    ObjectBar bar_ = ObjectBar::kNone;
    ObjectAction action_ = ObjectAction::kNone;
};

}  // namespace kestrova
