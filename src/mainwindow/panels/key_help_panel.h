/// `F1Panel`: what the keys do.
#pragma once

#include <set>

#include "widgets/windows/floating_panel.h"

class QGridLayout;

namespace kestrova {

class CommandTable;
class LanguageFile;

/// Lines of the help that tell of a key that may do nothing on this console; the number is its key in the language
/// file.
enum class KeyHelpLine { kNameBase = 17 };

class KeyHelpPanel : public FloatingPanel {
public:
    KeyHelpPanel(PanelHost& host, const CommandTable& commands);

    /// The key does nothing here, and so is not explained. Takes effect at the next Fill.
    void LeaveOut(KeyHelpLine line) { left_out_.insert(static_cast<int>(line)); }

    /// After the tool bars have been relabelled: the digits are explained by their buttons' hints.
    void Fill(const LanguageFile& file);

private:
    /// Three blanks part the key from what it does.
    void AddLine(const QString& line);

    const CommandTable& commands_;
    QGridLayout* lines_;
    int rows_ = 0;
    std::set<int> left_out_;
};

}  // namespace kestrova
