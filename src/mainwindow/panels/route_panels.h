/// The two small panels that go with drawing on the chart.
#pragma once

#include "core/state/interaction_state.h"
#include "widgets/windows/floating_panel.h"

class QAbstractButton;

namespace kestrova {

class MessageTexts;
class Readout;

/// The course and distance from the last point to the pointer, while a point is being placed.
class RoutePanel : public QWidget {
public:
    RoutePanel(const InteractionState& interaction, const MessageTexts& texts);

    /// Shows or hides it too.
    void Refresh();

private:
    const InteractionState& interaction_;
    const MessageTexts& texts_;
    Readout* course_;
    Readout* distance_;
    QAbstractButton* unit_;  ///< `btnRouteNm`
    bool metric_ = false;
};

/// Up while the waypoint being placed makes a turn that cannot be sailed.
class WpErrPanel : public FloatingPanel {
public:
    explicit WpErrPanel(PanelHost& host);
};

}  // namespace kestrova
