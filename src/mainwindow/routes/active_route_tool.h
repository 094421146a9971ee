/// What a click on the primary route means when no tool is in use.
#pragma once

#include "mainwindow/routes/route_tools.h"

namespace kestrova {

class RouteActivation;
struct OwnShipState;

/// The left button chooses the waypoint that the ETA is given for, or rejoins the route; the right one sets the range
/// of the leg check.
class ActiveRouteTool : public RouteChartTool {
public:
    ActiveRouteTool(const EditingContext& context, RouteCommands& commands, RouteActivation& activation,
                    const OwnShipState& ship, const ViewState& view)
        : RouteChartTool(context, commands), activation_(activation), ship_(ship), view_(view) {}

    ClickResult Click(const ChartClick& click) override;
    bool PointerMoved(const ChartPoint& pointer) override;

    int HoveredWaypoint = -1;

private:
    R_typ& Primary() const { return context_.routes.PrimaryRoute; }
    bool Rejoin(const ChartPoint& point);

    RouteActivation& activation_;
    const OwnShipState& ship_;
    const ViewState& view_;
};

}  // namespace kestrova
