/// `F1Panel`: what the keys do.
#pragma once

#include "widgets/windows/floating_panel.h"

class QGridLayout;

namespace kestrova {

class CommandTable;
class LanguageFile;

class KeyHelpPanel : public FloatingPanel {
public:
    KeyHelpPanel(PanelHost& host, const CommandTable& commands);

    /// After the tool bars have been relabelled: the digits are explained by their buttons' hints.
    void Fill(const LanguageFile& file);

private:
    /// Three blanks part the key from what it does.
    void AddLine(const QString& line);

    const CommandTable& commands_;
    QGridLayout* lines_;
    int rows_ = 0;
};

}  // namespace kestrova
