/// `OffsetPanel`: the operator's offset to own position. The offset holds for as long as the panel is shown.
#pragma once

#include "widgets/windows/floating_panel.h"

namespace kestrova {

struct PositionOffset;

class OffsetPanel : public FloatingPanel {
    Q_OBJECT

public:
    OffsetPanel(PanelHost& host, PositionOffset& offset);
};

}  // namespace kestrova
