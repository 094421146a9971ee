/// The chart tools that pick, draw and reshape the current route.
#pragma once

#include "mainwindow/objects/object_tool.h"

namespace kestrova {

class RouteCommands;

class RouteChartTool : public ObjectTool {
public:
    RouteChartTool(const EditingContext& context, RouteCommands& commands) : ObjectTool(context), commands_(commands) {}

protected:
    R_typ& Route() const { return context_.routes.EditRoute(); }
    static std::optional<int> WaypointAt(const ChartPoint& point, const R_typ& route);

    RouteCommands& commands_;
};

/// Takes the stored route that is clicked; with the right button, the other way round.
class RoutePickTool : public RouteChartTool {
public:
    using RouteChartTool::RouteChartTool;

    ClickResult Click(const ChartClick& click) override;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    std::optional<PointerShape> Shape() const override;

private:
    bool IsOn() const;
    void OfferRouteFromTrack(const ChartClick& click);
};

/// Each click adds a waypoint; the right button finishes.
class RouteDrawTool : public RouteChartTool {
public:
    RouteDrawTool(const EditingContext& context, RouteCommands& commands, const ViewState& view)
        : RouteChartTool(context, commands), view_(view) {}

    ClickResult Click(const ChartClick& click) override;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    std::optional<PointerShape> Shape() const override;
    bool PointerMoved(const ChartPoint& pointer) override;

    /// Given a new waypoint's pixel and the course to it, moves the chart if that is near the edge. True when it has.
    std::function<bool(QPoint, double)> keep_in_view;

private:
    bool IsOn() const { return Route().EditMode == RouteMode::kDrawing; }
    bool IsAtLastWaypoint(const ChartPoint& point) const;

    const ViewState& view_;
};

/// A click picks a waypoint up, or makes a new one on a leg, and the next puts it down. The right button deletes one.
class RouteEditTool : public RouteChartTool {
public:
    using RouteChartTool::RouteChartTool;

    ClickResult Click(const ChartClick& click) override;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    std::optional<PointerShape> Shape() const override;
    bool PointerMoved(const ChartPoint& pointer) override;

private:
    struct Grip {
        int index = 0;
        bool on_leg = false;  ///< On the leg that leaves the waypoint.
    };

    bool IsOn() const { return Route().EditMode == RouteMode::kEditing; }
    bool IsHolding() const { return Route().Has(interaction_.MovedPointIndex - 1); }
    bool IsLocked(int index) const;
    std::optional<Grip> GripAt(const ChartPoint& point) const;
    void PickUp(const ChartPoint& point);
    void PutDown(GeoPoint position);
    void Delete(const ChartPoint& point);

    GeoPoint picked_from_;
};

}  // namespace kestrova
