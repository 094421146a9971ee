/// `SymbBar` and `LineBar`: the buttons for the operator's symbols, and for lines and areas.
#pragma once

#include "mainwindow/commands/editing_bar.h"

namespace kestrova {

class ObjectCommands;
struct InteractionState;
struct Settings;

/// Four buttons are for the drawn marks. The others show pictures, and `SymbSelection` gives the one in use another.
class SymbolBar : public EditingBar {
public:
    SymbolBar(PanelHost& host, ObjectCommands& commands, InteractionState& interaction, Settings& settings);

    /// Shows the commands' state.
    void Refresh();

private:
    void AddSymbolButtons();
    void FillSelection();
    int SymbolOfButton(int button) const;
    /// The four mark buttons, each with its own drawn mark.
    void SyBtn1Click(int button);
    /// The other buttons, whose pictures the selection bar chooses.
    void SyExecute(int button);
    /// The selection bar's button: shows the pictures, or puts them away.
    void SyChange(bool down);
    void SymbToolBtnClick(int image);

    ObjectCommands& commands_;
    InteractionState& interaction_;  ///< It writes SymbolButtonTag.
    Settings& settings_;
    FloatingPanel selection_;
    int pressed_;  ///< From 0: the button shown down.
};

/// "btnLiList" is bound by whoever owns the point list.
class LineBar : public EditingBar {
public:
    LineBar(PanelHost& host, ObjectCommands& commands, const InteractionState& interaction);

    /// Shows the commands' state.
    void Refresh();

private:
    const ObjectCommands& commands_;
    const InteractionState& interaction_;
};

}  // namespace kestrova
