/// `OffsetPanel`: the operator's offset to own position. The offset holds for as long as the panel is shown.
#pragma once

#include "widgets/windows/floating_panel.h"

namespace kestrova {

class OffsetField;
struct PositionOffset;

class OffsetPanel : public FloatingPanel {
    Q_OBJECT

public:
    OffsetPanel(PanelHost& host, PositionOffset& offset);

    /// Either field was clicked: the keyboard's digit keys type into it until its value is taken.
    void mePosOffsNClick();
    /// Either field's value was typed or stepped: "N" and "S" set the latitude offset, "E" and "W" the longitude
    /// offset, each to the minutes shown.
    void mePosOffsNChange(QChar hemisphere, double minutes);
    /// A step of 0.001' north (up) or south (down).
    void udLatOffsChangingEx(int direction);
    /// A step of 0.001' east (up) or west (down).
    void udLonOffsChangingEx(int direction);

Q_SIGNALS:
    /// True while the digit keys are to type numbers into a field.
    void NumberEntryChanged(bool numbers);

private:
    PositionOffset& offset_;
    OffsetField* latitude_;
    OffsetField* longitude_;
};

}  // namespace kestrova
