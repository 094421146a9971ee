/// A click on a NAVTEX station selects or deselects it; one on a message's mark opens the message.
#pragma once

#include <QObject>

#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

struct NavtexState;

class NavtexTool : public QObject, public ChartTool {
    Q_OBJECT

public:
    NavtexTool(const NavtexState& navtex, Settings& settings, const ViewState& view);

    ClickResult Click(const ChartClick& click) override;

Q_SIGNALS:
    void StationsChanged();
    /// By its index in the ring.
    void MessagePicked(int index);

private:
    bool ToggleStations(const ChartPoint& point);
    bool PickMessage(const ChartPoint& point);

    const NavtexState& navtex_;
    Settings& settings_;
    const ViewState& view_;
    int last_picked_ = -1;
};

}  // namespace kestrova
